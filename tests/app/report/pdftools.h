#pragma once

// What the report tests read back from a PDF, through poppler's command-line tools.

#include "report/report.h"
#include "testtime.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace pdftools {

inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(qel::test::waitBound()) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// "Key: value" lines of pdfinfo.
inline QString info(const QString& path, const QString& key)
{
    const QString output = run(QStringLiteral("pdfinfo"), {path});
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    return line.match(output).captured(1).trimmed();
}

inline int pageCount(const QString& path)
{
    return info(path, QStringLiteral("Pages")).toInt();
}

inline QString metadata(const QString& path)
{
    return run(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), path});
}

// The text of each page, in the order it was painted (separately painted runs of one line
// keep their blanks only so), lines trimmed and joined by '\n'.
inline QStringList pageTexts(const QString& path)
{
    QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    for (QString& page : pages) {
        QStringList lines = page.split(QLatin1Char('\n'));
        for (QString& line : lines) {
            line = line.simplified();
        }
        lines.removeAll(QString());
        page = lines.join(QLatin1Char('\n'));
    }
    return pages;
}

// Paints a report the way the PDF export does, for tests of the document layer alone.
inline bool writePdf(const qel::report::Report& report, const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageSize(report.pageSize());
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setResolution(72);
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    for (int page = 0; page < report.numberOfPages(); ++page) {
        if (page > 0) {
            writer.newPage();
        }
        report.paintPage(page, painter);
    }
    return painter.end();
}

} // namespace pdftools
