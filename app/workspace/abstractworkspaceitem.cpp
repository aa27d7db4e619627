/*
 * Implements the base workspace item. A private block holds the weak workspace link, the title and
 * the active, dirty and suppressed flags. Each setter changes its value and emits a signal only
 * when the value actually differs. initialize() binds the item, appends it to the workspace and
 * emits initialized() later from the event loop. Image keys are built from the item's uuid and
 * passed to the workspace only while it still exists. The virtual hooks default to no content, no
 * views and nothing pending.
 */
#include "abstractworkspaceitem.h"

#include "serialization/unserializationhelper.h"
#include "workspace/workspace.h"

#include <QTimer>
#include <QUuid>

// Owned by the item and deleted in its destructor; the weak workspace link keeps the item from
// holding its workspace alive.
class AbstractWorkspaceItemPrivate
{
public:
    QWeakPointer<Workspace> workspace;
    QString title;
    bool active = false;
    bool dirty = false;
    bool suppressed = false;
};

AbstractWorkspaceItem::AbstractWorkspaceItem(QSharedPointer<Workspace> workspace)
    : QObject(nullptr)
    , d(new AbstractWorkspaceItemPrivate)
{
    // Only stored here: the item is appended to a workspace by initialize(), not by the
    // constructor.
    d->workspace = workspace;
}

AbstractWorkspaceItem::~AbstractWorkspaceItem()
{
    delete d;
}

QSharedPointer<AbstractWorkspaceItem> AbstractWorkspaceItem::unserialize(UnserializationHelper& context,
                                                                         const QJsonValue& value,
                                                                         QSharedPointer<Workspace> workspace,
                                                                         Serializeable::ContentFlags flags)
{
    QSharedPointer<AbstractWorkspaceItem> item;
    // When the envelope yields no item, nothing is bound and the null pointer is returned.
    Serializeable::unserialize<AbstractWorkspaceItem>(context, value, flags, item);
    if (item) {
        item->initialize(workspace);
    }
    return item;
}

QSharedPointer<Workspace> AbstractWorkspaceItem::workspace() const
{
    // Null once the workspace has been destroyed, which is why the image methods test it before
    // use.
    return d->workspace.toStrongRef();
}

Workspace* AbstractWorkspaceItem::workspace_raw() const
{
    // The strong reference is temporary, so the raw pointer stays valid only while the workspace
    // is owned elsewhere.
    return workspace().data();
}

QString AbstractWorkspaceItem::title() const
{
    return d->title;
}

bool AbstractWorkspaceItem::isActive() const
{
    return d->active;
}

bool AbstractWorkspaceItem::isDirty() const
{
    return d->dirty;
}

bool AbstractWorkspaceItem::isSuppressed() const
{
    return d->suppressed;
}

QStringList AbstractWorkspaceItem::storedImageIds() const
{
    return {};
}

void AbstractWorkspaceItem::forgetStoredImage(const QString&) {}

QString AbstractWorkspaceItem::imageSubPath(const QString& id) const
{
    return QStringLiteral("%1/%2").arg(uuid().toString(QUuid::WithoutBraces), id);
}

QUrl AbstractWorkspaceItem::imageUrl(const QString& id) const
{
    return QUrl(QStringLiteral("image://workspace/%1").arg(imageSubPath(id)));
}

QUrl AbstractWorkspaceItem::registerImage(const QString& id, const QImage& image)
{
    // Without a workspace nothing is stored, but the URL is still returned.
    if (const auto ws = workspace()) {
        ws->addImage(imageSubPath(id), image);
    }
    return imageUrl(id);
}

void AbstractWorkspaceItem::removeImage(const QString& id)
{
    if (const auto ws = workspace()) {
        ws->removeImage(imageSubPath(id));
    }
}

QString AbstractWorkspaceItem::urlToLocalPath(const QUrl& url)
{
    return url.toLocalFile();
}

QUrl AbstractWorkspaceItem::localPathToUrl(const QString& path)
{
    return QUrl::fromLocalFile(path);
}

void AbstractWorkspaceItem::setActive(bool active)
{
    // Returning early on an unchanged value keeps bindings from reacting to no-op writes; the
    // other setters follow the same pattern.
    if (d->active == active) {
        return;
    }
    d->active = active;
    emit activeChanged(active);
}

void AbstractWorkspaceItem::setTitle(const QString& title)
{
    if (d->title == title) {
        return;
    }
    d->title = title;
    emit titleChanged(title);
}

void AbstractWorkspaceItem::setDirty(bool dirty)
{
    if (d->dirty == dirty) {
        return;
    }
    d->dirty = dirty;
    emit dirtyChanged();
}

void AbstractWorkspaceItem::markDirty()
{
    setDirty(true);
}

void AbstractWorkspaceItem::markViewDirty(ViewMode viewMode)
{
    // dirtyCalled is emitted on every call, even when the item is already dirty, while
    // dirtyChanged fires only on the first transition.
    emit dirtyCalled(viewMode);
    markDirty();
}

void AbstractWorkspaceItem::markSetupViewDirty()
{
    markViewDirty(SetupView);
}

void AbstractWorkspaceItem::setSuppressed(bool suppressed)
{
    if (d->suppressed == suppressed) {
        return;
    }
    d->suppressed = suppressed;
    emit suppressedChanged(suppressed);
}

void AbstractWorkspaceItem::initialize(QSharedPointer<Workspace> workspace)
{
    const auto current = this->workspace();
    // Rebinding to the same workspace would append the item a second time.
    if (current == workspace) {
        return;
    }
    if (current) {
        // Drops every connection from the old workspace's signals to this item.
        current->disconnect(this);
    }
    if (workspace) {
        // The append runs before d->workspace is updated, so during it workspace() still returns
        // the previous value.
        workspace->append(shared_from<AbstractWorkspaceItem>(this));
    }
    d->workspace = workspace;
    // Because this item is the timer's context, initialized() is not emitted if the item is
    // destroyed before the event loop runs.
    QTimer::singleShot(1, Qt::PreciseTimer, this, &AbstractWorkspaceItem::initialized);
}

void AbstractWorkspaceItem::settleData() {}

bool AbstractWorkspaceItem::isSettled() const
{
    return true;
}

void AbstractWorkspaceItem::checkStoredLinks(PersistantObjectCache&) {}

qint64 AbstractWorkspaceItem::formulaText(const Formula*) const
{
    return 0;
}

QString AbstractWorkspaceItem::delegateSource(ViewMode) const
{
    return QString();
}

bool AbstractWorkspaceItem::delegateVisible(ViewMode) const
{
    return false;
}

bool AbstractWorkspaceItem::delegateEditable(ViewMode) const
{
    return false;
}

void AbstractWorkspaceItem::print(qel::report::Report&, const FontCollection&) {}
