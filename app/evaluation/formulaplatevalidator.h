#pragma once

#include "evaluation/platevalidator.h"
#include "serialization/storedcontent.h"

// Keeps its stored content unread for now and writes it back unchanged.
class FormulaPlateValidator : public PlateValidator
{
    Q_GADGET

public:
    FormulaPlateValidator();
    ~FormulaPlateValidator() override;

    QString uri() const override;
    int version() const override;
    QStringList interfaces() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

private:
    StoredContent m_stored;
};
