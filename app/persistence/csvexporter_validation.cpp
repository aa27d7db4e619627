// The plate-validation sections of a CSV file: the smart and the custom rules, each with its
// verdict and one line per rule.

#include "persistence/csvexporter.h"

#include "evaluation/compoundplatevalidator.h"
#include "evaluation/formulaplatevalidationcollection.h"
#include "evaluation/platevalidation.h"
#include "formula/formula.h"
#include "persistence/csvdialect.h"
#include "translation.h"
#include "workspace/workspace.h"

#include <QTextStream>

namespace {
const QLatin1Char LineFeed('\n');
const QLatin1String SectionEnd("\n\n\n");

QString verdictWord(PlateValidator::ResultType type)
{
    switch (type) {
    case PlateValidator::Pass:
        return translatedText("status-pass", "Pass");
    case PlateValidator::Warning:
        return translatedText("status-warning", "Warning");
    case PlateValidator::Fail:
        return translatedText("status-fail", "Fail");
    default:
        return QString();
    }
}
} // namespace

void writeResultsCompoundPlateValidator(const QString& title,
                                        QSharedPointer<const CompoundPlateValidator> validator,
                                        std::function<QString(int)> describe,
                                        QSharedPointer<const PlateValidation> validation, QTextStream& stream,
                                        const QChar& delimiter)
{
    Q_UNUSED(validation)
    if (!validator) {
        return;
    }
    const PlateValidator::ResultType overall = validator->overallResult();
    if (overall == PlateValidator::NotApplicable) {
        return;
    }
    const auto field = [&delimiter](const QString& text) { return CsvDialect::field(text, delimiter); };
    stream << field(title) << delimiter << field(verdictWord(overall)) << delimiter << LineFeed;
    for (int i = 0; i < validator->rowCount(); ++i) {
        const QModelIndex index = validator->index(i);
        const auto result =
            PlateValidator::ResultType(index.data(CompoundPlateValidator::ResultTypeRole).toInt());
        stream << field(index.data(CompoundPlateValidator::TitleRole).toString()) << delimiter
               << field(verdictWord(result)) << delimiter << field(describe(i)) << LineFeed;
    }
    stream << SectionEnd;
}

void CsvExporter::writeAssayValidationResultTable(QTextStream& stream,
                                                  QSharedPointer<const Workspace> workspace,
                                                  const QChar& delimiter) const
{
    Q_UNUSED(stream)
    Q_UNUSED(workspace)
    Q_UNUSED(delimiter)
}
