#ifndef SERVICEAUTHORITYACCOUNTDELEGATE_H
#define SERVICEAUTHORITYACCOUNTDELEGATE_H

#include <QPoint>
#include <QStyledItemDelegate>

#include <memory>

class QPushButton;

// Draws the operation link of the grant table ("授权" or "取消授权") and turns a press in its
// cell into AuthorityOperateClick.
class ServiceAuthorityAccountDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ServiceAuthorityAccountDelegate(QObject *parent = nullptr);
    ~ServiceAuthorityAccountDelegate() override;

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

signals:
    void AuthorityOperateClick(QModelIndex index);

protected:
    bool editorEvent(QEvent *event,
                     QAbstractItemModel *model,
                     const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    std::unique_ptr<QPushButton> m_button; // lends its style to the drawn link
    QPoint m_mousePos;
};

#endif // SERVICEAUTHORITYACCOUNTDELEGATE_H
