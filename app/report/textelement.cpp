/*
 * Writes its text as one run through the ContentBuilder; without a font of its own it passes an
 * empty character format.
 */
#include "report/textelement.h"

#include "report/contentbuilder.h"

#include <QTextCharFormat>

namespace qel::report {

TextElement::TextElement(const QString& text)
    : m_text(text)
{
}

std::unique_ptr<Element> TextElement::clone() const
{
    return std::make_unique<TextElement>(*this);
}

void TextElement::build(ContentBuilder& builder) const
{
    QTextCharFormat format;
    if (m_font) {
        // FontPropertiesAll applies every property of the font, not only those set on it
        // explicitly.
        format.setFont(*m_font, QTextCharFormat::FontPropertiesAll);
    }
    builder.insertText(m_text, format);
}

} // namespace qel::report
