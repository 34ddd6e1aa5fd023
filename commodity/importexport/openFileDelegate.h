#ifndef OPENFILEDELEGATE_H
#define OPENFILEDELEGATE_H

#include <QPoint>
#include <QStringList>
#include <QStyledItemDelegate>

class QFontMetrics;
class QPushButton;

// The operation column of the export history: the links "打开" and "打开文件夹", live only for
// finished exports, and "重新下载" in their place where the archive could not be fetched.
class openFileDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit openFileDelegate(QWidget *parent = nullptr);
    ~openFileDelegate() override;

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event,
                     QAbstractItemModel *model,
                     const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    // Link 0 "打开", link 1 "打开文件夹": at least 70 wide, wider where the font needs it.
    static QRect linkRect(const QRect &cell, int link, const QFontMetrics &metrics);
    // The width of the operation column that shows both links whole.
    static int linksWidth(const QFontMetrics &metrics);
    static QString fetchAgainText();

signals:
    void open(int index, int num);
    void fetchAgain(int index);

private:
    QPoint m_mouse;
    QPushButton *m_buttons[2];
    QStringList m_texts;
    int m_state = -1;
};

#endif // OPENFILEDELEGATE_H
