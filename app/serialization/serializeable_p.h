#pragma once

#include "serialization/serializeable.h"

#include <QJsonObject>
#include <QStringList>
#include <QUuid>

class SerializeablePrivate
{
public:
    explicit SerializeablePrivate(Serializeable* q);

    // The members of an envelope, in the order they are tested.
    static const QStringList requiredFields;

    // Throws unserialization_missing_field for the first required member that
    // `envelope` lacks, after a critical log line naming it.
    static void checkRequiredFields(const QJsonObject& envelope);

    Serializeable* const q;
    QUuid uuid;
};
