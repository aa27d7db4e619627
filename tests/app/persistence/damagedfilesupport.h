#pragma once

// Damage done to the program's own workspace files by the hostile-file tests: stored content
// changed envelope by envelope, and the records of a ZIP archive's central directory.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QStringList>
#include <QUuid>
#include <QtEndian>

#include <functional>
#include <optional>

namespace persistencetest {

// Replaces the first object below value (value itself first) for which change gives a
// replacement; true when one was found.
inline bool changeFirstObjectIn(QJsonValue& value,
                                const std::function<std::optional<QJsonValue>(const QJsonObject&)>& change)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        if (const auto replacement = change(object)) {
            value = *replacement;
            return true;
        }
        for (auto it = object.begin(); it != object.end(); ++it) {
            QJsonValue child = it.value();
            if (changeFirstObjectIn(child, change)) {
                it.value() = child;
                value = object;
                return true;
            }
        }
    } else if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i) {
            QJsonValue element = array.at(i);
            if (changeFirstObjectIn(element, change)) {
                array.replace(i, element);
                value = array;
                return true;
            }
        }
    }
    return false;
}

// Changes the content of the first envelope of type uri below value; true when one was found.
inline bool changeContentIn(QJsonValue& value, const QString& uri,
                            const std::function<QJsonValue(QJsonValue)>& change)
{
    return changeFirstObjectIn(value, [&](const QJsonObject& object) -> std::optional<QJsonValue> {
        if (object.value(QStringLiteral("uri")).toString() != uri) {
            return std::nullopt;
        }
        QJsonObject changed = object;
        changed.insert(QStringLiteral("content"), change(object.value(QStringLiteral("content"))));
        return QJsonValue(changed);
    });
}

// The content with one member set (or removed, for an undefined value).
inline std::function<QJsonValue(QJsonValue)> withMember(const QString& key, const QJsonValue& member)
{
    return [key, member](const QJsonValue& content) {
        QJsonObject object = content.toObject();
        if (member.isUndefined()) {
            object.remove(key);
        } else {
            object.insert(key, member);
        }
        return QJsonValue(object);
    };
}

inline QJsonArray repeated(const QJsonValue& element, int count)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i) {
        array.append(element);
    }
    return array;
}

// The first plate of the stored workspace's plate list, as compact text.
inline QByteArray firstPlateOf(const QByteArray& workspace)
{
    QJsonValue stored = QJsonDocument::fromJson(workspace).object();
    QByteArray plate;
    changeContentIn(stored, QStringLiteral("com.zelvat.ostrel.PlateModel"), [&](const QJsonValue& content) {
        plate = QJsonDocument(content.toArray().first().toObject()).toJson(QJsonDocument::Compact);
        return content;
    });
    return plate;
}

// The stored workspace with its plate list holding count copies of its first plate, written
// as text: building millions of JSON values as objects would cost more than the fixture is
// about. With freshUuids every object of every copy has a uuid of its own, as copies made one
// by one would, and the text compresses far less.
inline QByteArray withPlateCopies(const QByteArray& workspace, int count, bool freshUuids)
{
    QJsonValue stored = QJsonDocument::fromJson(workspace).object();
    const QString placeholder = QStringLiteral("@plates@");
    changeContentIn(stored, QStringLiteral("com.zelvat.ostrel.PlateModel"),
                    [&](const QJsonValue&) { return QJsonValue(placeholder); });
    const QByteArray plate = firstPlateOf(workspace);
    static const QRegularExpression uuid(QStringLiteral("\"uuid\":\"\\{[0-9a-f-]{36}\\}\""));
    const QString plateText = QString::fromUtf8(plate);
    QByteArrayList list;
    for (int i = 0; i < count; ++i) {
        if (!freshUuids) {
            list << plate;
            continue;
        }
        QString copy;
        int from = 0;
        for (auto it = uuid.globalMatch(plateText); it.hasNext();) {
            const auto match = it.next();
            copy += plateText.midRef(from, match.capturedStart() - from);
            copy += QStringLiteral("\"uuid\":\"%1\"").arg(QUuid::createUuid().toString());
            from = match.capturedEnd();
        }
        copy += plateText.midRef(from);
        list << copy.toUtf8();
    }
    QByteArray text = QJsonDocument(stored.toObject()).toJson(QJsonDocument::Compact);
    text.replace('"' + placeholder.toUtf8() + '"', '[' + list.join(',') + ']');
    return text;
}

// The stored workspace with its data tables replaced by `tables` copies of its first table, each
// under a uuid of its own and holding `rows` copies of `row` (by default that table's first row,
// or an empty row when it has none), written as text in the order the program writes its members.
inline QByteArray withTables(const QByteArray& workspace, int tables, int rows,
                             std::optional<QByteArray> row = std::nullopt)
{
    QJsonValue stored = QJsonDocument::fromJson(workspace).object();
    const QString placeholder = QStringLiteral("@tables@");
    QJsonObject table;
    changeContentIn(stored, QStringLiteral("com.zelvat.ostrel.DataCollectionModel"),
                    [&](const QJsonValue& content) {
                        table = content.toArray().first().toObject();
                        return QJsonValue(placeholder);
                    });
    QJsonObject tableContent = table.value(QStringLiteral("content")).toObject();
    const QJsonArray storedRows = tableContent.value(QStringLiteral("data")).toArray();
    if (!row) {
        row = storedRows.isEmpty()
                  ? QByteArray("[]")
                  : QJsonDocument(storedRows.first().toArray()).toJson(QJsonDocument::Compact);
    }
    tableContent.insert(QStringLiteral("data"), QStringLiteral("@rows@"));
    table.insert(QStringLiteral("content"), tableContent);
    table.insert(QStringLiteral("uuid"), QStringLiteral("@uuid@"));
    const QByteArray tableText = QJsonDocument(table).toJson(QJsonDocument::Compact);
    QByteArray rowsText = "[";
    for (int i = 0; i < rows; ++i) {
        if (i > 0) {
            rowsText += ',';
        }
        rowsText += *row;
    }
    rowsText += ']';
    QByteArrayList list;
    for (int i = 0; i < tables; ++i) {
        QByteArray copy = tableText;
        copy.replace("\"@uuid@\"", '"' + QUuid::createUuid().toString().toUtf8() + '"');
        list << copy.replace("\"@rows@\"", rowsText);
    }
    QByteArray text = QJsonDocument(stored.toObject()).toJson(QJsonDocument::Compact);
    text.replace('"' + placeholder.toUtf8() + '"', '[' + list.join(',') + ']');
    return text;
}

// The ZIP archive's central directory records, located through the end record at the file's end.
struct ZipDirectory
{
    int directoryOffset = 0;
    int endRecord = 0;
    QList<QPair<int, int>> records; // offset and length of each record
    QStringList names;
};

inline ZipDirectory zipDirectory(const QByteArray& zip)
{
    ZipDirectory directory;
    directory.endRecord = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    const auto* bytes = reinterpret_cast<const uchar*>(zip.constData());
    directory.directoryOffset = int(qFromLittleEndian<quint32>(bytes + directory.endRecord + 16));
    int offset = directory.directoryOffset;
    while (offset < directory.endRecord && zip.mid(offset, 4) == QByteArray("PK\x01\x02", 4)) {
        const int nameLength = qFromLittleEndian<quint16>(bytes + offset + 28);
        const int extraLength = qFromLittleEndian<quint16>(bytes + offset + 30);
        const int commentLength = qFromLittleEndian<quint16>(bytes + offset + 32);
        const int length = 46 + nameLength + extraLength + commentLength;
        directory.records << qMakePair(offset, length);
        directory.names << QString::fromUtf8(zip.mid(offset + 46, nameLength));
        offset += length;
    }
    return directory;
}

// The archive with the last bytes of the named entry's stored data spoiled: the entry unpacks
// as it was up to near its end, and there fails (its data or its checksum no longer match).
// The archive itself unchanged when it holds no such entry.
inline QByteArray withEntryEndSpoiled(QByteArray zip, const QString& name)
{
    const ZipDirectory directory = zipDirectory(zip);
    const int index = directory.names.indexOf(name);
    if (index < 0) {
        return zip;
    }
    const auto* bytes = reinterpret_cast<const uchar*>(zip.constData());
    const int record = directory.records.at(index).first;
    const auto stored = int(qFromLittleEndian<quint32>(bytes + record + 20));
    const auto local = int(qFromLittleEndian<quint32>(bytes + record + 42));
    const int data = local + 30 + qFromLittleEndian<quint16>(bytes + local + 26) +
                     qFromLittleEndian<quint16>(bytes + local + 28);
    constexpr int Spoiled = 16;
    for (int at = data + qMax(0, stored - Spoiled); at < data + stored; ++at) {
        zip[at] = char(~zip.at(at));
    }
    return zip;
}

} // namespace persistencetest
