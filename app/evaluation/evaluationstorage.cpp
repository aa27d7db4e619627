// The evaluation's stored content, the migration of older contents and the
// loading of fit parameters from another document.

#include "curves/asynccurvefitter.h"
#include "curves/curvefitter.h"
#include "curves/standardcurve.h"
#include "curves/standardstablemodel.h"
#include "data/datacollectionmodel.h"
#include "data/plate.h"
#include "data/platewelldata.h"
#include "evaluation/classification.h"
#include "evaluation/evaluation_p.h"
#include "evaluation/evaluationvisibility.h"
#include "formula/formula.h"
#include "logging.h"
#include "persistence/persistencehandler.h"
#include "serialization/unserializationhelper.h"
#include "tables/qualitativelabelstablemodel.h"
#include "tables/qualitativesamplestablemodel.h"
#include "tables/samplestablemodel.h"
#include "translation.h"
#include "workflows/tabulardisplay.h"

#include <QJsonObject>
#include <QLocale>
#include <QUuid>

#include <cmath>
#include <limits>

namespace {
// The member names of the stored object. serializeContent writes and unserializeContent reads the
// same names, so renaming one loses that member in every document already saved.
// KeyQualitativeLabels and the three cut-off keys are never written; they are only read, from
// older contents during migration.
const QString KeyTemplate = QStringLiteral("template");
const QString KeyClassification = QStringLiteral("classification");
const QString KeySampleModel = QStringLiteral("sample_model");
const QString KeyStandardCurve = QStringLiteral("standard_curve");
const QString KeyStandardsTable = QStringLiteral("standards_table");
const QString KeySamplesTable = QStringLiteral("samples_table");
const QString KeyLabelsTable = QStringLiteral("qualitative_labels_table");
const QString KeyQualitativeSamplesTable = QStringLiteral("qualitative_samples_table");
const QString KeyVisibility = QStringLiteral("visibility");
const QString KeyLimitExtrapolation = QStringLiteral("limit_extrapolation");
const QString KeyExtrapolationFactor = QStringLiteral("max_extrapolation_factor");
const QString KeyQualitativeLabels = QStringLiteral("qualitative_labels");
const QString KeyCutOffType = QStringLiteral("cutoff_type");
const QString KeyCutOffOffset = QStringLiteral("cutoff_offset");
const QString KeyCutOffRange = QStringLiteral("cutoff_range");
// The type name that context.get looks up both for the samples link and for the version 1 label
// tables.
const QString DataModelUri = QStringLiteral("com.zelvat.ostrel.DataModel");

// Reads a nested envelope into the object the item already owns.
template<typename T>
void readInto(UnserializationHelper& context, const QJsonObject& content, const QString& key,
              Serializeable::ContentFlags flags, const QSharedPointer<T>& target)
{
    // A local copy is handed to unserialize. Whatever unserialize does with the pointer it is
    // given, target itself keeps pointing at the object the item owns.
    QSharedPointer<T> object = target;
    Serializeable::unserialize(context, content.value(key), flags, object);
}

// Formula texts are held with the locale's decimal point.
QString localeDecimals(QString text)
{
    // Every dot becomes the locale's decimal point. For example, "CUT+0.1" becomes "CUT+0,1" under
    // a locale that uses a comma, so the text passed in must use dots only as decimal points.
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}
} // namespace

// The samples table is written only as a uuid link, resolved on read through context.get. The
// other parts are written as their own nested contents, and the extrapolation limit and factor as
// plain members.
QJsonValue Evaluation::serializeContent(ContentFlags flags) const
{
    return QJsonObject{
        {KeyTemplate, static_cast<int>(d->evaluationTemplate)},
        {KeyClassification, d->classification->serialize(flags)},
        {KeySampleModel, s11n::uuidStringOf(d->samplesModel)},
        {KeyStandardCurve, d->standardCurve->serialize(flags)},
        {KeyStandardsTable, d->standardsTable->serialize(flags)},
        {KeySamplesTable, d->samplesTable->serialize(flags)},
        {KeyLabelsTable, d->qualitativeLabelsTable->serialize(flags)},
        {KeyQualitativeSamplesTable, d->qualitativeSamplesTable->serialize(flags)},
        {KeyVisibility, d->visibility->serialize(flags)},
        {KeyLimitExtrapolation, d->limitExtrapolation},
        {KeyExtrapolationFactor, d->extrapolationFactor},
    };
}

// The cleanup tasks are registered before any member is read: the version 1 restructure, then the
// version 2 renaming, then the result refresh. Members are then read in a fixed order. The
// template comes before setExtraColumns, and the curve comes before the older visibility
// derivation, which reads its fitting mode.
void Evaluation::unserializeContent(UnserializationHelper& context, const QJsonValue& value, int version,
                                    ContentFlags flags)
{
    const QJsonObject content = value.toObject();
    // This records how many losses the context had reported when this item was reached.
    // checkStoredLinks compares it with the final count; when the two differ, the plate is reduced
    // again and the curve refitted.
    d->lossesBeforeRead = context.lossesReported();
    if (version <= 1) {
        context.addCleanupTask([this] { d->restructureVersion1(); });
    }
    if (version <= 2) {
        context.addCleanupTask([this] { d->renameVersion2Controls(); });
    }
    context.addCleanupTask([this] {
        d->recalculateResultData();
        retranslateControls();
    });

    // The classification is cleared first. A version 2 or older content stores none, so without
    // this the rows left from before the read would stay until applyDefaultClassification replaces
    // them.
    d->classification->clear();
    // A value outside the assay types the program stores reads as the default, so the tables and
    // views always match one of them. The program never stores the type of an item not yet set up.
    d->evaluationTemplate = context
                                .storedChoice(content.value(KeyTemplate), Workspace::EmptyTemplate,
                                              Workspace::QuantitativeTemplate, *this, KeyTemplate)
                                .value_or(Workspace::EmptyTemplate);
    // A uuid that names no DataModel in the cache gives a null pointer here.
    d->samplesModel = context.get<DataModel>(content.value(KeySampleModel), DataModelUri);
    // Every assay type keeps its samples table, and the program writes it: the null uuid there
    // is damage. A stored link that names no table leaves the workspace's samples table, with the
    // sample wells, for the item to take when it binds, rather than a new, empty one.
    if (version >= 3 && !d->samplesModel && QUuid(content.value(KeySampleModel).toString()).isNull() &&
        content.value(KeySampleModel).isString()) {
        // Damage is reported only for version 3 or newer, and only when the member is a string
        // that parses to the null uuid. A non-null uuid naming an unknown table is not reported
        // here.
        context.reportDamage(content.value(KeySampleModel), *this, KeySampleModel, "no samples table");
    }
    // The flag is set whenever the member is a string but no table was found, whether its uuid is
    // null or unknown. A missing or non-string member leaves it false.
    d->samplesLinkLost = !d->samplesModel && content.value(KeySampleModel).isString();
    // Only version 3 and later store a classification. Older contents get the default one further
    // down.
    if (version >= 3) {
        readInto(context, content, KeyClassification, flags, d->classification);
    }
    // Older forms may lack the limit: it is off there, with its factor 1.
    const QJsonValue limit = content.value(KeyLimitExtrapolation);
    const QJsonValue factor = content.value(KeyExtrapolationFactor);
    // Before version 5, a missing member means "off" with a factor of 1.0, and no damage is
    // reported. Otherwise the context checks the value, and when it gives none the same defaults
    // apply.
    setLimitExtrapolation(version < 5 && limit.isUndefined()
                              ? false
                              : context.storedBool(limit, *this, KeyLimitExtrapolation).value_or(false));
    setExtrapolationFactor(version < 5 && factor.isUndefined()
                               ? 1.0
                               : context
                                     .storedReal(factor, MinimumExtrapolationFactor,
                                                 MaximumExtrapolationFactor, *this, KeyExtrapolationFactor)
                                     .value_or(1.0));
    readInto(context, content, KeyStandardCurve, flags, d->standardCurve);
    // The curve's plate is held until checkStoredLinks clears it. keepStoredPlate uses it to take
    // every other plate out of the workspace.
    d->storedPlate = d->standardCurve->plate();
    readInto(context, content, KeyStandardsTable, flags, d->standardsTable);
    readInto(context, content, KeySamplesTable, flags, d->samplesTable);
    readInto(context, content, KeyLabelsTable, flags, d->qualitativeLabelsTable);
    readInto(context, content, KeyQualitativeSamplesTable, flags, d->qualitativeSamplesTable);
    // Before version 4, visibility is derived from the curve already read. The predefined curve is
    // shown when its parameters were entered manually, and IC50 is shown only for 4PL and 5PL
    // fits.
    if (version >= 4) {
        readInto(context, content, KeyVisibility, flags, d->visibility);
    } else {
        const auto mode = d->standardCurve->fittingMode();
        d->visibility->setPredefinedCurve(d->standardCurve->parameterSource() == StandardCurve::ManualEntry);
        d->visibility->setIC50(mode == StandardCurve::FourPLRegression ||
                               mode == StandardCurve::FivePLRegression);
    }
    // The extra columns of the labels and samples tables follow the template just read.
    d->setExtraColumns();

    // Version 1 mapped a number to a table uuid: 1 means positive, 2 negative, 3 cut-off. For
    // example, {"2": uuid} gives that table the negative control role. Keys that are not numbers,
    // other numbers and unknown tables are skipped.
    if (version <= 1) {
        const QJsonObject labels = content.value(KeyQualitativeLabels).toObject();
        for (auto it = labels.constBegin(); it != labels.constEnd(); ++it) {
            bool ok = false;
            const int k = it.key().toInt(&ok);
            const auto table = context.get<DataModel>(it.value(), DataModelUri);
            if (!ok || !table) {
                continue;
            }
            if (k == 1) {
                table->setLabelRole(DataRoles::PositiveControlLabelRole);
            } else if (k == 2) {
                table->setLabelRole(DataRoles::NegativeControlLabelRole);
            } else if (k == 3) {
                table->setLabelRole(DataRoles::CutOffControlLabelRole);
            }
        }
    }
    // For version 2 and older, the tables get the classification and the default rows. A
    // qualitative assay also has its cut-off migrated. Its forceRefresh is queued with the shared
    // pointer captured by value, so the classification outlives this call until the task runs.
    if (version <= 2) {
        d->giveClassificationToTables();
        applyDefaultClassification();
        if (d->evaluationTemplate == Workspace::QualitativeTemplate) {
            d->migrateCutOff(context, content);
            const auto classification = d->classification;
            context.addCleanupTask([classification] { classification->forceRefresh(); });
        }
    }
}

// A qualitative template shows the qualitative columns and a quantitative one the quantitative
// columns. Empty or invalid templates show none. Only the labels and samples tables are set here.
void EvaluationPrivate::setExtraColumns()
{
    CompoundTableModel::EvalType type = CompoundTableModel::NoEvaluation;
    if (evaluationTemplate == Workspace::QualitativeTemplate) {
        type = CompoundTableModel::QualitativeEvaluation;
    } else if (evaluationTemplate == Workspace::QuantitativeTemplate) {
        type = CompoundTableModel::QuantitativeEvaluation;
    }
    qualitativeLabelsTable->setExtraColumnsVisible(type);
    samplesTable->setExtraColumnsVisible(type);
}

// This turns a version 2 cut-off into bound formula texts. It relies on applyDefaultClassification
// having made the rows first. Example: type 3, offset 0.1 and range 10 give the bound "CUT+0.1".
// Row 1 gets "CUT+0.1+((CUT+0.1)*10/100)" and row 2 gets "CUT+0.1-((CUT+0.1)*10/100)". Without a
// range, row 1 gets just "CUT+0.1".
void EvaluationPrivate::migrateCutOff(UnserializationHelper& context, const QJsonObject& content)
{
    // A missing member reads as 0; one of another kind would turn a bound relative to a control
    // into a fixed number.
    const auto number = [&](const QString& key, double minimum, double maximum) {
        const QJsonValue value = content.value(key);
        return value.isUndefined() ? 0.0 : context.storedReal(value, minimum, maximum, *q, key).value_or(0.0);
    };
    const double largest = std::numeric_limits<double>::max();
    const QJsonValue storedType = content.value(KeyCutOffType);
    // A missing type reads as 0, which names no control. So does any value the context rejects.
    const int type = storedType.isUndefined()
                         ? 0
                         : context
                               .storedNumber(storedType, std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max(), *q, KeyCutOffType)
                               .value_or(0);
    const double offset = number(KeyCutOffOffset, -largest, largest);
    const double range = number(KeyCutOffRange, -largest, largest);
    QString control;
    // Only types 1, 2 and 3 name a control (POS, NEG or CUT). Any other type leaves the bound
    // built from the offset alone.
    if (type == 1) {
        control = QStringLiteral("POS");
    } else if (type == 2) {
        control = QStringLiteral("NEG");
    } else if (type == 3) {
        control = QStringLiteral("CUT");
    }
    classification->inputFormula()->setText(QStringLiteral("OD"));

    QString bound = control;
    if (offset != 0 || std::isnan(offset)) {
        // With no control, a nonzero offset alone is the bound, e.g. 0.25 gives "0.25". With a
        // control it is appended, as in "POS+0.25".
        bound = control.isEmpty() ? QString::number(offset, 'g', 6)
                                  : QStringLiteral("%1+%2").arg(control).arg(offset, 0, 'g', -1);
    }
    if (range != 0 || std::isnan(range)) {
        // %1 stands for the bound at both places and %2 for the percentage. %3 is left open, so
        // the same pattern yields the upper (+) and the lower (−) edge of the intermediate zone.
        const QString zone = QStringLiteral("%1%3((%1)*%2/100)").arg(bound).arg(range, 0, 'g', -1);
        // A label row is added at index 1 and given the Intermediate text and colour. The row at
        // index 2 then receives the lower edge.
        classification->addRow(1);
        const QModelIndex intermediate = classification->index(1);
        classification->setData(intermediate,
                                translatedText("qualitative-result-intermediate", "Intermediate"),
                                Classification::LabelRole);
        classification->setData(intermediate, QColor(QStringLiteral("#fcd766")), Classification::ColorRole);
        classification->setData(intermediate, localeDecimals(zone.arg(QStringLiteral("+"))),
                                Classification::BoundTextRole);
        classification->setData(classification->index(2), localeDecimals(zone.arg(QStringLiteral("-"))),
                                Classification::BoundTextRole);
    } else {
        classification->setData(classification->index(1), localeDecimals(bound),
                                Classification::BoundTextRole);
    }
}

// This reshapes a version 1 workspace. The workspace's table displays are replaced by those of the
// assay type, controls that version 1 lacked are created, and the blanks table is recoloured.
// Without a workspace nothing happens; without a plate the wells are not reassigned.
void EvaluationPrivate::restructureVersion1()
{
    const auto workspace = q->workspace();
    if (!workspace) {
        return;
    }
    removeDisplays();
    QList<DataRoles::LabelRole> missing;
    if (evaluationTemplate == Workspace::QualitativeTemplate) {
        appendDisplay(qualitativeLabelsTable);
        appendDisplay(qualitativeSamplesTable);
        missing = {DataRoles::NSBControlLabelRole, DataRoles::TAControlLabelRole};
    } else if (evaluationTemplate == Workspace::QuantitativeTemplate) {
        appendDisplay(standardsTable);
        appendDisplay(qualitativeLabelsTable);
        appendDisplay(samplesTable);
        missing = {DataRoles::S0LabelRole, DataRoles::NSBControlLabelRole, DataRoles::B0LabelRole,
                   DataRoles::TAControlLabelRole};
    }
    for (auto role : missing) {
        q->createControl(role);
    }
    const auto tables = workspace->dataModels();
    if (const auto blanks = tables->oneLabelByRole(DataRoles::PlateBlankLabelRole)) {
        blanks->setBackground(QColor(QStringLiteral("#78c90d")));
    }
    const auto plate = q->plate();
    if (!plate) {
        return;
    }
    // Version 1 assigned wells by short name; assigning again gives them every role of their row.
    const auto layout = plate->layout();
    // All reassignments happen between one beginBulkUpdate and finishBulkUpdate, with no return in
    // between.
    layout->beginBulkUpdate();
    for (const auto& table : tables->models()) {
        for (int well : layout->assignedIndices(table, -1)) {
            layout->assign(well, table, layout->assignedRow(well, DataRoles::ShortNameRole));
        }
    }
    layout->finishBulkUpdate();
}

// Runs as a cleanup task for version 2 and older. The positive, negative and cut-off tables get
// the short names POS, NEG and CUT. A role with no table is skipped.
void EvaluationPrivate::renameVersion2Controls()
{
    const auto tables = dataModels();
    if (!tables) {
        return;
    }
    const std::pair<DataRoles::LabelRole, const char*> names[] = {
        {DataRoles::PositiveControlLabelRole, "POS"},
        {DataRoles::NegativeControlLabelRole, "NEG"},
        {DataRoles::CutOffControlLabelRole, "CUT"},
    };
    for (const auto& [role, name] : names) {
        if (const auto table = tables->oneLabelByRole(role)) {
            table->setName(QString::fromLatin1(name));
        }
    }
}

// Copies another file's fitted parameters into this curve's fitter, by index. The checks run in
// order, and the first failure emits one message at level 2 and changes nothing. The mode check
// keeps each index meaning the same parameter on both sides.
void Evaluation::loadCurveParameters(const QUrl& url)
{
    const QString failed = translatedText("curve-params-load-data-failed", "Failed to load file.");
    const QString incompatible =
        translatedText("curve-params-load-data-incompatible",
                       "The selected file does not seem to contain a compatible curve.");
    // Each refusal: one warning (none when the file could not be read) and one message; nothing changed.
    const auto refuse = [this](const QString& warning, const QString& message) {
        if (!warning.isEmpty()) {
            qWarning().noquote() << warning;
        }
        emit messageGenerated(message, 2);
    };
    const QString noCurve =
        QStringLiteral("Loaded workspace does not contain a standard curve: ") + url.toString();
    PersistenceHandler handler(url);
    const QSharedPointer<Workspace> loaded = handler.load();
    if (!loaded) {
        return refuse(QString(), failed);
    }
    const auto evaluation = loaded->item<Evaluation>();
    if (!evaluation) {
        return refuse(QStringLiteral("Loaded workspace does not contain an Evaluation item."), incompatible);
    }
    const auto curve = evaluation->standardCurve();
    if (!curve) {
        return refuse(noCurve, incompatible);
    }
    const auto fitter = d->standardCurve->fitter();
    if (!fitter) {
        return refuse(QStringLiteral("No fitter set into which to load curve parameters."), failed);
    }
    if (curve->fittingMode() != d->standardCurve->fittingMode()) {
        return refuse(QStringLiteral("Loaded fitter uses different fitting algorithm."), incompatible);
    }
    // Same mode but no model behind it: nothing to copy from.
    const auto loadedFitter = curve->fitter();
    if (!loadedFitter) {
        return refuse(noCurve, incompatible);
    }
    // A loaded curve whose parameters were not stored valid is first fitted from its own samples.
    // The parameters are then copied whatever that fit gives.
    if (!loadedFitter->isValid()) {
        qCInfo(LogCApp) << "Loaded file does not contain fitting parameters. Recalculating...";
        if (CurveFitter* impl = loadedFitter->fitterImpl()) {
            impl->fit(loadedFitter->samples());
        }
    }
    const auto parameters = loadedFitter->parameters();
    for (int i = 0; i < parameters.size(); ++i) {
        fitter->setParameterValue(i, parameters.at(i).value);
    }
}
