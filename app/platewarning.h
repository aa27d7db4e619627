#pragma once

#include <QObject>

// Whether the user should take the plate out of the reader; the main screen
// shows its warning while this is set.
class PlateWarning : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    explicit PlateWarning(QObject* parent = nullptr);

    bool enabled() const { return m_enabled; }

public slots:
    void setEnabled(bool enabled);

signals:
    void enabledChanged(bool enabled);

private:
    bool m_enabled = false;
};
