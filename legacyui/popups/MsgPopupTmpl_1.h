#ifndef MSGPOPUPTMPL_1_H
#define MSGPOPUPTMPL_1_H

#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

// Tray variants 0..2, task window variants 3..6.
enum MsgPopupTmplType {
    TrayTmpl_1 = 0,
    TrayTmpl_2 = 1,
    TrayTmpl_3 = 2,
    TaskTmpl_1 = 3,
    TaskTmpl_2 = 4,
    TaskTmpl_3 = 5,
    TaskTmpl_4 = 6,
};

// The body of a pop-up message: one group of the message's "groups" as a scrollable column of
// key-value rows.
class MsgPopupTmpl_1 : public QWidget
{
    Q_OBJECT
public:
    explicit MsgPopupTmpl_1(MsgPopupTmplType type, QWidget *parent = nullptr);

    MsgPopupTmplType tmplType() const { return m_type; }
    void setBorderRightWidth(int width);
    // The tray window reads the second group, the task window the third.
    void setTrayBodyData(const QJsonObject &message);
    void setPopBodyData(const QJsonObject &message);
    void addDetailDataInfo(const QList<QStringList> &rows);

    QVBoxLayout *fieldLayout() const { return m_verticalLayout; }

private:
    void setBodyFromGroup(const QJsonObject &message, int group);

    MsgPopupTmplType m_type;
    QScrollArea *m_scrollArea;
    QVBoxLayout *m_verticalLayout;
};

#endif // MSGPOPUPTMPL_1_H
