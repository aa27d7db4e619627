#pragma once

#include "devices/devices.h"
#include "devices/qeldevices_export.h"

#include <QFlags>
#include <QHash>
#include <QMetaType>
#include <QVariant>

namespace qel::devices {

// Configuration of DF_LedBarEffect.
class QELDEVICES_EXPORT LedBarEffect_config
{
public:
    // Sent to the reader in this order.
    struct Color
    {
        quint8 red = 255;
        quint8 green = 255;
        quint8 blue = 255;

        bool operator==(const Color& other) const
        {
            return red == other.red && green == other.green && blue == other.blue;
        }
        bool operator!=(const Color& other) const { return !(*this == other); }
    };

    // The reader protocol's LED flags; passed to the reader unchanged as one byte.
    enum Mode : qint32
    {
        LowPower = 1,
        Manual = 2,
        AutoFlip = 4,
        CrossFade = 8,
        Force = 16,
    };
    Q_DECLARE_FLAGS(Modes, Mode)

    static const char* const EFFECT; // "effect": LedBarEffect_Effect, default Solid
    static const char* const COLOR;  // "color": Color, default white
    static const char* const MODE;   // "mode": Modes, default none
    static const char* const STATE;  // "state": unsigned char, default 0

    LedBarEffect_config();
    LedBarEffect_config(LedBarEffect_Effect effect, const Color& color, Modes modes, unsigned char state);

    LedBarEffect_Effect effect() const;
    void setEffect(LedBarEffect_Effect effect);
    Color color() const;
    void setColor(const Color& color);
    // A parameter of the effect; its meaning is the reader firmware's.
    unsigned char state() const;
    void setState(const unsigned char& state);
    Modes modes() const;
    void setModes(const Modes& modes);

    bool operator==(const LedBarEffect_config& other) const { return m_values == other.m_values; }
    bool operator!=(const LedBarEffect_config& other) const { return !(*this == other); }

private:
    QHash<QString, QVariant> m_values;
};

} // namespace qel::devices

Q_DECLARE_OPERATORS_FOR_FLAGS(qel::devices::LedBarEffect_config::Modes)

Q_DECLARE_METATYPE(qel::devices::LedBarEffect_config)
Q_DECLARE_METATYPE(qel::devices::LedBarEffect_config::Color)
Q_DECLARE_METATYPE(qel::devices::LedBarEffect_config::Modes)
