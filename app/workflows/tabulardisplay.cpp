/*
 * Shows one compound table in the result view and prints it into a report. setModel binds the
 * table and makes this item's title follow the table's title through one stored connection. print
 * writes a heading, then a bordered, full-width table of only the columns the model marks visible.
 * The workspace file holds just the table's uuid, and reading it looks the table up through the
 * helper.
 */
#include "workflows/tabulardisplay.h"

#include "data/dataroles.h"
#include "report/fontcollection.h"
#include "report/report.h"
#include "report/tableelement.h"
#include "report/textelement.h"
#include "serialization/s11n.h"
#include "serialization/unserializationhelper.h"
#include "tables/compoundtablemodel.h"

#include <QJsonObject>
#include <QQmlEngine>

namespace {
const QString KeyModel = QStringLiteral("model");
const QString CompoundTableUri = QStringLiteral("com.zelvat.ostrel.CompoundTableModel");
} // namespace

TabularDisplay::TabularDisplay() = default;
TabularDisplay::~TabularDisplay() = default;

void TabularDisplay::registerTypes()
{
    qmlRegisterUncreatableType<TabularDisplay>("Zelvat.Infrastructure", 1, 0, "TabularDisplay",
                                               QStringLiteral("Can only be created by a workspace."));
}

void TabularDisplay::setModel(QSharedPointer<CompoundTableModel> model)
{
    if (m_model == model) {
        return;
    }
    // The title follows only the shown table.
    QObject::disconnect(m_titleConnection);
    m_model = std::move(model);
    emit modelChanged();
    if (m_model) {
        setTitle(m_model->title());
        m_titleConnection = connect(m_model.data(), &SerializeableTableModel::titleChanged, this,
                                    &AbstractWorkspaceItem::setTitle);
    }
}

QString TabularDisplay::delegateSource(ViewMode viewMode) const
{
    return viewMode == ResultView ? QStringLiteral("qrc:/app/TabularDisplayItem.qml") : QString();
}

bool TabularDisplay::delegateVisible(ViewMode viewMode) const
{
    return viewMode == ResultView;
}

bool TabularDisplay::delegateEditable(ViewMode) const
{
    return false;
}

void TabularDisplay::print(qel::report::Report& report, const FontCollection& fonts)
{
    using namespace qel::report;
    // The heading needs only a title, so a display with no table still leaves its title in the
    // report.
    if (!title().isEmpty()) {
        TextElement heading(title());
        heading.setFont(fonts.font(FontCollection::Heading));
        report.addElement(heading, Qt::AlignLeft);
        report.addVerticalSpacing(0);
    }
    if (!m_model) {
        return;
    }
    TableElement table;
    table.setHeaderRowCount(1);
    table.setWidth(100, TableElement::WidthUnit::Percent);
    table.setBorder(1.0);
    table.setBorderBrush(QBrush(Qt::black, Qt::SolidPattern));
    const QFont headerFont = fonts.font(FontCollection::Subheading);
    const QFont cellFont = fonts.font(FontCollection::Monospace);
    // Maps each printed column position to its model column. With model columns 0 and 2 visible,
    // cells 0 and 1 show columns 0 and 2, so hidden columns leave no gaps.
    QList<int> visibleColumns;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (!m_model->headerData(column, Qt::Horizontal, DataRoles::ColumnVisibleRole).toBool()) {
            continue;
        }
        TextElement text(m_model->headerData(column, Qt::Horizontal, DataRoles::ColumnTitleRole).toString());
        text.setFont(headerFont);
        table.cell(0, visibleColumns.size()).addElement(text, Qt::AlignCenter);
        visibleColumns << column;
    }
    // Row 0 holds the headers, so model row r goes to table row r + 1, matching the header row
    // count of 1.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        for (int k = 0; k < visibleColumns.size(); ++k) {
            TextElement text(
                m_model->data(m_model->index(row, visibleColumns.at(k)), Qt::DisplayRole).toString());
            text.setFont(cellFont);
            table.cell(row + 1, k).addElement(text, Qt::AlignCenter);
        }
    }
    report.addElement(table, Qt::AlignLeft);
}

QString TabularDisplay::uri() const
{
    return QStringLiteral("com.zelvat.ostrel.TabularDisplay");
}

int TabularDisplay::version() const
{
    return 1;
}

QJsonValue TabularDisplay::serializeContent(ContentFlags) const
{
    // Without a table, the null uuid's text is written, so the key is present in every stored
    // form.
    return QJsonObject{{KeyModel, m_model ? m_model->uuid().toString() : QUuid().toString()}};
}

void TabularDisplay::unserializeContent(UnserializationHelper& context, const QJsonValue& content, int,
                                        ContentFlags)
{
    // Looks the table up from its stored uuid under the compound table URI; setModel then takes
    // its title if a table comes back.
    setModel(context.get<CompoundTableModel>(content.toObject().value(KeyModel), CompoundTableUri));
}
