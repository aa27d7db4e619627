#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QMessageBox;

// A question before something is given up, whose two buttons say what each
// does ("Stop Readout", "Keep Reading") where a message box's OK and Cancel
// would not: in some languages Cancel reads as the stop it avoids. Shown as a
// warning message box in a window of its own. Every use asks before something
// is lost, so the answer that keeps it is the default: Return, Escape and the
// window's close take it; only the accepting button gives up. Without a widget
// application (Qt Quick tests) no window opens: accept() and reject() answer it.
class ConfirmationDialog : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString acceptText READ acceptText WRITE setAcceptText NOTIFY acceptTextChanged)
    Q_PROPERTY(QString rejectText READ rejectText WRITE setRejectText NOTIFY rejectTextChanged)
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)

public:
    explicit ConfirmationDialog(QObject* parent = nullptr);
    ~ConfirmationDialog() override;

    QString title() const { return m_title; }
    QString text() const { return m_text; }
    QString acceptText() const { return m_acceptText; }
    QString rejectText() const { return m_rejectText; }
    bool isVisible() const { return m_visible; }

    void setTitle(const QString& title);
    void setText(const QString& text);
    void setAcceptText(const QString& text);
    void setRejectText(const QString& text);

public slots:
    void open();
    void accept();
    void reject();

signals:
    void titleChanged();
    void textChanged();
    void acceptTextChanged();
    void rejectTextChanged();
    void visibleChanged();
    void accepted();
    void rejected();

private:
    void answer(bool accepted);

    QString m_title;
    QString m_text;
    QString m_acceptText;
    QString m_rejectText;
    bool m_visible = false;
    QPointer<QMessageBox> m_box;
};
