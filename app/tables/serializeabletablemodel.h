#pragma once

#include "serialization/serializeable.h"

#include <QAbstractTableModel>

class SerializeableTableModelPrivate;

// Base of the result table models: a table model that QML views address by
// the data-role names, and a Serializeable that stores the table's title.
// Derived tables supply rows, columns and data; their content starts from the
// object serializeContent() returns here and adds their own keys, and their
// unserializeContent() passes the same value to this one first.
//
// The URI of this base is not registered: no table of the base class alone is
// ever created or stored.
class SerializeableTableModel : public QAbstractTableModel, public Serializeable
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)

public:
    explicit SerializeableTableModel(QObject* parent = nullptr);
    ~SerializeableTableModel() override;

    QString title() const;

    // Qt's default role names with every data-role name inserted over them.
    QHash<int, QByteArray> roleNames() const override;

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

public slots:
    void setTitle(const QString& title);

signals:
    void titleChanged(const QString& title);

private:
    const std::unique_ptr<SerializeableTableModelPrivate> d;
};
