/*
 * Builds ready-configured widgets for the goods forms through static functions that share no
 * state. Each one creates or fetches a widget for the given parent, sets its size policy, header
 * modes and selection rules, and returns it for the caller to place. The item tables start from
 * CustomTables and two of them are filled with items here, while the view from getTableView gets
 * only its row and column counts. Header modes are set for a whole header first and for single
 * columns after, because the whole-header call overwrites every column.
 */
#include "CMCommonCompont.h"

#include "CMTableView.h"
#include "widgets/tables/CustomTables.h"
#include "widgets/tables/NoFocusDelegate.h"
#include "widgets/tables/QCustomTableWidget.h"
#include "widgets/tables/QCustomTreeWidget.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>

CMCommonCompont::CMCommonCompont(QObject *parent)
    : QObject(parent)
{ }

// Returns rich text in which the style colours only the span, so the star is red and the text
// after it keeps the label's own colour. The widget that shows it has to render rich text.
QString CMCommonCompont::getFormatString(const QString &text)
{
    return QStringLiteral("<style> span{ color: red; }</style><span>*</span>%1").arg(text);
}

QWidget *
CMCommonCompont::getLabelInfoWidget(QWidget *parent, const QString &title, const QString &value)
{
    auto *row = new QWidget(parent);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // The full-width colon is added here, so callers pass the title without one.
    auto *titleLabel = new QLabel(title + QStringLiteral("："), row);
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Both labels carry this dynamic property, which a style sheet can select on.
    titleLabel->setProperty("title", true);
    titleLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *valueLabel = new QLabel(value, row);
    valueLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    valueLabel->setProperty("title", true);
    // Of the two labels only the value expands, so extra width goes to it and the title stays next
    // to its value.
    valueLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(titleLabel);
    layout->addWidget(valueLabel);
    return row;
}

QCustomTableWidget *CMCommonCompont::getNonumberTableWidget(QWidget *parent, int rows, int columns)
{
    return CustomTables::getNonumberTableWidget(parent, rows, columns);
}

// Fixed-height list table whose first column holds the row number. An empty header list hides the
// header row.
QCustomTableWidget *
CMCommonCompont::getTableWidget(QWidget *parent, int rows, int columns, QList<QString> headers)
{
    QCustomTableWidget *table = CustomTables::baseTable(parent, rows, columns);
    // The rows stretch to fill this height but never go below the 40 pixel minimum set further
    // down: 5 rows become taller than 40, while 20 rows need 800 pixels and scroll.
    table->setFixedHeight(440);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    QHeaderView *vertical = table->verticalHeader();
    vertical->hide();
    vertical->setMinimumSectionSize(40);
    vertical->setDefaultSectionSize(40);
    vertical->setSectionResizeMode(QHeaderView::Stretch);
    QHeaderView *horizontal = table->horizontalHeader();
    horizontal->setMinimumSectionSize(40);
    horizontal->setMaximumSectionSize(400);
    horizontal->setDefaultSectionSize(120);
    horizontal->setSectionResizeMode(QHeaderView::Interactive);
    horizontal->setHighlightSections(false);
    // The last column takes the width the others leave, so no gap shows at the right edge.
    horizontal->setStretchLastSection(true);
    horizontal->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // With no columns there is no section 0, and setting a resize mode on a missing section is an
    // error in Qt. The call also has to follow the mode set for the whole header, which would
    // otherwise make the number column resizable again.
    if (columns > 0) {
        horizontal->setSectionResizeMode(0, QHeaderView::Fixed);
        table->setColumnWidth(0, 60);
    }
    if (headers.isEmpty())
        horizontal->hide();
    else
        table->setHorizontalHeaderLabels(headers);
    // Every cell gets an item, which the table then owns, so callers can fetch an item inside the
    // given range and set its text without a null check. Numbers start at 1: row 0 shows 1.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto *item = new QTableWidgetItem;
            if (column == 0)
                item->setText(QString::number(row + 1));
            table->setItem(row, column, item);
        }
    }
    return table;
}

// Property sheet of title and value pairs side by side: even columns are titles, grey and
// right-aligned, odd columns are values, white and left-aligned. The cells start without text.
QCustomTableWidget *CMCommonCompont::getTableProductWidget(QWidget *parent, int rows, int columns)
{
    QCustomTableWidget *table = CustomTables::baseTable(parent, rows, columns);
    table->setMinimumWidth(680);
    // Room for every row at its 40 pixel minimum, so 5 rows ask for at least 200 pixels.
    table->setMinimumHeight(40 * rows);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    QHeaderView *vertical = table->verticalHeader();
    vertical->hide();
    vertical->setMinimumSectionSize(40);
    vertical->setDefaultSectionSize(40);
    vertical->setSectionResizeMode(QHeaderView::ResizeToContents);
    QHeaderView *horizontal = table->horizontalHeader();
    horizontal->hide();
    horizontal->setMinimumSectionSize(80);
    horizontal->setDefaultSectionSize(120);
    horizontal->setSectionResizeMode(QHeaderView::Stretch);
    // Title columns shrink to their text and the value columns share the rest. With 4 columns, 0
    // and 2 fit their contents while 1 and 3 stretch. This must come after the mode for the whole
    // header.
    for (int column = 0; column < columns; column += 2)
        horizontal->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto *item = new QTableWidgetItem;
            item->setForeground(QColor(123, 123, 123));
            if (column % 2 == 0) {
                item->setBackground(QColor(248, 248, 248));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            } else {
                item->setBackground(Qt::white);
                item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            }
            table->setItem(row, column, item);
        }
    }
    return table;
}

QCustomTreeWidget *CMCommonCompont::getTreeWidget(QWidget *parent)
{
    auto *tree = new QCustomTreeWidget(parent);
    tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    tree->setEditTriggers(QAbstractItemView::AllEditTriggers);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setIndentation(20);
    tree->setHeaderHidden(true);
    // All edit triggers are on, so a double click is an edit gesture here and must not fold or
    // unfold the node as well.
    tree->setExpandsOnDoubleClick(false);
    // The delegate reads its border properties from the widget it was given.
    tree->setItemDelegate(new NoFocusDelegate(parent));
    return tree;
}

// Read-only, row-selecting counterpart of getTableWidget on a model view. No cell contents or
// header labels are set here.
CMTableView *CMCommonCompont::getTableView(QWidget *parent, int rows, int columns)
{
    auto *view = new CMTableView(parent);
    // The counts come before the header setup, since the fixed first column below needs its
    // section to exist.
    view->setColumnConunt(columns);
    view->setRowConunt(rows);
    view->setProperty("cmtable", true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setMinimumHeight(442);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Sideways scrolling moves by pixels, so a wide column can be read in parts instead of being
    // jumped over.
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView *vertical = view->verticalHeader();
    vertical->hide();
    vertical->setMinimumSectionSize(40);
    vertical->setDefaultSectionSize(40);
    vertical->setSectionResizeMode(QHeaderView::Stretch);
    QHeaderView *horizontal = view->horizontalHeader();
    horizontal->setMinimumSectionSize(40);
    horizontal->setDefaultSectionSize(120);
    horizontal->setSectionResizeMode(QHeaderView::Interactive);
    horizontal->setHighlightSections(false);
    horizontal->setStretchLastSection(true);
    horizontal->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Keeps the first column at 60 pixels while the user can drag the others; skipped when there
    // is no column to address.
    if (columns > 0) {
        horizontal->setSectionResizeMode(0, QHeaderView::Fixed);
        view->setColumnWidth(0, 60);
    }
    return view;
}
