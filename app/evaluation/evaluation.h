#pragma once

#include "evaluation/evaluationvisibility.h"
#include "serialization/storedcontent.h"
#include "workspace/abstractworkspaceitem.h"
#include "workspace/workspace.h"

#include <QSharedPointer>

// The evaluation item. This form keeps its stored content as read, writes it
// back unchanged, and carries its template and view switches.
class Evaluation : public AbstractWorkspaceItem
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(Workspace::EvaluationTemplate evaluationTemplate READ evaluationTemplate NOTIFY
                   evaluationTemplateChanged)

public:
    Evaluation();
    ~Evaluation() override;

    // Registers the type in the QML module (uncreatable) and the aliases of the
    // evaluation's former type names.
    static void registerTypes();

    // Gives a workspace without a samples table the evaluation's "Sample"
    // table (grey, one row), so a new workspace's plate can be laid out.
    void initialize(QSharedPointer<Workspace> workspace) override;

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

    Workspace::EvaluationTemplate evaluationTemplate() const;
    void setEvaluationTemplate(Workspace::EvaluationTemplate evaluationTemplate);

    QSharedPointer<EvaluationVisibility> visibility() const;
    void setVisibility(QSharedPointer<EvaluationVisibility> visibility);

signals:
    void evaluationTemplateChanged(Workspace::EvaluationTemplate evaluationTemplate);

private:
    StoredContent m_stored;
    Workspace::EvaluationTemplate m_template = Workspace::EmptyTemplate;
    QSharedPointer<EvaluationVisibility> m_visibility;
};
