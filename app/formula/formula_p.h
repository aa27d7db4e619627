#pragma once

#include "devices/logthrottle.h"
#include "formula/formula.h"
#include "formula/variabletable.h"

#include <QTimer>

class FormulaPrivate
{
public:
    explicit FormulaPrivate(Formula* formula);

    bool parse();
    Formula::EvaluationResult evaluate(const Formula::Environment& variables);
    void setParseError(int start, int end, const QString& message);
    void clearParseError();
    void parseDeferred();

    // The character position in text of a byte offset of the completed text.
    int characterPosition(std::uint64_t completedOffset) const;

    Formula* const q;
    QString text;
    QString unparsedAppendix;
    // The length of the text as stored, worked out on first use after a change: the editors
    // ask for every formula of the workspace at each edit.
    mutable int storedLength = -1;
    bool tentative = false;
    QSharedPointer<formula::ast::Expression> expression;
    const formula::VariableTable emptyTable;
    QSharedPointer<FormulaError> parseError;
    QTimer timer;
    // A formula that fails is evaluated again for every well and every
    // refresh: the same failure is written once and then counted.
    LogThrottle failures;
};
