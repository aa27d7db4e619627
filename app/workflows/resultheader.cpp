/*
 * Keeps the header of a result: protocol name, assay name and description are copied from the
 * bound workspace's ProtocolHeader while the header is loose, and frozen once recordState fixes
 * them along with a map of meta entries. releaseState loosens it again with a fresh map and
 * re-reads the header. The same fields feed the printed report and the saved content, where meta
 * entries are written only with measurement data.
 */
#include "workflows/resultheader.h"

#include "report/fontcollection.h"
#include "report/report.h"
#include "report/tableelement.h"
#include "report/textelement.h"
#include "serialization/unserializationhelper.h"
#include "workflows/protocolheader.h"
#include "workspace/workspace.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlPropertyMap>

namespace {
const QString KeyProtocol = QStringLiteral("protocol");
const QString KeyAssay = QStringLiteral("assay");
const QString KeyResultDescription = QStringLiteral("description");
const QString KeyMeta = QStringLiteral("meta");

// The map is owned from C++ so that QML never deletes it: the private part deletes it, or
// releaseState hands it to deleteLater.
QQmlPropertyMap* newMetaMap()
{
    auto* map = new QQmlPropertyMap();
    QQmlEngine::setObjectOwnership(map, QQmlEngine::CppOwnership);
    return map;
}
} // namespace

class ResultHeaderPrivate
{
public:
    explicit ResultHeaderPrivate(ResultHeader* q)
        : q(q)
        , meta(newMetaMap())
    {
    }
    ~ResultHeaderPrivate() { delete meta; }

    void updateTransientValues();

    ResultHeader* const q;
    bool fixed = false;
    QString protocol;
    QString assay;
    QString description;
    QQmlPropertyMap* meta;
};

// Copies only while loose; with no workspace or no ProtocolHeader the old values stay and no
// change is signalled.
void ResultHeaderPrivate::updateTransientValues()
{
    if (fixed) {
        return;
    }
    const auto bound = q->workspace();
    const auto header = bound ? bound->item<ProtocolHeader>() : QSharedPointer<ProtocolHeader>();
    if (!header) {
        return;
    }
    protocol = header->protocolName();
    assay = header->workspaceName();
    description = header->description();
    emit q->stateChanged();
}

ResultHeader::ResultHeader()
    : d(new ResultHeaderPrivate(this))
{
}

ResultHeader::~ResultHeader()
{
    delete d;
}

void ResultHeader::registerTypes()
{
    qmlRegisterUncreatableType<ResultHeader>("Zelvat.Infrastructure", 1, 0, "ResultHeader",
                                             QStringLiteral("Can only be created by a workspace."));
}

bool ResultHeader::isFixed() const
{
    return d->fixed;
}
QString ResultHeader::protocol() const
{
    return d->protocol;
}
QString ResultHeader::assay() const
{
    return d->assay;
}
QString ResultHeader::description() const
{
    return d->description;
}
QQmlPropertyMap* ResultHeader::meta() const
{
    return d->meta;
}

void ResultHeader::initialize(QSharedPointer<Workspace> workspace)
{
    // Connects only for a non-null workspace other than the current one, so calling initialize
    // again with the same workspace adds no second set of connections.
    const bool rebind = workspace && workspace != this->workspace();
    AbstractWorkspaceItem::initialize(workspace);
    if (!rebind) {
        return;
    }
    // Each of the three header signals re-reads all three texts, which updateTransientValues skips
    // while the header is fixed.
    if (const auto header = workspace->item<ProtocolHeader>()) {
        const auto update = [this] { d->updateTransientValues(); };
        connect(header.data(), &ProtocolHeader::protocolNameChanged, this, update);
        connect(header.data(), &ProtocolHeader::workspaceNameChanged, this, update);
        connect(header.data(), &ProtocolHeader::descriptionChanged, this, update);
    }
}

QString ResultHeader::delegateSource(ViewMode viewMode) const
{
    return viewMode == ResultView ? QStringLiteral("qrc:/app/ResultHeader.qml") : QString();
}

bool ResultHeader::delegateVisible(ViewMode viewMode) const
{
    return viewMode == ResultView;
}

// Entries are added to the current map without clearing it; a key given twice keeps the later
// value. Fixing stops later ProtocolHeader edits from reaching the texts.
void ResultHeader::recordState(const QList<QPair<QString, QString>>& meta)
{
    for (const auto& pair : meta) {
        d->meta->insert(pair.first, pair.second);
    }
    d->fixed = true;
    emit stateChanged();
}

void ResultHeader::releaseState()
{
    d->fixed = false;
    // A view may still hold the old map: release it on the event loop.
    QQmlPropertyMap* old = std::exchange(d->meta, newMetaMap());
    old->deleteLater();
    d->updateTransientValues();
}

// Assay prints as title and protocol as subtitle; with both empty a default assay name takes the
// title. The description is added even when empty.
void ResultHeader::print(qel::report::Report& report, const FontCollection& fonts)
{
    using namespace qel::report;
    const auto addText = [&report](const QString& text, const QFont* font) {
        TextElement element(text);
        if (font) {
            element.setFont(*font);
        }
        report.addElement(element, Qt::AlignLeft);
    };
    const QFont titleFont = fonts.font(FontCollection::Title);
    const QFont subtitleFont = fonts.font(FontCollection::Subtitle);
    if (!d->assay.isEmpty()) {
        addText(d->assay, &titleFont);
    }
    if (!d->protocol.isEmpty()) {
        addText(d->protocol, &subtitleFont);
    }
    if (d->assay.isEmpty() && d->protocol.isEmpty()) {
        addText(qtTrId("default-assay-name"), &titleFont);
    }
    report.addVerticalSpacing(2);
    addText(d->description, nullptr);
    report.addVerticalSpacing(2);

    TableElement table;
    table.setBorder(0);
    // One borderless table row per meta key, in the map's key order; both key and value are passed
    // through qtTrId as text ids, so an id with no translation prints as itself.
    const QStringList keys = d->meta->keys();
    for (int row = 0; row < keys.size(); ++row) {
        const QString key = keys.at(row);
        const QString value = d->meta->value(key).toString();
        table.cell(row, 0).addElement(TextElement(qtTrId(key.toUtf8().constData())));
        table.cell(row, 1).addElement(TextElement(qtTrId(value.toUtf8().constData())));
    }
    report.addElement(table, Qt::AlignLeft);
}

QString ResultHeader::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.ResultHeader");
}

int ResultHeader::version() const
{
    return 1;
}

// Texts are always written; meta goes out as an array of one-key objects, and only with
// measurement data.
QJsonValue ResultHeader::serializeContent(ContentFlags flags) const
{
    QJsonObject content;
    content.insert(KeyProtocol, d->protocol);
    content.insert(KeyAssay, d->assay);
    content.insert(KeyResultDescription, d->description);
    if (flags.testFlag(MeasurementData)) {
        QJsonArray meta;
        for (const QString& key : d->meta->keys()) {
            meta.append(QJsonObject{{key, QJsonValue::fromVariant(d->meta->value(key))}});
        }
        content.insert(KeyMeta, meta);
    }
    return content;
}

void ResultHeader::unserializeContent(UnserializationHelper& context, const QJsonValue& content, int,
                                      ContentFlags flags)
{
    const QJsonObject object = content.toObject();
    // The header counts as fixed exactly when measurement data is loaded, so a loaded protocol
    // without results keeps following its ProtocolHeader.
    d->fixed = flags.testFlag(MeasurementData);
    const auto text = [&](const QString& key) {
        const QJsonValue value = object.value(key);
        // A missing key gives an empty text, as does a stored value that storedText cannot
        // resolve.
        return value.isUndefined() ? QString() : context.storedText(value, *this, key).value_or(QString());
    };
    d->protocol = text(KeyProtocol);
    d->assay = text(KeyAssay);
    d->description = text(KeyResultDescription);
    if (!d->fixed) {
        return;
    }
    // Only the first key of each entry is read and empty objects are skipped; entries are added to
    // the existing map, which is not cleared first.
    for (const QJsonValue& entry : object.value(KeyMeta).toArray()) {
        const QJsonObject pair = entry.toObject();
        if (!pair.isEmpty()) {
            const QString key = pair.begin().key();
            d->meta->insert(key, pair.begin().value().toVariant());
        }
    }
}
