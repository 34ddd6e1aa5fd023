#ifndef LPTRADECHECKBOXDELEGATE_H
#define LPTRADECHECKBOXDELEGATE_H

#include <QStyledItemDelegate>

// Draws the order and line check boxes and the edit hints of the LP order table, and gives
// columns 4 and 5 the editors of the view's delivery kind (its "type" property). A manual
// entry fills every row of the cell's span.
class LpTradeCheckBoxDelegate : public QStyledItemDelegate
{
public:
    explicit LpTradeCheckBoxDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent,
                          const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor,
                      QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor,
                              const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    bool editorEvent(QEvent *event,
                     QAbstractItemModel *model,
                     const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    static QRect getCheckRect(const QRect &cell);

private:
    QString viewProperty(const char *name) const;
    int spanOf(const QModelIndex &index) const;
    void writeSpan(QAbstractItemModel *model, const QModelIndex &index, const QString &text) const;
};

#endif // LPTRADECHECKBOXDELEGATE_H
