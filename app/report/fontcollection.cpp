#include "report/fontcollection.h"

#include "report/applicationfonts.h"

#include <utility>

namespace {
// Sizes are given as on screen; reports are printed smaller.
constexpr qreal ReportScale = 0.75;
} // namespace

FontCollection::FontCollection(QHash<Role, QFont> fonts)
    : m_fonts(std::move(fonts))
{
}

QFont FontCollection::font(Role role) const
{
    QFont font = m_fonts.value(role);
    // A font sized in pixels has no point size to scale.
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * ReportScale);
    }
    return font;
}

FontCollection FontCollection::reportFonts()
{
    const QString reader = ApplicationFonts::readerFamily();
    return FontCollection({
        {Title, QFont(reader, 16)},
        {Subtitle, QFont(reader, 14)},
        {Heading, QFont(reader, 12)},
        {Subheading, QFont(reader, 10)},
        {Body, QFont(reader, 10)},
        {Monospace, QFont(ApplicationFonts::monospaceFamily(), 10)},
        {HeaderFooter, QFont(reader, 8)},
    });
}
