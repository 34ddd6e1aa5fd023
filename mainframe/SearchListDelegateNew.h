#ifndef SEARCHLISTDELEGATENEW_H
#define SEARCHLISTDELEGATENEW_H

#include <QStyledItemDelegate>

// Rows of the search results: a larger icon and, under the pointer on wide rows, the hint that
// the page opens in a new tab.
class SearchListDelegateNew : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit SearchListDelegateNew(QObject *parent = nullptr);

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

#endif // SEARCHLISTDELEGATENEW_H
