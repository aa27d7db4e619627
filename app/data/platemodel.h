#pragma once

#include "serialization/serializeable.h"

#include <QAbstractListModel>
#include <QList>
#include <QSharedPointer>

class Plate;

// The plates of a workspace, in order. Read-only through the item-model interface.
class PlateModel : public QAbstractListModel, public Serializeable
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)

public:
    // The plates a stored list may hold: the program makes one per workspace. A stored list
    // with more is refused before any plate is built.
    static constexpr int MaximumStoredPlates = 64;

    enum Roles
    {
        UuidRole = 0,
        NameRole = 1,
        LayoutRole = 2, // QSharedPointer<PlateWellData>, converts to QObject*
        ItemRole = 3,
    };
    Q_ENUM(Roles)

    explicit PlateModel(QObject* parent = nullptr);
    ~PlateModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QList<QSharedPointer<Plate>> plates() const;
    QSharedPointer<Plate> first() const;

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(QFlags<Serializeable::ContentFlag> flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& value, int version,
                            QFlags<Serializeable::ContentFlag> flags) override;

public slots:
    // A null plate is refused.
    void append(QSharedPointer<Plate> plate);
    void remove(QSharedPointer<Plate> plate);
    void remove(int index);
    void clear();

private:
    QList<QSharedPointer<Plate>> m_plates;
};
