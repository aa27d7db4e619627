/*
 * Evaluates the binary and unary operators of the formula language on Value operands by
 * dispatching on each operand's kind. applyOperator maps the operator text to one of the helpers
 * here; subtraction, "<=" and ">=" are built from other helpers instead of having their own. Each
 * helper accepts only certain pairs of kinds and otherwise calls refuse, which throws an
 * EvaluationError naming the operation and both operand types. Numbers combine by ordinary
 * arithmetic and vectors element by element. Booleans combine only through equality and the
 * logical operators.
 */
#include "formula/operators.h"
#include "formula/evaluationerror.h"
#include "translation.h"

#include <QtGlobal>

#include <cmath>

namespace formula {

using ast::EvaluationError;
using Vector = std::vector<double>;

namespace {

// These values must match the order of Value's alternatives, because they are compared with
// which() and paired with boost::get of double, vector and bool.
enum Kind
{
    NumberKind = 0,
    VectorKind = 1,
    BooleanKind = 2,
};

QString invalidOperandsText()
{
    //% "Invalid operands for operation \"%1\": %2 and %3"
    return translatedText("formula-error-invalid-operands",
                          "Invalid operands for operation \"%1\": %2 and %3");
}

[[noreturn]] void refuse(const char* operation, const Value& left, const Value& right)
{
    throw EvaluationError(invalidOperandsText().arg(QString::fromLatin1(operation), ast::typeToString(left),
                                                    ast::typeToString(right)));
}

// These accessors assume the caller checked which() first; boost::get on the wrong alternative
// throws.
double number(const Value& value)
{
    return boost::get<double>(value);
}

const Vector& vector(const Value& value)
{
    return boost::get<Vector>(value);
}

bool boolean(const Value& value)
{
    return boost::get<bool>(value);
}

Value add(const Value& left, const Value& right)
{
    if (left.which() == NumberKind && right.which() == NumberKind)
        return number(left) + number(right);
    if (left.which() == VectorKind && right.which() == VectorKind) {
        const Vector& a = vector(left);
        const Vector& b = vector(right);
        // Lengths must agree exactly: [1; 2] + [3; 4] is [4; 6], while [1] + [1; 2] throws.
        if (a.size() != b.size())
            throw EvaluationError(
                translatedText("formula-error-vector-length-mismatch", "Vector length mismatch."));
        Vector sum(a.size());
        for (std::size_t i = 0; i < a.size(); ++i)
            sum[i] = a[i] + b[i];
        return sum;
    }
    // Every other pair ends here, including a number with a vector and any boolean.
    refuse("+", left, right);
}

// Builds a new vector instead of editing one, because the operands arrive as const references.
Value scaled(const Vector& elements, double factor)
{
    Vector result(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i)
        result[i] = elements[i] * factor;
    return result;
}

Value multiply(const Value& left, const Value& right)
{
    if (left.which() == NumberKind && right.which() == NumberKind)
        return number(left) * number(right);
    if (left.which() == NumberKind && right.which() == VectorKind)
        return scaled(vector(right), number(left));
    if (left.which() == VectorKind && right.which() == NumberKind)
        return scaled(vector(left), number(right));
    // Vector times vector gets a message of its own instead of the generic refusal.
    if (left.which() == VectorKind && right.which() == VectorKind)
        throw EvaluationError(translatedText("formula-error-vector-product",
                                             "Please use dot() and cross() for vector multiplication."));
    refuse("*", left, right);
}

Value divide(const Value& left, const Value& right)
{
    // Only a number is accepted as divisor, so a number divided by a vector is refused.
    if (right.which() == NumberKind && (left.which() == NumberKind || left.which() == VectorKind)) {
        const double divisor = number(right);
        // The test is for exact zero; a tiny nonzero divisor still divides and may give an
        // infinite result.
        if (divisor == 0.0)
            throw EvaluationError(translatedText("formula-error-divide-by-zero", "Divide by zero."));
        if (left.which() == NumberKind)
            return number(left) / divisor;
        const Vector& elements = vector(left);
        Vector result(elements.size());
        for (std::size_t i = 0; i < elements.size(); ++i)
            result[i] = elements[i] / divisor;
        return result;
    }
    refuse("/", left, right);
}

Value power(const Value& left, const Value& right)
{
    // std::pow rules apply, so a negative base with a fractional exponent yields NaN rather than
    // an error.
    if (left.which() == NumberKind && right.which() == NumberKind)
        return std::pow(number(left), number(right));
    refuse("to the power of", left, right);
}

Value less(const Value& left, const Value& right)
{
    if (left.which() == NumberKind && right.which() == NumberKind)
        return number(left) < number(right);
    refuse("compare", left, right);
}

Value greater(const Value& left, const Value& right)
{
    if (left.which() == NumberKind && right.which() == NumberKind)
        return number(left) > number(right);
    refuse("compare", left, right);
}

Value equal(const Value& left, const Value& right)
{
    // Numbers are equal within a relative tolerance (qFuzzyCompare), not bitwise; vectors and
    // mixed kinds are refused.
    if (left.which() == NumberKind && right.which() == NumberKind)
        return qFuzzyCompare(number(left), number(right));
    if (left.which() == BooleanKind && right.which() == BooleanKind)
        return boolean(left) == boolean(right);
    refuse("compare", left, right);
}

Value logicalAnd(const Value& left, const Value& right)
{
    // Both operands are already evaluated when this runs, so nothing short-circuits at this level.
    if (left.which() == BooleanKind && right.which() == BooleanKind)
        return boolean(left) && boolean(right);
    refuse("and", left, right);
}

Value logicalOr(const Value& left, const Value& right)
{
    if (left.which() == BooleanKind && right.which() == BooleanKind)
        return boolean(left) || boolean(right);
    refuse("or", left, right);
}

} // namespace

// Taken by value so that a vector is negated in place and returned; the default branch assumes a
// boolean, the only kind left.
Value negate(Value value)
{
    switch (value.which()) {
    case NumberKind:
        return -number(value);
    case VectorKind: {
        Vector& elements = boost::get<Vector>(value);
        for (double& element : elements)
            element = -element;
        return value;
    }
    default:
        // A boolean is inverted, so negate(true) is false.
        return !boolean(value);
    }
}

Value applyOperator(const std::string& op, const Value& left, const Value& right)
{
    // Single-character operators go through a switch; ">", "=", "&" and "|" are single characters
    // too but fall through to the string comparisons below.
    if (op.size() == 1) {
        switch (op[0]) {
        case '*':
            return multiply(left, right);
        case '+':
            return add(left, right);
        case '-':
            // Subtraction adds the negated right operand, so it accepts the same pairs as "+" and
            // its refusal names "+". 5 - 3 becomes 5 + (-3) = 2, and a boolean right operand is
            // refused.
            return add(left, negate(right));
        case '/':
            return divide(left, right);
        case '<':
            return less(left, right);
        case '^':
            return power(left, right);
        default:
            break;
        }
    }
    if (op == "<=")
        return logicalOr(less(left, right), equal(left, right));
    if (op == ">")
        return greater(left, right);
    if (op == ">=")
        return logicalOr(greater(left, right), equal(left, right));
    if (op == "=")
        return equal(left, right);
    if (op == "&")
        return logicalAnd(left, right);
    if (op == "|")
        return logicalOr(left, right);
    // Any other text, such as "!=", ends here with the operator quoted in the message.
    throw EvaluationError(translatedText("formula-error-unknown-operator", "Unknown operator: '%1'")
                              .arg(QString::fromStdString(op)));
}

} // namespace formula
