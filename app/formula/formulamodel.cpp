/*
 * Flattens a parsed formula into display elements by visiting its syntax tree with
 * boost::apply_visitor: one element per number, variable, operator, function head, bracket,
 * separator or error marker. Each element records how many characters of the formula text it
 * stands for, and running sums of those counts map a cursor position to an (element, offset) pair
 * and back. Brackets or quotes that the parser supplied take no characters and show as error
 * elements, and any error clears acceptable. update rebuilds the list and borrows the colour map
 * only while it runs.
 */
#include "formula/formulamodel.h"

#include "formula/ast.h"
#include "formula/formula.h"
#include "translation.h"

#include <boost/variant/apply_visitor.hpp>
#include <boost/variant/static_visitor.hpp>

#include <algorithm>
#include <climits>
#include <functional>

namespace {
const QColor ErrorColor(QStringLiteral("tomato"));
const QColor NeutralColor(QStringLiteral("#fffefc"));

// Clamps a parser length to INT_MAX so it fits the int counts kept here.
int count(std::uint64_t length)
{
    return static_cast<int>(std::min<std::uint64_t>(length, INT_MAX));
}

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}
} // namespace

class FormulaModelPrivate : public boost::static_visitor<void>
{
public:
    QList<FormulaModel::Element> elements;
    int characterCount = 0;
    bool acceptable = true;
    const QMap<QString, QVariant>* colors = nullptr;

    // Returns the new element's row, which pair uses to tie brackets together.
    int append(int type, const QString& text, int characterCount, const QColor& color = NeutralColor,
               int span = 0)
    {
        elements.append({type, text, color, characterCount, span});
        return elements.size() - 1;
    }

    // Also clears acceptable; error elements default to zero characters, so they take up none of
    // the text.
    int error(const QString& text, int characterCount = 0, int span = 0)
    {
        acceptable = false;
        return append(FormulaModel::UnfulfilledExpectationType, text, characterCount, ErrorColor, span);
    }

    // Ties an opening element to its closing one.
    void pair(int opening, int closing)
    {
        // The spans are row distances: an opening at row 2 and a closing at row 5 get 3 and -3.
        elements[opening].span = closing - opening;
        elements[closing].span = opening - closing;
    }

    // A bracket the parser supplied isn't in the text, so it becomes a zero-width error instead of
    // a one-character brace.
    int closing(bool inserted, const char* bracket)
    {
        if (inserted) {
            return error(QStringLiteral("Missing closing brace '%1'").arg(QLatin1String(bracket)));
        }
        return append(FormulaModel::BraceType, QLatin1String(bracket), 1);
    }

    int opening(bool inserted, const char* bracket)
    {
        if (inserted) {
            return error(QStringLiteral("Missing opening brace '%1'").arg(QLatin1String(bracket)));
        }
        return append(FormulaModel::BraceType, QLatin1String(bracket), 1);
    }

    // A one-character ";" element goes between items, with none before the first.
    void separated(int items, const std::function<void(int)>& visitItem)
    {
        for (int i = 0; i < items; ++i) {
            if (i > 0) {
                append(FormulaModel::ElementSeparatorType, QStringLiteral(";"), 1);
            }
            visitItem(i);
        }
    }

    void walk(const formula::ast::Expression& expression)
    {
        boost::apply_visitor(*this, expression.first);
        for (const auto& operation : expression.rest) {
            const QString op = fromUtf8(operation.op);
            append(FormulaModel::OperatorType, op, op.size());
            boost::apply_visitor(*this, operation.operand);
        }
    }

    void operator()(const formula::ast::MissingExpression& missing)
    {
        error(translatedText("formula-error-missing-expression",
                             "Expected: Number, vector, variable, function or brace-enclosed expression."),
              count(missing.length));
    }

    void operator()(const formula::ast::Number& number)
    {
        // A number the language does not read stays as typed, marked; the
        // evaluation says why.
        if (number.refused) {
            acceptable = false;
            append(FormulaModel::LiteralType, fromUtf8(number.text), count(number.length), ErrorColor);
            return;
        }
        append(FormulaModel::LiteralType, fromUtf8(number.text), count(number.length));
    }

    // Colours are looked up by the upper-cased text, quotes included when quoted; a match shows
    // the name upper-cased in that colour, read as a QColor or parsed from a string.
    void operator()(const formula::ast::Identifier& identifier)
    {
        const QString name = fromUtf8(identifier.name);
        QString text = identifier.quoted ? QLatin1Char('"') + name + QLatin1Char('"') : name;
        int characters = name.size() + (identifier.quoted ? 2 : 0);
        QColor color = NeutralColor;
        const QString key = text.toUpper();
        if (colors && colors->contains(key)) {
            text = key;
            const QVariant value = colors->value(key);
            color = value.canConvert<QColor>() ? value.value<QColor>() : QColor(value.toString());
        }
        // The supplied closing quote isn't in the text, so it leaves both the shown text and the
        // count; the zero-width error after it has span -1, pointing back at the variable.
        if (identifier.closingQuoteInserted) {
            text.chop(1);
            --characters;
        }
        append(FormulaModel::VariableType, text, characters, color);
        if (identifier.closingQuoteInserted) {
            error(QStringLiteral("Missing closing quotation mark '\"'"), 0, -1);
        }
    }

    void operator()(const formula::ast::UnaryOperation& unary)
    {
        append(FormulaModel::LiteralType, QString(QLatin1Char(unary.sign)), 1);
        boost::apply_visitor(*this, unary.operand);
    }

    void operator()(const formula::ast::Invocation& invocation)
    {
        const QString name = fromUtf8(invocation.function.name);
        // The head "name(" counts the name plus its parenthesis and pairs with the closing
        // element.
        const int open =
            append(FormulaModel::InvocationType, QStringLiteral("%1(").arg(name), name.size() + 1);
        separated(static_cast<int>(invocation.arguments.size()),
                  [&](int i) { boost::apply_visitor(*this, invocation.arguments.at(i)); });
        pair(open, closing(invocation.closingInserted, ")"));
    }

    void operator()(const formula::ast::Expression& expression) { walk(expression); }

    void operator()(const formula::ast::BracedExpression& braced)
    {
        const int open = opening(braced.openingInserted, "(");
        walk(braced.inner);
        pair(open, closing(braced.closingInserted, ")"));
    }

    void operator()(const formula::ast::VectorLiteral& vector)
    {
        const int open = opening(vector.openingInserted, "[");
        separated(static_cast<int>(vector.elements.size()), [&](int i) { walk(vector.elements.at(i)); });
        pair(open, closing(vector.closingInserted, "]"));
    }
};

FormulaModel::FormulaModel()
    : d(new FormulaModelPrivate)
{
}

FormulaModel::~FormulaModel()
{
    delete d;
}

int FormulaModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : d->elements.size();
}

QVariant FormulaModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= d->elements.size()) {
        return {};
    }
    const Element& element = d->elements.at(index.row());
    switch (role) {
    case TextRole:
        return element.text;
    case ColorRole:
        return element.color;
    case SpanRole:
        return element.span;
    case TypeRole:
        return element.type;
    default:
        return {};
    }
}

QHash<int, QByteArray> FormulaModel::roleNames() const
{
    return {{TextRole, "text"}, {ColorRole, "color"}, {SpanRole, "span"}, {TypeRole, "type"}};
}

// Walks the expression when the formula has one, and adds a zero-width error when a Boolean or
// Numeric expectation meets the other result type; a non-empty unparsed tail becomes one
// error-coloured element counting its own characters. The total count is summed at the end, and
// acceptableChanged is emitted on every update.
void FormulaModel::update(QSharedPointer<Formula> formula, QMap<QString, QVariant>& variableColors,
                          formula::ast::ResultType expected)
{
    beginResetModel();
    d->elements.clear();
    d->characterCount = 0;
    d->colors = &variableColors;
    const auto expression = formula ? formula->expression() : QSharedPointer<formula::ast::Expression>();
    if (expression) {
        d->acceptable = true;
        d->walk(*expression);
        const int span = -count(expression->length);
        if (expected == formula::ast::Boolean && expression->resultType == formula::ast::Numeric) {
            d->error(
                QStringLiteral("The expression has a numerical result, but a boolean result was expected."),
                0, span);
        } else if (expected == formula::ast::Numeric && expression->resultType == formula::ast::Boolean) {
            d->error(
                QStringLiteral("The expression has a boolean result, but a numerical result was expected."),
                0, span);
        }
    }
    const QString unparsed = formula ? formula->unparsedAppendix() : QString();
    if (!unparsed.isEmpty()) {
        d->append(UnparsedType, unparsed, unparsed.size(), ErrorColor);
        d->acceptable = false;
    }
    // The map belongs to the caller, so the pointer is dropped before returning.
    d->colors = nullptr;
    for (const Element& element : qAsConst(d->elements)) {
        d->characterCount += element.characterCount;
    }
    endResetModel();
    emit acceptableChanged(d->acceptable);
}

void FormulaModel::clear()
{
    beginResetModel();
    d->elements.clear();
    d->characterCount = 0;
    endResetModel();
}

// The first element whose end reaches absolute wins, so a boundary belongs to the earlier one:
// with counts 2, 1, 1, position 2 gives (0, 2) and position 3 gives (1, 1). Past the end, the row
// is the element count and the offset is what remains; with no elements, the result is (0,
// absolute).
std::tuple<int, int> FormulaModel::transformCursorPosition(int absolute) const
{
    int before = 0;
    for (int index = 0; index < d->elements.size(); ++index) {
        const int after = before + d->elements.at(index).characterCount;
        if (after >= absolute) {
            return {index, absolute - before};
        }
        before = after;
    }
    return {d->elements.size(), absolute - before};
}

// Adds the counts of the elements before index, with index capped at the element count, to offset:
// with counts 2, 1, 1, (1, 1) gives 3. With no elements it returns 0 and ignores the offset.
int FormulaModel::transformCursorPosition(std::tuple<int, int> relative) const
{
    if (d->elements.isEmpty()) {
        return 0;
    }
    const int index = std::min(std::get<0>(relative), d->elements.size());
    int position = std::get<1>(relative);
    for (int i = 0; i < index; ++i) {
        position += d->elements.at(i).characterCount;
    }
    return position;
}

int FormulaModel::characterCount() const
{
    return d->characterCount;
}

// Rows out of range count 0 characters.
int FormulaModel::characterCount(int index) const
{
    return index >= 0 && index < d->elements.size() ? d->elements.at(index).characterCount : 0;
}

bool FormulaModel::isAcceptable() const
{
    return d->acceptable;
}

FormulaModel::Element FormulaModel::element(int index) const
{
    return index >= 0 && index < d->elements.size() ? d->elements.at(index) : Element{};
}
