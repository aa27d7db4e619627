/*
 * Keeps a formula's text and its parsed tree in step and evaluates the tree on request. setText
 * strips blanks, drops the tree and starts a 1 ms single-shot timer whose timeout runs
 * FormulaPrivate::parse. evaluate parses at once if the tree is still null, runs the evaluator,
 * and turns any EvaluationError into a FormulaError with character positions in the text.
 * Serialization writes numbers in the C locale, and reading converts points back to the user's
 * decimal point before parsing at once.
 */
#include "formula/formula.h"
#include "formula/completion.h"
#include "formula/evaluationerror.h"
#include "formula/evaluator.h"
#include "formula/formula_p.h"
#include "formula/parser.h"
#include "formula/printer.h"
#include "formula/textoffsets.h"
#include "logging.h"
#include "translation.h"

#include "data/numberreader.h"
#include "serialization/unserializationhelper.h"

#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString FormulaTextKey = QStringLiteral("formulaText");

void registerMetaTypes()
{
    // The static makes the registration run once, on the first Formula built.
    static const int environmentType = qRegisterMetaType<Formula::Environment>("Formula::Environment");
    Q_UNUSED(environmentType)
}

// Unicode white space, and the completion marker: the parser reserves it for the
// brackets it inserts, so a typed or stored one must not pose as one of those.
QString withoutBlanks(QString text)
{
    // Matches one character at a time, so remove() drops each blank and each marker wherever it
    // stands.
    static const QRegularExpression blanks(QStringLiteral("\\s|\\x{200B}"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    return text.remove(blanks);
}

} // namespace

FormulaPrivate::FormulaPrivate(Formula* formula)
    : q(formula)
    , failures(LogCApp())
{
    timer.setSingleShot(true);
    timer.setInterval(1);
    // The timer restarts on each setText, so a burst of edits leads to one parse after the last
    // one.
    QObject::connect(&timer, &QTimer::timeout, q, [this] { parse(); });
}

bool FormulaPrivate::parse()
{
    // A direct parse makes any pending deferred one redundant.
    timer.stop();
    if (parseError) {
        parseError.reset();
        emit q->parseErrorChanged();
    }
    // The parser fills a fresh tree; the old one may still be held through expression().
    expression = QSharedPointer<formula::ast::Expression>::create();
    unparsedAppendix.clear();

    const formula::ast::parser::ParseResult result =
        formula::ast::parser::parse(text.toStdString(), *expression);
    bool success = result.success;
    // A parse that leaves text unconsumed is treated as a failure.
    if (success && !result.unparsed.empty()) {
        qCWarning(LogCApp) << "Formula parsing incomplete.";
        success = false;
    }
    if (success) {
        qCInfo(LogCApp) << "Formula parsed successfully:"
                        << formula::ast::canonicalText(*expression, emptyTable);
        qCDebug(LogCApp) << "\tResult type is:"
                         << (q->resultType() == formula::ast::Boolean ? "boolean" : "numeric");
    } else {
        unparsedAppendix = text;
        // After a failure the tree is empty, not null, so evaluate does not parse again; it fails
        // as incomplete instead.
        expression = QSharedPointer<formula::ast::Expression>::create();
    }
    // Both signals are emitted after every parse, success or not.
    emit q->expressionChanged();
    emit q->resultTypeChanged(q->resultType());
    return success;
}

int FormulaPrivate::characterPosition(std::uint64_t completedOffset) const
{
    const std::string utf8 = text.toStdString();
    // The completion is rebuilt from the current text on every call, so the offset must come from
    // a tree parsed from this same text.
    const auto completion = formula::ast::parser::completeBrackets(utf8);
    const auto offset =
        static_cast<std::size_t>(std::min<std::uint64_t>(completedOffset, completion.text.size()));
    return formula::utf16Offset(utf8, formula::ast::parser::originalOffset(completion, offset));
}

Formula::EvaluationResult FormulaPrivate::evaluate(const Formula::Environment& variables)
{
    // A parse error set from outside takes precedence over any evaluation.
    if (parseError)
        return parseError;
    if (!expression) {
        qCWarning(LogCApp) << "Formula evaluation requested before parsing.";
        // The tree is null only between a text change and its deferred parse.
        parse();
    }
    try {
        return formula::ast::evaluate(*expression, formula::makeVariableTable(variables));
    } catch (const formula::ast::EvaluationError& error) {
        // The throttle asks for the text only when it writes the line; the
        // lines that show where the failure lies follow it then.
        bool written = false;
        // The first argument is the throttle's key: repeats of the same message are counted, not
        // written.
        failures.warning("Formula evaluation failed: " + error.message.toStdString(), [&] {
            written = true;
            return QStringLiteral("Formula evaluation failed: \"%1\"").arg(error.message).toStdString();
        });
        const formula::ast::Node& location = error.location;
        // An error without a position is reported as "Unknown Error." at 0..0, and its own message
        // is dropped.
        if (!location.parsed) {
            if (written) {
                qCWarning(LogCApp) << "\t"
                                   << "Unknown position.";
            }
            return QSharedPointer<FormulaError>::create(
                0, 0, translatedText("formula-error-unknown", "Unknown Error."));
        }
        // The tree counts bytes of the completed text; the error marks
        // characters of the text as the user has it.
        const int start = characterPosition(location.position);
        // Each offset goes through the completion separately, so inserted brackets are dropped
        // from all three.
        const int focus = characterPosition(location.position + location.focus);
        const int end = characterPosition(location.position + location.length);
        if (written) {
            qCWarning(LogCApp).noquote().nospace() << "\t" << text;
            // Draws a marker line under the text. For start 2, focus 4 and end 7 it reads two
            // spaces, "~~^~~".
            qCWarning(LogCApp).noquote().nospace()
                << "\t" << QString(start, QLatin1Char(' ')) << QString(focus - start, QLatin1Char('~')) << "^"
                << QString(std::max(0, end - focus - 1), QLatin1Char('~'));
            qCWarning(LogCApp) << "\tProblematic snippet:" << QString::fromStdString(location.text);
        }
        // The range is start to end in characters; the focus is only logged.
        return QSharedPointer<FormulaError>::create(start, end, error.message);
    }
}

void FormulaPrivate::setParseError(int start, int end, const QString& message)
{
    parseError = QSharedPointer<FormulaError>::create(start, end, message);
    emit q->parseErrorChanged();
}

void FormulaPrivate::clearParseError()
{
    if (!parseError)
        return;
    parseError.reset();
    emit q->parseErrorChanged();
}

void FormulaPrivate::parseDeferred()
{
    timer.start();
}

Formula::Formula()
    : d(new FormulaPrivate(this))
{
    registerMetaTypes();
}

Formula::~Formula() = default;

QString Formula::text() const
{
    return d->text;
}

QString Formula::canonicalText() const
{
    // Null only while a parse is pending; a failed parse prints its empty tree.
    return d->expression ? formula::ast::canonicalText(*d->expression, d->emptyTable) : QString();
}

QString Formula::canonicalText(const Environment& variables) const
{
    return d->expression ? formula::ast::canonicalText(*d->expression, formula::makeVariableTable(variables))
                         : QString();
}

QSharedPointer<formula::ast::Expression> Formula::expression() const
{
    return d->expression;
}

QString Formula::unparsedAppendix() const
{
    return d->unparsedAppendix;
}

FormulaError* Formula::parseError() const
{
    return d->parseError.data();
}

bool Formula::isTentative() const
{
    return d->tentative;
}

bool Formula::isEmpty() const
{
    return d->text.isEmpty();
}

formula::ast::ResultType Formula::resultType() const
{
    // A failed parse leaves a tree whose parsed flag is false, so the result is Any.
    return d->expression && d->expression->parsed ? d->expression->resultType : formula::ast::Any;
}

bool Formula::forceParse()
{
    return d->parse();
}

Formula::EvaluationResult Formula::evaluate(const Environment& variables)
{
    return d->evaluate(variables);
}

bool Formula::isScalar(const formula::Value& value)
{
    // Alternative 0 holds a number.
    return value.which() == 0;
}

bool Formula::isBoolean(const formula::Value& value)
{
    // Alternative 2 holds a boolean.
    return value.which() == 2;
}

QString Formula::valueToString(const formula::Value& value)
{
    return formula::ast::valueToString(value);
}

QString Formula::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.Formula");
}

int Formula::version() const
{
    // Version 1 files used ',' as the separator that unserializeContent turns into ';'.
    return 2;
}

namespace {

// The formula text with each number the user's language reads written plainly
// ("1,000.5" in English and "1.000,5" in German both as "1000.5"). Quoted
// names and identifiers are left as they are; so is a number the language
// does not read, which stays refused when the file is opened again.
QString withPlainNumbers(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    const QChar* const begin = text.constData();
    const QChar* const end = begin + text.size();
    const QChar* p = begin;
    while (p < end) {
        if (*p == QLatin1Char('"')) {
            const QChar* q = p + 1;
            while (q < end && *q != QLatin1Char('"'))
                ++q;
            // An unclosed quote takes the rest of the text, and the quotes are kept.
            q = std::min(q + 1, end);
            plain.append(p, int(q - p));
            p = q;
        } else if (p->isLetter() || *p == QLatin1Char('_')) {
            const QChar* q = p;
            // Digits inside a name belong to it and are never read as a number.
            while (q < end && (q->isLetterOrNumber() || *q == QLatin1Char('_')))
                ++q;
            plain.append(p, int(q - p));
            p = q;
        } else if (const int length = NumberReader::literalLength(p, end); length > 0) {
            const QString literal(p, length);
            const NumberReader::Result read = NumberReader::read(literal);
            plain.append(read.outcome == NumberReader::Accepted
                             ? QLocale::c().toString(read.value, 'g', QLocale::FloatingPointShortest)
                             : literal);
            p += length;
        } else {
            plain.append(*p);
            ++p;
        }
    }
    return plain;
}

} // namespace

int Formula::storedTextLength() const
{
    if (d->storedLength < 0) {
        // Cached until setText resets it to -1.
        d->storedLength = withPlainNumbers(d->text).size();
    }
    return d->storedLength;
}

int Formula::storedTextLength(const QString& text)
{
    // Blanks go first, as setText would remove them, so the count matches what would be stored.
    return withPlainNumbers(withoutBlanks(text)).size();
}

QJsonValue Formula::serializeContent(QFlags<Serializeable::ContentFlag>) const
{
    // Files do not depend on the user's locale: every number as the parser
    // read it, without group separators and with a point.
    return QJsonObject{{FormulaTextKey, withPlainNumbers(d->text)}};
}

void Formula::unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                                 QFlags<Serializeable::ContentFlag>)
{
    const QJsonValue stored = content.toObject().value(FormulaTextKey);
    QString text = context.storedText(stored, *this, FormulaTextKey).value_or(QString());
    // The text's length is charged against the workspace's budget before the text is used; a
    // rejected text is cleared.
    if (!context.chargeFormulaText(text.size())) {
        // Past what a workspace's formulas may hold together: this one is left out unparsed and
        // named, and the rest of the workspace, its readouts above all, still loads.
        context.reportDamage(stored, *this, FormulaTextKey, "formula text past what a workspace may hold");
        text.clear();
    }
    if (version == 1)
        text.replace(QLatin1Char(','), QLatin1Char(';'));
    // Stored numbers use a point; the text shown uses the user's decimal point, and a point inside
    // a quoted name is replaced too.
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    setText(text);
    // A formula read from a file is parsed before the reading ends.
    d->timer.stop();
    // Stopping the timer first drops the deferred parse that setText started.
    d->parse();
}

void Formula::setText(QString formulaText)
{
    // Compared after stripping, so a text that differs only in blanks changes nothing.
    formulaText = withoutBlanks(std::move(formulaText));
    if (formulaText == d->text)
        return;
    d->text = formulaText;
    d->storedLength = -1;
    // A null tree makes the next evaluate parse at once instead of waiting for the timer.
    d->expression.reset();
    emit textChanged(d->text);
    emit emptyChanged(isEmpty());
    d->parseDeferred();
}

void Formula::setTentative(bool tentative)
{
    if (tentative == d->tentative)
        return;
    d->tentative = tentative;
    emit tentativeChanged(tentative);
    // accepted fires only on the change from true to false, never when the flag is set true.
    if (!tentative)
        emit accepted();
}
