#pragma once

#include <QChar>
#include <QObject>
#include <QString>

#include <optional>

// The options of CSV export, kept in the settings store. Each setter writes its
// key at once, so the choice survives a crash as well as a normal quit.
//
// A delimiter or decimal point that no CSV reader could parse (a double quote, a
// line break, NUL, or the two equal) is refused: the stored choice stays and
// `refusal` says why. Unusable stored values read as the defaults.
class CsvOptions : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool customCsv READ customCsv WRITE setCustomCsv NOTIFY customCsvChanged)
    Q_PROPERTY(QChar decimalPoint READ decimalPoint WRITE setDecimalPoint NOTIFY decimalPointChanged)
    Q_PROPERTY(QString delimiter READ delimiter WRITE setDelimiter NOTIFY delimiterChanged)
    Q_PROPERTY(QString refusal READ refusal NOTIFY refusalChanged)

public:
    // A dialect of one export that stands in for the stored choice.
    struct Dialect
    {
        QChar decimalPoint;
        QString delimiter;

        // The English and the German CSV, whatever the stored choice.
        static Dialect english() { return {QLatin1Char('.'), QStringLiteral(",")}; }
        static Dialect german() { return {QLatin1Char(','), QStringLiteral(";")}; }
    };

    // Reads the three keys; defaults follow the default locale.
    explicit CsvOptions(QObject* parent = nullptr);

    bool customCsv() const { return m_customCsv; }
    void setCustomCsv(bool customCsv);
    QChar decimalPoint() const { return m_decimalPoint; }
    void setDecimalPoint(const QChar& decimalPoint);
    QString delimiter() const { return m_delimiter; }
    void setDelimiter(const QString& delimiter);
    // Why the last choice was refused; empty after one that was taken.
    QString refusal() const { return m_refusal; }

    // For the time of one export (a remote call): the dialect to write instead of the
    // stored choice. Nothing of it reaches the settings store; nullopt ends it.
    void setExportOverride(std::optional<Dialect> dialect);
    std::optional<Dialect> exportOverride() const { return m_override; }

    // Whether a file with this decimal point and delimiter can be read back.
    static bool usable(QChar decimalPoint, const QString& delimiter);

signals:
    void customCsvChanged();
    void decimalPointChanged();
    void delimiterChanged();
    void refusalChanged();

private:
    void setRefusal(const QString& refusal);

    bool m_customCsv = false;
    QChar m_decimalPoint;
    QString m_delimiter;
    QString m_refusal;
    std::optional<Dialect> m_override;
};
