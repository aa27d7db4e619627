#pragma once

#include "data/datareductionstep.h"

// Writes every well's value as percent of the B0 average into PercentB0Role.
// Available only while the plate has B0 wells; it learns that when it runs.
class BB0Conversion : public DataReductionStep
{
    Q_OBJECT

public:
    explicit BB0Conversion(DataReduction* reduction = nullptr);

    bool isAvailable() const override;
    void setAvailable(bool available);
    void apply() override;

private:
    bool m_available = false;
};
