/*
 * Declares the luminescence workflow's two view switches as QML properties. Each has a change
 * signal that its setter emits only when the value changes. The Serializeable overrides write and
 * read the stored switch.
 */
#pragma once

#include "workflows/singledeviceworkflowvisibility.h"

// View switches of the luminescence workflow. Stored under
// "com.zelvat.ostrel.Kelvor96WorkflowVisbility": files hold that spelling. The
// colour scale switch is not stored; every new object starts logarithmic.
class Kelvor96WorkflowVisibility : public SingleDeviceWorkflowVisibility
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(bool customIntegrationTime READ customIntegrationTime WRITE setCustomIntegrationTime NOTIFY
                   customIntegrationTimeChanged)
    Q_PROPERTY(bool logarithmicColorScale READ logarithmicColorScale WRITE setLogarithmicColorScale NOTIFY
                   logarithmicColorScaleChanged)

public:
    Kelvor96WorkflowVisibility();
    ~Kelvor96WorkflowVisibility() override;

    bool customIntegrationTime() const { return m_customIntegrationTime; }
    void setCustomIntegrationTime(bool on);
    bool logarithmicColorScale() const { return m_logarithmicColorScale; }
    void setLogarithmicColorScale(bool on);

    QString uri() const override;
    // The content is the base class's object with the integration time switch added.
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

signals:
    void customIntegrationTimeChanged();
    void logarithmicColorScaleChanged();

private:
    // Off unless set; unserializeContent also falls back to off.
    bool m_customIntegrationTime = false;
    // unserializeContent leaves this member as it is, so an object read from a file keeps this
    // default.
    bool m_logarithmicColorScale = true;
};
