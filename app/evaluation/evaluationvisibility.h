#pragma once

#include "serialization/serializeable.h"
#include "serialization/storedcontent.h"

#include <QObject>

// Keeps its stored content unread for now and writes it back unchanged.
class EvaluationVisibility : public QObject, public Serializeable
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)

public:
    EvaluationVisibility();
    ~EvaluationVisibility() override;

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

private:
    StoredContent m_stored;
};
