/*
 * Builds tables in two steps: baseTable() sets what the tables share, and getNonumberTableWidget()
 * adds row selection, fixed limits and stretching on top. The parent given by the caller owns the
 * result.
 */
#include "CustomTables.h"

#include "NoFocusDelegate.h"
#include "QCustomTableWidget.h"

#include <QFont>
#include <QHeaderView>

QCustomTableWidget *CustomTables::baseTable(QWidget *parent, int rows, int columns)
{
    auto *table = new QCustomTableWidget(rows, columns, parent);
    // The view does not take ownership of its delegate, so the table is passed to it as well.
    table->setItemDelegate(new NoFocusDelegate(table));
    table->setProperty("cmtable", true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFont(QFont(QStringLiteral("Microsoft YaHei"), 9));
    return table;
}

QCustomTableWidget *CustomTables::getNonumberTableWidget(QWidget *parent, int rows, int columns)
{
    QCustomTableWidget *table = baseTable(parent, rows, columns);
    // With no scroll bars, the height has to hold the rows: 3 rows give 160, that is 120 for them
    // and 40 for the header. Rows added later do not raise it.
    table->setMinimumHeight(40 * rows + 40);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    QHeaderView *vertical = table->verticalHeader();
    vertical->hide();
    // The vertical header still rules row heights while hidden; rows may grow with their contents
    // but not fall below 40.
    vertical->setMinimumSectionSize(40);
    vertical->setDefaultSectionSize(40);
    vertical->setSectionResizeMode(QHeaderView::ResizeToContents);
    QHeaderView *horizontal = table->horizontalHeader();
    horizontal->setMinimumSectionSize(40);
    horizontal->setMaximumSectionSize(400);
    horizontal->setDefaultSectionSize(120);
    horizontal->setSectionResizeMode(QHeaderView::Stretch);
    horizontal->setHighlightSections(false);
    horizontal->setStretchLastSection(true);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return table;
}
