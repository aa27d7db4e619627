#pragma once

#include "workflows/logoimage.h"
#include "workspace/abstractworkspaceitem.h"

#include <QImage>
#include <QString>
#include <QUrl>

// The protocol header of the set-up: the workspace's name, the protocol's
// name, description and supplier and a logo. The logo is one of the
// workspace's images; the content stores only its id.
class ProtocolHeader : public AbstractWorkspaceItem
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(QString workspaceName READ workspaceName WRITE setWorkspaceName NOTIFY workspaceNameChanged)
    Q_PROPERTY(QString protocolName READ protocolName WRITE setProtocolName NOTIFY protocolNameChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString supplier READ supplier WRITE setSupplier NOTIFY supplierChanged)
    Q_PROPERTY(QImage logo READ logo WRITE setLogo NOTIFY logoChanged)
    Q_PROPERTY(QUrl logoUrl READ logoUrl NOTIFY logoUrlChanged)
    // Whether logoUrl shows an image: a view asks for none while there is no logo.
    Q_PROPERTY(bool hasLogo READ hasLogo NOTIFY logoUrlChanged)
    // While a logo file chosen is being read.
    Q_PROPERTY(bool logoLoading READ logoLoading NOTIFY logoLoadingChanged)

public:
    ProtocolHeader();
    ~ProtocolHeader() override;

    static void registerTypes();

    // Read and written through the workspace; empty while unbound.
    QString workspaceName() const;
    QString protocolName() const { return m_protocolName; }
    QString description() const { return m_description; }
    QString supplier() const { return m_supplier; }
    // The image of the workspace under the logo's id: the one set, or the one a file brought.
    QImage logo() const;
    bool hasLogo() const { return !logo().isNull(); }
    QUrl logoUrl() const { return m_logoUrl; }
    int logoIndex() const { return m_logoIndex; }
    bool logoLoading() const { return m_logoLoading; }

    void initialize(QSharedPointer<Workspace> workspace) override;
    QString delegateSource(AbstractWorkspaceItem::ViewMode viewMode) const override;
    bool delegateVisible(AbstractWorkspaceItem::ViewMode viewMode) const override;
    bool delegateEditable(AbstractWorkspaceItem::ViewMode viewMode) const override;

    QStringList storedImageIds() const override;
    void forgetStoredImage(const QString& id) override;

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

public slots:
    void setWorkspaceName(const QString& name);
    void setProtocolName(const QString& name);
    void setDescription(const QString& description);
    void setSupplier(const QString& supplier);
    // A null image removes the logo. A larger one is kept scaled down to LogoImage::MaximumSide.
    // Either replaces a logo file still being read.
    void setLogo(const QImage& image);
    // Reads the file on a worker thread and sets its picture, scaled down as above, on this
    // one (logoChanged()); a later choice or logo replaces it. A file that is no readable
    // image, or a picture too large to be read, changes nothing and is told by logoRefused().
    void setLogo(const QUrl& url);
    void removeLogo();

signals:
    void workspaceNameChanged(const QString& name);
    void protocolNameChanged(const QString& name);
    void descriptionChanged(const QString& description);
    void supplierChanged(const QString& supplier);
    void logoChanged(const QImage& logo);
    void logoUrlChanged(const QUrl& url);
    // A logo file was not taken; `message` says which and why, for the user.
    void logoRefused(const QString& message);
    void logoLoadingChanged(bool loading);

private:
    void storeLogo(const QImage& image);
    void logoRead(quint64 request, const QString& name, const LogoImage& read);
    void setLogoLoading(bool loading);
    void updateLogoUrl();

    QString m_protocolName;
    QString m_description;
    QString m_supplier;
    QImage m_logo;
    QUrl m_logoUrl;
    int m_logoIndex = 0;
    // Counts the logos asked for; a file read for an earlier one is dropped.
    quint64 m_logoRequest = 0;
    bool m_logoLoading = false;
};
