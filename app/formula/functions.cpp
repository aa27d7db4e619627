/*
 * Builds the table of built-in formula functions and the callable kinds behind them. makeRegistry
 * wraps each callable with its name and description in a shared, immutable Function record.
 * registry() builds that table once, on first use, and find looks names up in it. Elementwise maps
 * a number, a boolean or each vector element through its element function. VariableBaseLogarithm
 * checks and strips an optional base, then hands the rest to a fresh Elementwise, and Average
 * reduces a vector to its mean. A wrong argument count or kind throws EvaluationError with a
 * translated message.
 */
#include "formula/functions.h"
#include "formula/evaluationerror.h"
#include "translation.h"

#include <cmath>

namespace formula {
namespace fn {

using ast::EvaluationError;

namespace {

// Elementwise and Average share this count error; it never returns.
[[noreturn]] void expectOneArgument()
{
    throw EvaluationError(
        translatedText("formula-error-one-argument", "Function expects exactly one argument."));
}

QSharedPointer<const Function> makeFunction(const char* name, const char* description,
                                            std::function<Value(Arguments)> callable)
{
    return QSharedPointer<const Function>(
        new Function{QString::fromLatin1(name), QString::fromLatin1(description), std::move(callable)});
}

Registry makeRegistry()
{
    Registry functions;
    const auto add = [&functions](const char* name, const char* description,
                                  std::function<Value(Arguments)> callable) {
        // emplace keeps the first record if a name repeats; the key is the same Latin-1 name the
        // record carries.
        functions.emplace(name, makeFunction(name, description, std::move(callable)));
    };
    add("sin", "The sine is a trigonometric function of an angle.",
        Elementwise{[](double x) { return std::sin(x); }});
    add("cos", "The cosine is a trigonometric function of an angle.",
        Elementwise{[](double x) { return std::cos(x); }});
    add("ln", "Computes the natural logarithm log_e(x).", Elementwise{[](double x) { return std::log(x); }});
    add("lg", "Computes the base 10 logarithm.", Elementwise{[](double x) { return std::log10(x); }});
    // The base comes from the second argument, so it is bound per call instead of in a fixed
    // element lambda.
    add("log", "Computes the base b logarithm logb(x, base).", VariableBaseLogarithm());
    add("exp", "Computes the exponential function e^x.", Elementwise{[](double x) { return std::exp(x); }});
    add("avg", "Computes the arithmetic mean of a list of numbers.", Average());
    return functions;
}

} // namespace

Value Elementwise::operator()(Arguments arguments) const
{
    if (arguments.size() != 1)
        expectOneArgument();
    // which() 0 is a number, 2 a boolean and anything else a vector. arguments is held by value,
    // so a vector is rewritten in place and returned without a new allocation.
    Value& argument = arguments.front();
    switch (argument.which()) {
    case 0:
        return function(boost::get<double>(argument));
    case 2:
        // A boolean gives a number result: sin(true) is sin(1.0).
        return function(boost::get<bool>(argument) ? 1.0 : 0.0);
    default: {
        std::vector<double>& elements = boost::get<std::vector<double>>(argument);
        for (double& element : elements)
            element = function(element);
        return argument;
    }
    }
}

Value VariableBaseLogarithm::operator()(Arguments arguments) const
{
    if (arguments.empty() || arguments.size() > 2)
        throw EvaluationError(
            translatedText("formula-error-log-arguments",
                           "Function expects exactly one (log10(x)) or two (log(x, base)) arguments."));
    // Worked example: log(100) is log2(100)/log2(10) = 6.644/3.322 = 2, and log(8; 2) gives 3/1 =
    // 3.
    double base = 10.0;
    if (arguments.size() == 2) {
        if (arguments[1].which() != 0)
            throw EvaluationError(
                translatedText("formula-error-log-base", "The second argument (base) must be a number."));
        base = boost::get<double>(arguments[1]);
        // The base is removed so that the single remaining argument passes Elementwise's count
        // check; x may still be a number, boolean or vector.
        arguments.pop_back();
    }
    // A fresh element function per call, held by this call only, so that
    // concurrent evaluations never see each other's base.
    Elementwise logarithm;
    logarithm.function = [base](double x) { return std::log2(x) / std::log2(base); };
    return logarithm(std::move(arguments));
}

Value Average::operator()(Arguments arguments) const
{
    if (arguments.size() != 1)
        expectOneArgument();
    if (arguments.front().which() != 1)
        throw EvaluationError(
            translatedText("formula-error-list-expected", "Function expects a list of values."));
    const std::vector<double>& elements = boost::get<std::vector<double>>(arguments.front());
    double sum = 0.0;
    for (double element : elements)
        sum += element;
    // An empty list divides 0.0 by 0.0 and yields NaN; [1; 2; 6] gives 9/3 = 3.
    return sum / static_cast<double>(elements.size());
}

const Registry& registry()
{
    // A function-local static is initialized once even when first calls run concurrently, so the
    // table is complete before any caller sees it and is only read afterwards.
    static const Registry functions = makeRegistry();
    return functions;
}

QSharedPointer<const Function> find(const std::string& name)
{
    const Registry& functions = registry();
    const auto it = functions.find(name);
    // An unknown name yields a null pointer, not an exception, so callers must check it.
    return it == functions.end() ? QSharedPointer<const Function>() : it->second;
}

} // namespace fn
} // namespace formula
