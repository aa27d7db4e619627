#pragma once

#include "formula/ast.h"
#include "formula/formulaerror.h"
#include "formula/resulttype.h"
#include "formula/value.h"
#include "serialization/serializeable.h"

#include <QObject>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QString>

#include <variant>

class FormulaPrivate;

// One formula as the rest of the program owns it: the text the user typed (all
// white space removed), its syntax tree, parsed 1 ms after the last change on the
// event loop, and its evaluation for a variables table. GUI thread only.
// A formula that cannot be evaluated gives a FormulaError, never an exception.
class Formula : public QObject, public Serializeable
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString canonicalText READ canonicalText NOTIFY canonicalTextChanged)
    Q_PROPERTY(FormulaError* parseError READ parseError NOTIFY parseErrorChanged)
    Q_PROPERTY(bool tentative READ isTentative WRITE setTentative NOTIFY tentativeChanged)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY emptyChanged)
    Q_PROPERTY(formula::ast::ResultType resultType READ resultType NOTIFY resultTypeChanged)

public:
    using Environment = formula::Environment;
    // The value (index 0) or what went wrong (index 1).
    using EvaluationResult = std::variant<formula::Value, QSharedPointer<FormulaError>>;

    Formula();
    ~Formula() override;

    QString text() const;
    // Printed with an empty table: variables as ${NAME}. Empty while the text
    // waits for its deferred parse.
    QString canonicalText() const;
    // Variables as ${NAME=value}, ${NAME=#NOT-SET} or ${NAME=#NOT-DECLARED}.
    QString canonicalText(const Environment& variables) const;
    // Null from a text change until the next parse; an empty tree after a failed one.
    QSharedPointer<formula::ast::Expression> expression() const;
    // The part of the text the last parse did not take in (the whole text after a
    // failure, empty after success).
    QString unparsedAppendix() const;
    FormulaError* parseError() const;
    bool isTentative() const;
    bool isEmpty() const;
    // The parsed top level's type; Any before the parse and after a failed one.
    formula::ast::ResultType resultType() const;

    // Parses now (the pending deferred parse is dropped); true on success.
    bool forceParse();
    // Parses first if the text changed since the last parse.
    EvaluationResult evaluate(const Environment& variables);

    // The length of the text as a file stores it (numbers written plainly), which is what the
    // formula text a stored workspace may hold in all is counted in; the same for a text
    // about to be set.
    int storedTextLength() const;
    static int storedTextLength(const QString& text);

    static bool isScalar(const formula::Value& value);
    static bool isBoolean(const formula::Value& value);
    static QString valueToString(const formula::Value& value);

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(QFlags<Serializeable::ContentFlag> flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            QFlags<Serializeable::ContentFlag> flags) override;

public slots:
    void setText(QString formulaText);
    void setTentative(bool tentative);

signals:
    void textChanged(QString formulaText);
    void canonicalTextChanged(QString canonicalFormulaText);
    void parseErrorChanged();
    void tentativeChanged(bool tentative);
    void emptyChanged(bool empty);
    void resultTypeChanged(formula::ast::ResultType resultType);
    void expressionChanged();
    // The end of an edit: tentative went from true to false.
    void accepted();

private:
    QScopedPointer<FormulaPrivate> d;
    friend class FormulaPrivate;
};
