/*
 * Holds a QML screen's controller and title as notifying properties and re-emits i18nChanged
 * whenever the application's language changes. Setting a controller binds it to this screen
 * through setup() before controllerChanged is emitted.
 */
#include "screen.h"

#include "workspace/screencontroller.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>

Screen::Screen(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope);
    setAcceptedMouseButtons(Qt::AllButtons);
    if (QCoreApplication::instance()) {
        // Installed on the application so every LanguageChange passes through eventFilter; with no
        // application instance, i18nChanged is never emitted.
        QCoreApplication::instance()->installEventFilter(this);
    }
}

Screen::~Screen() = default;

ScreenController* Screen::controller() const
{
    return m_controller;
}

QString Screen::title() const
{
    return m_title;
}

bool Screen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        emit i18nChanged();
    }
    // Returning false lets every event go on to its receiver.
    Q_UNUSED(watched)
    return false;
}

void Screen::setController(ScreenController* controller)
{
    if (m_controller == controller) {
        return;
    }
    m_controller = controller;
    if (controller) {
        // Setup runs before the signal, so listeners see a bound controller; null is stored
        // without setup.
        controller->setup(this);
    }
    emit controllerChanged(controller);
}

void Screen::setTitle(const QString& title)
{
    if (m_title == title) {
        return;
    }
    m_title = title;
    emit titleChanged(title);
}

void Screen::mousePressEvent(QMouseEvent* event)
{
    forceActiveFocus(Qt::MouseFocusReason);
    event->accept();
}
