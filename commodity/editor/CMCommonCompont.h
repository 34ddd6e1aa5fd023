/*
 * Declares static factories for preset tables and trees; the widget returned belongs to the parent
 * passed in, and no call depends on an earlier one.
 */
#ifndef CMCOMMONCOMPONT_H
#define CMCOMMONCOMPONT_H

#include <QObject>

class CMTableView;
class QTableWidget;
class QTreeWidget;
class QWidget;

// One look for the goods forms' tables and trees.
class CMCommonCompont : public QObject
{
    Q_OBJECT
public:
    explicit CMCommonCompont(QObject *parent = nullptr);

    static QTableWidget *getNonumberTableWidget(QWidget *parent, int rows, int columns);
    static QTreeWidget *getTreeWidget(QWidget *parent);
    static CMTableView *getTableView(QWidget *parent, int rows, int columns);
};

#endif // CMCOMMONCOMPONT_H
