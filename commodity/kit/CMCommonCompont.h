/*
 * Declares static builders, so forms call them without creating an object, and each result belongs
 * to the form that asked for it.
 */
#ifndef CMCOMMONCOMPONT_H
#define CMCOMMONCOMPONT_H

#include "widgets/tables/QCustomTableWidget.h"
#include "widgets/tables/QCustomTreeWidget.h"

#include <QList>
#include <QObject>
#include <QString>

class CMTableView;
class QWidget;

// One look for the goods forms: tables, the category tree, label rows, required titles.
class CMCommonCompont : public QObject
{
    Q_OBJECT
public:
    explicit CMCommonCompont(QObject *parent = nullptr);

    static QWidget *getLabelInfoWidget(QWidget *parent, const QString &title, const QString &value);
    static QCustomTableWidget *getNonumberTableWidget(QWidget *parent, int rows, int columns);
    // Column 0 is filled with row numbers, so data starts at column 1.
    static QCustomTableWidget *
    getTableWidget(QWidget *parent, int rows, int columns, QList<QString> headers);
    // Columns come in title and value pairs, so pass an even column count.
    static QCustomTableWidget *getTableProductWidget(QWidget *parent, int rows, int columns);
    static QCustomTreeWidget *getTreeWidget(QWidget *parent);
    static CMTableView *getTableView(QWidget *parent, int rows, int columns);
    // Returns rich text with a red star before the text.
    static QString getFormatString(const QString &text);
};

#endif // CMCOMMONCOMPONT_H
