#pragma once

#include "devices/qeldevices_export.h"

#include <QHash>
#include <QMetaType>
#include <QVariant>

namespace qel::devices {

// Descriptor of DF_Orientation: the reader's acceleration (m/s^2) and the side it stands on.
class QELDEVICES_EXPORT Orientation_result
{
public:
    enum Side : qint32
    {
        Top = 0,          // standing normally; plates are read from the top
        Bottom = 1,       // upside down; plates are read from the bottom
        Undetermined = 2, // not determined
    };

    static const char ACCELERATION_X[]; // "accelerationX": float, default 0
    static const char ACCELERATION_Y[]; // "accelerationY": float, default 0
    static const char ACCELERATION_Z[]; // "accelerationZ": float, default 0
    static const char TOP_SIDE[];       // "topSide": Side, default Undetermined

    Orientation_result();
    Orientation_result(float x, float y, float z, Side topSide);

    float accelerationX() const;
    float accelerationY() const;
    float accelerationZ() const;
    Side topSide() const;
    void setAccelerationX(float value);
    void setAccelerationY(float value);
    void setAccelerationZ(float value);
    void setTopSide(Side side);

    bool operator==(const Orientation_result& other) const { return m_values == other.m_values; }
    bool operator!=(const Orientation_result& other) const { return !(*this == other); }

private:
    QHash<QString, QVariant> m_values;
};

} // namespace qel::devices

Q_DECLARE_METATYPE(qel::devices::Orientation_result)
Q_DECLARE_METATYPE(qel::devices::Orientation_result::Side)
