#pragma once

#include <QValidator>
#include <QVariant>

#include <memory>

class NumberValidatorPrivate;

// The validator of every field that takes a typed number: reads the text as
// NumberReader does, in the user's language, within [bottom, top]. A text it
// does not take stays in the field (Intermediate) so the user sees what was
// typed, with the reason beside it, instead of losing keys without a word.
class NumberValidator : public QValidator
{
    Q_OBJECT
    Q_PROPERTY(double bottom READ bottom WRITE setBottom NOTIFY bottomChanged)
    Q_PROPERTY(double top READ top WRITE setTop NOTIFY topChanged)
    Q_PROPERTY(bool wholeNumber READ wholeNumber WRITE setWholeNumber NOTIFY wholeNumberChanged)

public:
    explicit NumberValidator(QObject* parent = nullptr);
    ~NumberValidator() override;

    double bottom() const;
    void setBottom(double bottom);
    double top() const;
    void setTop(double top);
    bool wholeNumber() const;
    void setWholeNumber(bool whole);

    State validate(QString& input, int& position) const override;

    // The number the text stands for, or NaN when it is none this validator takes.
    Q_INVOKABLE double value(const QString& text) const;
    // Whether the text reads as a number, in the range or not.
    Q_INVOKABLE bool readable(const QString& text) const;
    // Why the text is not taken, in the user's language; empty when it is, and
    // while nothing or only a sign has been typed.
    Q_INVOKABLE QString refusal(const QString& text) const;
    // Why the text is not taken once its typing has ended: a sign alone is no
    // number then. Empty when it is taken, and for an empty text.
    Q_INVOKABLE QString finalRefusal(const QString& text) const;
    // A stored value as the field shows it: text read back as exactly that
    // value; empty for no value (undefined, NaN, anything but a number).
    Q_INVOKABLE QString textOf(const QVariant& value) const;

signals:
    void bottomChanged();
    void topChanged();
    void wholeNumberChanged();

private:
    std::unique_ptr<NumberValidatorPrivate> d;
};
