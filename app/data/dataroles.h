#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>

// The item-role vocabulary of every well, sample, standard and control table.
// Role numbers, header roles and label roles are written into workspace files:
// no value may ever move, and 269 stays reserved.
//
// Never instantiated; it is a QObject only so that QML can read its enums
// (registered as an uncreatable type).
class DataRoles : public QObject
{
    Q_OBJECT

public:
    enum Role
    {
        DefaultRole = Qt::UserRole + 1, // 257, has no meaning and no QML name
        EmptyRole,                      // 258
        ShortNameRole,                  // 259
        LongNameRole,                   // 260
        ConcentrationUnitRole,          // 261
        KnownConcentrationRole,         // 262
        ConcentrationRole,              // 263
        WellColorRole,                  // 264
        HighlightedRole,                // 265
        AssignedRole,                   // 266
        AssignmentValidRole,            // 267
        MeasuredQuantityRole,           // 268
        DEPRECATED,                     // 269, reserved: old files may still hold it
        RawMeasuredQuantityRole,        // 270
        PercentB0Role,                  // 271
        DilutionFactorRole,             // 272
        ClassificationInputRole,        // 273
        ClassificationTextRole,         // 274
        ClassificationColorRole,        // 275
        LabelRoleRole,                  // 276
        DisplayConcentrationRole,       // 277
        MeasuredUnitRole,               // 278
    };
    Q_ENUM(Role)

    // Roles of a table model's horizontal header data.
    enum HeaderRole
    {
        ColumnTitleRole = Qt::DisplayRole,    // 0
        DefaultSizeRole = Qt::SizeHintRole,   // 13
        ColumnVisibleRole = Qt::UserRole + 1, // 257
    };
    Q_ENUM(HeaderRole)

    // What a control table stands for on a plate.
    enum LabelRole
    {
        InvalidLabelRole = -1,
        PlateBlankLabelRole = 0,
        S0LabelRole = 1,
        NSBControlLabelRole = 2,
        B0LabelRole = 3,
        TAControlLabelRole = 4,
        CutOffControlLabelRole = 5,
        PositiveControlLabelRole = 6,
        NegativeControlLabelRole = 7,
        UserLabelRole = 256,
    };
    Q_ENUM(LabelRole)

    DataRoles() = delete;

    // Controls whose wells are read by their value before data reduction.
    static bool isRawMeasuredQuantityLabelRole(LabelRole role);
    // RawMeasuredQuantityRole for those controls, MeasuredQuantityRole for every other.
    static int measuredQuantityRoleForLabelRole(LabelRole role);

    // The 20 named item roles (258..278 without 269).
    static QHash<int, QByteArray> roleNames();
    // The three header roles.
    static QHash<int, QByteArray> headerRoleNames();
};
