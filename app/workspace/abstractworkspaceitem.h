#pragma once

#include "serialization/serializeable.h"

#include <QImage>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QUrl>
#include <QWeakPointer>

class FontCollection;
class Formula;
class PersistantObjectCache;
class UnserializationHelper;
class Workspace;
class AbstractWorkspaceItemPrivate;
namespace qel::report {
class Report;
}

// Base of everything a workspace lists: workflows, headers, evaluation, plate
// validation, plate collection, tabular displays. An item is created unbound by
// its type's factory and bound once by initialize(); it holds only a weak link
// to its workspace, which owns it. Main thread only.
class AbstractWorkspaceItem : public QObject, public Serializeable
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(Workspace* workspace READ workspace_raw CONSTANT)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool dirty READ isDirty WRITE setDirty NOTIFY dirtyChanged)
    Q_PROPERTY(bool suppressed READ isSuppressed WRITE setSuppressed NOTIFY suppressedChanged)

public:
    enum ViewMode
    {
        SetupView = 0,
        MeasurementView = 1,
        ResultView = 2,
        Synopsis = 3,
    };
    Q_ENUM(ViewMode)

    // Every item type passes an empty workspace: binding needs the item's own
    // shared pointer, which does not exist while the constructor runs.
    explicit AbstractWorkspaceItem(QSharedPointer<Workspace> workspace = {});
    ~AbstractWorkspaceItem() override;

    // Reads one item envelope, creates the item by its URI and binds it to the
    // workspace (which appends it). An envelope of another kind of object gives
    // null. Reading exceptions pass through.
    static QSharedPointer<AbstractWorkspaceItem> unserialize(UnserializationHelper& context,
                                                             const QJsonValue& value,
                                                             QSharedPointer<Workspace> workspace,
                                                             Serializeable::ContentFlags flags);

    QSharedPointer<Workspace> workspace() const;
    Workspace* workspace_raw() const;

    QString title() const;
    bool isActive() const;
    bool isDirty() const;
    bool isSuppressed() const;

    // Image keys: the item's uuid without braces, "/", and the id.
    QString imageSubPath(const QString& id) const;
    Q_INVOKABLE QUrl imageUrl(const QString& id) const;
    QUrl registerImage(const QString& id, const QImage& image);
    void removeImage(const QString& id);

    Q_INVOKABLE static QString urlToLocalPath(const QUrl& url);
    Q_INVOKABLE static QUrl localPathToUrl(const QString& path);

public slots:
    void setActive(bool active);
    void setTitle(const QString& title);
    void setDirty(bool dirty);
    void markDirty();
    void markViewDirty(AbstractWorkspaceItem::ViewMode viewMode);
    void markSetupViewDirty();
    void setSuppressed(bool suppressed);

public:
    // Binds the item to the workspace and appends it there; overrides call this
    // first. Binding to the workspace it already has does nothing. initialized()
    // follows from the event loop.
    virtual void initialize(QSharedPointer<Workspace> workspace);
    // Finishes deferred work synchronously, so the item's data is final.
    virtual void settleData();
    // What the views show: the base item shows nowhere.
    virtual QString delegateSource(AbstractWorkspaceItem::ViewMode viewMode) const;
    virtual bool delegateVisible(AbstractWorkspaceItem::ViewMode viewMode) const;
    virtual bool delegateEditable(AbstractWorkspaceItem::ViewMode viewMode) const;
    // Appends the item's section to the printed report; the base adds nothing.
    virtual void print(qel::report::Report& report, const FontCollection& fonts);
    // The ids of the images the item's stored content names, so that a read that finds one
    // of them missing can tell; the base names none.
    virtual QStringList storedImageIds() const;
    // A stored image the read did not find (named in the load's warning): the item lets go of
    // it, so that a save does not name it again.
    virtual void forgetStoredImage(const QString& id);
    // Whether everything settleData() started has finished for the current
    // data (no fit or judgement left pending); the base has nothing pending.
    virtual bool isSettled() const;
    // Called once the whole stored workspace was read: checks what the item's stored links
    // resolved to against what the item uses them for, names in context what does not fit
    // and leaves none of it in use. The base uses no links.
    virtual void checkStoredLinks(PersistantObjectCache& context);
    // The stored text of the formulas the item holds (its user's rules, a classification's
    // input and bounds), all but `except`, as a stored workspace's formula text is counted; the
    // base holds none.
    virtual qint64 formulaText(const Formula* except) const;

signals:
    void sourceChanged();
    void visibilityChanged();
    void editabilityChanged();
    void titleChanged(const QString& title);
    void activeChanged(bool active);
    void dirtyChanged();
    void dirtyCalled(AbstractWorkspaceItem::ViewMode viewMode);
    void suppressedChanged(bool suppressed);
    void viewModeChangeRequested(AbstractWorkspaceItem::ViewMode viewMode);
    void messageGenerated(const QString& message, int icon);
    void initialized();

private:
    AbstractWorkspaceItemPrivate* const d;
};

Q_DECLARE_METATYPE(QSharedPointer<AbstractWorkspaceItem>)
