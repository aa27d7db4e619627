#pragma once

#include "formula/resulttype.h"

#include <QAbstractListModel>
#include <QColor>
#include <QMap>
#include <QSharedPointer>
#include <QVariant>

#include <tuple>

class Formula;
class FormulaModelPrivate;

// The display elements of a formula for the formula editor: its syntax tree
// flattened into numbers, variables, operators, invocations, brackets,
// separators and error markers, each with the number of formula characters it
// stands for. Main thread only.
class FormulaModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bool acceptable READ isAcceptable NOTIFY acceptableChanged)

public:
    enum ElementType
    {
        LiteralType = 257,
        VariableType = 258,
        ElementSeparatorType = 259,
        BraceType = 260,
        InvocationType = 261,
        OperatorType = 262,
        UnparsedType = 263,
        UnfulfilledExpectationType = 264,
    };
    Q_ENUM(ElementType)

    enum ModelRole
    {
        TextRole = 0,
        ColorRole = 8,
        SpanRole = 257,
        TypeRole = 258,
    };
    Q_ENUM(ModelRole)

    struct Element
    {
        int type = LiteralType;
        QString text;
        QColor color;
        int characterCount = 0;
        int span = 0;
    };

    FormulaModel();
    ~FormulaModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Rebuilds every element from the formula's syntax tree; `variableColors`
    // maps upper-case variable names to colours.
    void update(QSharedPointer<Formula> formula, QMap<QString, QVariant>& variableColors,
                formula::ast::ResultType expected);
    void clear();

    // (element, offset) of a character position; a position on a boundary
    // belongs to the earlier element.
    std::tuple<int, int> transformCursorPosition(int absolute) const;
    int transformCursorPosition(std::tuple<int, int> relative) const;

    int characterCount() const;
    int characterCount(int index) const;
    bool isAcceptable() const;
    Element element(int index) const;

signals:
    void acceptableChanged(bool acceptable);

private:
    FormulaModelPrivate* const d;
};
