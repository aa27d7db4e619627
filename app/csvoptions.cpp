#include "csvoptions.h"

#include <QLocale>
#include <QSettings>

namespace {
const QString KeyCustomCsv = QStringLiteral("customCsv");
const QString KeyDecimalPoint = QStringLiteral("csvDecimalPoint");
const QString KeyDelimiter = QStringLiteral("csvDelimiter");
} // namespace

CsvOptions::CsvOptions(QObject* parent)
    : QObject(parent)
{
    QSettings settings;
    m_customCsv = settings.value(KeyCustomCsv, false).toBool();
    m_decimalPoint = settings.value(KeyDecimalPoint, QLocale().decimalPoint()).toChar();
    const QString defaultDelimiter =
        m_decimalPoint == QLatin1Char(',') ? QStringLiteral(";") : QStringLiteral(",");
    m_delimiter = settings.value(KeyDelimiter, defaultDelimiter).toString();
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
    m_decimalPoint = decimalPoint;
    QSettings().setValue(KeyDecimalPoint, decimalPoint);
    emit decimalPointChanged();
}

void CsvOptions::setDelimiter(const QString& delimiter)
{
    if (m_delimiter == delimiter) {
        return;
    }
    m_delimiter = delimiter;
    QSettings().setValue(KeyDelimiter, delimiter);
    emit delimiterChanged();
}
