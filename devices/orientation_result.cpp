/*
 * Holds an orientation reading as QVariants in a hash keyed by the four names. The acceleration
 * getters read through toFloat and the side through qvariant_cast, and equality compares the
 * hashes.
 */
#include "devices/orientation_result.h"

namespace qel::devices {

const char Orientation_result::ACCELERATION_X[] = "accelerationX";
const char Orientation_result::ACCELERATION_Y[] = "accelerationY";
const char Orientation_result::ACCELERATION_Z[] = "accelerationZ";
const char Orientation_result::TOP_SIDE[] = "topSide";

Orientation_result::Orientation_result()
{
    // The default constructor stores the accelerations as int 0; toFloat converts any numeric
    // variant, so they read back as 0.0.
    m_values.insert(QLatin1String(ACCELERATION_X), 0);
    m_values.insert(QLatin1String(ACCELERATION_Y), 0);
    m_values.insert(QLatin1String(ACCELERATION_Z), 0);
    setTopSide(Undetermined);
}

Orientation_result::Orientation_result(float x, float y, float z, Side topSide)
{
    // Each value goes in through its setter, so the accelerations are stored as float.
    setAccelerationX(x);
    setAccelerationY(y);
    setAccelerationZ(z);
    setTopSide(topSide);
}

float Orientation_result::accelerationX() const
{
    // An invalid or non-numeric variant gives 0.0 here.
    return m_values.value(QLatin1String(ACCELERATION_X)).toFloat();
}

float Orientation_result::accelerationY() const
{
    return m_values.value(QLatin1String(ACCELERATION_Y)).toFloat();
}

float Orientation_result::accelerationZ() const
{
    return m_values.value(QLatin1String(ACCELERATION_Z)).toFloat();
}

Orientation_result::Side Orientation_result::topSide() const
{
    // Every constructor sets the side and nothing removes it, so this entry is always present.
    return qvariant_cast<Side>(m_values.value(QLatin1String(TOP_SIDE)));
}

void Orientation_result::setAccelerationX(float value)
{
    m_values.insert(QLatin1String(ACCELERATION_X), QVariant::fromValue(value));
}

void Orientation_result::setAccelerationY(float value)
{
    m_values.insert(QLatin1String(ACCELERATION_Y), QVariant::fromValue(value));
}

void Orientation_result::setAccelerationZ(float value)
{
    m_values.insert(QLatin1String(ACCELERATION_Z), QVariant::fromValue(value));
}

void Orientation_result::setTopSide(Side side)
{
    m_values.insert(QLatin1String(TOP_SIDE), QVariant::fromValue(side));
}

} // namespace qel::devices
