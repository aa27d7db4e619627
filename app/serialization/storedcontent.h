#pragma once

#include <QJsonValue>

#include <optional>

// The content of an object whose class keeps it without interpreting it, so
// that a document read and saved again loses nothing. The version the content
// was written with is kept too: content of an older form must not be written
// back under the class's newer version number.
class StoredContent
{
public:
    // `freshContent` is what an object that has read nothing writes.
    explicit StoredContent(const QJsonValue& freshContent = QJsonValue());

    // Takes the content and version of an envelope being read.
    void keep(const QJsonValue& content, int version);

    QJsonValue content() const { return m_content; }
    // The version read with the content, or `currentVersion` while nothing was read.
    int version(int currentVersion) const { return m_version.value_or(currentVersion); }

private:
    QJsonValue m_content;
    std::optional<int> m_version;
};
