#pragma once

#include "serialization/storedcontent.h"
#include "workspace/abstractworkspaceitem.h"

// The plate-validation item. This form keeps its stored content as read and
// writes it back unchanged.
class PlateValidation : public AbstractWorkspaceItem
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(bool smartValidationEnabled READ smartValidationEnabled WRITE setSmartValidationEnabled NOTIFY
                   smartValidationEnabledChanged)

public:
    PlateValidation();
    ~PlateValidation() override;

    // Registers the type in the QML module (uncreatable) and the alias of its
    // former type name.
    static void registerTypes();

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

    bool smartValidationEnabled() const { return m_smartValidationEnabled; }

public slots:
    void setSmartValidationEnabled(bool enabled);

signals:
    void smartValidationEnabledChanged(bool enabled);

private:
    StoredContent m_stored;
    bool m_smartValidationEnabled = true;
};
