#ifndef MSGCENTERSUBWINDOW_H
#define MSGCENTERSUBWINDOW_H

#include "widgets/BasicWindow.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

class MsgSubOptionsItem;
class MsgSubRootItem;
class MsgSubscription;
class QLabel;
class QPushButton;
class QVBoxLayout;

// "消息中心-订阅设置": one row per first-level message type, one row open at a time with its
// check boxes and notification switch; saving sends what the user changed.
class MsgCenterSubWindow : public BasicWindow
{
    Q_OBJECT
public:
    explicit MsgCenterSubWindow(const QString &name = QStringLiteral("MsgCenterSubWindow"),
                                QWidget *parent = nullptr);

    void initTitleWidget(const QString &title);
    QWidget *findSecondTypeIdItem(const QString &typeId) const;

public slots:
    void onSaveBtnClicked();
    void onCancelBtnClicked();
    void onRootItemClicked(QWidget *row);
    void onMsgSubResult(int queryflag, int msg_type, QString msg_data);
    void onMsgRemindModeResult();

private:
    void buildRows();
    void buildPanel(const QString &typeId);
    static MsgSubOptionsItem *panelOf(QWidget *row);
    void onChangeAnswered(const QString &request, bool ok, bool unknown);
    void finishSave();
    void onReadFailed();

    MsgSubscription *m_subscription = nullptr;
    QList<QPair<MsgSubRootItem *, QString>> m_rows;
    QVBoxLayout *m_titleLayout = nullptr;
    QWidget *m_subwidget = nullptr;
    QLabel *m_titleLabel = nullptr;
    QPushButton *m_sysMin = nullptr;
    QPushButton *m_sysClose = nullptr;
    QPushButton *m_saveBtn = nullptr;
    // A save closes the window only once the server took every change; it waits for each
    // change's own answer or the request layer's end of it.
    bool m_saving = false;
    QSet<QString> m_pendingChanges;
    bool m_saveFailed = false;
    bool m_saveUnknown = false;
    // What the server holds is being read again after a save of unknown result: until it is
    // read, the ticks are only what was sent.
    bool m_readingBack = false;
};

#endif // MSGCENTERSUBWINDOW_H
