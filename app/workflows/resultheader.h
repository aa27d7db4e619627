#pragma once

#include "workspace/abstractworkspaceitem.h"

#include <QList>
#include <QPair>
#include <QString>

class QQmlPropertyMap;
class ResultHeaderPrivate;

// The head of the results: assay, protocol and description as they were when
// the readout ran, and the readout's metadata (translation id -> text) that
// the workflows record. Follows the protocol header while no readout fixed it.
class ResultHeader : public AbstractWorkspaceItem
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(bool fixed READ isFixed NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString protocol READ protocol NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString assay READ assay NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString description READ description NOTIFY stateChanged FINAL)
    Q_PROPERTY(QQmlPropertyMap* meta READ meta NOTIFY stateChanged FINAL)

public:
    ResultHeader();
    ~ResultHeader() override;

    static void registerTypes();

    bool isFixed() const;
    QString protocol() const;
    QString assay() const;
    QString description() const;
    // Owned by the header; replaced (and the old map released later) by releaseState().
    QQmlPropertyMap* meta() const;

    void initialize(QSharedPointer<Workspace> workspace) override;
    QString delegateSource(AbstractWorkspaceItem::ViewMode viewMode) const override;
    bool delegateVisible(AbstractWorkspaceItem::ViewMode viewMode) const override;
    void print(qel::report::Report& report, const FontCollection& fonts) override;

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

public slots:
    void recordState(const QList<QPair<QString, QString>>& meta);
    void releaseState();

signals:
    void stateChanged();

private:
    friend class ResultHeaderPrivate;
    ResultHeaderPrivate* const d;
};
