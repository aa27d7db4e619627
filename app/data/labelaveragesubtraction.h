#pragma once

#include "data/datareductionstep.h"

// Subtracts the average of a control's wells from every well, the control's own included.
class LabelAverageSubtraction : public DataReductionStep
{
    Q_OBJECT

public:
    LabelAverageSubtraction(DataRoles::LabelRole role, DataReduction* reduction = nullptr);

    DataRoles::LabelRole labelRole() const;
    void apply() override;

private:
    DataRoles::LabelRole m_role;
};
