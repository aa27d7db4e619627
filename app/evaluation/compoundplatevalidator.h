#pragma once

#include "evaluation/platevalidator.h"

#include <QAbstractListModel>
#include <QScopedPointer>

class CompoundPlateValidatorPrivate;

// A list of titled, enabled validators that is itself a validator. Validating
// validates every enabled row and keeps each row's last result and the worst
// of them as the overall result; preparing prepares every enabled row and
// reports once, when the last of them is ready. Held by shared pointers, never
// owned by QML. Main thread only.
class CompoundPlateValidator : public QAbstractListModel, public PlateValidator
{
    Q_OBJECT
    Q_INTERFACES(PlateValidator)
    Q_PROPERTY(PlateValidator::ResultType overallResult READ overallResult NOTIFY overallResultChanged)

public:
    enum Roles
    {
        ResultTypeRole = Qt::UserRole + 1, // 257
        EnabledRole,                       // 258
        TitleRole,                         // 259
        MessageRole,                       // 260
        ValidatorRole,                     // 261
    };
    Q_ENUM(Roles)

    // The rows a stored list may hold: twice as many rules as the editor lets a user add, so
    // that files of earlier versions, which set no limit, still load. Each rule is built and
    // its formula parsed while the file is read: a list far past that only costs time.
    static constexpr int MaximumStoredRules = 2000;

    CompoundPlateValidator();
    ~CompoundPlateValidator() override;

    void addValidator(QSharedPointer<PlateValidator> validator, const QString& title);
    void removeValidator(QSharedPointer<PlateValidator> validator);
    void removeAll();
    PlateValidator::ResultType overallResult() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    Result validate(QSharedPointer<const Plate> plate,
                    QSharedPointer<const DataCollectionModel> data) override;
    // With no enabled row `done` runs at once, so a caller never waits for nothing.
    void prepare(QSharedPointer<const Plate> plate, QSharedPointer<const DataCollectionModel> data,
                 QSharedPointer<const StandardCurve> curve, std::function<void()>&& done,
                 bool force) override;

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

public slots:
    // Rows outside the list are ignored.
    virtual void removeRow(int row);

signals:
    void overallResultChanged(PlateValidator::ResultType result);

private:
    QScopedPointer<CompoundPlateValidatorPrivate> d;
    friend class CompoundPlateValidatorPrivate;
};
