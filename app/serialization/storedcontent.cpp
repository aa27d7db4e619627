/*
 * Stores the given content and envelope version so the class can write them back unchanged.
 */
#include "serialization/storedcontent.h"

StoredContent::StoredContent(const QJsonValue& freshContent)
    : m_content(freshContent)
{
}

void StoredContent::keep(const QJsonValue& content, int version)
{
    m_content = content;
    m_version = version;
}
