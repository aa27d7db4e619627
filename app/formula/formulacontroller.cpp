/*
 * Turns key events and QML property writes into edits of a shared Formula's text, with a cursor
 * and a selection anchor that each exist in two forms: an absolute character position, which edits
 * act on, and an (element, offset) pair in the FormulaModel built from the formula. Whenever the
 * model is rebuilt, the pairs are re-derived from the absolute positions, and setting an index or
 * offset from QML goes the other way. Every text change passes through setText, which asks the
 * text budget first and records a refusal when there is no room. The formula's textChanged feeds
 * the undo history, and its expressionChanged rebuilds the model.
 */
#include "formula/formulacontroller.h"

#include "formula/formula.h"
#include "formula/formulamodel.h"
#include "formula/formulatextbudget.h"
#include "serialization/factories.h"
#include "serialization/unserializationhelper.h"
#include "translation.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>

class FormulaControllerPrivate
{
public:
    // A position in two forms that must agree: absolute counts characters of the formula text,
    // while index and offset name a model element and the characters into it, as
    // FormulaModel::transformCursorPosition maps them.
    struct Cursor
    {
        int index = 0;
        int offset = 0;
        int absolute = 0;
    };
    // One undo entry; pushUndo fills in the cursor of the entry being left when it adds the next
    // one.
    struct UndoState
    {
        QString text;
        int cursor = 0;
    };

    explicit FormulaControllerPrivate(FormulaController* owner)
        : q(owner)
        , formula(new_shared<Formula>())
        , model(new FormulaModel)
        // Letters, digits, the operators and brackets, and both marks: the
        // parser reads a number's marks as the number fields read them.
        , inputFilter(QStringLiteral("^[a-zA-Z0-9.,+\\-*/\\^(\\)\\[\\]<>=&\\|]*$"))
    {
    }
    ~FormulaControllerPrivate() { delete model; }

    QString text() const { return formula ? formula->text() : QString(); }
    int textLength() const { return text().size(); }

    // cursorChanged fires only when the pair actually changes, so this is cheap to call after each
    // model rebuild.
    void updateRelativeCursor(Cursor& cursor)
    {
        const auto pair = model->transformCursorPosition(cursor.absolute);
        if (std::get<0>(pair) != cursor.index || std::get<1>(pair) != cursor.offset) {
            cursor.index = std::get<0>(pair);
            cursor.offset = std::get<1>(pair);
            emit q->cursorChanged();
        }
    }

    // Used when QML sets an index or offset; it always emits both signals, since the selection's
    // length may have changed.
    void updateAbsoluteCursor(Cursor& cursor)
    {
        cursor.absolute = model->transformCursorPosition(std::make_tuple(cursor.index, cursor.offset));
        emit q->cursorChanged();
        emit q->hasSelectionChanged();
    }

    // Clamps to 0..the model's character count, so moving by the whole text length always lands on
    // the end: at 3 of 5, delta +10 gives 5. The anchor is untouched, which is how the Select keys
    // grow a selection.
    void moveCursor(int delta)
    {
        const int position = std::clamp(cursor.absolute + delta, 0, model->characterCount());
        if (position == cursor.absolute) {
            return;
        }
        cursor.absolute = position;
        updateRelativeCursor(cursor);
        emit q->cursorChanged();
    }

    void moveTo(int position)
    {
        moveCursor(position - cursor.absolute);
        updateRelativeCursor(cursor);
    }

    // Goes to the start of the current element when inside it, else to the start of the previous
    // one. Since a boundary belongs to the earlier element, in "12+x" absolute 2 is (0,2) and goes
    // to 0, while absolute 3 is (1,1) and goes to 2.
    void moveCursorByWordLeft()
    {
        if (cursor.offset > 0) {
            cursor.offset = 0;
            cursor.absolute = model->transformCursorPosition(std::make_tuple(cursor.index, 0));
            emit q->cursorChanged();
            emit q->hasSelectionChanged();
            return;
        }
        moveTo(cursor.index > 0 ? model->transformCursorPosition(std::make_tuple(cursor.index - 1, 0)) : 0);
    }

    // Goes to the end of the current element, or to the end of the next one when already at the
    // end, never past the last row: in "12+x", (0,1) goes to 2 and (0,2) goes to 3.
    void moveCursorByWordRight()
    {
        const int width = model->characterCount(cursor.index);
        const int target = std::min(cursor.index + (cursor.offset < width ? 1 : 2), model->rowCount());
        moveTo(model->transformCursorPosition(std::make_tuple(target, 0)));
    }

    void copyCursorToSelection()
    {
        selectionStart = cursor;
        emit q->cursorChanged();
        emit q->hasSelectionChanged();
    }

    // Whether the document leaves room for the formula to hold text: an edit that makes it no
    // longer always goes through, so that a formula can be cut back.
    bool fits(const QString& text)
    {
        // Without a FormulaTextBudget there is no bound; lengths are compared as
        // Formula::storedTextLength measures them, not as QString sizes.
        const auto* budget = dynamic_cast<const FormulaTextBudget*>(textBudget.data());
        const int length = Formula::storedTextLength(text);
        if (!budget || length <= formula->storedTextLength() ||
            length <= budget->formulaTextRoom(formula.data())) {
            setRefusal(QString());
            return true;
        }
        setRefusal(translatedText("formula-error-text-budget",
                                  "The formulas of one workspace may hold %1 characters in all; this one "
                                  "would take them past that.")
                       .arg(QLocale().toString(UnserializationHelper::MaximumFormulaText)));
        return false;
    }

    void setRefusal(const QString& text)
    {
        if (text != refusal) {
            refusal = text;
            emit q->refusalChanged();
        }
    }

    // False, with the formula as it was, for an edit the document has no room for.
    bool setText(const QString& text)
    {
        if (!formula || !fits(text)) {
            return false;
        }
        formula->setText(text);
        return true;
    }

    // Replaces the selection, or inserts at the cursor when there is none, then leaves the cursor
    // after the new text with the selection collapsed. Any character outside inputFilter refuses
    // the whole string with invalidInput; an empty string passes, so insertAtCursor(QString())
    // deletes the selection. For example, "1+2" with anchor 1, cursor 3 and typed "*x" becomes
    // "1*x" with the cursor at 3.
    void insertAtCursor(const QString& typed)
    {
        if (!inputFilter.match(typed).hasMatch()) {
            emit q->invalidInput(typed);
            return;
        }
        if (!formula) {
            return;
        }
        QString text = formula->text();
        // Positions kept from a previous formula may lie past this text's end.
        const int from = std::min(std::min(selectionStart.absolute, cursor.absolute), int(text.size()));
        const int to = std::min(std::max(selectionStart.absolute, cursor.absolute), int(text.size()));
        text.replace(from, to - from, typed);
        if (!setText(text)) {
            return;
        }
        // Moved only after setText succeeds, so a refused edit leaves the cursor and selection
        // where they were.
        cursor.absolute = from + typed.size();
        updateRelativeCursor(cursor);
        copyCursorToSelection();
    }

    // Deletes up to count characters before the cursor, fewer near the start; the cursor follows
    // only if the edit went through.
    void removeLeftAtCursor(int count)
    {
        if (!formula) {
            return;
        }
        const int k = std::min(cursor.absolute, count);
        QString text = formula->text();
        text.remove(cursor.absolute - k, k);
        // A number written plainly can grow when a character of it goes ("1e5" to "15").
        if (setText(text)) {
            moveCursor(-k);
        }
    }

    // Deletes up to count characters after the cursor and none at the end; the cursor stays put.
    void removeRightAtCursor(int count)
    {
        if (!formula) {
            return;
        }
        QString text = formula->text();
        text.remove(cursor.absolute, std::max(0, std::min(count, model->characterCount() - cursor.absolute)));
        setText(text);
    }

    QString selectedText() const
    {
        if (selectionStart.absolute == cursor.absolute) {
            return QString();
        }
        const int from = std::min(selectionStart.absolute, cursor.absolute);
        return text().mid(from, std::abs(selectionStart.absolute - cursor.absolute));
    }

    // Gives a newly set formula a fresh history: one entry with its current text and the cursor at
    // 0.
    void initializeUndo()
    {
        undoStack = {UndoState{text(), 0}};
        undoIndex = 0;
    }

    // Runs on each textChanged. Entries after undoIndex are dropped, so an edit made after undoing
    // discards what could have been redone; the entry being left records the cursor, so returning
    // to it restores that position.
    void pushUndo()
    {
        if (applyingUndo) {
            return;
        }
        while (undoStack.size() > undoIndex + 1) {
            undoStack.removeLast();
        }
        undoStack[undoIndex].cursor = cursor.absolute;
        undoStack.append(UndoState{text(), cursor.absolute});
        ++undoIndex;
    }

    void undo()
    {
        if (undoIndex > 0) {
            applyUndoState(undoIndex - 1);
        }
    }

    void redo()
    {
        if (undoIndex < undoStack.size() - 1) {
            applyUndoState(undoIndex + 1);
        }
    }

    // A state the document has no room for any more (other formulas grew since) stays undone.
    void applyUndoState(int index)
    {
        const UndoState state = undoStack.value(index);
        // Keeps the textChanged that this setText raises from pushing a new entry.
        applyingUndo = true;
        const bool applied = setText(state.text);
        applyingUndo = false;
        if (!applied) {
            return;
        }
        // undoIndex moves only on success, so a refused step leaves the history position as it
        // was.
        undoIndex = index;
        cursor.absolute = state.cursor;
        updateRelativeCursor(cursor);
        copyCursorToSelection();
    }

    FormulaController* const q;
    QSharedPointer<Formula> formula;
    // Handed to the model on every rebuild; a Boolean or Numeric expectation that the expression's
    // result type contradicts adds an error element.
    formula::ast::ResultType expectedResultType = formula::ast::Any;
    FormulaModel* const model;
    QVariantMap variableColors;
    Cursor cursor;
    // The selection anchor: the selection runs between it and cursor and is empty when their
    // absolute positions match.
    Cursor selectionStart;
    const QRegularExpression inputFilter;
    // Starts with one empty entry, so undoIndex 0 is valid before any formula is set.
    QList<UndoState> undoStack{UndoState{}};
    int undoIndex = 0;
    bool applyingUndo = false;
    // Dropped when another formula is set, so an old formula's signals stop reaching this
    // controller.
    QList<QMetaObject::Connection> formulaConnections;
    QPointer<QObject> textBudget;
    QString refusal;
};

FormulaController::FormulaController(QQuickItem* parent)
    : QQuickItem(parent)
    , d(new FormulaControllerPrivate(this))
{
    setFlag(ItemAcceptsInputMethod, true);
    connect(d->model, &FormulaModel::acceptableChanged, this, &FormulaController::acceptableChanged);
}

FormulaController::~FormulaController()
{
    delete d;
}

QSharedPointer<Formula> FormulaController::formula() const
{
    return d->formula;
}

Formula* FormulaController::formula_raw() const
{
    return d->formula.data();
}

// Drops the old formula's connections and any refusal; a non-null formula also gets a fresh undo
// history before it is connected. The closing updateModel re-derives both cursor pairs against the
// new elements.
void FormulaController::setFormula(QSharedPointer<Formula> formula)
{
    if (formula == d->formula) {
        return;
    }
    for (const auto& connection : qAsConst(d->formulaConnections)) {
        disconnect(connection);
    }
    d->formulaConnections.clear();
    d->formula = formula;
    d->setRefusal(QString());
    if (formula) {
        d->initializeUndo();
        d->formulaConnections << connect(formula.data(), &Formula::expressionChanged, this,
                                         &FormulaController::updateModel);
        d->formulaConnections << connect(formula.data(), &Formula::textChanged, this,
                                         [this] { d->pushUndo(); });
    }
    emit formulaChanged();
    updateModel();
}

void FormulaController::setFormula_raw(Formula* formula)
{
    setFormula(formula ? shared_from<Formula>(formula) : QSharedPointer<Formula>());
}

formula::ast::ResultType FormulaController::expectedResultType() const
{
    return d->expectedResultType;
}

void FormulaController::setExpectedResultType(formula::ast::ResultType type)
{
    if (type != d->expectedResultType) {
        d->expectedResultType = type;
        emit expectedResultTypeChanged(type);
    }
}

QAbstractListModel* FormulaController::model() const
{
    return d->model;
}

QVariant FormulaController::variableColors() const
{
    return d->variableColors;
}

int FormulaController::cursorIndex() const
{
    return d->cursor.index;
}

int FormulaController::cursorOffset() const
{
    return d->cursor.offset;
}

int FormulaController::cursorAbsolute() const
{
    return d->cursor.absolute;
}

int FormulaController::selectionStartIndex() const
{
    return d->selectionStart.index;
}

int FormulaController::selectionStartOffset() const
{
    return d->selectionStart.offset;
}

int FormulaController::selectionStartAbsolute() const
{
    return d->selectionStart.absolute;
}

bool FormulaController::hasSelection() const
{
    return d->selectionStart.absolute != d->cursor.absolute;
}

bool FormulaController::isAcceptable() const
{
    return d->model->isAcceptable();
}

QObject* FormulaController::textBudget() const
{
    return d->textBudget.data();
}

void FormulaController::setTextBudget(QObject* budget)
{
    if (budget == d->textBudget) {
        return;
    }
    d->textBudget = budget;
    emit textBudgetChanged();
}

QString FormulaController::refusal() const
{
    return d->refusal;
}

// Runs on expressionChanged and after a formula swap. Element boundaries may have moved, so the
// index and offset of the cursor and anchor are recomputed from their absolute positions.
void FormulaController::updateModel()
{
    if (d->formula) {
        QMap<QString, QVariant> colors = d->variableColors;
        d->model->update(d->formula, colors, d->expectedResultType);
    } else {
        d->model->clear();
    }
    d->updateRelativeCursor(d->cursor);
    d->updateRelativeCursor(d->selectionStart);
}

// Only stores the map; new colours appear at the model's next rebuild, because updateModel isn't
// called here.
void FormulaController::setVariableColors(QVariant colors)
{
    const QVariantMap map = colors.toMap();
    if (map != d->variableColors) {
        d->variableColors = map;
        emit variableColorsChanged();
    }
}

// Recomputes absolute from both halves by adding offset to the characters of all earlier elements,
// so an offset wider than its element reaches into the following ones.
void FormulaController::setCursorIndex(int index)
{
    if (index != d->cursor.index) {
        d->cursor.index = index;
        d->updateAbsoluteCursor(d->cursor);
    }
}

void FormulaController::setCursorOffset(int offset)
{
    if (offset != d->cursor.offset) {
        d->cursor.offset = offset;
        d->updateAbsoluteCursor(d->cursor);
    }
}

void FormulaController::setSelectionStartIndex(int index)
{
    if (index != d->selectionStart.index) {
        d->selectionStart.index = index;
        d->updateAbsoluteCursor(d->selectionStart);
    }
}

void FormulaController::setSelectionStartOffset(int offset)
{
    if (offset != d->selectionStart.offset) {
        d->selectionStart.offset = offset;
        d->updateAbsoluteCursor(d->selectionStart);
    }
}

void FormulaController::insertAtCursor(QString text)
{
    d->insertAtCursor(text);
}

// Selects element index whole, from its start to the start of the next element: in "12+x", index 1
// selects 2..3, the "+".
void FormulaController::selectIndex(int index)
{
    d->selectionStart.index = index;
    d->selectionStart.offset = 0;
    d->selectionStart.absolute = d->model->transformCursorPosition(std::make_tuple(index, 0));
    emit cursorChanged();
    emit hasSelectionChanged();
    d->cursor.absolute = d->model->transformCursorPosition(std::make_tuple(index + 1, 0));
    d->updateRelativeCursor(d->cursor);
    emit hasSelectionChanged();
}

void FormulaController::clearSelection()
{
    d->copyCursorToSelection();
}

void FormulaController::moveCursorToEnd()
{
    d->moveCursor(d->textLength());
    clearSelection();
}

// Accepted up front and ignored only in the last branch, so unhandled keys propagate. free,
// meaning no selection, decides between removing one character and removing the selection.
void FormulaController::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    const bool free = !hasSelection();
    const auto moveAndClear = [this](int delta) {
        d->moveCursor(delta);
        clearSelection();
    };
    if (event == QKeySequence::Paste) {
        d->insertAtCursor(QGuiApplication::clipboard()->text());
    } else if (event == QKeySequence::Copy) {
        if (!free) {
            QGuiApplication::clipboard()->setText(d->selectedText());
        }
    } else if (event == QKeySequence::Cut) {
        if (!free) {
            QGuiApplication::clipboard()->setText(d->selectedText());
            d->insertAtCursor(QString());
        }
    } else if (event == QKeySequence::Delete) {
        free ? d->removeRightAtCursor(1) : d->insertAtCursor(QString());
    } else if (event == QKeySequence::DeleteStartOfWord) {
        if (free) {
            d->moveCursorByWordLeft();
        }
        d->insertAtCursor(QString());
        clearSelection();
    } else if (event == QKeySequence::DeleteEndOfWord) {
        if (free) {
            d->moveCursorByWordRight();
        }
        d->insertAtCursor(QString());
        clearSelection();
    } else if (event == QKeySequence::Backspace || event->key() == Qt::Key_Backspace) {
        free ? d->removeLeftAtCursor(1) : d->insertAtCursor(QString());
        clearSelection();
    } else if (event == QKeySequence::MoveToPreviousChar) {
        moveAndClear(-1);
    } else if (event == QKeySequence::MoveToNextChar) {
        moveAndClear(1);
    } else if (event == QKeySequence::MoveToPreviousWord) {
        d->moveCursorByWordLeft();
        clearSelection();
    } else if (event == QKeySequence::MoveToNextWord) {
        d->moveCursorByWordRight();
        clearSelection();
    } else if (event == QKeySequence::MoveToStartOfLine) {
        moveAndClear(-d->cursor.absolute);
    } else if (event == QKeySequence::MoveToEndOfLine) {
        moveAndClear(d->textLength());
    } else if (event == QKeySequence::SelectPreviousChar) {
        d->moveCursor(-1);
        emit hasSelectionChanged();
    } else if (event == QKeySequence::SelectNextChar) {
        d->moveCursor(1);
        emit hasSelectionChanged();
    } else if (event == QKeySequence::SelectPreviousWord) {
        d->moveCursorByWordLeft();
        emit hasSelectionChanged();
    } else if (event == QKeySequence::SelectNextWord) {
        d->moveCursorByWordRight();
        emit hasSelectionChanged();
    } else if (event == QKeySequence::SelectStartOfLine) {
        d->moveCursor(-d->cursor.absolute);
        emit hasSelectionChanged();
    } else if (event == QKeySequence::SelectEndOfLine) {
        d->moveCursor(d->textLength());
        emit hasSelectionChanged();
    } else if (event == QKeySequence::SelectAll) {
        d->selectionStart.absolute = 0;
        d->cursor.absolute = d->textLength();
        d->updateRelativeCursor(d->selectionStart);
        d->updateRelativeCursor(d->cursor);
        emit hasSelectionChanged();
    } else if (event == QKeySequence::Undo) {
        d->undo();
    } else if (event == QKeySequence::Redo) {
        d->redo();
    } else if (!event->text().isEmpty()) {
        d->insertAtCursor(event->text());
    } else if (event->key() == Qt::Key_Dead_Circumflex) {
        d->insertAtCursor(QStringLiteral("^"));
    } else {
        event->ignore();
    }
}
