#pragma once

#include <QColor>
#include <QObject>
#include <QScopedPointer>
#include <QSharedPointer>

class Formula;
class LabelData;
class ClassificationDataPrivate;

// One class of a classification: the label it shows (shared with the labels
// list, counting its users), its bound formula and the bound values of the
// last evaluation. Not stored by itself; the classification writes its fields.
// Main thread only.
class ClassificationData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(LabelData* labelData READ labelData_raw WRITE setLabelData NOTIFY labelDataChanged)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double upperBoundValue READ upperBoundValue NOTIFY upperBoundValueChanged)
    Q_PROPERTY(double lowerBoundValue READ lowerBoundValue NOTIFY lowerBoundValueChanged)

public:
    ClassificationData();
    ~ClassificationData() override;

    QSharedPointer<LabelData> labelData() const;
    LabelData* labelData_raw() const;
    // Moves one use from the previous label to the new one.
    void setLabelData(QSharedPointer<LabelData> labelData);
    void setLabelData(LabelData* labelData);

    QString label() const;
    void setLabel(const QString& label);
    QColor color() const;
    void setColor(const QColor& color);

    QSharedPointer<Formula> bound() const;
    void setBound(QSharedPointer<Formula> bound);

    // NaN while unset.
    double upperBoundValue() const;
    double lowerBoundValue() const;
    void setUpperBoundValue(double value);
    void setLowerBoundValue(double value);
    void clearBoundValues();

signals:
    void labelDataChanged();
    void labelChanged();
    void colorChanged();
    void upperBoundValueChanged();
    void lowerBoundValueChanged();

private:
    QScopedPointer<ClassificationDataPrivate> d;
};
