#include "qml/completionpopupguard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>

CompletionPopupGuard::CompletionPopupGuard(QObject* parent)
    : QObject(parent)
{
}

void CompletionPopupGuard::install()
{
    QCoreApplication* application = QApplication::instance();
    if (!application ||
        application->findChild<CompletionPopupGuard*>(QString(), Qt::FindDirectChildrenOnly)) {
        return;
    }
    application->installEventFilter(new CompletionPopupGuard(application));
}

bool CompletionPopupGuard::eventFilter(QObject* watched, QEvent* event)
{
    // ShowToParent comes once the pop-up is shown and holds the pointer, still
    // within the completer's call that showed it: hidden here, it never takes
    // a press.
    if (event->type() != QEvent::ShowToParent || !watched->isWidgetType()) {
        return false;
    }
    auto* list = qobject_cast<QAbstractItemView*>(watched);
    if (!list || list->windowType() != Qt::Popup) {
        return false;
    }
    // A completer makes its field the focus proxy of its list.
    const QWidget* field = list->focusProxy();
    if (field && !field->isVisible()) {
        list->hide();
    }
    return false;
}
