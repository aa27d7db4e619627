#pragma once

#include <QAbstractListModel>

class CurveFitter;

// The parameters of one curve model as a flat list. Keeps no copy: every call
// reads the fitter. Lives on the GUI thread; dataChanged is emitted there.
class CurveParameterModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int baseCount READ baseCount CONSTANT)
    Q_PROPERTY(int derivedCount READ derivedCount CONSTANT)
public:
    enum Roles
    {
        NameRole = 0,
        ValueRole = 2,
        TypeRole = 257
    };
    Q_ENUM(Roles)
    enum ParameterType
    {
        Base = 0,
        Derived = 1,
        Internal = 2,
        Limit = 3
    };
    Q_ENUM(ParameterType)

    explicit CurveParameterModel(CurveFitter* fitter, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    void emitDataChanged(int row);

    int baseCount() const;
    int derivedCount() const;

private:
    int countOfType(ParameterType type) const;

    CurveFitter* const m_fitter;
};
