#pragma once

#include <QtGlobal>

class Formula;

// What one formula may add to the formula text of the document it belongs to: a stored
// document's formulas together are read up to a bound (UnserializationHelper::
// MaximumFormulaText, counted in Formula::storedTextLength()), so the editors ask the document
// before an edit makes a formula longer, and a workspace the program lets its user make opens
// again whole. The document implements it; the editors hold it as a QObject.
class FormulaTextBudget
{
public:
    virtual ~FormulaTextBudget() = default;

    // The stored text `formula` may hold beside the document's other formulas; it need not
    // belong to the document yet.
    virtual qint64 formulaTextRoom(const Formula* formula) const = 0;
};
