#include "csvoptions.h"

#include "translation.h"

#include <QLocale>
#include <QSettings>

namespace {
const QString KeyCustomCsv = QStringLiteral("customCsv");
const QString KeyDecimalPoint = QStringLiteral("csvDecimalPoint");
const QString KeyDelimiter = QStringLiteral("csvDelimiter");

// Characters that would break a field or a line of the file.
bool breaksFields(QChar c)
{
    return c.isNull() || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

QString defaultDelimiter(QChar decimalPoint)
{
    return decimalPoint == QLatin1Char(',') ? QStringLiteral(";") : QStringLiteral(",");
}
} // namespace

CsvOptions::CsvOptions(QObject* parent)
    : QObject(parent)
{
    QSettings settings;
    m_customCsv = settings.value(KeyCustomCsv, false).toBool();
    const QChar localePoint = QLocale().decimalPoint();
    m_decimalPoint = settings.value(KeyDecimalPoint, localePoint).toChar();
    m_delimiter = settings.value(KeyDelimiter, defaultDelimiter(m_decimalPoint)).toString();
    if (!usable(m_decimalPoint, m_delimiter)) {
        // An edited or damaged settings file: the defaults instead of a file no reader can parse.
        m_decimalPoint = localePoint;
        m_delimiter = defaultDelimiter(localePoint);
    }
}

bool CsvOptions::usable(QChar decimalPoint, const QString& delimiter)
{
    // An empty delimiter is written as a space (see CsvDialect).
    const QChar separator = delimiter.isEmpty() ? QLatin1Char(' ') : delimiter.at(0);
    return !breaksFields(decimalPoint) && !breaksFields(separator) && decimalPoint != separator;
}

void CsvOptions::setRefusal(const QString& refusal)
{
    if (m_refusal == refusal) {
        return;
    }
    m_refusal = refusal;
    emit refusalChanged();
}

void CsvOptions::setCustomCsv(bool customCsv)
{
    if (m_customCsv == customCsv) {
        return;
    }
    m_customCsv = customCsv;
    QSettings().setValue(KeyCustomCsv, customCsv);
    emit customCsvChanged();
}

void CsvOptions::setDecimalPoint(const QChar& decimalPoint)
{
    if (m_decimalPoint == decimalPoint) {
        return;
    }
    if (!usable(decimalPoint, m_delimiter)) {
        //% "The decimal point can't be a double quote, a line break or the delimiter."
        setRefusal(
            translatedText("app-csv-option-decimal-point-refused",
                           "The decimal point can't be a double quote, a line break or the delimiter."));
        // The field shows the stored choice again.
        emit decimalPointChanged();
        return;
    }
    setRefusal(QString());
    m_decimalPoint = decimalPoint;
    QSettings().setValue(KeyDecimalPoint, decimalPoint);
    emit decimalPointChanged();
}

void CsvOptions::setDelimiter(const QString& delimiter)
{
    if (m_delimiter == delimiter) {
        return;
    }
    if (!usable(m_decimalPoint, delimiter)) {
        //% "The delimiter can't be a double quote, a line break or the decimal point."
        setRefusal(
            translatedText("app-csv-option-delimiter-refused",
                           "The delimiter can't be a double quote, a line break or the decimal point."));
        emit delimiterChanged();
        return;
    }
    setRefusal(QString());
    m_delimiter = delimiter;
    QSettings().setValue(KeyDelimiter, delimiter);
    emit delimiterChanged();
}

void CsvOptions::setExportOverride(std::optional<Dialect> dialect)
{
    m_override = std::move(dialect);
}
