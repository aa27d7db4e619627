/*
 * Tells which role a control's wells are read by, and holds the QML names of the item roles and
 * the header roles.
 */
#include "data/dataroles.h"

#include <QList>

bool DataRoles::isRawMeasuredQuantityLabelRole(LabelRole role)
{
    // Built once, on the first call; every other label role, user roles included, counts as not
    // raw.
    static const QList<LabelRole> rawRoles{PlateBlankLabelRole, S0LabelRole, NSBControlLabelRole};
    return rawRoles.contains(role);
}

int DataRoles::measuredQuantityRoleForLabelRole(LabelRole role)
{
    // Example: PlateBlankLabelRole gives RawMeasuredQuantityRole (270), while B0LabelRole gives
    // MeasuredQuantityRole (268).
    return isRawMeasuredQuantityLabelRole(role) ? RawMeasuredQuantityRole : MeasuredQuantityRole;
}

QHash<int, QByteArray> DataRoles::roleNames()
{
    // DefaultRole and the reserved 269 have no entry, so they have no name in QML or in
    // DataModel::get(); these strings serve as the property names there.
    static const QHash<int, QByteArray> names{
        {EmptyRole, QByteArrayLiteral("empty")},
        {ShortNameRole, QByteArrayLiteral("shortName")},
        {LongNameRole, QByteArrayLiteral("longName")},
        {ConcentrationUnitRole, QByteArrayLiteral("concentrationUnit")},
        {KnownConcentrationRole, QByteArrayLiteral("knownConcentration")},
        {ConcentrationRole, QByteArrayLiteral("concentration")},
        {WellColorRole, QByteArrayLiteral("color")},
        {HighlightedRole, QByteArrayLiteral("highlighted")},
        {AssignedRole, QByteArrayLiteral("assigned")},
        {AssignmentValidRole, QByteArrayLiteral("assignmentValid")},
        {MeasuredQuantityRole, QByteArrayLiteral("measuredQuantity")},
        {RawMeasuredQuantityRole, QByteArrayLiteral("rawMeasuredQuantity")},
        {PercentB0Role, QByteArrayLiteral("percentB0")},
        {DilutionFactorRole, QByteArrayLiteral("dilutionFactor")},
        {ClassificationInputRole, QByteArrayLiteral("classificationInput")},
        {ClassificationTextRole, QByteArrayLiteral("classificationText")},
        {ClassificationColorRole, QByteArrayLiteral("classificationColor")},
        {LabelRoleRole, QByteArrayLiteral("labelRole")},
        {DisplayConcentrationRole, QByteArrayLiteral("displayConcentration")},
        {MeasuredUnitRole, QByteArrayLiteral("measuredUnit")},
    };
    return names;
}

QHash<int, QByteArray> DataRoles::headerRoleNames()
{
    // ColumnVisibleRole has the same number, 257, as DefaultRole; they are kept in separate
    // hashes, one for header data and one for item data.
    static const QHash<int, QByteArray> names{
        {ColumnTitleRole, QByteArrayLiteral("columnTitle")},
        {DefaultSizeRole, QByteArrayLiteral("defaultSize")},
        {ColumnVisibleRole, QByteArrayLiteral("columnVisible")},
    };
    return names;
}
