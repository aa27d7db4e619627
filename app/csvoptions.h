#pragma once

#include <QChar>
#include <QObject>
#include <QString>

// The options of CSV export, kept in the settings store. Each setter writes its
// key at once, so the choice survives a crash as well as a normal quit.
class CsvOptions : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool customCsv READ customCsv WRITE setCustomCsv NOTIFY customCsvChanged)
    Q_PROPERTY(QChar decimalPoint READ decimalPoint WRITE setDecimalPoint NOTIFY decimalPointChanged)
    Q_PROPERTY(QString delimiter READ delimiter WRITE setDelimiter NOTIFY delimiterChanged)

public:
    // Reads the three keys; defaults follow the default locale.
    explicit CsvOptions(QObject* parent = nullptr);

    bool customCsv() const { return m_customCsv; }
    void setCustomCsv(bool customCsv);
    QChar decimalPoint() const { return m_decimalPoint; }
    void setDecimalPoint(const QChar& decimalPoint);
    QString delimiter() const { return m_delimiter; }
    void setDelimiter(const QString& delimiter);

signals:
    void customCsvChanged();
    void decimalPointChanged();
    void delimiterChanged();

private:
    bool m_customCsv = false;
    QChar m_decimalPoint;
    QString m_delimiter;
};
