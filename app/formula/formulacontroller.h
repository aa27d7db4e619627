#pragma once

#include "formula/resulttype.h"

#include <QQuickItem>
#include <QSharedPointer>
#include <QVariant>

class Formula;
class FormulaControllerPrivate;
class QAbstractListModel;

// The editing engine behind a formula field: edits the text of a Formula at a
// cursor with a selection and an undo history, filters what may be typed, and
// exposes the formula's display elements. Receives the field's key events.
// Main thread only.
class FormulaController : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(Formula* formula READ formula_raw WRITE setFormula_raw NOTIFY formulaChanged)
    Q_PROPERTY(formula::ast::ResultType expectedResultType READ expectedResultType WRITE setExpectedResultType
                   NOTIFY expectedResultTypeChanged)
    Q_PROPERTY(QAbstractListModel* model READ model CONSTANT)
    Q_PROPERTY(
        QVariant variableColors READ variableColors WRITE setVariableColors NOTIFY variableColorsChanged)
    Q_PROPERTY(int cursorIndex READ cursorIndex WRITE setCursorIndex NOTIFY cursorChanged)
    Q_PROPERTY(int cursorOffset READ cursorOffset WRITE setCursorOffset NOTIFY cursorChanged)
    Q_PROPERTY(int cursorAbsolute READ cursorAbsolute NOTIFY cursorChanged)
    Q_PROPERTY(
        int selectionStartIndex READ selectionStartIndex WRITE setSelectionStartIndex NOTIFY cursorChanged)
    Q_PROPERTY(
        int selectionStartOffset READ selectionStartOffset WRITE setSelectionStartOffset NOTIFY cursorChanged)
    Q_PROPERTY(int selectionStartAbsolute READ selectionStartAbsolute NOTIFY cursorChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY hasSelectionChanged)
    Q_PROPERTY(bool acceptable READ isAcceptable NOTIFY acceptableChanged)
    // The document whose formula text the formula counts against (a FormulaTextBudget): an
    // edit that would make the formula longer than the document leaves room for is refused,
    // and refusal says why until the next edit that is made. None: no bound.
    Q_PROPERTY(QObject* textBudget READ textBudget WRITE setTextBudget NOTIFY textBudgetChanged)
    Q_PROPERTY(QString refusal READ refusal NOTIFY refusalChanged)

public:
    explicit FormulaController(QQuickItem* parent = nullptr);
    ~FormulaController() override;

    QSharedPointer<Formula> formula() const;
    Formula* formula_raw() const;
    void setFormula(QSharedPointer<Formula> formula);
    void setFormula_raw(Formula* formula);
    formula::ast::ResultType expectedResultType() const;
    void setExpectedResultType(formula::ast::ResultType type);
    QAbstractListModel* model() const;
    QVariant variableColors() const;
    int cursorIndex() const;
    int cursorOffset() const;
    int cursorAbsolute() const;
    int selectionStartIndex() const;
    int selectionStartOffset() const;
    int selectionStartAbsolute() const;
    bool hasSelection() const;
    bool isAcceptable() const;
    QObject* textBudget() const;
    void setTextBudget(QObject* budget);
    QString refusal() const;

public slots:
    void updateModel();
    void setVariableColors(QVariant colors);
    void keyPressEvent(QKeyEvent* event) override;
    void setCursorIndex(int index);
    void setCursorOffset(int offset);
    void setSelectionStartIndex(int index);
    void setSelectionStartOffset(int offset);
    void insertAtCursor(QString text);
    void selectIndex(int index);
    void clearSelection();
    void moveCursorToEnd();

signals:
    void formulaChanged();
    void expectedResultTypeChanged(formula::ast::ResultType resultType);
    void variableColorsChanged();
    void cursorChanged();
    void hasSelectionChanged();
    void acceptableChanged(bool acceptable);
    void textBudgetChanged();
    void refusalChanged();
    void invalidInput(QString text);

private:
    friend class FormulaControllerPrivate;
    FormulaControllerPrivate* const d;
};
