/*
 * Holds the protocol's texts and its logo for the set-up view, and passes the workspace name
 * through to the bound workspace. The logo is kept as a workspace image whose id is the decimal
 * string of m_logoIndex: storeLogo counts the index up with each new logo and sets it to 0 when
 * there is none, and logo(), logoUrl and storedImageIds are all derived from it. A logo file is
 * read on the global thread pool and the result comes back as a queued call; m_logoRequest
 * discards any answer that a later setLogo has overtaken.
 */
#include "workflows/protocolheader.h"

#include "logging.h"
#include "persistence/ostrelpersistor.h"
#include "serialization/unserializationhelper.h"
#include "translation.h"
#include "workspace/workspace.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonObject>
#include <QLocale>
#include <QPointer>
#include <QQmlEngine>
#include <QThreadPool>

#include <cmath>

namespace {
const QString KeyProtocolName = QStringLiteral("protocolName");
const QString KeyDescription = QStringLiteral("description");
const QString KeySupplier = QStringLiteral("supplier");
const QString KeyLogoIndex = QStringLiteral("logoIndex");
// The range passed to storedNumber for a stored logo index; any value it does not accept loads as
// 0.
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
    // The connections are made only when binding to a new, non-null workspace, so initializing
    // again with the same workspace does not connect the signals twice.
    const bool rebind = workspace && workspace != this->workspace();
    AbstractWorkspaceItem::initialize(workspace);
    if (!rebind) {
        return;
    }
    connect(workspace.data(), &Workspace::nameChanged, this, &ProtocolHeader::workspaceNameChanged);
    // Every edit of a header field marks the set-up view dirty.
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
    // Writes only to a bound workspace, and only when the name actually changes.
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
    // With index 0 or no workspace, the image held by the item is returned.
    return bound && m_logoIndex > 0 ? bound->image(imageSubPath(QString::number(m_logoIndex))) : m_logo;
}

void ProtocolHeader::setLogo(const QImage& image)
{
    // A logo set outright wins over a file still being read.
    ++m_logoRequest;
    // logoRead will drop the answer of any read still running, so the loading flag is cleared here
    // rather than there.
    setLogoLoading(false);
    storeLogo(LogoImage::bounded(image));
}

void ProtocolHeader::storeLogo(const QImage& image)
{
    // The comparison is against logo(), not m_logo, so setting the image the workspace already
    // shows emits nothing.
    if (logo() == image) {
        return;
    }
    m_logo = image;
    // The previous image is dropped before the index moves on. For example, at index 2 image "2"
    // is removed and the new one is registered as "3", so logoUrl changes with every new logo.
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
    // Names the file in any refusal message: a local file by its file name, any other URL by its
    // display string.
    const QString name = path.isEmpty() ? url.toDisplayString() : QFileInfo(path).fileName();
    // Each request gets a fresh number, and logoRead applies the answer only for the newest one.
    const quint64 request = ++m_logoRequest;
    setLogoLoading(true);
    // The QPointer lets the queued lambda tell whether the header was destroyed in the meantime.
    QPointer<ProtocolHeader> self(this);
    QThreadPool::globalInstance()->start([self, request, path, name] {
        const LogoImage read = LogoImage::read(path);
        // Posted to the application object, which outlives every header: the header may be
        // gone by the time the picture is read.
        if (auto* application = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(
                application,
                [self, request, name, read] {
                    if (self) {
                        self->logoRead(request, name, read);
                    }
                },
                Qt::QueuedConnection);
        }
    });
}

void ProtocolHeader::logoRead(quint64 request, const QString& name, const LogoImage& read)
{
    // An answer overtaken by a later call to either setLogo overload is dropped without touching
    // the loading flag, which now belongs to the newer request.
    if (request != m_logoRequest) {
        return;
    }
    setLogoLoading(false);
    if (read.problem == LogoImage::NoProblem) {
        storeLogo(read.image);
        return;
    }
    qCWarning(LogCApp).noquote() << "Logo not taken:" << name << read.reason << read.declaredSize;
    if (read.problem == LogoImage::TooLarge) {
        const QLocale locale;
        // In the message, megapixels are truncated by integer division and the example side is the
        // square root. For example, a limit of 2,500,000 pixels reads as 2 megapixels and 1581 ×
        // 1581.
        const qint64 pixels = OstrelPersistor::MaximumImagePixels;
        const int side = int(std::sqrt(double(pixels)));
        emit logoRefused(translatedText("protocol-header-logo-too-large",
                                        "%1 is too large to be used as a logo: it has %2 × %3 pixels, and a "
                                        "picture may have at most %4 megapixels, such as %5 × %5 pixels. The "
                                        "logo was not changed.")
                             .arg(name, locale.toString(read.declaredSize.width()),
                                  locale.toString(read.declaredSize.height()),
                                  locale.toString(pixels / 1000000), locale.toString(side)));
        return;
    }
    emit logoRefused(translatedText("protocol-header-logo-refused",
                                    "%1 is not an image file that can be used as a logo. The logo was "
                                    "not changed.")
                         .arg(name));
}

void ProtocolHeader::setLogoLoading(bool loading)
{
    if (m_logoLoading == loading) {
        return;
    }
    m_logoLoading = loading;
    emit logoLoadingChanged(loading);
}

void ProtocolHeader::removeLogo()
{
    // The null image goes through storeLogo, which removes the old image and sets the index back
    // to 0.
    setLogo(QImage());
}

void ProtocolHeader::updateLogoUrl()
{
    // Derived from the index alone, so it follows every change to m_logoIndex, including the reset
    // to 0.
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
        // m_logo is cleared as well, because logo() falls back to it once the index is 0.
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
        // A missing key reads as empty text, and so does a present value that storedText does not
        // accept.
        return value.isUndefined() ? QString() : context.storedText(value, *this, key).value_or(QString());
    };
    // These setters emit their change signals and, once bound, mark the set-up view dirty through
    // the connections made in initialize.
    setProtocolName(text(KeyProtocolName));
    setDescription(text(KeyDescription));
    setSupplier(text(KeySupplier));
    // Counted up with every new logo: a stored count that could not be counted on reads as none.
    const QJsonValue logoIndex = object.value(KeyLogoIndex);
    // Assigned directly; updateLogoUrl then points logoUrl at the id that was loaded.
    m_logoIndex = logoIndex.isUndefined()
                      ? 0
                      : context.storedNumber(logoIndex, 0, MaximumLogoIndex, *this, KeyLogoIndex).value_or(0);
    updateLogoUrl();
}
