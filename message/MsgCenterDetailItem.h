#ifndef MSGCENTERDETAILITEM_H
#define MSGCENTERDETAILITEM_H

#include <QJsonArray>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QTimer;

// The detail block under a message row: its detail lines and, when the message has a link,
// "查看详情", which opens the link as a tab of the main window.
class MsgCenterDetailItem : public QWidget
{
    Q_OBJECT
public:
    explicit MsgCenterDetailItem(QWidget *parent = nullptr);

    // Before the lines are added: adding them decides where the link goes.
    void setLinkUrl(const QString &link);
    // Grouped format: each line a text ("</br>" breaks it); the link beside the first line or
    // on its own last line.
    void addNewDetailDataInfo(const QJsonArray &lines, bool linkBeside);
    // Key-value format: each line an object of key to text.
    void addDetailDataInfo(const QJsonArray &lines);
    void initMsgType(const QString &key, const QString &value);
    void insertDetailLabelPosition(bool firstRow);

public slots:
    void onTimerOut();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *addLineLabel(const QString &text, Qt::TextFormat format);

    QString m_link;
    QTimer *m_layoutTimer = nullptr;
    QLabel *m_linkLabel = nullptr;
    QLabel *m_msgTypeLabel = nullptr;
    QGridLayout *m_grid = nullptr;
};

#endif // MSGCENTERDETAILITEM_H
