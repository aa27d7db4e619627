/*
 * Binds a controller to its screen: setup() stores the screen and the QML engine that owns it, or
 * null for both when given null.
 */
#include "screencontroller.h"

#include "workspace/screen.h"

#include <QQmlEngine>

ScreenController::ScreenController(QObject* parent)
    : QObject(parent)
{
}

ScreenController::~ScreenController() = default;

Screen* ScreenController::screen() const
{
    return m_screen.data();
}

QQmlEngine* ScreenController::engine() const
{
    return m_engine.data();
}

void ScreenController::setup(Screen* screen)
{
    m_screen = screen;
    m_engine = screen ? qmlEngine(screen) : nullptr;
}
