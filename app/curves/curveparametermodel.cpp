/*
 * Serves a fitter's parameters to views as a flat list, reading through the fitter's locked
 * accessors on every call; setData writes through setParameterValue, which then emits dataChanged
 * for the row.
 */
#include "curves/curveparametermodel.h"

#include "curves/curvefitter.h"

CurveParameterModel::CurveParameterModel(CurveFitter* fitter, QObject* parent)
    : QAbstractListModel(parent)
    , m_fitter(fitter)
{
}

int CurveParameterModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_fitter->parameterCount();
}

QVariant CurveParameterModel::data(const QModelIndex& index, int role) const
{
    // The row is checked against the live count because the model holds no rows of its own.
    if (!index.isValid() || index.row() >= m_fitter->parameterCount())
        return {};
    const auto p = m_fitter->parameter(index.row());
    switch (role) {
    case NameRole:
        return p.name;
    case ValueRole:
        return p.value;
    case TypeRole:
        return int(p.type);
    default:
        return {};
    }
}

bool CurveParameterModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != ValueRole || index.row() >= m_fitter->parameterCount())
        return false;
    // No dataChanged here: setParameterValue sends it, queued when called off the GUI thread.
    m_fitter->setParameterValue(index.row(), value);
    return true;
}

QHash<int, QByteArray> CurveParameterModel::roleNames() const
{
    // NameRole and ValueRole have the same numbers as Qt::DisplayRole and Qt::EditRole, matching
    // the names given here.
    return {{NameRole, "display"}, {ValueRole, "edit"}, {TypeRole, "type"}};
}

void CurveParameterModel::emitDataChanged(int row)
{
    const auto i = index(row, 0);
    emit dataChanged(i, i, {ValueRole});
}

int CurveParameterModel::countOfType(ParameterType type) const
{
    int count = 0;
    for (const auto& p : m_fitter->parameters()) {
        if (p.type == type)
            ++count;
    }
    return count;
}

int CurveParameterModel::baseCount() const
{
    return countOfType(Base);
}

int CurveParameterModel::derivedCount() const
{
    return countOfType(Derived);
}
