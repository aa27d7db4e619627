#pragma once

#include <QFont>
#include <QHash>

// The report's fonts by the role a text plays. Every item's print-out takes its fonts from
// the one collection the report generator holds.
class FontCollection
{
public:
    enum Role
    {
        Title = 0,
        Subtitle = 1,
        Heading = 2,
        Subheading = 3,
        Body = 4,
        Monospace = 5,
        HeaderFooter = 6,
    };

    explicit FontCollection(QHash<Role, QFont> fonts);

    // The role's font, or a default font for a role without an entry; either way at three
    // quarters of its point size.
    QFont font(Role role) const;

    // The seven report fonts: "Reader" for every role but Monospace, which is "Fira Mono".
    static FontCollection reportFonts();

private:
    QHash<Role, QFont> m_fonts;
};
