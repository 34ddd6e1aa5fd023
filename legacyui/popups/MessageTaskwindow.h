/*
 * Declares the task pop-up, which takes pushed messages as JSON, keeps an item model and a tree
 * view for them, and remembers one current index for the pane beside the tree. A media player, a
 * skin connection and the title bar controls are held next to that state.
 */
#ifndef MESSAGETASKWINDOW_H
#define MESSAGETASKWINDOW_H

#include "widgets/BasicWindow.h"
#include "widgets/dialogs/HomeFrameDataStr.h"

#include <QJsonObject>
#include <QMediaPlayer>
#include <QModelIndex>

// Forward declarations are enough because these classes are used here only through pointers.
class ItemDelegate;
class QCustomItemModel;
class QLabel;
class QPushButton;
class QTreeView;
class QVBoxLayout;
class playMediaManger;

// The pop-up with a tree of every pushed message received while it is open, grouped by type,
// and the selected message on the right.
class MessageTaskwindow : public BasicWindow
{
    Q_OBJECT
public:
    enum { MarkReadAfterMs = 1000 };

    explicit MessageTaskwindow(const QString &name, QWidget *parent = nullptr);
    ~MessageTaskwindow() override;

    void SetTaskPopWidData(const QJsonObject &message);
    void setDefaultIndex();
    void expandTreeRootIndex();
    // False when the sound is switched off for the account.
    bool playPopMsgVideo();

    // Qt does not adjust a plain QModelIndex when rows are added or removed, so use the result at
    // once and do not store it.
    QModelIndex currentIndex() const { return m_curIndex; }
    QCustomItemModel *model() const { return m_model; }
    QTreeView *treeView() const { return m_treeView; }
    playMediaManger *player() const { return m_player; }

private slots:
    void onTreeViewExpanded(QModelIndex index);
    void onItemClicked(QModelIndex index);
    // The on_object_signal form is what QMetaObject::connectSlotsByName matches, so renaming such
    // a slot or its button can silently drop a connection.
    void on_pushButton_2_clicked();
    void on_pushButton_clicked();
    void on_detailBtn_clicked();
    void on_sysClose_clicked();
    void onskinSetting(HomeFrameDataStr::skinColorStr colorStr);
    void onmediaStatus(QMediaPlayer::MediaStatus status);

private:
    void buildForm();
    void initControl();
    void initTitleWidget(const QString &name);
    void setRightInfoData(const QModelIndex &index);
    void setRightBodyTitleInfo(const QModelIndex &index);

    QModelIndex m_curIndex;
    QCustomItemModel *m_model = nullptr;
    // Has no default value, so the constructor must set it before player() is used.
    playMediaManger *m_player;

    QWidget *m_titleBar = nullptr;
    QLabel *m_titleLabel = nullptr;
    QPushButton *m_sysMin = nullptr;
    QPushButton *m_sysClose = nullptr;
    QTreeView *m_treeView = nullptr;
    ItemDelegate *m_delegate = nullptr;
    QLabel *m_msgType = nullptr;
    QLabel *m_time = nullptr;
    QWidget *m_bodyWidget = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    QPushButton *m_detailBtn = nullptr;
    QMetaObject::Connection m_skinConnection;
};

#endif // MESSAGETASKWINDOW_H
