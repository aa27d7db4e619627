/*
 * Shared fixtures for the classification tests: three fixed labels with their colours, two
 * controls with known means, and helpers that build a classification on a bench's plate and tables
 * and read back a sample's class text. makeClassification fills the label list through fillLabels
 * first, then adds one more class than there are bound texts, so each bound sits between two
 * neighbouring classes. The input formula, plate and data tables are set only after all rows
 * exist. The test slots are spread over two source files, and initTestCase registers the
 * serializable types once, which every test that reads stored content relies on.
 */
#pragma once

#include "data/labeldata.h"
#include "evaluation/classification.h"
#include "evaluation/classificationlabels.h"
#include "evaluationbench.h"

#include <QColor>
#include <QLoggingCategory>
#include <QObject>

// Label row k takes text k and colour k, so the two lists must keep the same length;
// makeClassification reuses them through row % 3.
inline const QStringList LabelTexts{"Positive", "Intermediate", "Negative"};
inline const QList<QColor> LabelColors{Qt::red, Qt::yellow, Qt::green};

// NEG on two wells with mean 2, POS on two wells with mean 12.
inline const QList<evaltest::Control> Controls{{"NEG", {1.0, 3.0}, DataRoles::NegativeControlLabelRole},
                                               {"POS", {10.0, 14.0}, DataRoles::PositiveControlLabelRole}};

// Adds one row per label text, then sets text and colour through the model's setData, so the
// model's own checks and signals apply.
inline void fillLabels(Classification& c)
{
    // Reads and edits the label model that the classification itself returns, so the classes made
    // afterwards can point at these labels.
    const auto labels = c.boundLabels();
    for (int i = 0; i < LabelTexts.size(); ++i) {
        labels->addRow(i);
        labels->setData(labels->index(i), LabelTexts.at(i), ClassificationLabels::LabelRole);
        labels->setData(labels->index(i), LabelColors.at(i), ClassificationLabels::ColorRole);
    }
}

// One class per label in label order, bound k on row k.
inline QSharedPointer<Classification> makeClassification(const evaltest::Bench& b, const QStringList& bounds,
                                                         const QString& input = QStringLiteral("RLU"))
{
    auto c = new_shared<Classification>();
    fillLabels(*c);
    // Runs bounds.size() + 1 times: for bounds {"POS", "NEG"} it makes rows 0, 1 and 2, where row
    // 0 gets no bound, row 1 gets "POS" and row 2 gets "NEG", so n bounds separate n + 1 classes.
    for (int row = 0; row <= bounds.size(); ++row) {
        c->addRow(row);
        // row % 3 wraps the label index, so classes beyond the third reuse labels from the start
        // instead of reading past the list.
        c->setData(c->index(row), QVariant::fromValue(c->boundLabels()->labelAt(row % 3).data()),
                   Classification::LabelDataRole);
        if (row > 0)
            c->setData(c->index(row), bounds.at(row - 1), Classification::BoundTextRole);
    }
    // Input defaults to "RLU"; plate and tables come last, once the classes and their bounds are
    // in place.
    c->inputFormula()->setText(input);
    c->setPlate(b.plate);
    c->setDataCollectionModel(b.tables);
    return c;
}

inline QString classText(const evaltest::Bench& b, int sample)
{
    // sample is an index into the bench's sample wells, not a plate well number; a result with no
    // class text gives an empty string.
    return b.result(b.sampleWells.at(sample), DataRoles::ClassificationTextRole).toString();
}

// Classes on plates in tst_classification.cpp; the stored form and the classes' labels in
// tst_classification_storage.cpp.
class TestClassification : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Switches off debug and info output of the qel.ostrel category so the test log keeps
        // warnings and failures.
        QLoggingCategory::setFilterRules(QStringLiteral("qel.ostrel.debug=false\nqel.ostrel.info=false"));
        // The number is the format version a type is written with; storedRoundTrip expects a
        // Classification to be written as version 2.
        Serializeable::registerType<Classification>(QStringLiteral("com.zelvat.ostrel.Classification"), 2);
        Serializeable::registerType<ClassificationLabels>(
            QStringLiteral("com.zelvat.ostrel.ClassificationLabels"), 1);
        Serializeable::registerType<Formula>(QStringLiteral("com.zelvat.ostrel.Formula"), 2);
        Serializeable::registerType<LabelData>(QStringLiteral("com.zelvat.ostrel.LabelData"), 1);
    }

    void newClassification();
    void wellsClassified_data();
    void wellsClassified();
    void failedBounds_data();
    void failedBounds();
    void controlWithoutValue();
    void boundsJudgedBeforeControlValues_data();
    void boundsJudgedBeforeControlValues();
    void inputFormulaErrors_data();
    void inputFormulaErrors();
    void migratedInputNamesTheUnit();
    void inputValue();
    void pendingWhileTentative();
    void refreshCoalesces();
    void limitModeToggles();
    void storedRoundTrip();
    void readingResetsAndReleasesRows();
    void readsVersion1();
    void classUsesLabels();
    void labelsModel();
    void boundValueSignals();
};
