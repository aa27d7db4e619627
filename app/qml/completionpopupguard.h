#pragma once

#include <QObject>

// The file dialogs are widget dialogs over the Qt Quick window. Their file-name
// field has a completion list, a pop-up window of its own, that the completer
// shows again when its model catches up with the folder, which can be after the
// dialog has closed (listing the file just written). Nobody sees a list whose
// field is hidden, yet as an open pop-up it would take the next press anywhere
// to close itself, and Qt hands such a press on to widget windows only: the
// user's first click in the Qt Quick window would be lost. The guard, an event
// filter on the application, hides a completion list as soon as it shows while
// its field is hidden.
class CompletionPopupGuard : public QObject
{
    Q_OBJECT

public:
    explicit CompletionPopupGuard(QObject* parent = nullptr);

    // Installs one guard on the running application (a QApplication); more
    // calls change nothing.
    static void install();

    bool eventFilter(QObject* watched, QEvent* event) override;
};
