#pragma once

#include "serialization/serializeable.h"

// Base of the plate validators. Not a QObject: validators that are QObjects
// derive from QObject (or a Qt model) first and from this second, and declare
// Q_INTERFACES(PlateValidator). Its URI names an interface only and is not
// registered.
class PlateValidator : public Serializeable
{
    Q_GADGET

public:
    ~PlateValidator() override;

    QString uri() const override;
    QStringList interfaces() const override;
    // A validator of this base stores nothing: null content, nothing read.
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

protected:
    PlateValidator();
};

Q_DECLARE_INTERFACE(PlateValidator, "PlateValidator")
