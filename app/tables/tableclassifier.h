#pragma once

#include "formula/formula.h"

#include <QColor>
#include <QSharedPointer>
#include <QString>

#include <optional>
#include <variant>

// What the qualitative result tables ask of the classification they show: the
// input value of a row's mean, and the class of an input value. The
// classification object bound to a table offers it as a further base class;
// one that does not leaves the Input Value and Result cells empty. The
// classification also announces a new status through a signal named
// "statusChanged" (any arguments) and its class list through dataChanged.
class TableClassifier
{
public:
    // One class as a Result cell shows it.
    struct Class
    {
        QString label;
        QColor color;
    };

    virtual ~TableClassifier() = default;

    // The bounds await evaluation: no input value is shown meanwhile.
    virtual bool isStale() const = 0;
    // The name under which the input formula reads a row's mean measured quantity.
    virtual QString inputVariable() const = 0;
    // The input formula over `env`: a number, or what went wrong (also the
    // pending state of a formula being edited).
    virtual std::variant<double, QSharedPointer<FormulaError>>
    evaluateInputValue(Formula::Environment env) = 0;
    // The bounds were evaluated without error (the classification's status is Ok).
    virtual bool hasUsableBounds() const = 0;
    // Why the bounds are not usable; empty when they are.
    virtual QString boundsErrorString() const = 0;
    // The class of an input value; none when no class applies.
    virtual std::optional<Class> classOf(double inputValue) const = 0;
};
