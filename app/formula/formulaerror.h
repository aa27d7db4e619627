#pragma once

#include <QObject>
#include <QString>

// An immutable description of a failed formula, held by QSharedPointer.
// start and end are character positions (QString indexes) in the formula's text.
class FormulaError : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int start READ start CONSTANT)
    Q_PROPERTY(int end READ end CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)

public:
    FormulaError(int start, int end, const QString& message, QObject* parent = nullptr);
    ~FormulaError() override;

    int start() const { return m_start; }
    int end() const { return m_end; }
    QString message() const { return m_message; }

private:
    const int m_start;
    const int m_end;
    const QString m_message;
};
