/*
 * Private state behind StandardCurve: its sources (plate, standards and blanks tables), the
 * grouped standard rows, the staleness flag with its refresh timer, and the fitter with its mode
 * and parameter source. Each source keeps its own list of connections, so replacing one source
 * drops only that source's links.
 */
#pragma once

#include "curves/standardcurve.h"

#include <QList>
#include <QMetaObject>
#include <QTimer>

class AggregateModel;

class StandardCurvePrivate
{
public:
    explicit StandardCurvePrivate(StandardCurve* q);

    struct StandardRow
    {
        QList<int> wells;
        double mean = 0.0;
    };

    void connectPlate();
    void connectWellModel();
    void connectModel(const QSharedPointer<DataModel>& model, QList<QMetaObject::Connection>& connections);
    static void disconnectAll(QList<QMetaObject::Connection>& connections);
    void sourceDataChanged(const QVector<int>& roles);
    void rebuild(bool async);
    void finished();
    void writeConcentrations();
    CurveFitter* makeModel(StandardCurve::FittingMode mode) const;
    QString missingStandards(const CurveFitter& model) const;
    /* For 4PL and 5PL, rewrites each two-entry fitting property as its value with NoAxis. For
       PointToPoint, reinserts the first parameter with its own axis. Then sets
       parametersWithoutUnit. */
    void applyValuesWithoutUnit(int version);

    StandardCurve* const q;
    QSharedPointer<Plate> plate;
    QSharedPointer<DataModel> standardsModel;
    QSharedPointer<DataModel> blanksModel;
    QVector<StandardRow> rows;
    bool stale = true;
    QTimer refreshTimer;
    QSharedPointer<AsyncCurveFitter> fitter;
    StandardCurve::FittingMode fittingMode = StandardCurve::NoFitting;
    StandardCurve::ParameterSource parameterSource = StandardCurve::FittedFromStandards;
    QVector<QPointF> standardPoints;
    double maxExtrapolationFactor;
    double maxDisplayConcentration;
    bool parametersWithoutUnit = false;

    QList<QMetaObject::Connection> plateConnections;
    QList<QMetaObject::Connection> wellModelConnections;
    QList<QMetaObject::Connection> standardsConnections;
    QList<QMetaObject::Connection> blanksConnections;
    /* The first fittingPropertiesChanged resets parametersWithoutUnit and disconnects this link,
       so it fires at most once. */
    QMetaObject::Connection unitFlagConnection;
};
