// Qt Quick Test for the evaluation's set-up and result views, on real
// evaluations: each test asks the `assays` object for a workspace made as the
// program makes it and hands its evaluation to a view. The test files lie in
// evaluation/ and reach the program's QML through its resources.
#include "../evaluation/evaluationworkspace.h"
#include "testtime.h"

#include "curves/standardcurve.h"
#include "data/datareduction.h"
#include "data/datareductionstep.h"
#include "data/dataroles.h"
#include "evaluation/classification.h"
#include "languagecheck.h"
#include "persistence/persistencehandler.h"
#include "qml/uiresources.h"
#include "quicktestmain.h"
#include "report/fontcollection.h"
#include "report/imageelement.h"
#include "report/report.h"
#include "runui.h"
#include "simulator/simulatorcontrol.h"
#include "workflows/oramix96workflow.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QLoggingCategory>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <cstdlib>
#include <functional>
#include <utility>

using namespace evaltest;

namespace {
// Control wells of the qualitative assay: the control and the reading of its two wells.
struct ControlWells
{
    DataRoles::LabelRole role;
    double value;
};
const QList<ControlWells> QualitativeControls{{DataRoles::PositiveControlLabelRole, 9000},
                                              {DataRoles::NegativeControlLabelRole, 1000},
                                              {DataRoles::CutOffControlLabelRole, 5000},
                                              {DataRoles::TAControlLabelRole, 7000},
                                              {DataRoles::NSBControlLabelRole, 1500},
                                              {DataRoles::PlateBlankLabelRole, 100},
                                              {DataRoles::S0LabelRole, 2000}};

QSharedPointer<DataModel> control(const QSharedPointer<Workspace>& workspace, DataRoles::LabelRole role)
{
    return workspace->dataModels()->oneLabelByRole(role);
}
} // namespace

// Workspaces with an evaluation, kept until the program ends so that no view
// ever outlives the item it shows.
class Assays : public QObject
{
    Q_OBJECT

public:
    // A new workspace's evaluation (no assay yet) of the workflow type, read at
    // one or at several wavelengths.
    Q_INVOKABLE QObject* plain(int workflowType, bool multipleWavelengths)
    {
        const auto workspace = keep(standardWorkspace());
        workspace->setWorkflowType(Workspace::WorkflowType(workflowType));
        workspace->setMultipleWavelengths(multipleWavelengths);
        return workspace->item<Evaluation>().data();
    }

    // A qualitative assay classified by the reading against the cut-off control:
    // two wells each of POS 9000, NEG 1000, CUT 5000, TA 7000, NSB 1500, BLK 100
    // and S0 2000, then one well per sample reading 600 + 800 × its row, as far
    // as the plate's wells go; the sample table has `samples` rows either way.
    Q_INVOKABLE QObject* qualitative(int samples)
    {
        return qualitativeAssay({{QStringLiteral("samples"), samples}});
    }

    // The same assay with options: "samples" (default 0), "readings" (a
    // control's short name to the reading of its wells, in place of the one
    // above), "unassigned" (short names of controls left without wells),
    // "unmeasured" (short names of controls whose wells have no reading yet),
    // "replicates" (per sample the readings of its wells, in place of the one
    // well above), "input" (the input formula) and "bound" (the bound between
    // the two classes, in place of CUT).
    Q_INVOKABLE QObject* qualitativeAssay(const QVariantMap& options)
    {
        const QVariantList replicates = options.value(QStringLiteral("replicates")).toList();
        const int samples =
            replicates.isEmpty() ? options.value(QStringLiteral("samples")).toInt() : replicates.size();
        const QVariantMap readings = options.value(QStringLiteral("readings")).toMap();
        const QStringList unassigned = options.value(QStringLiteral("unassigned")).toStringList();
        const QStringList unmeasured = options.value(QStringLiteral("unmeasured")).toStringList();
        const auto workspace = keep(standardWorkspace());
        const auto evaluation = workspace->item<Evaluation>();
        evaluation->setTemplate(Workspace::QualitativeTemplate);
        evaluation->createControl(DataRoles::S0LabelRole);
        const auto classification = evaluation->classification();
        classification->inputFormula()->setText(
            options.value(QStringLiteral("input"), QStringLiteral("RLU")).toString());
        emit classification->inputFormula()->accepted();
        classification->setData(classification->index(1),
                                options.value(QStringLiteral("bound"), QStringLiteral("CUT")).toString(),
                                Classification::BoundTextRole);

        const auto layout = firstPlate(workspace)->layout();
        QHash<int, double> values;
        int well = 0;
        for (const auto& c : QualitativeControls) {
            const QString name = control(workspace, c.role)->shortName();
            if (unassigned.contains(name))
                continue;
            for (int i = 0; i < 2; ++i, ++well) {
                layout->assign(well, control(workspace, c.role), 0);
                if (!unmeasured.contains(name))
                    values.insert(well, readings.value(name, c.value).toDouble());
            }
        }
        const auto sampleTable = evaluation->samplesModel();
        for (int row = 0; row < samples && !replicates.isEmpty(); ++row) {
            for (const QVariant& reading : replicates.at(row).toList()) {
                layout->assign(well, sampleTable, row);
                values.insert(well++, reading.toDouble());
            }
        }
        for (int row = 0; row < samples && replicates.isEmpty(); ++row) {
            if (well < 96) {
                layout->assign(well, sampleTable, row);
                values.insert(well++, 600 + 800 * row);
            } else {
                sampleTable->appendOneRow();
            }
        }
        measure(firstPlate(workspace), values);
        return evaluation.data();
    }

    // A quantitative assay. Options: "mode" (fitting mode, default linear),
    // "unit" (the standards' concentration unit, default none), "standards"
    // (six standards of 1 to 32 in duplicate, read as 0.5 + 0.1 × concentration;
    // default none), "b0" (two B0 wells reading 2 and the %B0 conversion on),
    // "positive" (two positive-control wells reading that value; default none).
    // One sample reads 1.5.
    Q_INVOKABLE QObject* quantitative(const QVariantMap& options)
    {
        const auto workspace = keep(standardWorkspace());
        const auto evaluation = workspace->item<Evaluation>();
        evaluation->setTemplate(Workspace::QuantitativeTemplate);
        const auto curve = evaluation->standardCurve();
        curve->setFittingMode(StandardCurve::FittingMode(
            options.value(QStringLiteral("mode"), StandardCurve::LinearRegression).toInt()));
        const auto standards = curve->standardsModel();
        const QString unit = options.value(QStringLiteral("unit")).toString();
        if (!unit.isEmpty())
            standards->setData(standards->index(0), unit, DataRoles::ConcentrationUnitRole);

        const auto plate = firstPlate(workspace);
        const auto layout = plate->layout();
        QHash<int, double> values;
        int well = 0;
        if (options.value(QStringLiteral("standards")).toBool()) {
            for (int row = 0; row < 6; ++row) {
                const double concentration = 1 << row;
                for (int i = 0; i < 2; ++i, ++well) {
                    layout->assign(well, standards, row);
                    values.insert(well, 0.5 + 0.1 * concentration);
                }
                standards->setData(standards->index(row), concentration, DataRoles::KnownConcentrationRole);
            }
        }
        if (options.value(QStringLiteral("b0")).toBool()) {
            for (int i = 0; i < 2; ++i, ++well) {
                layout->assign(well, control(workspace, DataRoles::B0LabelRole), 0);
                values.insert(well, 2);
            }
            plate->dataReduction()->step(Plate::BB0ConversionStep)->setEnabled(true);
        }
        if (options.contains(QStringLiteral("positive"))) {
            if (!control(workspace, DataRoles::PositiveControlLabelRole))
                evaluation->createControl(DataRoles::PositiveControlLabelRole);
            for (int i = 0; i < 2; ++i, ++well) {
                layout->assign(well, control(workspace, DataRoles::PositiveControlLabelRole), 0);
                values.insert(well, options.value(QStringLiteral("positive")).toDouble());
            }
        }
        layout->assign(well, evaluation->samplesModel(), 0);
        values.insert(well, 1.5);
        // As the reader reads: only the wells in use, the others without a reading.
        measure(plate, values, options.value(QStringLiteral("assignedOnly")).toBool() ? qQNaN() : 0.0);
        return evaluation.data();
    }

    // A reader workflow after a kinetic series of `readouts` readings 5 s apart:
    // the absorbance workflow read at 450 and 620 nm, the luminescence workflow
    // in its one slot. Well w of readout r in slot s reads 100 × (r + 1) +
    // 10 × s + w mod 10. The newest readout of the first slot is shown, as
    // after a run.
    Q_INVOKABLE QObject* kinetic(bool absorbance, int readouts)
    {
        const auto workspace = keep(new_shared<Workspace>());
        appendWorkspaceItem<ProtocolHeader>(workspace);
        appendWorkspaceItem<ResultHeader>(workspace);
        QSharedPointer<SingleDeviceWorkflow> workflow;
        if (absorbance)
            workflow = appendWorkspaceItem<Oramix96Workflow>(workspace);
        else
            workflow = appendWorkspaceItem<Kelvor96Workflow>(workspace);
        appendWorkspaceItem<PlateCollection>(workspace);
        workspace->setDirty(false);
        QCoreApplication::processEvents();

        readSeries(workflow->plate(), absorbance, readouts);
        return workflow.data();
    }

    // The luminescence series of `kinetic` in an assay's workspace, with
    // samples in the first `samples` wells; its evaluation.
    Q_INVOKABLE QObject* kineticAssay(int readouts, int samples)
    {
        const auto workspace = keep(standardWorkspace());
        workspace->setWorkflowType(Workspace::Kinetic);
        const auto plate = firstPlate(workspace);
        const auto sampleTable = workspace->item<Evaluation>()->samplesModel();
        for (int well = 0; well < samples; ++well)
            plate->layout()->assign(well, sampleTable, well);
        readSeries(plate, false, readouts);
        return workspace->item<Evaluation>().data();
    }

    // One more readout of the series `kinetic` made, 5 s after the last one, shown
    // as the workflow shows a new result.
    Q_INVOKABLE void appendReadout(QObject* workflowObject)
    {
        auto* workflow = qobject_cast<SingleDeviceWorkflow*>(workflowObject);
        if (!workflow)
            return;
        const auto plate = workflow->plate();
        const int readout = plate->measurements()->rowCount();
        const int slotCount = plate->slotNames().size();
        for (int slot = 0; slot < slotCount; ++slot) {
            const auto list = plate->measurementsForSlot(slot);
            const auto last = list->measurements().last();
            QList<double> wells;
            for (int well = 0; well < 96; ++well)
                wells << 100.0 * (readout + 1) + 10 * slot + well % 10;
            list->append(new_shared<Measurement>(wells, last->timestamp().addSecs(5), last->method(),
                                                 Measurement::Auto));
        }
        plate->setCurrentMeasurementIndex(readout);
    }

    // The plate set-up item and the reader workflow of an evaluation's workspace.
    Q_INVOKABLE QObject* plateCollection(QObject* evaluation)
    {
        const auto workspace = workspaceOf(evaluation);
        return workspace ? workspace->item<PlateCollection>().data() : nullptr;
    }
    Q_INVOKABLE QObject* readerWorkflow(QObject* evaluation)
    {
        const auto workspace = workspaceOf(evaluation);
        return workspace ? workspace->item<Kelvor96Workflow>().data() : nullptr;
    }

    // The absorbance workflow of a workspace saved and opened again, as a file opened with no
    // reader bound: "signal" (the signal wavelengths), "reference" (the reference wavelength)
    // and "multiple" (several signal wavelengths) as stored.
    Q_INVOKABLE QObject* openedAbsorbance(const QVariantMap& stored)
    {
        const auto workspace = keep(new_shared<Workspace>());
        appendWorkspaceItem<ProtocolHeader>(workspace);
        appendWorkspaceItem<ResultHeader>(workspace);
        const auto workflow = appendWorkspaceItem<Oramix96Workflow>(workspace);
        appendWorkspaceItem<PlateCollection>(workspace);
        workflow->setMultipleSignalWavelengths(stored.value(QStringLiteral("multiple")).toBool());
        QList<int> signal;
        for (const QVariant& wavelength : stored.value(QStringLiteral("signal")).toList())
            signal << wavelength.toInt();
        workflow->setSignalWavelengths(signal);
        workflow->setReferenceWavelength(stored.value(QStringLiteral("reference"), -1).toInt());
        return reopenedWorkflow(workflow.data());
    }

    // A simulated reader offering `wavelengths` bound to the workspace of `workflow`; false when
    // the simulator could not be loaded.
    Q_INVOKABLE bool bindAbsorbanceReader(QObject* workflow, const QVariantList& wavelengths)
    {
        using namespace qel::devices;
        const auto workspace = workspaceOf(workflow);
        auto* simulator = simulator::loadSimulator();
        if (!workspace || !simulator)
            return false;
        const DeviceInfo info(DeviceInfo::Simulator, QString::fromLatin1(simulator::DriverUri),
                              QStringLiteral("simulator:SIM-0450"), QStringLiteral("Oramix96 Simulator"),
                              QStringLiteral("SIM-0450"));
        const QSharedPointer<Device> reader(DeviceBroker::createDevice(info, false));
        if (!reader)
            return false;
        QList<int> offered;
        for (const QVariant& wavelength : wavelengths)
            offered << wavelength.toInt();
        workspace->setCurrentDevice(reader);
        reader->setDescriptor(Device::DF_AbsorbanceMeasurement, QVariant::fromValue(offered));
        return true;
    }

    // The reader workflow of the workspace after saving it as an assay file and loading that
    // file again; null (and a warning) when either failed.
    Q_INVOKABLE QObject* reopenedWorkflow(QObject* workflow)
    {
        const auto loaded = savedAndLoaded(workflow, QStringLiteral("workflow"));
        if (!loaded)
            return nullptr;
        QCoreApplication::processEvents();
        if (const auto luminescence = loaded->item<Kelvor96Workflow>())
            return luminescence.data();
        return loaded->item<Oramix96Workflow>().data();
    }

    // The plate validation item of an evaluation's workspace.
    Q_INVOKABLE QObject* plateValidation(QObject* evaluation)
    {
        const auto workspace = workspaceOf(evaluation);
        return workspace ? workspace->item<PlateValidation>().data() : nullptr;
    }
    // A user rule as the setup view makes it (title, formula, the editor's confirmation).
    Q_INVOKABLE void addRule(QObject* validation, const QString& title, const QString& formula)
    {
        if (auto* item = qobject_cast<PlateValidation*>(validation))
            evaltest::addRule(*item, title, formula);
    }
    // The last result (PlateValidator::ResultType) of a user rule.
    Q_INVOKABLE int ruleResult(QObject* validation, int row)
    {
        auto* item = qobject_cast<PlateValidation*>(validation);
        if (!item)
            return -2;
        const auto rules = item->customValidation();
        return rules->data(rules->index(row), CompoundPlateValidator::ResultTypeRole).toInt();
    }

    // The result table items of an evaluation's workspace, in order.
    Q_INVOKABLE QVariantList tableDisplays(QObject* evaluation)
    {
        QVariantList displays;
        if (const auto workspace = workspaceOf(evaluation)) {
            for (const auto& display : workspace->items<TabularDisplay>())
                displays << QVariant::fromValue(static_cast<QObject*>(display.data()));
        }
        return displays;
    }

    // The protocol header of an item's workspace, and the same after saving the workspace
    // as an assay file and loading that file again (null, and a warning, when either failed).
    Q_INVOKABLE QObject* protocolHeader(QObject* item)
    {
        const auto workspace = workspaceOf(item);
        return workspace ? workspace->item<ProtocolHeader>().data() : nullptr;
    }
    Q_INVOKABLE QObject* reloadedProtocolHeader(QObject* item)
    {
        const auto loaded = savedAndLoaded(item, QStringLiteral("header"));
        return loaded ? loaded->item<ProtocolHeader>().data() : nullptr;
    }

    // A file for the tests to choose: `kind` "png" is a 30 × 10 picture, "png:<w>x<h>" one of
    // that size, "huge" a picture file that declares 20000 × 20000 pixels, anything else a text.
    Q_INVOKABLE QUrl fileToChoose(const QString& name, const QString& kind)
    {
        const QString path = m_files.filePath(name);
        if (kind.startsWith(QLatin1String("png"))) {
            const QStringList size = kind.mid(4).split(QLatin1Char('x'));
            QImage image(size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt()) : QSize(30, 10),
                         QImage::Format_ARGB32);
            image.fill(Qt::darkCyan);
            image.save(path, "PNG");
        } else if (kind == QLatin1String("huge")) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write("P4\n20000 20000\n");
        } else {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write("Supplier: Example Lab\n");
        }
        return QUrl::fromLocalFile(path);
    }

    // The images of the workspaces kept, for the views' image provider.
    QImage image(const QString& key) const
    {
        for (const auto& workspace : m_workspaces) {
            const QImage found = workspace->image(key);
            if (!found.isNull())
                return found;
        }
        return QImage();
    }

    // The CSV export of an evaluation's workspace; empty (and a warning) when it failed.
    Q_INVOKABLE QString csv(QObject* evaluation)
    {
        const auto workspace = workspaceOf(evaluation);
        if (!workspace || !m_files.isValid())
            return QString();
        const QString path = m_files.filePath(QStringLiteral("export-%1.csv").arg(++m_exports));
        PersistenceHandler exporter(QUrl::fromLocalFile(path));
        if (!exporter.save(workspace)) {
            qWarning().noquote() << "export failed:" << exporter.error();
            return QString();
        }
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The evaluation of the workspace after saving it as an assay file and
    // loading that file again; null (and a warning) when either failed.
    Q_INVOKABLE QObject* reloaded(QObject* evaluation)
    {
        const auto loaded = savedAndLoaded(evaluation, QStringLiteral("assay"));
        QCoreApplication::processEvents();
        return loaded ? loaded->item<Evaluation>().data() : nullptr;
    }

    // The same, loaded just now: what a result view on screen gets when a
    // document is opened, before the event loop has run.
    Q_INVOKABLE QObject* justLoaded(QObject* evaluation)
    {
        const auto loaded = savedAndLoaded(evaluation, QStringLiteral("opened"));
        return loaded ? loaded->item<Evaluation>().data() : nullptr;
    }

    // Prints the evaluation's section as an export does: the workspace's results
    // settled first, the report made at once.
    Q_INVOKABLE void printSettled(QObject* evaluation)
    {
        auto* item = qobject_cast<Evaluation*>(evaluation);
        const auto workspace = workspaceOf(evaluation);
        if (!item || !workspace)
            return;
        workspace->settleData();
        qel::report::Report report;
        item->print(report, FontCollection::reportFonts());
    }

    // The evaluation's section of the printed report, its page drawn at 48
    // dpi: how many of its pixels are dark (grey level below 128), per cent.
    Q_INVOKABLE double printedDarkShare(QObject* evaluation)
    {
        return printedShare(evaluation, [](QRgb pixel) { return qGray(pixel) < 128; });
    }

    // The same for the pixels within `tolerance` of `colour` in each channel.
    Q_INVOKABLE double printedColourShare(QObject* evaluation, const QColor& colour, int tolerance)
    {
        const QRgb wanted = colour.rgb();
        return printedShare(evaluation, [wanted, tolerance](QRgb pixel) {
            return std::abs(qRed(pixel) - qRed(wanted)) <= tolerance &&
                   std::abs(qGreen(pixel) - qGreen(wanted)) <= tolerance &&
                   std::abs(qBlue(pixel) - qBlue(wanted)) <= tolerance;
        });
    }

    // Ends the workspaces while the test log still takes their last messages.
    void release() { m_workspaces.clear(); }

    // The warnings about the program's QML files since the last call; the
    // recording starts with the first call and passes every message on.
    Q_INVOKABLE QStringList takeQmlWarnings()
    {
        if (!recorder()) {
            recorder() = this;
            m_previousHandler = qInstallMessageHandler(&Assays::record);
        }
        return std::exchange(m_qmlWarnings, {});
    }

    ~Assays() override
    {
        if (recorder() == this) {
            qInstallMessageHandler(m_previousHandler);
            recorder() = nullptr;
        }
    }

private:
    // The share, per cent, of the pixels of the evaluation's printed section, its page drawn
    // at 48 dpi, that `counted` takes.
    double printedShare(QObject* evaluation, const std::function<bool(QRgb)>& counted) const
    {
        auto* item = qobject_cast<Evaluation*>(evaluation);
        if (!item) {
            return -1;
        }
        qel::report::Report report;
        item->print(report, FontCollection::reportFonts());
        const QSizeF paper = report.paperSize();
        QImage page(qRound(paper.width() / 25.4 * 48), qRound(paper.height() / 25.4 * 48),
                    QImage::Format_RGB32);
        page.setDotsPerMeterX(qRound(48 / 0.0254));
        page.setDotsPerMeterY(qRound(48 / 0.0254));
        page.fill(Qt::white);
        QPainter painter(&page);
        report.paintPage(0, painter);
        painter.end();

        qint64 taken = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                taken += counted(page.pixel(x, y));
            }
        }
        return 100.0 * taken / (qint64(page.width()) * page.height());
    }

    // The workspace of `item` saved as a file and loaded again, kept; null when either failed.
    QSharedPointer<Workspace> savedAndLoaded(QObject* item, const QString& name)
    {
        const auto workspace = workspaceOf(item);
        if (!workspace || !m_files.isValid())
            return nullptr;
        const QUrl url = QUrl::fromLocalFile(
            m_files.filePath(QStringLiteral("%1-%2.qella").arg(name).arg(m_workspaces.size())));
        PersistenceHandler saver(url);
        if (!saver.save(workspace)) {
            qWarning().noquote() << "saving failed:" << saver.error();
            return nullptr;
        }
        PersistenceHandler loader(url);
        const auto loaded = loader.load();
        if (!loaded) {
            qWarning().noquote() << "loading failed:" << loader.error();
            return nullptr;
        }
        return keep(loaded);
    }

    static Assays*& recorder()
    {
        static Assays* current = nullptr;
        return current;
    }
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        Assays* self = recorder();
        const bool fromViews = text.contains(QLatin1String("qrc:/app/")) ||
                               QLatin1String(context.file).startsWith(QLatin1String("qrc:/app/"));
        if (type != QtDebugMsg && type != QtInfoMsg && fromViews)
            self->m_qmlWarnings.append(text);
        self->m_previousHandler(type, context, text);
    }

    static QSharedPointer<Workspace> workspaceOf(QObject* item)
    {
        const auto* workspaceItem = qobject_cast<AbstractWorkspaceItem*>(item);
        return workspaceItem ? workspaceItem->workspace() : QSharedPointer<Workspace>();
    }

    static void readSeries(const QSharedPointer<Plate>& plate, bool absorbance, int readouts)
    {
        const QStringList slotNames = absorbance ? QStringList{QStringLiteral("450"), QStringLiteral("620")}
                                                 : QStringList{Plate::defaultSlotName};
        plate->startMeasurementsForSlots(slotNames);
        const QDateTime start = QDateTime::currentDateTime();
        for (int readout = 0; readout < readouts; ++readout) {
            for (int slot = 0; slot < slotNames.size(); ++slot) {
                QList<double> wells;
                for (int well = 0; well < 96; ++well)
                    wells << 100.0 * (readout + 1) + 10 * slot + well % 10;
                const auto list = plate->measurementsForSlot(slot);
                list->setStartTime(start);
                list->append(new_shared<Measurement>(
                    wells, start.addSecs(5 * readout),
                    absorbance ? Measurement::Absorbance : Measurement::Luminescence, Measurement::Auto));
            }
            plate->setCurrentMeasurementIndex(readout);
        }
    }

    QSharedPointer<Workspace> keep(const QSharedPointer<Workspace>& workspace)
    {
        m_workspaces.append(workspace);
        return workspace;
    }

    QList<QSharedPointer<Workspace>> m_workspaces;
    QTemporaryDir m_files;
    int m_exports = 0;
    QStringList m_qmlWarnings;
    QtMessageHandler m_previousHandler = nullptr;
};

// Serves "image://workspace/<key>" from the kept workspaces' images, as the program
// serves them from its open workspace.
class KeptImages : public QQuickImageProvider
{
public:
    explicit KeptImages(const Assays& assays)
        : QQuickImageProvider(QQuickImageProvider::Image)
        , m_assays(assays)
    {
    }
    QImage requestImage(const QString& id, QSize* size, const QSize&) override
    {
        const QImage image = m_assays.image(id);
        if (size)
            *size = image.size();
        return image;
    }

private:
    const Assays& m_assays;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        // Numbers are formatted with the default locale; the expectations are English.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        setUpApplication();
        // The workspaces' progress lines would bury the test's own output.
        QLoggingCategory::setFilterRules(QStringLiteral("qel.*.debug=false\nqel.*.info=false"));
        UiResources::init();
        registerQmlTypes();
        UiResources::registerTypes();
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QString::fromLatin1(UiResources::importPath()));
        engine->rootContext()->setContextProperty(QStringLiteral("K"), OstrelContext::instance());
        engine->rootContext()->setContextProperty(QStringLiteral("assays"), &m_assays);
        engine->addImageProvider(QStringLiteral("workspace"), new KeptImages(m_assays));
        // Views worth looking at are saved there as pictures.
        const QString screenshots = qel::test::besideProgram(QStringLiteral(QEL_SCREENSHOT_DIR));
        QDir().mkpath(screenshots);
        engine->rootContext()->setContextProperty(QStringLiteral("screenshotDir"), screenshots);
        engine->rootContext()->setContextProperty(QStringLiteral("language"), &m_language);
        // The bound of every wait for a change the test expects (testtime.h).
        engine->rootContext()->setContextProperty(QStringLiteral("waitBound"), qel::test::waitBound());
    }

    void cleanupTestCase() { m_assays.release(); }

private:
    Assays m_assays;
    LanguageCheck m_language;
};

QEL_QUICK_TEST_MAIN_WITH_SETUP(tst_evaluationviews, Setup)
#include "tst_evaluationviews.moc"
