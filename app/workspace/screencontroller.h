#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QQmlEngine;
class Screen;

// Base of the non-visual object that drives a QML screen. Holds guarded
// pointers to its screen and that screen's engine, so both read null once gone.
class ScreenController : public QObject
{
    Q_OBJECT

public:
    explicit ScreenController(QObject* parent = nullptr);
    ~ScreenController() override;

    Screen* screen() const;
    QQmlEngine* engine() const;

public slots:
    virtual void setup(Screen* screen);

signals:
    // icon counts as the QML message dialog's standard icons (0 none .. 4 question).
    void messageProduced(const QString& title, const QString& text, int icon = 1);

private:
    QPointer<Screen> m_screen;
    QPointer<QQmlEngine> m_engine;
};
