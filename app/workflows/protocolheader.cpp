#include "workflows/protocolheader.h"

#include "logging.h"
#include "persistence/ostrelpersistor.h"
#include "persistence/regularfile.h"
#include "serialization/unserializationhelper.h"
#include "translation.h"
#include "workspace/workspace.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonObject>
#include <QQmlEngine>

namespace {
const QString KeyProtocolName = QStringLiteral("protocolName");
const QString KeyDescription = QStringLiteral("description");
const QString KeySupplier = QStringLiteral("supplier");
const QString KeyLogoIndex = QStringLiteral("logoIndex");
constexpr int MaximumLogoIndex = 1 << 30;
} // namespace

ProtocolHeader::ProtocolHeader() = default;
ProtocolHeader::~ProtocolHeader() = default;

void ProtocolHeader::registerTypes()
{
    qmlRegisterUncreatableType<ProtocolHeader>("Zelvat.Infrastructure", 1, 0, "ProtocolHeader",
                                               QStringLiteral("Can only be created by a workspace."));
}

QString ProtocolHeader::workspaceName() const
{
    const auto bound = workspace();
    return bound ? bound->name() : QString();
}

void ProtocolHeader::initialize(QSharedPointer<Workspace> workspace)
{
    const bool rebind = workspace && workspace != this->workspace();
    AbstractWorkspaceItem::initialize(workspace);
    if (!rebind) {
        return;
    }
    connect(workspace.data(), &Workspace::nameChanged, this, &ProtocolHeader::workspaceNameChanged);
    connect(this, &ProtocolHeader::protocolNameChanged, this, &AbstractWorkspaceItem::markSetupViewDirty);
    connect(this, &ProtocolHeader::descriptionChanged, this, &AbstractWorkspaceItem::markSetupViewDirty);
    connect(this, &ProtocolHeader::supplierChanged, this, &AbstractWorkspaceItem::markSetupViewDirty);
    connect(this, &ProtocolHeader::logoChanged, this, &AbstractWorkspaceItem::markSetupViewDirty);
}

QString ProtocolHeader::delegateSource(ViewMode viewMode) const
{
    return viewMode == SetupView ? QStringLiteral("qrc:/app/ProtocolHeaderItem.qml") : QString();
}

bool ProtocolHeader::delegateVisible(ViewMode viewMode) const
{
    return viewMode == SetupView;
}

bool ProtocolHeader::delegateEditable(ViewMode viewMode) const
{
    return viewMode == SetupView;
}

void ProtocolHeader::setWorkspaceName(const QString& name)
{
    const auto bound = workspace();
    if (bound && bound->name() != name) {
        bound->setName(name);
    }
}

void ProtocolHeader::setProtocolName(const QString& name)
{
    if (m_protocolName == name) {
        return;
    }
    m_protocolName = name;
    emit protocolNameChanged(name);
}

void ProtocolHeader::setDescription(const QString& description)
{
    if (m_description == description) {
        return;
    }
    m_description = description;
    emit descriptionChanged(description);
}

void ProtocolHeader::setSupplier(const QString& supplier)
{
    if (m_supplier == supplier) {
        return;
    }
    m_supplier = supplier;
    emit supplierChanged(supplier);
}

QImage ProtocolHeader::logo() const
{
    // A file opened brings its logo into the workspace's images, not into the item.
    const auto bound = workspace();
    return bound && m_logoIndex > 0 ? bound->image(imageSubPath(QString::number(m_logoIndex))) : m_logo;
}

void ProtocolHeader::setLogo(const QImage& image)
{
    if (logo() == image) {
        return;
    }
    m_logo = image;
    removeImage(QString::number(m_logoIndex));
    // No logo is no image at all, as before the first was set: an empty image would be named
    // by the save and found missing by the next load.
    m_logoIndex = image.isNull() ? 0 : m_logoIndex + 1;
    if (!image.isNull()) {
        registerImage(QString::number(m_logoIndex), image);
    }
    updateLogoUrl();
    emit logoChanged(image);
}

void ProtocolHeader::setLogo(const QUrl& url)
{
    const QString path = url.toLocalFile();
    // Only a regular file: a FIFO or a device chosen by mistake would stall the reading.
    QFile file;
    QImageReader reader;
    if (!path.isEmpty() && qel::persistence::openRegularFile(path, file)) {
        reader.setDevice(&file);
    }
    // The size comes from the header, before a small file makes us decode a huge picture;
    // the workspace's files keep no larger one.
    const QSize size = reader.device() ? reader.size() : QSize();
    const bool fits =
        size.isValid() && qint64(size.width()) * size.height() <= OstrelPersistor::MaximumImagePixels;
    const QImage image = fits ? reader.read() : QImage();
    if (image.isNull()) {
        const QString name = path.isEmpty() ? url.toDisplayString() : QFileInfo(path).fileName();
        qCWarning(LogCApp).noquote() << "Logo not taken:" << url.toDisplayString()
                                     << (size.isValid() && !fits
                                             ? QStringLiteral("larger than a workspace keeps")
                                         : reader.device() ? reader.errorString()
                                                           : QStringLiteral("no regular file"));
        emit logoRefused(translatedText("protocol-header-logo-refused",
                                        "%1 is not an image file that can be used as a logo. The logo was "
                                        "not changed.")
                             .arg(name));
        return;
    }
    setLogo(image);
}

void ProtocolHeader::removeLogo()
{
    setLogo(QImage());
}

void ProtocolHeader::updateLogoUrl()
{
    m_logoUrl = imageUrl(QString::number(m_logoIndex));
    emit logoUrlChanged(m_logoUrl);
}

QStringList ProtocolHeader::storedImageIds() const
{
    // The index counts the logos set; it is 0 while none was ever set.
    return m_logoIndex > 0 ? QStringList{QString::number(m_logoIndex)} : QStringList();
}

void ProtocolHeader::forgetStoredImage(const QString& id)
{
    // The logo is gone: the header has none, as before the first was set.
    if (m_logoIndex > 0 && id == QString::number(m_logoIndex)) {
        m_logoIndex = 0;
        m_logo = QImage();
        updateLogoUrl();
        emit logoChanged(m_logo);
    }
}

QString ProtocolHeader::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.ProtocolHeader");
}

int ProtocolHeader::version() const
{
    return 1;
}

QJsonValue ProtocolHeader::serializeContent(ContentFlags) const
{
    return QJsonObject{{KeyProtocolName, m_protocolName},
                       {KeyDescription, m_description},
                       {KeySupplier, m_supplier},
                       {KeyLogoIndex, m_logoIndex}};
}

void ProtocolHeader::unserializeContent(UnserializationHelper& context, const QJsonValue& content, int,
                                        ContentFlags)
{
    const QJsonObject object = content.toObject();
    const auto text = [&](const QString& key) {
        const QJsonValue value = object.value(key);
        return value.isUndefined() ? QString() : context.storedText(value, *this, key).value_or(QString());
    };
    setProtocolName(text(KeyProtocolName));
    setDescription(text(KeyDescription));
    setSupplier(text(KeySupplier));
    // Counted up with every new logo: a stored count that could not be counted on reads as none.
    const QJsonValue logoIndex = object.value(KeyLogoIndex);
    m_logoIndex = logoIndex.isUndefined()
                      ? 0
                      : context.storedNumber(logoIndex, 0, MaximumLogoIndex, *this, KeyLogoIndex).value_or(0);
    updateLogoUrl();
}
