#ifndef MSGCENTERTITLEITEM_H
#define MSGCENTERTITLEITEM_H

#include <QString>
#include <QWidget>

class QClickWidget;
class QLabel;

// One message of a page: a 36-pixel line with the unread dot, the title and the send time; its
// detail block sits below the line and shows while the page animates the row open.
class MsgCenterTitleItem : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int fixSizeHeight READ fixSizeHeight WRITE setCusfixSizeHeight)
public:
    explicit MsgCenterTitleItem(QWidget *parent = nullptr);

    void setItemTitleData(const QString &title);
    void setItemTimeData(const QString &text);
    void setMsgType(const QString &categoryName, const QString &msgId);
    // True when this call marked an unread row read (and, with report, told the server).
    bool setItemFontBold(bool bold, bool report);
    void setItemPointVisible(bool visible);

    int fixSizeHeight() const { return height(); }
    void setCusfixSizeHeight(int height);

    bool isRead() const { return m_read; }

signals:
    void signalTileClicked(QWidget *row);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showTitle();
    void setLabelsWeight(int weight);

    QString m_title;
    bool m_read = false;
    QString m_categoryName;
    QString m_msgId;
    QClickWidget *m_titleWidget = nullptr;
    QLabel *m_point = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
};

#endif // MSGCENTERTITLEITEM_H
