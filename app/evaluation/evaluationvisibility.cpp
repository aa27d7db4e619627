#include "evaluation/evaluationvisibility.h"

#include <QJsonObject>

EvaluationVisibility::EvaluationVisibility()
    : m_stored(QJsonObject())
{
}

EvaluationVisibility::~EvaluationVisibility() = default;

QString EvaluationVisibility::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.EvaluationVisibility");
}

int EvaluationVisibility::version() const
{
    return m_stored.version(3);
}

QJsonValue EvaluationVisibility::serializeContent(ContentFlags) const
{
    return m_stored.content();
}

void EvaluationVisibility::unserializeContent(UnserializationHelper&, const QJsonValue& content, int version,
                                              ContentFlags)
{
    m_stored.keep(content, version);
}
