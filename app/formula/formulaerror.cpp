/*
 * Stores a formula error's character range and message, fixed at construction.
 */
#include "formula/formulaerror.h"

FormulaError::FormulaError(int start, int end, const QString& message, QObject* parent)
    : QObject(parent)
    , m_start(start)
    , m_end(end)
    , m_message(message)
{
}

FormulaError::~FormulaError() = default;
