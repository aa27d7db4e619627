// Parse, print and evaluation times of formulas by nesting depth and length.
// The parser takes each operand once, so the time per byte should stay flat as
// the nesting grows. Run: bench_formula [repetitions]

#include "formula/evaluationerror.h"
#include "formula/evaluator.h"
#include "formula/parser.h"
#include "formula/printer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTextStream>

#include <cstdio>

namespace {

struct Timing
{
    double parse = 0;
    double print = 0;
    double evaluate = 0;
};

// Each phase is timed alone by restarting the one timer, and the nanosecond sums are divided by
// repetitions × 1000 to give mean microseconds: 200 repetitions totalling 4,000,000 ns of parsing
// give 20 us.
Timing measure(const std::string& text, int repetitions, const formula::VariableTable& variables)
{
    Timing timing;
    QElapsedTimer timer;
    for (int i = 0; i < repetitions; ++i) {
        // Declared inside the loop, so every repetition parses into a new expression.
        formula::ast::Expression expression;
        timer.start();
        formula::ast::parser::parse(text, expression);
        timing.parse += timer.nsecsElapsed();
        timer.start();
        const QString printed = formula::ast::canonicalText(expression, variables);
        timing.print += timer.nsecsElapsed();
        Q_UNUSED(printed)
        timer.start();
        // Caught and dropped, so formulas that fail to evaluate still add the time they took to
        // fail.
        try {
            formula::ast::evaluate(expression, variables);
        } catch (const formula::ast::EvaluationError&) {
        }
        timing.evaluate += timer.nsecsElapsed();
    }
    timing.parse /= repetitions * 1000.0;
    timing.print /= repetitions * 1000.0;
    timing.evaluate /= repetitions * 1000.0;
    return timing;
}

std::string repeated(const std::string& part, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // Failures are measured too; their log lines would drown the table.
    QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.*=false"));
    // At least 1, so the divisions in measure never divide by zero.
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const formula::VariableTable variables{{"X", formula::Value(2.0)}};

    QTextStream out(stdout);
    out << "formula                         bytes   parse us   print us    eval us\n";
    const auto row = [&](const QString& name, const std::string& text) {
        const Timing t = measure(text, repetitions, variables);
        out << QStringLiteral("%1 %2 %3 %4 %5\n")
                   .arg(name, -30)
                   .arg(text.size(), 6)
                   .arg(t.parse, 10, 'f', 2)
                   .arg(t.print, 10, 'f', 2)
                   .arg(t.evaluate, 10, 'f', 2);
    };
    // Each level adds the 7 bytes "(x+1<2|" and one closing bracket: depth 2 gives 7 × 2 + 1 + 2 =
    // 17 bytes.
    for (int depth : {1, 2, 4, 8, 16, 32, 64})
        row(QStringLiteral("nested braces, depth %1").arg(depth),
            repeated("(x+1<2|", depth) + "x" + repeated(")", depth));
    // Each repetition adds the 9 bytes "f(1<(-[(x", so depth 4 gives a text of 36 bytes.
    for (int depth : {4, 8, 12})
        row(QStringLiteral("mixed nesting, depth %1").arg(depth * 5), repeated("f(1<(-[(x", depth));
    // One "x" and then terms − 1 copies of "+x*2": 10 terms give 1 + 9 × 4 = 37 bytes.
    for (int terms : {10, 100, 1000, 2400})
        row(QStringLiteral("flat sum, %1 terms").arg(terms), "x" + repeated("+x*2", terms - 1));
    return 0;
}
