#include "evaluation.h"

#include "data/datacollectionmodel.h"
#include "data/datamodel.h"
#include "data/datareduction.h"
#include "data/plate.h"
#include "data/platemodel.h"
#include "serialization/factories.h"

#include <QJsonObject>
#include <QQmlEngine>

namespace {
const QString VisibilityKey = QStringLiteral("visibility");
}

Evaluation::Evaluation()
    : m_stored(QJsonObject())
    , m_visibility(new_shared<EvaluationVisibility>())
{
}

Evaluation::~Evaluation() = default;

void Evaluation::registerTypes()
{
    qmlRegisterUncreatableType<Evaluation>("Zelvat.Infrastructure", 1, 0, "Evaluation",
                                           QStringLiteral("Can only be created by a workspace."));
    Serializeable::registerAlias(QStringLiteral("com.zelvat.ostrel.Evaluation"),
                                 QStringLiteral("com.zelvat.ostrel.Oramix96Evaluation"));
    Serializeable::registerAlias(QStringLiteral("com.zelvat.ostrel.EvaluationVisibility"),
                                 QStringLiteral("com.zelvat.ostrel.Oramix96EvaluationVisibility"));
}

void Evaluation::initialize(QSharedPointer<Workspace> workspace)
{
    AbstractWorkspaceItem::initialize(workspace);
    const auto models = workspace ? workspace->dataModels() : QSharedPointer<DataCollectionModel>();
    if (!models) {
        return;
    }
    // A workspace read from a file brings its tables before its items.
    if (!models->oneModelByType(DataModel::Unknown)) {
        const auto samples = new_shared<DataModel>(DataModel::Unknown);
        samples->setName(QStringLiteral("Sample"));
        samples->setBackground(QColor(QStringLiteral("#7f7f7f")));
        samples->appendOneRow();
        models->append(samples);
    }
    // The plates' reductions work on the workspace's tables.
    for (const auto& plate : workspace->plates()->plates()) {
        if (plate && plate->dataReduction()) {
            plate->dataReduction()->setSource(models);
        }
    }
}

QString Evaluation::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.Evaluation");
}

int Evaluation::version() const
{
    return m_stored.version(5);
}

QJsonValue Evaluation::serializeContent(ContentFlags flags) const
{
    const QJsonValue content = m_stored.content();
    if (!content.isObject()) {
        return content;
    }
    // Content read from a file keeps its own form; a new evaluation writes its switches.
    QJsonObject object = content.toObject();
    const bool fresh = m_stored.version(-1) == -1;
    if (fresh || object.contains(VisibilityKey)) {
        object.insert(VisibilityKey, m_visibility->serialize(flags));
    }
    return object;
}

void Evaluation::unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                                    ContentFlags flags)
{
    m_stored.keep(content, version);
    const QJsonValue visibility = content.toObject().value(VisibilityKey);
    if (visibility.isObject()) {
        QSharedPointer<EvaluationVisibility> read;
        Serializeable::unserialize(context, visibility, flags, read);
        setVisibility(read);
    }
}

Workspace::EvaluationTemplate Evaluation::evaluationTemplate() const
{
    return m_template;
}

void Evaluation::setEvaluationTemplate(Workspace::EvaluationTemplate evaluationTemplate)
{
    if (m_template == evaluationTemplate) {
        return;
    }
    m_template = evaluationTemplate;
    emit evaluationTemplateChanged(evaluationTemplate);
    emit visibilityChanged();
    markSetupViewDirty();
}

QSharedPointer<EvaluationVisibility> Evaluation::visibility() const
{
    return m_visibility;
}

void Evaluation::setVisibility(QSharedPointer<EvaluationVisibility> visibility)
{
    if (!visibility || visibility == m_visibility) {
        return;
    }
    m_visibility = visibility;
}
