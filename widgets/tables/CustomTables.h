#ifndef CUSTOMTABLES_H
#define CUSTOMTABLES_H

class QCustomTableWidget;
class QWidget;

// The plain read-only tables of the forms, shared by the goods editor and the order detail.
namespace CustomTables {
// Read-only, without the focus frame, in the forms' font and "cmtable" style.
QCustomTableWidget *baseTable(QWidget *parent, int rows, int columns);
// Rows of 40 pixels without numbers or scroll bars, stretched to the width, one row selected.
QCustomTableWidget *getNonumberTableWidget(QWidget *parent, int rows, int columns);
} // namespace CustomTables

#endif // CUSTOMTABLES_H
