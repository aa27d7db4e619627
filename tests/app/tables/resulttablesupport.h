#pragma once

// Shared by the result-table tests: a measured plate with controls and
// samples, and a classification that offers what the qualitative tables ask.

#include "appcatalogues.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/datareduction.h"
#include "data/datareductionstep.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "evaluation/classification.h"
#include "formula/formula.h"
#include "serialization/factories.h"
#include "tables/tableclassifier.h"

#include <QDateTime>
#include <QList>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <type_traits>
#include <utility>

namespace tabletest {

// One row of wells. Each entry: the table a well belongs to (null: no table),
// the table's row, and the well's raw value.
struct Well
{
    QSharedPointer<DataModel> table;
    int row;
    double value;
};

struct PlateBench
{
    QSharedPointer<Plate> plate;
    QSharedPointer<DataCollectionModel> tables;

    void add(const QSharedPointer<DataModel>& table) { tables->append(table); }
};

// Every reduction step off except those named; measurement values in well order.
inline PlateBench makePlate(const QList<QSharedPointer<DataModel>>& tables, const QList<Well>& wells,
                            Measurement::Method method = Measurement::Absorbance,
                            const QList<int>& enabledSteps = {})
{
    PlateBench b;
    b.plate = new_shared<Plate>();
    b.tables = new_shared<DataCollectionModel>();
    for (const auto& table : tables) {
        b.tables->append(table);
    }
    b.plate->setLayout(new_shared<PlateWellData>(1, int(wells.size())));
    QList<double> values;
    for (int i = 0; i < wells.size(); ++i) {
        if (wells.at(i).table) {
            b.plate->layout()->assign(i, wells.at(i).table, wells.at(i).row);
        }
        values << wells.at(i).value;
    }
    const auto reduction = b.plate->dataReduction();
    for (auto* step : reduction->steps()) {
        step->setEnabled(false);
    }
    for (int id : enabledSteps) {
        reduction->step(id)->setEnabled(true);
    }
    reduction->setSource(b.tables);
    reduction->setPlate(b.plate);
    b.plate->startMeasurements();
    b.plate->measurements()->append(
        new_shared<Measurement>(values, QDateTime::currentDateTime(), method, Measurement::Auto));
    b.plate->setCurrentMeasurementIndex(0);
    reduction->update();
    return b;
}

// Installs the application's English catalogue, which the tables' titles and
// cells are read in.
inline bool installEnglishCatalogue()
{
    static QTranslator english;
    if (!AppCatalogues::load(english, QLocale(QLocale::English))) {
        return false;
    }
    QCoreApplication::installTranslator(&english);
    return true;
}

struct NoFurtherBase
{
};

// The classification offers the tables' interface itself once it implements
// it; until then this test double adds it.
using ClassifierBase =
    std::conditional_t<std::is_base_of_v<TableClassifier, Classification>, NoFurtherBase, TableClassifier>;

// Classes by lower bound, top class first; an input formula over "RLU".
class TestClassification : public Classification, public ClassifierBase
{
    Q_OBJECT

public:
    TestClassification()
    {
        setInputFormula(QStringLiteral("RLU*100"));
        classes = {{50.0, {QStringLiteral("High"), QColor(Qt::red)}},
                   {10.0, {QStringLiteral("Medium"), QColor(Qt::yellow)}},
                   {0.0, {QStringLiteral("Low"), QColor(Qt::green)}}};
    }

    bool isStale() const override { return stale; }
    QString inputVariable() const override { return QStringLiteral("RLU"); }
    std::variant<double, QSharedPointer<FormulaError>> evaluateInputValue(Formula::Environment env) override
    {
        const Formula::EvaluationResult result = input->evaluate(env);
        if (const auto* error = std::get_if<QSharedPointer<FormulaError>>(&result)) {
            return *error;
        }
        const formula::Value& value = std::get<formula::Value>(result);
        if (const double* number = boost::get<double>(&value)) {
            return *number;
        }
        return QSharedPointer<FormulaError>::create(0, 0, QStringLiteral("non-scalar"));
    }
    bool hasUsableBounds() const override { return boundsError.isEmpty(); }
    QString boundsErrorString() const override { return boundsError; }
    std::optional<Class> classOf(double value) const override
    {
        // As the classification: a value beyond any range lies in no class.
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
        for (const auto& entry : classes) {
            if (value >= entry.first) {
                return entry.second;
            }
        }
        return std::nullopt;
    }

    void setInputFormula(const QString& text)
    {
        input->setText(text);
        input->forceParse();
    }

    void announceStatus() { emit statusChanged(); }

    bool stale = false;
    QString boundsError;
    QSharedPointer<Formula> input = new_shared<Formula>();
    QList<std::pair<double, Class>> classes;

signals:
    void statusChanged();
};

// Doubles within rounding (NaN equals NaN); everything else exactly, type included.
inline void compareCell(const QVariant& actual, const QVariant& expected)
{
    if (expected.userType() == QMetaType::Double && actual.userType() == QMetaType::Double) {
        if (std::isnan(expected.toDouble()) && std::isnan(actual.toDouble())) {
            return;
        }
        QVERIFY2(qAbs(actual.toDouble() - expected.toDouble()) < 1e-9,
                 qPrintable(QStringLiteral("%1 != %2").arg(actual.toDouble()).arg(expected.toDouble())));
        return;
    }
    QCOMPARE(actual, expected);
}

inline QVariant text(const QString& value)
{
    return QVariant(value);
}

} // namespace tabletest
