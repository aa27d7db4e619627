/*
 * Keeps the LED bar settings as QVariants in one hash under the four key names, so equality
 * compares the stored variants key by key. Each getter casts its entry back, which gives a
 * default-constructed value if the entry is missing.
 */
#include "devices/ledbareffect_config.h"

namespace qel::devices {

const char* const LedBarEffect_config::EFFECT = "effect";
const char* const LedBarEffect_config::COLOR = "color";
const char* const LedBarEffect_config::MODE = "mode";
const char* const LedBarEffect_config::STATE = "state";

LedBarEffect_config::LedBarEffect_config()
{
    // Both constructors fill all four keys, so any two instances hold the same set of keys.
    setEffect(LedBarEffect_Effect::Solid);
    setColor(Color());
    setModes(Modes());
    // The default state is stored as an unsigned 32-bit zero; state() converts it.
    m_values.insert(QLatin1String(STATE), QVariant::fromValue(0u));
}

LedBarEffect_config::LedBarEffect_config(LedBarEffect_Effect effect, const Color& color, Modes modes,
                                         unsigned char state)
{
    setEffect(effect);
    setColor(color);
    setModes(modes);
    setState(state);
}

LedBarEffect_Effect LedBarEffect_config::effect() const
{
    return qvariant_cast<LedBarEffect_Effect>(m_values.value(QLatin1String(EFFECT)));
}

void LedBarEffect_config::setEffect(LedBarEffect_Effect effect)
{
    m_values.insert(QLatin1String(EFFECT), QVariant::fromValue(effect));
}

LedBarEffect_config::Color LedBarEffect_config::color() const
{
    return qvariant_cast<Color>(m_values.value(QLatin1String(COLOR)));
}

void LedBarEffect_config::setColor(const Color& color)
{
    m_values.insert(QLatin1String(COLOR), QVariant::fromValue(color));
}

unsigned char LedBarEffect_config::state() const
{
    // qvariant_cast converts numeric variants, so the default's unsigned int 0 reads back as 0
    // here.
    return qvariant_cast<unsigned char>(m_values.value(QLatin1String(STATE)));
}

void LedBarEffect_config::setState(const unsigned char& state)
{
    m_values.insert(QLatin1String(STATE), QVariant::fromValue(state));
}

LedBarEffect_config::Modes LedBarEffect_config::modes() const
{
    // Modes come back as they were stored; for example, LowPower | Force holds bits 1 and 16,
    // which is the value 17.
    return qvariant_cast<Modes>(m_values.value(QLatin1String(MODE)));
}

void LedBarEffect_config::setModes(const Modes& modes)
{
    m_values.insert(QLatin1String(MODE), QVariant::fromValue(modes));
}

} // namespace qel::devices
