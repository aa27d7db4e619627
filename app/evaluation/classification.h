#pragma once

#include "formula/formula.h"
#include "serialization/serializeable.h"
#include "tables/tableclassifier.h"

#include <QAbstractListModel>
#include <QScopedPointer>
#include <QSharedPointer>

#include <variant>

class ClassificationData;
class ClassificationLabels;
class DataCollectionModel;
class Plate;
class ClassificationPrivate;

// Sorts one value per well into labelled classes, top class first. Every class
// but the first has a bound formula; the bounds, evaluated with the label
// means of the plate's controls as variables, must strictly decrease. Values
// and bounds are compared in rounded thousandths. The per-well input value,
// class text and class colour are written into the plate's current
// measurement model.
//
// A change of a source only marks it stale; refresh() (coalesced by a 1 ms
// timer) or forceRefresh() evaluates the bounds. Main thread only.
class Classification : public QAbstractListModel, public Serializeable, public TableClassifier
{
    Q_OBJECT
    Q_INTERFACES(Serializeable)
    Q_PROPERTY(Formula* inputFormula READ inputFormula_raw CONSTANT)
    Q_PROPERTY(LimitMode limitMode READ limitMode WRITE setLimitMode NOTIFY limitModeChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool stale READ isStale NOTIFY staleChanged)
    Q_PROPERTY(bool tentative READ isTentative NOTIFY tentativeChanged)
    Q_PROPERTY(QAbstractItemModel* boundLabels READ boundLabels_raw CONSTANT)
    Q_PROPERTY(QString inputVariable READ inputVariable CONSTANT)
    Q_PROPERTY(QString boundsErrorString READ boundsErrorString NOTIFY boundsErrorChanged)
    // The row whose bound the evaluation stopped at, -1 when none did.
    Q_PROPERTY(int boundsErrorRow READ boundsErrorRow NOTIFY boundsErrorChanged)
    // Why the input formula gives no value for a measured well (the first such
    // well's error), empty when it gives one for every well.
    Q_PROPERTY(QString inputErrorString READ inputErrorString NOTIFY inputErrorChanged)

public:
    // On which side of a bound a value equal to it falls.
    enum LimitMode
    {
        IncludeInUpper = 0,
        IncludeInLower = 1,
    };
    Q_ENUM(LimitMode)

    enum Status
    {
        Stale = -1,
        Ok = 0,
        Underdefined = 1,
        NotStrictlyDecreasing = 2,
        BoundsEvaluationError = 3,
        BoundsFormulaNonScalar = 4,
    };
    Q_ENUM(Status)

    enum Roles
    {
        LabelRole = 0,
        ColorRole = 8,
        BoundRole = 257,
        BoundTextRole = 258,
        UpperBoundValueRole = 259,
        LowerBoundValueRole = 260,
        LabelDataRole = 261,
    };
    Q_ENUM(Roles)

    using InputValue = std::variant<double, QSharedPointer<FormulaError>>;
    using ClassResult = std::variant<QSharedPointer<ClassificationData>, QSharedPointer<FormulaError>>;

    // The bounds a user may add, and a stored classification may hold: one class per label
    // at most. Each bound's formula is parsed while a file is read.
    static constexpr int MaximumBounds = 1000;

    explicit Classification(QObject* parent = nullptr);
    ~Classification() override;

    void setPlate(QSharedPointer<Plate> plate);
    void setDataCollectionModel(QSharedPointer<DataCollectionModel> model);

    QSharedPointer<Formula> inputFormula() const;
    Formula* inputFormula_raw() const;
    QSharedPointer<ClassificationLabels> boundLabels() const;
    QAbstractItemModel* boundLabels_raw() const;
    LimitMode limitMode() const;
    Status status() const;
    bool isStale() const override;
    bool isTentative() const;
    QString inputVariable() const override;
    QString boundsErrorString() const override;
    int boundsErrorRow() const;
    QString inputErrorString() const;
    // Null outside the rows.
    QSharedPointer<ClassificationData> row(int row) const;
    // The stored text of the input formula and the bounds, all but `except`'s.
    qint64 formulaText(const Formula* except) const;

    // The input formula over `env` (the well's value named by inputVariable())
    // and the label means. The well's value is also known by the unit symbol
    // of the plate's current measurement, which older evaluations name.
    InputValue evaluateInputValue(Formula::Environment env) override;
    ClassResult classify(Formula::Environment env, double* inputValue);
    ClassResult classify(Formula::Environment env);
    // Null when no class applies: pending, failed bounds, no rows, or a value
    // that is not a finite number.
    QSharedPointer<ClassificationData> classify(double input) const;

    // What the result tables ask: usable bounds are an Ok status; a class is
    // the label and colour of classify(input).
    bool hasUsableBounds() const override;
    std::optional<TableClassifier::Class> classOf(double inputValue) const override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    QString uri() const override;
    int version() const override;
    QJsonValue serializeContent(ContentFlags flags) const override;
    void unserializeContent(UnserializationHelper& context, const QJsonValue& content, int version,
                            ContentFlags flags) override;

public slots:
    void setLimitMode(Classification::LimitMode mode);
    void toggleLimitMode();
    // Does nothing once the classification holds MaximumBounds bounds.
    void addRow(int position);
    void removeRow(int row);
    void clear();
    void markStale();
    void refresh();
    void forceRefresh();

signals:
    void staleChanged(bool stale);
    void tentativeChanged(bool tentative);
    void formulaeChanged();
    void boundsChanged();
    void limitModeChanged();
    void statusChanged(Classification::Status status);
    void boundsErrorChanged();
    void inputErrorChanged();

private:
    QScopedPointer<ClassificationPrivate> d;
    friend class ClassificationPrivate;
};
