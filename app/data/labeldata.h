#pragma once

#include "serialization/serializeable.h"

#include <QColor>
#include <QObject>
#include <QScopedPointer>

class LabelDataPrivate;

// A named, coloured label shared by several owners, stored once and referred to
// by uuid. The owners keep the usage count: one that starts to use the label
// increments it, one that stops decrements it.
class LabelData : public QObject, public Serializeable
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit LabelData(const QString& label = QString(), const QColor& color = QColor(0xe5, 0xe5, 0xe5));
    ~LabelData() override;

    QString label() const;
    QColor color() const;
    int usageCount() const;

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(QFlags<Serializeable::ContentFlag> flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& value, int version,
                            QFlags<Serializeable::ContentFlag> flags) override;

public slots:
    void setLabel(const QString& newLabel);
    void setColor(const QColor& newColor);
    void incrementUsageCount();
    void decrementUsageCount();

signals:
    void labelChanged(const QString& label);
    void colorChanged(const QColor& color);
    void usageCountChanged(int count);

private:
    QScopedPointer<LabelDataPrivate> d;
};
