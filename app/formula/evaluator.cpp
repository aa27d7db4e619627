/*
 * Computes a formula's value by visiting the syntax tree recursively, with one operator() per
 * operand kind. Variables are looked up in the given table. Operators and functions come from
 * operators.h and functions.h. Failures are thrown as EvaluationError. Where the tree knows the
 * place, the thrown node carries its position, so FormulaPrivate::evaluate can mark it in the
 * text.
 */
#include "formula/evaluator.h"
#include "formula/evaluationerror.h"
#include "formula/functions.h"
#include "formula/operators.h"
#include "translation.h"

#include "data/numberreader.h"

namespace formula {
namespace ast {

namespace {

// Holds only a reference to the table, so it must not outlive the table it is built with.
class Evaluator : public boost::static_visitor<Value>
{
public:
    explicit Evaluator(const VariableTable& variables)
        : m_variables(variables)
    {
    }

    Value operator()(const Number& number) const
    {
        // The reason in the user's language, read again from the text as typed.
        if (number.refused)
            throw EvaluationError(NumberReader::read(QString::fromStdString(number.text)).reason, number);
        return number.value;
    }

    Value operator()(const Identifier& identifier) const
    {
        if (identifier.name.empty())
            throw EvaluationError(translatedText("formula-error-empty-variable", "Empty variable name."),
                                  identifier);
        // The lookup uses the key from variableKey, not the name as written, and the messages show
        // that key.
        const std::string key = variableKey(identifier.name);
        const auto it = m_variables.find(key);
        if (it == m_variables.end())
            throw EvaluationError(translatedText("formula-error-unknown-variable", "Unknown variable: '%1'")
                                      .arg(QString::fromStdString(key)),
                                  identifier);
        // The key is present but holds no value: the variable is known and not set.
        if (!it->second)
            throw EvaluationError(
                translatedText("formula-error-variable-without-value", "Variable '%1' has no value.")
                    .arg(QString::fromStdString(key)),
                identifier);
        return *it->second;
    }

    Value operator()(const UnaryOperation& unary) const
    {
        Value value = boost::apply_visitor(*this, unary.operand);
        // Only '-' changes the value; any other sign returns the operand as it is.
        return unary.sign == '-' ? negate(std::move(value)) : value;
    }

    Value operator()(const Invocation& invocation) const
    {
        const auto function = fn::find(invocation.function.name);
        if (!function) {
            throw EvaluationError(translatedText("formula-error-unknown-function", "Unknown function: '%1'")
                                      .arg(QString::fromStdString(invocation.function.name)),
                                  invocation);
        }
        fn::Arguments arguments;
        arguments.reserve(invocation.arguments.size());
        // All arguments are evaluated, left to right, before the function runs, so an argument's
        // error wins over the function's.
        for (const Operand& argument : invocation.arguments)
            arguments.push_back(boost::apply_visitor(*this, argument));
        try {
            return function->callable(std::move(arguments));
        } catch (const EvaluationError& error) {
            // The rethrown error gets the default Node, whose parsed flag is false, so it is
            // reported without a position.
            throw EvaluationError(
                translatedText("formula-error-function-failed", "Failed to execute function %1: %2")
                    .arg(function->name, error.message));
        }
    }

    Value operator()(const Expression& expression) const
    {
        Value previous = boost::apply_visitor(*this, expression.first);
        const Operand* previousOperand = &expression.first;
        // A comparison chain starts from true and ANDs each neighbour comparison into it. For
        // "1<2<3" the result is true & (1<2) & (2<3). Any other chain folds left from the first
        // value.
        Value result = expression.chained ? Value(true) : previous;
        for (const Operation& operation : expression.rest) {
            Value current = boost::apply_visitor(*this, operation.operand);
            try {
                if (expression.chained) {
                    const Value comparison = applyOperator(operation.op, previous, current);
                    result = applyOperator("&", result, comparison);
                } else {
                    result = applyOperator(operation.op, result, current);
                }
            } catch (const EvaluationError& error) {
                // An operator's error is relocated to span the left operand, the operator and the
                // right operand, whatever location it had.
                throw EvaluationError(error.message, operationLocation(*previousOperand, operation));
            }
            // previous tracks the right operand, which a chain compares with the next operand.
            previous = std::move(current);
            previousOperand = &operation.operand;
        }
        return result;
    }

    Value operator()(const BracedExpression& braced) const { return (*this)(braced.inner); }

    Value operator()(const VectorLiteral& vector) const
    {
        std::vector<double> numbers;
        numbers.reserve(vector.elements.size());
        for (const Expression& element : vector.elements) {
            const Value value = (*this)(element);
            // Alternative 0 of Value is the double; any other element kind rejects the whole
            // vector.
            if (value.which() != 0) {
                Node location = vector;
                // The mark lands on the first byte of the offending element, counted from the
                // vector's start.
                location.focus = element.position - vector.position;
                throw EvaluationError(
                    translatedText("formula-error-vector-elements", "Vector must only contain numbers."),
                    location);
            }
            numbers.push_back(boost::get<double>(value));
        }
        return numbers;
    }

    Value operator()(const MissingExpression& missing) const
    {
        // Any missing operand anywhere in the tree makes the evaluation fail, whichever branch
        // holds it.
        throw EvaluationError(translatedText("formula-error-incomplete", "Formula is incomplete."), missing);
    }

private:
    // The stretch from the left operand over the operator to the right operand,
    // with the mark on the operator.
    static Node operationLocation(const Operand& left, const Operation& operation)
    {
        const Node& leftNode = nodeOf(left);
        const Node& rightNode = nodeOf(operation.operand);
        // An unlocated operand counts as empty: zero length, no text, position 0.
        const auto located = [](const Node& node) { return node.parsed ? node : Node(); };
        const Node a = located(leftNode);
        const Node b = located(rightNode);
        Node location;
        location.position = a.position;
        location.length = a.length + operation.op.size() + b.length;
        location.text = a.text + operation.op + b.text;
        // Points at the first byte of the operator, which follows the left operand directly, since
        // the text holds no blanks.
        location.focus = a.length;
        location.parsed = true;
        return location;
    }

    const VariableTable& m_variables;
};

} // namespace

Value evaluate(const Expression& expression, const VariableTable& variables)
{
    // Evaluates the top level directly; the table must outlive the call.
    return Evaluator(variables)(expression);
}

} // namespace ast
} // namespace formula
