// libFuzzer target: parse, print and evaluate arbitrary formula texts, directly
// and through the Formula object. Any crash, sanitizer report, uncaught
// exception or hang is a fault. scripts/fuzz.sh runs it.

#include "fuzzsupport.h"

#include "formula/evaluationerror.h"
#include "formula/evaluator.h"
#include "formula/formula.h"
#include "formula/parser.h"
#include "formula/printer.h"

#include <QLocale>
#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A Formula starts its parse timer as its text is set, which needs the
    // application's event dispatcher on this thread.
    qel::fuzz::application<QCoreApplication>();
    qel::fuzz::quietLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the decimal point: numbers parse differently.
    QLocale::setDefault(data[0] & 1 ? QLocale(QLocale::German) : QLocale::c());
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const formula::Environment variables{
        {QStringLiteral("x"), formula::Value(2.0)},
        {QStringLiteral("v"), formula::Value(std::vector<double>{1.0, -2.0})},
        {QStringLiteral("b"), formula::Value(true)},
        {QStringLiteral("n"), std::nullopt},
    };

    formula::ast::Expression expression;
    const auto result = formula::ast::parser::parse(text, expression);
    if (result.success) {
        const auto table = formula::makeVariableTable(variables);
        formula::ast::canonicalText(expression, {});
        formula::ast::canonicalText(expression, table);
        try {
            formula::ast::evaluate(expression, table);
        } catch (const formula::ast::EvaluationError& error) {
            if (error.location.parsed &&
                error.location.position + error.location.length > text.size() * 5 + 64)
                __builtin_trap(); // a location beyond the completed text
        }
    }

    Formula formula;
    formula.setText(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    formula.forceParse();
    const auto evaluated = formula.evaluate(variables);
    if (evaluated.index() == 1) {
        const auto& error = std::get<1>(evaluated);
        if (error->start() < 0 || error->end() < error->start() || error->end() > formula.text().size())
            __builtin_trap(); // an error mark outside the formula's text
    }
    return 0;
}
