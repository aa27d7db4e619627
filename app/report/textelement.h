#pragma once

#include "report/element.h"

#include <QFont>
#include <QString>

#include <optional>

namespace qel::report {

// A run of text. Without a font of its own it is written in the report's default font.
class TextElement : public Element
{
public:
    explicit TextElement(const QString& text = QString());

    QString text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    void setFont(const QFont& font) { m_font = font; }

    std::unique_ptr<Element> clone() const override;
    void build(ContentBuilder& builder) const override;

private:
    QString m_text;
    std::optional<QFont> m_font;
};

} // namespace qel::report
