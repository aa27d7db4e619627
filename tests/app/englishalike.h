#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Texts a language other than English may show as English does: symbols,
// abbreviations and units in every language, and words a language writes the
// same way. Reviewed by hand; keep it short. Any other text left in English is
// an untranslated text.
namespace englishalike {

inline const QStringList& symbolIds()
{
    static const QStringList ids{
        "column-title-bb0",
        "column-title-identifier",
        "column-title-index",
        "column-title-variation",
        "export-format-csv",
        "export-format-pdf",
        "plot-axis-optical-density-bb0",
        "validation-formula-measured-quantity",
        "visibility-measured-quantity-cv",
        "well-label-b0-control-long",
        "well-label-cutoff-control-long",
        "well-label-negative-control-long",
        "well-label-nsb-control-long",
        "well-label-positive-control-long",
        "well-label-s0-control-long",
        "well-label-ta-control-long",
    };
    return ids;
}

// By language ("de", "fr", ...).
inline const QHash<QString, QStringList>& sameWordIds()
{
    static const QHash<QString, QStringList> ids{
        {"de",
         {"assay-name", "column-title-well-positions", "custom-label-longname-label",
          "evaluation-standard-Assignment", "evaluation-standards-table", "o96-formulaeditor-heading-wells",
          "plate-validation-smart-monotonestandards", "theme-editor-app"}},
        {"es", {"custom-label-color-label", "extrapolation-factor"}},
        {"fr",
         {"absorbance", "column-title-concentration", "column-title-concentration-variation",
          "data-table-unit-suggestions-title", "luminescence", "maintenance", "plot-axis-concentration",
          "plot-axis-concentration-no-unit", "protocol-header-description", "unit-name-od", "unit-name-rlu",
          "validation-formula-concentration", "validation-formula-concentration-no-unit"}},
    };
    return ids;
}

inline bool mayReadAsEnglish(const QString& language, const QString& id)
{
    return symbolIds().contains(id) || sameWordIds().value(language).contains(id);
}

} // namespace englishalike
