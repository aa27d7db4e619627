#pragma once

#include "data/dataroles.h"
#include "serialization/serializeable.h"

#include <QAbstractListModel>
#include <QColor>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QVariantMap>

#include <optional>

class DataModelPrivate;

// One table of the plate data model: samples, standards, one control, or the
// measured values of a plate (one row per well). A row is a hash from item role
// (DataRoles::Role) to value; roles a row does not store fall back to defaults.
//
// Made through new_shared<DataModel>(type): shared pointers decide its life and
// QML never owns it. Main thread only.
class DataModel : public QAbstractListModel, public Serializeable
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString shortName READ shortName WRITE setShortName NOTIFY shortNameChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY backgroundChanged)
    Q_PROPERTY(ModelType type READ type CONSTANT)
    Q_PROPERTY(DataRoles::LabelRole labelRole READ labelRole WRITE setLabelRole NOTIFY labelRoleChanged)
    Q_PROPERTY(int maximumRows READ maximumRows CONSTANT)

public:
    // Stored in workspace files: the numbers never change.
    enum ModelType : int
    {
        Invalid = -1,
        Unknown = 0, // samples
        Known = 1,   // standards
        Label = 2,   // a control, see labelRole
        Measured = 3,
        UserModelType = 256,
    };
    Q_ENUM(ModelType)

    // The rows a stored table may hold: far more than the program fills from a plate's wells,
    // and as many as a table shown of it may hold. A stored table with more is refused before
    // its rows are built, so no row is made past it: every table the program saves opens again.
    static constexpr int MaximumStoredRows = 10000;
    int maximumRows() const { return MaximumStoredRows; }

    explicit DataModel(ModelType type = Invalid);
    ~DataModel() override;

    // A control table with one row whose short name is set. The name and short
    // name are taken as they are: no change signals, no generated short name.
    static QSharedPointer<DataModel> createLabel(const QString& shortName, const QString& name,
                                                 DataRoles::LabelRole role);

    // Gives a table read from a file the type its links and role name where the stored type
    // contradicts them; the type is otherwise fixed once made. Views see a reset.
    void restoreType(ModelType type);

    QString name() const;
    // The explicit short name when one is set, else the one generated from the name.
    QString shortName() const;
    QString description() const;
    QColor background() const;
    ModelType type() const;
    DataRoles::LabelRole labelRole() const;

    // The value a row shows for a role it does not store.
    QVariant defaultValue(const QModelIndex& index, int role) const;
    void setDefaultValue(int role, const QVariant& value);

    // Writes the value into every row (without comparing) and announces it once.
    Q_INVOKABLE void setAllData(const QVariant& value, int role);
    // Gives row i the value at position i of each role's list (rows beyond a list keep their
    // value) and tells the views once: filling a whole table costs one notification, not one
    // per value.
    void setRoleValues(const QHash<int, QVector<QVariant>>& valuesByRole);
    // Role name -> value of every named role of the row.
    Q_INVOKABLE QVariantMap get(int row) const;
    // First row that stores exactly this value under the role; -1 when none.
    // Defaults and computed roles are not consulted.
    Q_INVOKABLE int findOne(const QVariant& value, int role) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // Rows go in at 0..rowCount() with a count of at least 1, up to MaximumStoredRows rows in
    // all; anything else is refused.
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    QHash<int, QByteArray> roleNames() const override;

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(QFlags<Serializeable::ContentFlag> flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& value, int version,
                            QFlags<Serializeable::ContentFlag> flags) override;

public slots:
    void appendOneRow();
    void removeLastRow();
    void clear();
    void setName(const QString& name);
    void setShortName(const QString& shortName);
    void setBackground(const QColor& color);
    void setDescription(const QString& description);
    void setLabelRole(DataRoles::LabelRole labelRole);

signals:
    void nameChanged(const QString& name);
    void shortNameChanged(const QString& shortName);
    void backgroundChanged(const QColor& color);
    void descriptionChanged(const QString& description);
    void labelRoleChanged(DataRoles::LabelRole labelRole);

private:
    // A stored type or label role: one of the program's up to lastBuiltIn, or a user kind.
    std::optional<int> storedKind(UnserializationHelper& context, const QJsonValue& value, int lastBuiltIn,
                                  const QString& key) const;
    // Whether a stored value is of the kind its role holds: names text, quantities numbers.
    static bool storedValueFits(int role, const QJsonValue& value);
    // A number of a ranged role (dilution factor, known concentration) lies in the range its field takes.
    static bool inRangeOfRole(int role, const QVariant& value);

    QScopedPointer<DataModelPrivate> d;
    friend class DataModelPrivate;
};
