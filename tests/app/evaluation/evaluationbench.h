/*
 * Builds the fixtures for the evaluation tests. makeBench assigns the wells of one row in the same
 * order it collects their values, so value i of the single measurement belongs to well i. It hands
 * the label, known and unknown tables to the plate's data reduction after disabling every step.
 * Bench then reads results from the current measurement model and well data from the layout model.
 * makeCurve and refreshed run a StandardCurve over the bench's standards, and LogCapture collects
 * Qt messages from any thread while one instance lives.
 */
#pragma once

// Shared by the evaluation tests: a one-row plate whose wells are, in order,
// the controls' wells, the standards' wells and the samples, with a
// measurement of the given values and no data reduction steps.

#include "curves/standardcurve.h"
#include "data/aggregatemodel.h"
#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/datareduction.h"
#include "data/datareductionstep.h"
#include "data/dataroles.h"
#include "data/measurement.h"
#include "data/measurementmodel.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "serialization/factories.h"
#include "testtime.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSignalSpy>
#include <QString>
#include <QVariant>

#include <limits>
#include <mutex>

namespace evaltest {

// Sample value for cases that expect a well with no number to get no class and no result.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Control
{
    QString shortName;
    // Each value takes its own well, in list order, and all of them are assigned to row 0 of the
    // control's table.
    QList<double> values; // one well each
    DataRoles::LabelRole role = DataRoles::NegativeControlLabelRole;
};

// A standard: known concentration and the values of its wells.
struct Standard
{
    // Written to this standard's own row with KnownConcentrationRole; all wells of the standard
    // share that row.
    QVariant concentration;
    QList<double> values;
};

struct Bench
{
    QSharedPointer<Plate> plate;
    QSharedPointer<DataCollectionModel> tables;
    QSharedPointer<DataModel> standards;
    QSharedPointer<DataModel> samples;
    QList<QSharedPointer<DataModel>> controls;
    // Well index of each sample, in argument order; with one control of two values and no
    // standards, the samples sit at wells 2, 3, and so on.
    QList<int> sampleWells;

    // Only valid when makeBench appended a measurement; with Measurement::None no current
    // measurement index is set.
    QSharedPointer<DataModel> measured() const { return plate->currentMeasurementModel(); }
    QVariant result(int well, int role) const { return measured()->data(measured()->index(well), role); }
    QVariant well(int well, int role) const
    {
        const auto model = plate->layout()->model();
        return model->data(model->index(well, 0), role);
    }
};

// Without a measurement unit the plate has no measurement at all. Unmeasured
// wells of the first control follow the samples, beyond the measurement's values.
inline Bench makeBench(const QList<Control>& controls, const QList<double>& samples,
                       const QList<Standard>& standards = {}, Measurement::Unit unit = Measurement::RLU,
                       int unmeasuredControlWells = 0)
{
    Bench b;
    b.plate = new_shared<Plate>();
    b.tables = new_shared<DataCollectionModel>();
    // Filled in exactly the order the wells are assigned below, which is what ties value i to well
    // i.
    QList<double> values;
    for (const auto& control : controls) {
        b.controls << DataModel::createLabel(control.shortName, control.shortName, control.role);
        b.tables->append(b.controls.last());
        values << control.values;
    }
    // Without standards no Known table is made and b.standards stays null.
    if (!standards.isEmpty()) {
        b.standards = new_shared<DataModel>(DataModel::Known);
        b.tables->append(b.standards);
        for (const auto& standard : standards)
            values << standard.values;
    }
    b.samples = new_shared<DataModel>(DataModel::Unknown);
    b.tables->append(b.samples);
    values << samples;

    // For example, controls of 2 and 1 values, 3 samples and 1 unmeasured well give 7 wells, of
    // which the measurement covers the first 6.
    b.plate->setLayout(new_shared<PlateWellData>(1, int(values.size()) + unmeasuredControlWells));
    const auto layout = b.plate->layout();
    int well = 0;
    for (int c = 0; c < controls.size(); ++c)
        for (int i = 0; i < controls.at(c).values.size(); ++i)
            layout->assign(well++, b.controls.at(c), 0);
    for (int row = 0; row < standards.size(); ++row) {
        for (int i = 0; i < standards.at(row).values.size(); ++i)
            layout->assign(well++, b.standards, row);
        b.standards->setData(b.standards->index(row), standards.at(row).concentration,
                             DataRoles::KnownConcentrationRole);
    }
    for (int row = 0; row < samples.size(); ++row) {
        b.sampleWells << well;
        layout->assign(well++, b.samples, row);
    }
    // These wells lie past the last measured value, so their MeasuredQuantityRole is invalid;
    // using them requires at least one control.
    for (int i = 0; i < unmeasuredControlWells; ++i)
        layout->assign(well++, b.controls.first(), 0);
    const auto reduction = b.plate->dataReduction();
    for (auto* step : reduction->steps())
        step->setEnabled(false);
    reduction->setSource(b.tables);
    reduction->setPlate(b.plate);
    if (unit != Measurement::None) {
        b.plate->startMeasurements();
        // OD maps to absorbance and every other unit to luminescence; index 0 then selects the
        // only measurement appended.
        const Measurement::Method method =
            unit == Measurement::OD ? Measurement::Absorbance : Measurement::Luminescence;
        b.plate->measurements()->append(
            new_shared<Measurement>(values, QDateTime::currentDateTime(), method, unit));
        b.plate->setCurrentMeasurementIndex(0);
    }
    return b;
}

// Refreshes the curve and waits until it is fresh.
inline bool refreshed(const QSharedPointer<StandardCurve>& curve)
{
    // The spy exists before forceRefresh so an early staleChanged is not lost; the result is true
    // if the curve is fresh at once or the signal arrives within the wait bound.
    QSignalSpy fresh(curve.data(), &StandardCurve::staleChanged);
    curve->forceRefresh();
    return !curve->isStale() || fresh.wait(qel::test::waitBound());
}

inline QSharedPointer<StandardCurve> makeCurve(const Bench& b, StandardCurve::FittingMode mode)
{
    // The curve is returned unrefreshed; pass it to refreshed before reading its fit.
    auto curve = new_shared<StandardCurve>();
    curve->setPlate(b.plate);
    curve->setStandardsModel(b.standards);
    curve->setFittingMode(mode);
    return curve;
}

} // namespace evaltest

namespace evaltest {

// Records every message while it lives, instead of printing it.
class LogCapture
{
public:
    LogCapture()
    {
        // Set before the handler is installed so the first message already finds this capture; the
        // old handler is kept for the destructor.
        current() = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    // Copying is disabled because handle reaches the instance only through the single pointer in
    // current().
    Q_DISABLE_COPY(LogCapture)

    QList<QPair<QtMsgType, QString>> messages;

    // Requires both the type and the whole text to match, and locks because worker threads may
    // append while the test reads.
    bool contains(QtMsgType type, const QString& text) const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        for (const auto& message : messages)
            if (message.first == type && message.second == text)
                return true;
        return false;
    }
    int count(QtMsgType type) const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        int n = 0;
        for (const auto& message : messages)
            n += message.first == type ? 1 : 0;
        return n;
    }

private:
    // One function-local pointer shared by every instance; null while no capture lives.
    static LogCapture*& current()
    {
        static LogCapture* capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        // Messages that arrive with no capture alive are dropped, and none is forwarded to the
        // previous handler, so nothing is printed.
        if (current()) {
            // Fits and validations log from their worker threads too.
            std::lock_guard<std::mutex> guard(current()->m_mutex);
            current()->messages.append({type, text});
        }
    }
    mutable std::mutex m_mutex;
    QtMessageHandler m_previous = nullptr;
};

} // namespace evaltest
