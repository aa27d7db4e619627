#pragma once

#include "data/plate.h"
#include "data/platewelldata.h"
#include "serialization/factories.h"

#include <QObject>
#include <QSharedPointer>
#include <QTemporaryDir>
#include <QTranslator>

#include <limits>

class Workspace;

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Infinity = std::numeric_limits<double>::infinity();

// The readout metadata keys are translation ids; this stands in for the application's
// catalogue.
class MetadataCatalogue : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        Q_UNUSED(context)
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        const QByteArray id(sourceText);
        if (id == "measurement-started") {
            return QStringLiteral("Measurement started at");
        }
        if (id == "device-serial") {
            return QStringLiteral("Serial No.");
        }
        return QString();
    }
};

inline QSharedPointer<Plate> plateOf(int rows, int columns)
{
    auto plate = new_shared<Plate>();
    plate->setLayout(new_shared<PlateWellData>(rows, columns));
    return plate;
}

// The CSV export: every section byte for byte against hand-written files in both dialects
// and with custom options, what a spreadsheet reader makes of the files, and the failures.
// The texts of single values and sections are checked in tst_csvexport_text.cpp, the files
// and the failures in tst_csvexport.cpp.
class TestCsvExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void goldenFiles_data();
    void goldenFiles();
    void measuredValues_data();
    void measuredValues();
    void tableCells_data();
    void tableCells();
    void fullPlateShape();
    void fittingProperties_data();
    void fittingProperties();
    void validationSection();
    void slotFileThatCannotBeWritten();
    void slotNamesStayInTheFolder();
    void writeErrorKeepsThePreviousFile();
    void nullWorkspaceAndReading();

private:
    void setDialect(const QString& locale, bool custom, QChar decimalPoint = QChar(),
                    const QString& delimiter = QString());
    QString exportTo(const QSharedPointer<Workspace>& workspace, const QString& name,
                     bool expectSuccess = true);

    QTemporaryDir m_dir;
    MetadataCatalogue m_catalogue;
};
