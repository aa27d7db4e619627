/*
 * Adds one switch, multipleWavelengths, to the single-device view switches: off by default, with a
 * change signal emitted only on a real change, and stored next to the base switches through the
 * uri and serialize overrides.
 */
#pragma once

#include "workflows/singledeviceworkflowvisibility.h"

// View switches of the absorbance workflow. Stored under
// "com.zelvat.ostrel.Oramix96WorkflowVisbility": files hold that spelling.
class Oramix96WorkflowVisibility : public SingleDeviceWorkflowVisibility
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(bool multipleWavelengths READ multipleWavelengths WRITE setMultipleWavelengths NOTIFY
                   multipleWavelengthsChanged)

public:
    Oramix96WorkflowVisibility();
    ~Oramix96WorkflowVisibility() override;

    bool multipleWavelengths() const { return m_multipleWavelengths; }

    QString uri() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

public slots:
    void setMultipleWavelengths(bool multipleWavelengths);

signals:
    void multipleWavelengthsChanged(bool multipleWavelengths);

private:
    bool m_multipleWavelengths = false;
};
