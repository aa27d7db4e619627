#pragma once

#include "data/dataroles.h"

#include <QObject>

class DataReduction;

// One switchable step of a plate's data reduction. Its parent is the reduction
// that runs it; steps run in list order on the reduction's own rows, so each
// sees the values the enabled steps before it left.
class DataReductionStep : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool available READ isAvailable NOTIFY availableChanged)

public:
    explicit DataReductionStep(DataReduction* reduction = nullptr);
    ~DataReductionStep() override;

    bool isEnabled() const;
    virtual bool isAvailable() const;
    virtual void apply() = 0;

    DataReduction* dataReduction() const;

    struct Average
    {
        double value = 0.0;
        bool found = false;
    };
    // The mean of the reduction's current measured quantities over the wells of
    // the label table of that role; not found without plate, layout, table or wells.
    // Wells without a reading count in no mean; when none of them has one, the
    // label is found and its mean is NaN, so that no step takes a value it has not.
    Average average(DataRoles::LabelRole role) const;

public slots:
    void setEnabled(bool enabled);
    void enable();
    void disable();

signals:
    void enabledChanged(bool enabled);
    void availableChanged(bool available);

private:
    bool m_enabled = true;
};
