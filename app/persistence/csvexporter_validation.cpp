// The plate-validation sections of a CSV file: the smart and the custom rules, each with its
// verdict and one line per rule.

#include "persistence/csvexporter.h"
#include "persistence/csvexporter_p.h"

#include "evaluation/compoundplatevalidator.h"
#include "evaluation/formulaplatevalidationcollection.h"
#include "evaluation/platevalidation.h"
#include "formula/formula.h"
#include "persistence/csvdialect.h"
#include "translation.h"
#include "workspace/workspace.h"

#include <QTextStream>

using csvexport::LineFeed;
using csvexport::SectionEnd;

namespace {

// Why a rule of the list could not be evaluated (or what it left out), on one line; empty for a
// rule that was simply true or false.
QString reasonOf(const CompoundPlateValidator& validator, int row)
{
    return validator.index(row).data(CompoundPlateValidator::MessageRole).toString().simplified();
}

} // namespace

void writeResultsCompoundPlateValidator(const QString& title,
                                        QSharedPointer<const CompoundPlateValidator> validator,
                                        std::function<QString(int)> describe,
                                        QSharedPointer<const PlateValidation> validation, QTextStream& stream,
                                        const QChar& delimiter, bool withReason)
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
    // Titles and formulas are the user's text.
    const auto textField = [&delimiter](const QString& text) {
        return CsvDialect::textField(text, delimiter);
    };
    stream << field(title) << delimiter << field(PlateValidation::resultTypeToLocalizedString(overall))
           << delimiter << LineFeed;
    for (int i = 0; i < validator->rowCount(); ++i) {
        const QModelIndex index = validator->index(i);
        const auto result =
            PlateValidator::ResultType(index.data(CompoundPlateValidator::ResultTypeRole).toInt());
        stream << textField(index.data(CompoundPlateValidator::TitleRole).toString()) << delimiter
               << field(PlateValidation::resultTypeToLocalizedString(result)) << delimiter
               << textField(describe(i));
        // Beside the formula, in a field of its own, so that the formula stays as written.
        const QString reason = withReason ? reasonOf(*validator, i) : QString();
        if (!reason.isEmpty()) {
            stream << delimiter << field(reason);
        }
        stream << LineFeed;
    }
    stream << SectionEnd;
}

void CsvExporter::writeAssayValidationResultTable(QTextStream& stream,
                                                  QSharedPointer<const Workspace> workspace,
                                                  const QChar& delimiter) const
{
    const auto validation = workspace ? workspace->item<PlateValidation>() : nullptr;
    if (!validation) {
        return;
    }
    if (validation->smartValidationEnabled()) {
        const auto smart = validation->smartValidation();
        writeResultsCompoundPlateValidator(
            translatedText(QT_TRID_NOOP("plate-validation-smart"), "Smart Validation"), smart,
            [smart](int row) {
                return smart->index(row).data(CompoundPlateValidator::MessageRole).toString().simplified();
            },
            validation, stream, delimiter);
    }
    const auto custom = validation->customValidation();
    if (custom && custom->rowCount() > 0) {
        writeResultsCompoundPlateValidator(
            translatedText(QT_TRID_NOOP("plate-validation-custom"), "Custom Validation"), custom,
            [custom](int row) {
                // A rule without a formula is described by an empty text.
                const auto* formula =
                    custom->index(row).data(FormulaPlateValidationCollection::FormulaRole).value<Formula*>();
                return formula ? formula->text().toUpper() : QString();
            },
            validation, stream, delimiter, true);
    }
}
