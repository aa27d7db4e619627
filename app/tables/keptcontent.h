#pragma once

#include "serialization/storedcontent.h"

#include <QJsonObject>
#include <QJsonValue>

// The stored content of a table class that does not interpret all of it yet:
// what it reads is written back, under the version it was read with, with the
// keys its bases write themselves put over it. So a document read and saved
// again loses nothing.
class KeptContent
{
public:
    void keep(const QJsonValue& content, int version) { m_stored.keep(content, version); }
    int version(int currentVersion) const { return m_stored.version(currentVersion); }

    QJsonValue merged(const QJsonValue& own) const
    {
        QJsonObject content = m_stored.content().toObject();
        QJsonObject ownKeys = own.toObject();
        const QString rows = QStringLiteral("rows");
        const QString provider = QStringLiteral("rowCountProvider");
        // A row source read but not resolved (no table drives these rows yet)
        // is written back rather than replaced by an empty table.
        const bool unresolvedProvider =
            content.contains(provider) && !ownKeys.contains(provider) && ownKeys.value(rows).toInt() == 0;
        if (unresolvedProvider) {
            ownKeys.remove(rows);
        } else {
            // The row source is one of two keys: the base's choice replaces the one read.
            content.remove(rows);
            content.remove(provider);
        }
        for (auto it = ownKeys.constBegin(); it != ownKeys.constEnd(); ++it) {
            content.insert(it.key(), it.value());
        }
        return content;
    }

private:
    StoredContent m_stored{QJsonObject()};
};
