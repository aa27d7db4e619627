#pragma once

#include "evaluation/classification.h"

#include <QMetaObject>
#include <QTimer>
#include <QVector>

#include <optional>

class ClassificationPrivate
{
public:
    explicit ClassificationPrivate(Classification* q);

    // floor(1000 x + 0.5) in 64 bits, clamped to the range; no value for NaN or an infinity.
    static std::optional<qint64> thousandths(double value);

    void connectFormula(Formula* formula);
    void connectRow(const QSharedPointer<ClassificationData>& row);
    // Cuts the row's connections to the model and gives up its label's use.
    void releaseRow(const QSharedPointer<ClassificationData>& row);
    void releaseAllRows();
    void handleSourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                 const QVector<int>& roles);
    void connectLayoutModel();
    bool formLabelMeans();
    void evaluateBounds();
    void updateModel();
    void updateTentativeState();
    void setStatus(Classification::Status status);
    void setBoundsError(int end, const char* id, const char* english);
    // The first of the controls that the bound names, empty when it names none.
    // A control without wells would only be reported as unknown by a formula,
    // though it is one of the controls offered.
    static QString namesControl(const Formula& bound, const QStringList& controls);
    // Marks the row whose bound stopped the evaluation (-1: none) for the editor.
    void markBoundsErrorRow(int row);
    QSharedPointer<FormulaError> pendingError() const;

    Classification* q;
    QVector<QSharedPointer<ClassificationData>> rows;
    QSharedPointer<Plate> plate;
    QSharedPointer<DataCollectionModel> dataCollectionModel;
    bool stale = false;
    bool tentative = false;
    Classification::Status status = Classification::Underdefined;
    QTimer refreshTimer;
    QVector<qint64> roundedBounds;
    QSharedPointer<FormulaError> boundsError;
    int boundsErrorRow = -1;
    // The message last announced with boundsErrorChanged.
    QString shownBoundsError;
    QString inputError;
    QStringList controlsWithoutWells;
    // Controls with wells of which one has no measured value yet.
    QStringList controlsWithoutValue;
    Formula::Environment boundVariables;
    QSharedPointer<Formula> inputFormula;
    Classification::LimitMode limitMode = Classification::IncludeInLower;
    QSharedPointer<ClassificationLabels> boundLabels;
    QMetaObject::Connection layoutModelConnection;
};
