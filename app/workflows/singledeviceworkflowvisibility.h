#pragma once

#include "serialization/serializeable.h"

#include <QObject>

// View switches shared by the reader workflows. `autoMode` shows the automatic
// mode option in the set-up; it is not the workflow's own automatic mode.
// Its URI is not registered: only the two reader kinds are stored.
class SingleDeviceWorkflowVisibility : public QObject, public Serializeable
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(bool autoMode READ autoMode WRITE setAutoMode NOTIFY autoModeChanged)

public:
    SingleDeviceWorkflowVisibility();
    ~SingleDeviceWorkflowVisibility() override;

    bool autoMode() const { return m_autoMode; }

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

public slots:
    void setAutoMode(bool autoMode);

signals:
    void autoModeChanged(bool autoMode);

private:
    bool m_autoMode = false;
};
