/*
 * Builds tables and trees with shared look and behaviour, so that forms need only fill them. Each
 * factory creates the widget under the given parent, applies the edit, selection, scroll and
 * header settings, and returns it without keeping a reference. The two table factories differ in
 * sizing: one stretches its columns and has no scroll bars, the other lets the user drag column
 * widths.
 */
#include "CMCommonCompont.h"

#include "commodity/batch/CMTableView.h"

#include <QFont>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTreeWidget>

CMCommonCompont::CMCommonCompont(QObject *parent)
    : QObject(parent)
{ }

QTableWidget *CMCommonCompont::getNonumberTableWidget(QWidget *parent, int rows, int columns)
{
    auto *table = new QTableWidget(rows, columns, parent);
    // A dynamic property that style sheets can select on; it changes nothing in the widget itself.
    table->setProperty("cmtable", true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFont(QFont(QStringLiteral("Microsoft YaHei"), 9));
    // Room for 40 pixels a row plus 40 for the header: 3 rows give 160. With both scroll bars off
    // below, the table has to be tall enough to show its rows.
    table->setMinimumHeight(40 * rows + 40);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    QHeaderView *vertical = table->verticalHeader();
    vertical->hide();
    vertical->setMinimumSectionSize(40);
    vertical->setDefaultSectionSize(40);
    // Rows follow their content, with the 40 pixel minimum as the floor, so a row with wrapped
    // text can be taller than the height estimate above.
    vertical->setSectionResizeMode(QHeaderView::ResizeToContents);
    QHeaderView *horizontal = table->horizontalHeader();
    horizontal->setMinimumSectionSize(40);
    horizontal->setMaximumSectionSize(400);
    horizontal->setDefaultSectionSize(120);
    // In Stretch mode the columns share the width, so the default of 120 does not decide their
    // size.
    horizontal->setSectionResizeMode(QHeaderView::Stretch);
    horizontal->setHighlightSections(false);
    horizontal->setStretchLastSection(true);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return table;
}

QTreeWidget *CMCommonCompont::getTreeWidget(QWidget *parent)
{
    auto *tree = new QTreeWidget(parent);
    tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // These triggers open an editor just for items that carry Qt::ItemIsEditable.
    tree->setEditTriggers(QAbstractItemView::AllEditTriggers);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setIndentation(20);
    tree->setHeaderHidden(true);
    tree->setExpandsOnDoubleClick(false);
    // A view does not take ownership of its delegate, so the delegate is given to parent.
    tree->setItemDelegate(new QStyledItemDelegate(parent));
    return tree;
}

CMTableView *CMCommonCompont::getTableView(QWidget *parent, int rows, int columns)
{
    auto *view = new CMTableView(parent);
    // Columns have to exist before the header settings below address section 0.
    view->setColumnConunt(columns);
    view->setRowConunt(rows);
    view->setProperty("cmtable", true);
    view->setMinimumHeight(442);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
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
    // Section 0 must exist before it is given a mode. It stays at 60 pixels while the other
    // columns remain draggable and the last one fills the rest.
    if (columns > 0) {
        horizontal->setSectionResizeMode(0, QHeaderView::Fixed);
        view->setColumnWidth(0, 60);
    }
    return view;
}
