/*
 * Holds one data table (samples, standards or a control label) as a list model whose rows are
 * hashes from role to value. Reads fall back from a row's own value to table-wide defaults and to
 * values derived from the table's name, colour and type. Writes are range-checked and keep
 * table-wide rules such as one highlighted row and one unit per table. Renaming the table
 * renumbers the rows that hold its generated names and regenerates the short name unless one was
 * set. Saving writes only the stored values; loading checks each value's role, kind and range,
 * reports damage, and appends the rows under one reset.
 */
#include "data/datamodel.h"

#include "data/numberdisplay.h"
#include "data/settingranges.h"
#include "serialization/serializeable.h"
#include "serialization/unserializationhelper.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QVector>

#include <cmath>
#include <limits>

using Row = QHash<int, QVariant>;

// Private state of a DataModel; q points back to the owner so that signals and indexes can be made
// from here.
class DataModelPrivate
{
public:
    explicit DataModelPrivate(DataModel* owner, DataModel::ModelType type)
        : q(owner)
        , type(type)
    {
    }

    static const Row& newRowTemplate()
    {
        // For types whose validity data() does not derive, this stored false is what
        // AssignmentValidRole reads.
        static const Row row{{DataRoles::HighlightedRole, false}, {DataRoles::AssignmentValidRole, false}};
        return row;
    }

    static const QList<DataModel::ModelType>& assignableTypes()
    {
        // Rows of these types read true for AssignedRole, and rows of any other type read false.
        static const QList<DataModel::ModelType> types{DataModel::Unknown, DataModel::Known,
                                                       DataModel::Label};
        return types;
    }

    static QString generateShortName(const QString& name);

    // The rows of a standards or samples table are named after the table and
    // numbered; a row holding such a name (or the table's bare name, which
    // renaming once wrote into every row) follows a new table name and keeps
    // its number. A name the user gave a row is left alone.
    void renameNumberedRows(const QString& previous)
    {
        // Example: when table "Std" is renamed to "Cal", a row holding "Std 3" or "Std" becomes
        // "Cal 3", and a row holding "Blank" stays as it is.
        for (int i = 0; i < rows.size(); ++i) {
            const auto stored = rows.at(i).constFind(DataRoles::LongNameRole);
            // A row without a stored name reads the default numbered name, which already follows
            // the table name.
            if (stored == rows.at(i).constEnd()) {
                continue;
            }
            const QString text = stored.value().toString();
            if (text == previous || text == numberedName(previous, i)) {
                rows[i].insert(DataRoles::LongNameRole, numberedName(name, i));
            }
        }
    }

    static QString numberedName(const QString& table, int row)
    {
        // Names count rows from one: row index 0 of "Std" gives "Std 1".
        return QStringLiteral("%1 %2").arg(table).arg(row + 1);
    }

    // dataChanged over every row; nothing for an empty table, which has no row to name.
    void emitAllRowsChanged(const QVector<int>& roles)
    {
        if (rows.isEmpty()) {
            return;
        }
        emit q->dataChanged(q->index(0), q->index(rows.size() - 1), roles);
    }

    DataModel* q;
    QVector<Row> rows;
    QHash<int, QVariant> defaultValues;
    QString name;
    QString shortName;
    QString generatedShortName;
    // Magenta until a colour is set or loaded.
    QColor background{Qt::magenta};
    QString description;
    DataModel::ModelType type;
    DataRoles::LabelRole labelRole = DataRoles::InvalidLabelRole;
};

// Examples: "Sample" matches the one-word alternative and gives "SAMP"; "Sample 1" gives "S" then
// "1", so "S1"; "Standard curve 2" gives "SC2".
QString DataModelPrivate::generateShortName(const QString& name)
{
    // One word gives its first four characters; otherwise every word gives its
    // initial and every run of digits the whole run.
    static const QRegularExpression words(
        QStringLiteral("^([[:alnum:]]{0,4})[[:alnum:]]*\\s*$|(\\d+)|([[:alnum:]])[[:alnum:]]*"),
        QRegularExpression::UseUnicodePropertiesOption);
    QString result;
    auto it = words.globalMatch(name);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // lastCapturedIndex picks the alternative that matched: group 1 for a single word, 2 for a
        // run of digits, 3 for a word's initial.
        result += match.captured(match.lastCapturedIndex()).toUpper();
    }
    // The result is capped at four characters: "a b c d e" gives "ABCD".
    return result.left(4);
}

// There is no QObject parent; tables are held through shared pointers, as createLabel makes them.
DataModel::DataModel(ModelType type)
    : QAbstractListModel(nullptr)
    , d(new DataModelPrivate(this, type))
{
}

DataModel::~DataModel() = default;

QSharedPointer<DataModel> DataModel::createLabel(const QString& shortName, const QString& name,
                                                 DataRoles::LabelRole role)
{
    // Fields are set directly, so no change signals fire for a table that nobody listens to yet.
    QSharedPointer<DataModel> model = new_shared<DataModel>(Label);
    model->d->labelRole = role;
    model->d->name = name;
    model->d->shortName = shortName;
    // A control label is a one-row table whose row carries the short name.
    model->appendOneRow();
    model->setData(model->index(0), shortName, DataRoles::ShortNameRole);
    return model;
}

QString DataModel::name() const
{
    return d->name;
}

QString DataModel::shortName() const
{
    // A null short name means none was set, and the one generated from the name stands in; an
    // empty but non-null short name counts as set and is returned empty.
    return d->shortName.isNull() ? d->generatedShortName : d->shortName;
}

QString DataModel::description() const
{
    return d->description;
}

QColor DataModel::background() const
{
    return d->background;
}

DataModel::ModelType DataModel::type() const
{
    return d->type;
}

void DataModel::restoreType(ModelType type)
{
    if (d->type == type) {
        return;
    }
    // A reset is used rather than dataChanged, because the type changes what several roles derive
    // for every row.
    beginResetModel();
    d->type = type;
    if (type == Known) {
        // As a load of standards does: their rows are named after the table.
        d->renameNumberedRows(d->name);
    }
    endResetModel();
}

DataRoles::LabelRole DataModel::labelRole() const
{
    return d->labelRole;
}

QVariant DataModel::defaultValue(const QModelIndex& index, int role) const
{
    // Table-wide defaults set with setDefaultValue take precedence over the type-dependent ones
    // below.
    const auto it = d->defaultValues.constFind(role);
    if (it != d->defaultValues.constEnd()) {
        return it.value();
    }
    switch (role) {
    case DataRoles::ShortNameRole:
        if (d->type == Unknown || d->type == Known) {
            // Samples and standards number their wells from one: row index 4 shows "5".
            return QString::number(index.row() + 1);
        }
        return QString();
    case DataRoles::LongNameRole:
        if (d->type == Label) {
            return d->name;
        }
        // Example: row index 2 of a table named "Sample" reads "Sample 3".
        return DataModelPrivate::numberedName(d->name, index.row());
    case DataRoles::WellColorRole:
        return d->background;
    case DataRoles::DilutionFactorRole:
        return 1.0;
    default:
        return QVariant();
    }
}

void DataModel::setDefaultValue(int role, const QVariant& value)
{
    d->defaultValues.insert(role, value);
    // Only rows without their own value for the role see the new default, but every row is
    // announced.
    d->emitAllRowsChanged({role});
}

void DataModel::setAllData(const QVariant& value, int role)
{
    // The value is stored in every row, so table defaults no longer show through for that role.
    for (Row& row : d->rows) {
        row.insert(role, value);
    }
    d->emitAllRowsChanged({role});
}

void DataModel::setRoleValues(const QHash<int, QVector<QVariant>>& valuesByRole)
{
    QVector<int> roles;
    for (auto it = valuesByRole.cbegin(); it != valuesByRole.cend(); ++it) {
        // A list shorter than the table fills only the first rows and leaves the rest as they
        // were; values beyond the last row are ignored.
        const int count = qMin(it.value().size(), d->rows.size());
        for (int i = 0; i < count; ++i) {
            d->rows[i].insert(it.key(), it.value().at(i));
        }
        roles << it.key();
    }
    // Each given role is announced over every row, even rows a short list did not reach.
    d->emitAllRowsChanged(roles);
}

QVariantMap DataModel::get(int row) const
{
    QVariantMap map;
    // The map is keyed by role name and holds what data() gives, including defaults and derived
    // values, not only stored ones.
    const QHash<int, QByteArray> names = DataRoles::roleNames();
    const QModelIndex idx = index(row);
    for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
        map.insert(QString::fromUtf8(it.value()), data(idx, it.key()));
    }
    return map;
}

int DataModel::findOne(const QVariant& value, int role) const
{
    for (int i = 0; i < d->rows.size(); ++i) {
        // Only stored values are compared, so a row that shows a default or derived value never
        // matches it.
        if (d->rows.at(i).value(role) == value) {
            return i;
        }
    }
    return -1;
}

int DataModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : d->rows.size();
}

QVariant DataModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= d->rows.size()) {
        return QVariant();
    }
    const Row& row = d->rows.at(index.row());
    switch (role) {
    case DataRoles::WellColorRole:
        // A row's own colour wins. Otherwise the table background is read at call time, so a
        // colour change shows at once.
        return row.contains(role) ? row.value(role) : d->background;
    case DataRoles::AssignedRole:
        return DataModelPrivate::assignableTypes().contains(d->type);
    case DataRoles::AssignmentValidRole:
        switch (d->type) {
        case Label:
            return true;
        case Known: {
            bool ok = false;
            const double known = row.value(DataRoles::KnownConcentrationRole).toDouble(&ok);
            // A standard is valid only with a known concentration that converts to a number other
            // than NaN; a null value or non-numeric text fails.
            return ok && !std::isnan(known);
        }
        case Unknown:
            // A sample needs a stored, non-null long name; the default numbered name does not
            // count.
            return row.contains(DataRoles::LongNameRole) &&
                   !row.value(DataRoles::LongNameRole).toString().isNull();
        default:
            break;
        }
        // Other types fall through to the stored value, which newRowTemplate sets to false.
        break;
    case DataRoles::LabelRoleRole:
        return int(d->labelRole);
    case DataRoles::DisplayConcentrationRole:
        // Without a stored display text, the text is formatted from the concentration role, which
        // may itself be a default.
        if (!row.contains(role)) {
            const double concentration = data(index, DataRoles::ConcentrationRole).toDouble();
            if (std::isnan(concentration)) {
                return QStringLiteral("---");
            }
            return numberToString(
                concentration, NumberDisplaySpec{'f', 3, true, QString(), NumberDisplaySpec::ShowOutOfRange});
        }
        break;
    default:
        break;
    }
    const auto it = row.constFind(role);
    // A key stored with an invalid QVariant, as a loaded null is, counts as stored and hides the
    // default.
    return it != row.constEnd() ? it.value() : defaultValue(index, role);
}

bool DataModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Numbers outside the role's range are refused with false before anything changes.
    if (!index.isValid() || index.row() >= d->rows.size() || !inRangeOfRole(role, value)) {
        return false;
    }
    // Writing what data() already gives returns true without storing or signalling, so a value
    // equal to the default stays unstored.
    if (data(index, role) == value) {
        return true;
    }
    QVector<int> roles{role};
    switch (role) {
    case DataRoles::HighlightedRole:
        if (value.toBool()) {
            // At most one row of a table is highlighted.
            for (int i = 0; i < d->rows.size(); ++i) {
                if (i == index.row() || !d->rows.at(i).value(role).toBool()) {
                    continue;
                }
                d->rows[i].insert(role, false);
                // Each row that loses its highlight is announced on its own, before the change of
                // the newly highlighted row.
                emit dataChanged(this->index(i), this->index(i), {role});
            }
        }
        break;
    case DataRoles::ConcentrationUnitRole:
        // One unit per table.
        setAllData(value, role);
        // The single-row store below is skipped, because setAllData has already stored and
        // announced the unit for every row.
        return true;
    case DataRoles::LongNameRole:
    case DataRoles::KnownConcentrationRole:
        // Both roles feed AssignmentValidRole, so views are told that it may have changed too.
        roles.append(DataRoles::AssignmentValidRole);
        break;
    default:
        break;
    }
    d->rows[index.row()].insert(role, value);
    emit dataChanged(index, index, roles);
    return true;
}

bool DataModel::insertRows(int row, int count, const QModelIndex& parent)
{
    // count is compared with the room left rather than added to the size, so the check cannot
    // overflow; once the table holds MaximumStoredRows rows, every insert fails.
    if (parent.isValid() || row < 0 || row > d->rows.size() || count < 1 ||
        count > MaximumStoredRows - d->rows.size()) {
        return false;
    }
    beginInsertRows(QModelIndex(), row, row + count - 1);
    // The unit is copied from the first row, which keeps all rows on one unit.
    const QVariant unit =
        d->rows.isEmpty() ? QVariant() : d->rows.first().value(DataRoles::ConcentrationUnitRole);
    // The unit is stored in every row, empty while the table has none: stored
    // tables carry the role in each row.
    Row newRow = DataModelPrivate::newRowTemplate();
    newRow.insert(DataRoles::ConcentrationUnitRole, unit);
    d->rows.insert(row, count, newRow);
    endInsertRows();
    return true;
}

bool DataModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (row < 0 || count < 0 || parent.isValid() || row + count > d->rows.size()) {
        return false;
    }
    // A count of zero succeeds without signals, so clear() on an empty table is a quiet no-op.
    if (count == 0) {
        return true;
    }
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    d->rows.remove(row, count);
    endRemoveRows();
    return true;
}

QHash<int, QByteArray> DataModel::roleNames() const
{
    return DataRoles::roleNames();
}

void DataModel::appendOneRow()
{
    // Does nothing once the table holds MaximumStoredRows rows.
    insertRows(d->rows.size(), 1);
}

void DataModel::removeLastRow()
{
    if (!d->rows.isEmpty()) {
        removeRows(d->rows.size() - 1, 1);
    }
}

void DataModel::clear()
{
    removeRows(0, d->rows.size());
}

void DataModel::setName(const QString& name)
{
    if (d->name == name) {
        return;
    }
    const QString previous = d->name;
    d->name = name;
    emit nameChanged(name);
    // In a label table every row takes the table name; other tables rename only the rows that
    // still hold a generated name.
    if (d->type == Label) {
        setAllData(name, DataRoles::LongNameRole);
    } else {
        d->renameNumberedRows(previous);
    }
    // Every row is announced, since rows without a stored name derive theirs from the table name.
    d->emitAllRowsChanged({DataRoles::LongNameRole});
    // The generated short name follows the name and is written into every row only while the user
    // has set none.
    if (d->shortName.isNull()) {
        d->generatedShortName = DataModelPrivate::generateShortName(name);
        emit shortNameChanged(d->generatedShortName);
        setAllData(d->generatedShortName, DataRoles::ShortNameRole);
    }
}

void DataModel::setShortName(const QString& shortName)
{
    if (d->shortName == shortName) {
        return;
    }
    d->shortName = shortName;
    emit shortNameChanged(shortName);
    // Every row's short name is overwritten, including any name a row held of its own.
    setAllData(shortName, DataRoles::ShortNameRole);
    d->emitAllRowsChanged({DataRoles::ShortNameRole});
}

void DataModel::setBackground(const QColor& color)
{
    if (d->background == color) {
        return;
    }
    d->background = color;
    emit backgroundChanged(color);
    // Rows with their own well colour keep it, and the rest read the new background.
    d->emitAllRowsChanged({DataRoles::WellColorRole});
}

void DataModel::setDescription(const QString& description)
{
    if (d->description == description) {
        return;
    }
    d->description = description;
    emit descriptionChanged(description);
}

void DataModel::setLabelRole(DataRoles::LabelRole labelRole)
{
    if (d->labelRole == labelRole) {
        return;
    }
    d->labelRole = labelRole;
    emit labelRoleChanged(labelRole);
}

QString DataModel::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.DataModel");
}

int DataModel::version() const
{
    return 3;
}

QJsonValue DataModel::serializeContent(QFlags<Serializeable::ContentFlag> flags) const
{
    // Without the view-state flag the highlight is left out, so it does not travel with the data.
    const bool viewState = flags.testFlag(Serializeable::ViewState);
    QJsonArray rows;
    for (const Row& row : qAsConst(d->rows)) {
        QJsonArray values;
        // Only stored entries are written; defaults and derived roles are rebuilt when read.
        for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
            if (!viewState && it.key() == DataRoles::HighlightedRole) {
                continue;
            }
            values.append(QJsonObject{{QStringLiteral("role"), it.key()},
                                      {QStringLiteral("value"), QJsonValue::fromVariant(it.value())}});
        }
        rows.append(values);
    }
    return QJsonObject{
        {QStringLiteral("name"), d->name},
        {QStringLiteral("shortName"), shortName()},
        {QStringLiteral("type"), int(d->type)},
        {QStringLiteral("labelRole"), int(d->labelRole)},
        {QStringLiteral("background"), d->background.name(QColor::HexRgb)},
        {QStringLiteral("description"), d->description},
        {QStringLiteral("data"), rows},
    };
}

std::optional<int> DataModel::storedKind(UnserializationHelper& context, const QJsonValue& value,
                                         int lastBuiltIn, const QString& key) const
{
    constexpr int FirstUserKind = 256;
    constexpr int LargestStoredKind = 511;
    // storedNumber bounds the kind to -1..511. Numbers above the last built-in kind and below 256
    // are then refused as damage: with lastBuiltIn 5, the values 3 and 300 pass and 100 is
    // refused.
    const auto kind = context.storedNumber(value, -1, LargestStoredKind, *this, key);
    if (kind && *kind > lastBuiltIn && *kind < FirstUserKind) {
        context.reportDamage(value, *this, key, "no kind the program makes");
        return std::nullopt;
    }
    return kind;
}

bool DataModel::inRangeOfRole(int role, const QVariant& value)
{
    // An unset value (null, NaN, or text a paste left) is no number and is not ranged.
    bool number = false;
    const double x = value.toDouble(&number);
    // A string is never ranged, even one that parses as a number: the text "1e9" passes.
    if (!number || std::isnan(x) || value.type() == QVariant::String) {
        return true;
    }
    switch (role) {
    case DataRoles::KnownConcentrationRole:
        return settingranges::Concentration.contains(x);
    case DataRoles::DilutionFactorRole:
        return settingranges::DilutionFactor.contains(x);
    default:
        return true;
    }
}

bool DataModel::storedValueFits(int role, const QJsonValue& value)
{
    // Only the JSON kind is checked, and only for roles whose cells need one; every other role
    // takes any kind.
    switch (role) {
    case DataRoles::ShortNameRole:
    case DataRoles::LongNameRole:
    case DataRoles::ConcentrationUnitRole:
        return value.isString();
    case DataRoles::KnownConcentrationRole:
    case DataRoles::DilutionFactorRole:
        return value.isDouble();
    case DataRoles::HighlightedRole:
        return value.isBool();
    default:
        return true;
    }
}

void DataModel::unserializeContent(UnserializationHelper& context, const QJsonValue& value, int version,
                                   QFlags<Serializeable::ContentFlag>)
{
    const QJsonObject content = value.toObject();
    const QJsonArray rows = content.value(QStringLiteral("data")).toArray();
    // The row count is checked from the raw array before anything is reset or built.
    UnserializationHelper::checkCount(rows.size(), MaximumStoredRows, "rows of a data table");
    // Stored rows are appended to any rows already here; views learn of it through one reset.
    beginResetModel();
    // When storedText gives nothing, the name becomes a null text.
    d->name = context.storedText(content.value(QStringLiteral("name")), *this, QStringLiteral("name"))
                  .value_or(QString());
    // The type decides which rows a table stands for, the label role which control it is: the
    // kinds the program makes, and the user's kinds from the first user kind on.
    d->type =
        ModelType(storedKind(context, content.value(QStringLiteral("type")), Measured, QStringLiteral("type"))
                      .value_or(Invalid));
    d->labelRole =
        DataRoles::LabelRole(storedKind(context, content.value(QStringLiteral("labelRole")),
                                        DataRoles::NegativeControlLabelRole, QStringLiteral("labelRole"))
                                 .value_or(DataRoles::InvalidLabelRole));
    // The program writes a colour's name; text that names none is damage, as in a class label.
    const QJsonValue background = content.value(QStringLiteral("background"));
    d->background =
        QColor(context.storedText(background, *this, QStringLiteral("background")).value_or(QString()));
    // Only a stored string that names no colour is reported here; a value of another kind is left
    // to storedText.
    if (background.isString() && !d->background.isValid()) {
        context.reportDamage(background, *this, QStringLiteral("background"), "no colour");
    }
    d->description =
        context.storedText(content.value(QStringLiteral("description")), *this, QStringLiteral("description"))
            .value_or(QString());
    for (const QJsonValue& rowValue : rows) {
        Row row;
        // A row of another kind stays in its place, empty, so that the wells keep their rows.
        const QJsonArray values =
            context.storedList(rowValue, -1, *this, QStringLiteral("data")).value_or(QJsonArray());
        for (const QJsonValue& entry : values) {
            const QJsonObject object = entry.toObject();
            // A value under a damaged role would show in another column, or under a role no table
            // holds in none, its own cell left empty: it is named and left out.
            const auto role =
                context.storedNumber(object.value(QStringLiteral("role")), int(DataRoles::DefaultRole),
                                     int(DataRoles::MeasuredUnitRole), *this, QStringLiteral("role"));
            if (!role) {
                continue;
            }
            // A row holds each role once; a second entry of one would replace the first unnamed.
            if (row.contains(*role)) {
                context.reportDamage(entry, *this, QStringLiteral("role"), "stored twice in one row");
                continue;
            }
            // null is how an unset value was written; it reads back unset. A name that is no
            // text or a quantity that is no number would drop its row from the evaluation.
            const QJsonValue stored = object.value(QStringLiteral("value"));
            if (!stored.isNull() && !storedValueFits(*role, stored)) {
                context.reportDamage(stored, *this, QStringLiteral("value"), "of another kind than its role");
                continue;
            }
            // This is the same range rule setData keeps, so loading cannot hold a known
            // concentration or dilution factor that setData would refuse.
            if (!stored.isNull() && !inRangeOfRole(*role, stored.toVariant())) {
                context.reportDamage(stored, *this, QStringLiteral("value"),
                                     "outside the range its field takes");
                continue;
            }
            // A null becomes an invalid QVariant stored under the role, which data() then returns
            // instead of the default.
            row.insert(*role, stored.isNull() ? QVariant() : stored.toVariant());
        }
        // A row is appended even when all its entries were refused, which keeps wells aligned with
        // their rows.
        d->rows.append(row);
    }
    // Before version 3 no short name was stored: a label takes its first row's short name, and any
    // other table takes none, so the generated one shows.
    if (version >= 3) {
        d->shortName =
            context.storedText(content.value(QStringLiteral("shortName")), *this, QStringLiteral("shortName"))
                .value_or(QString());
    } else if (d->type == Label && !d->rows.isEmpty()) {
        d->shortName = data(index(0), DataRoles::ShortNameRole).toString();
    } else {
        d->shortName = QString();
    }
    // The short name is regenerated from the loaded name whatever the version, ready for whenever
    // no short name is set.
    d->generatedShortName = DataModelPrivate::generateShortName(d->name);
    if (d->type == Known) {
        // Standards carry no name of the user's; a bare table name in their rows
        // is what renaming the table once wrote there, and gets its number back.
        d->renameNumberedRows(d->name);
    }
    endResetModel();
    // Highlights are cleared after the reset, so every row ends with an explicit false, even when
    // a highlight was stored with view state.
    setAllData(false, DataRoles::HighlightedRole);
}
