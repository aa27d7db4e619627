#pragma once

#include "workspace/abstractworkspaceitem.h"

#include <QPointer>
#include <QQuickItem>
#include <QString>

class ScreenController;

// Visual base of the QML screens. Emits i18nChanged() on every language change
// so that bindings which append i18n to a translated text are re-evaluated.
class Screen : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(ScreenController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString i18n READ i18n NOTIFY i18nChanged)

public:
    explicit Screen(QQuickItem* parent = nullptr);
    ~Screen() override;

    ScreenController* controller() const;
    QString title() const;
    QString i18n() const { return QString(); }

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void setController(ScreenController* controller);
    void setTitle(const QString& title);

signals:
    void controllerChanged(ScreenController* controller);
    void titleChanged(const QString& title);
    void i18nChanged();
    void viewModeChangeRequested(AbstractWorkspaceItem::ViewMode viewMode);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPointer<ScreenController> m_controller;
    QString m_title;
};
