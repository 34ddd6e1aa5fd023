/*
 * Shows pushed messages as a grouped tree on the left and the selected message on the right. A
 * message enters through SetTaskPopWidData into the model; setDefaultIndex or a click then makes
 * one row current, and the right side is rebuilt from the JSON stored in that row. The current
 * index is shared state: the detail button reads its link from it. Showing a message also
 * schedules its read mark with MsgCenterProc. Data must be set before the default row is chosen.
 */
#include "legacyui/popups/MessageTaskwindow.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "legacyui/popups/ItemDelegate.h"
#include "legacyui/popups/MessagePopWinFactory.h"
#include "legacyui/popups/MsgPopupTmpl_1.h"
#include "legacyui/popups/PopMsgSound.h"
#include "legacyui/popups/QCustomItemModel.h"
#include "message/MessageLinks.h"
#include "message/MsgCenterProc.h"
#include "message/playMediaManger.h"
#include "services/WindowManager.h"
#include "settings/skinManagerApi.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QIcon>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QVariant>

namespace {
// %1 and %2 are the gradient's start and end colours, filled in by onskinSetting. The #widget
// selector matches the object name given to the title bar in buildForm.
const char TitleStyle[]
    = "QWidget#widget{background-color:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
      "stop:0 %1, stop:1 %2);border-top-left-radius:4px;border-top-right-radius:4px;}";

// Goes through QVariant so that numbers are accepted as well as strings: 12 becomes "12", where
// QJsonValue::toString would give an empty string. A missing key also gives an empty string.
QString text(const QJsonObject &message, const char *key)
{
    return message.value(QLatin1String(key)).toVariant().toString();
}

// An invalid index yields an empty object, so every field read from it comes back empty.
QJsonObject messageOf(const QModelIndex &index)
{
    return index.data(QCustomItemModel::MessageRole).toJsonObject();
}
} // namespace

MessageTaskwindow::MessageTaskwindow(const QString &name, QWidget *parent)
    : BasicWindow(name, parent)
    , m_player(new playMediaManger(this))
{
    // Comes before the other set-up calls, since they use the tree, labels and buttons created
    // here.
    buildForm();
    setWindowIcon(QIcon(QStringLiteral(":/res_main/f_07.png")));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // Lets the pop-up appear without taking the keyboard focus from the window the user is working
    // in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Toravi助手-消息通知"));
    initControl();

    const userinfo_t user = CommonData::getInstance()->getUserInfo();
    initTitleWidget(user.accountName.isEmpty() ? user.userName : user.accountName);

    connect(m_player, &playMediaManger::mediaStatus, this, &MessageTaskwindow::onmediaStatus);
    // Applied once by hand, because the signal connected below only brings changes made from then
    // on. The connection is kept so that closing can cut it.
    onskinSetting(skinManagerApi::getInstance()->getSkinData());
    m_skinConnection = connect(skinManagerApi::getInstance(),
                               &skinManagerApi::skinSetting,
                               this,
                               &MessageTaskwindow::onskinSetting);
}

MessageTaskwindow::~MessageTaskwindow() = default;

void MessageTaskwindow::buildForm()
{
    setObjectName(QStringLiteral("MessageTaskwindow"));
    setFixedSize(640, 446);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(8, 8, 8, 8);

    m_titleBar = new QWidget(this);
    // TitleStyle selects by this name; after a rename the gradient would no longer apply.
    m_titleBar->setObjectName(QStringLiteral("widget"));
    auto *titleLayout = new QHBoxLayout(m_titleBar);
    titleLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    titleLayout->setSpacing(10);
    titleLayout->setContentsMargins(15, 0, 15, 0);
    m_titleLabel = new QLabel(m_titleBar);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFixedHeight(36);
    // Plain text, because the title contains the account name: characters that look like markup
    // are shown as typed.
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setStyleSheet(QStringLiteral("color:#FFFFFF;font-weight:bold;font-size:12px;"));
    m_sysMin = new QPushButton(m_titleBar);
    m_sysMin->setObjectName(QStringLiteral("sysMin"));
    m_sysMin->setFixedSize(20, 20);
    m_sysMin->setToolTip(QStringLiteral("最小化"));
    m_sysMin->setStyleSheet(
        QStringLiteral("QPushButton{border-image:url(:/Resource/Common/b_min.png);}"
                       "QPushButton:hover{border-image:url(:/Resource/Common/b_min_hover.png);}"
                       "QPushButton:pressed{border-image:url(:/Resource/Common/min_hover.png);}"));
    m_sysClose = new QPushButton(m_titleBar);
    m_sysClose->setObjectName(QStringLiteral("sysClose"));
    m_sysClose->setFixedSize(20, 20);
    m_sysClose->setToolTip(QStringLiteral("关闭"));
    m_sysClose->setStyleSheet(QStringLiteral(
        "QPushButton{border-image:url(:/Resource/Common/b_close.png);}"
        "QPushButton:hover{border-image:url(:/Resource/Common/b_close_hover.png);}"));
    titleLayout->addWidget(m_titleLabel);
    titleLayout->addStretch();
    titleLayout->addWidget(m_sysMin);
    titleLayout->addWidget(m_sysClose);
    outer->addWidget(m_titleBar);

    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("leftWidget"));
    left->setFixedWidth(140);
    left->setStyleSheet(
        QStringLiteral("QWidget#leftWidget{background:#f8f8f8;border-bottom-left-radius:4px;}"
                       "QScrollBar:vertical{width:6px;background:#F6F6F6;}"
                       "QScrollBar::handle:vertical{background:#cccccc;border-radius:3px;}"));
    // The left column has no layout, so positions are fixed by hand. The tree ends at 7 + 300 =
    // 307, the first button covers 309 to 337 and the second starts at 347; changing one height
    // means moving what lies below it.
    m_treeView = new QTreeView(left);
    m_treeView->setObjectName(QStringLiteral("treeView"));
    m_treeView->setGeometry(0, 7, 140, 300);
    m_treeView->setMaximumHeight(688);
    m_treeView->setFrameShape(QFrame::NoFrame);
    m_treeView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_treeView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // No indentation, because ItemDelegate places text and arrows itself by offsets from the row's
    // left edge.
    m_treeView->setIndentation(0);
    m_treeView->setUniformRowHeights(true);
    m_treeView->setHeaderHidden(true);
    // A single press already toggles a group through the delegate; the built-in double-click
    // toggle would work against it.
    m_treeView->setExpandsOnDoubleClick(false);
    m_treeView->setFocusPolicy(Qt::NoFocus);
    m_treeView->setStyleSheet(QStringLiteral(
        "QTreeView{background:transparent;outline:0px;}"
        "QTreeView::item{height:27px;font-family:Microsoft YaHei;font-size:12px;color:#666666;"
        "padding-left:35px;padding-right:9px;}"
        "QTreeView::item:has-children{padding-left:22px;}"
        "QTreeView::item:hover,QTreeView::item:selected{color:#0066FF;border-radius:4px;}"
        "QTreeView::branch:closed:has-children{image:url(:/Resource/MessageCenter/"
        "smallPackup.png);}"
        "QTreeView::branch:open:has-children{image:url(:/Resource/MessageCenter/smallExp.png);}"));
    auto *setting = new QPushButton(QStringLiteral("提醒设置"), left);
    setting->setObjectName(QStringLiteral("pushButton"));
    setting->setGeometry(9, 309, 120, 28);
    setting->setStyleSheet(QStringLiteral("background:#EFEFEF;border-radius:4px;"));
    auto *more = new QPushButton(QStringLiteral("更多消息"), left);
    more->setObjectName(QStringLiteral("pushButton_2"));
    more->setGeometry(9, 347, 120, 28);
    more->setStyleSheet(
        QStringLiteral("border:1px solid #0066FF;border-radius:4px;font-size:12px;color:#0066FF;"));
    row->addWidget(left);

    auto *right = new QWidget(this);
    right->setObjectName(QStringLiteral("rightWidget"));
    right->setStyleSheet(QStringLiteral("QWidget#rightWidget{background:#FFFFFF;}"));
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    rightLayout->setSpacing(0);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto *header = new QWidget(right);
    header->setObjectName(QStringLiteral("widget_2"));
    header->setMaximumSize(485, 30);
    header->setStyleSheet(QStringLiteral("QWidget#widget_2{background:#FFF2D7;}"));
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    headerLayout->setSpacing(0);
    headerLayout->setContentsMargins(15, 0, 15, 0);
    // This text and the time below are placeholders until setRightBodyTitleInfo fills both labels.
    m_msgType = new QLabel(QStringLiteral("买家已付款"), header);
    m_msgType->setObjectName(QStringLiteral("label_msg_type"));
    m_msgType->setFixedWidth(99);
    m_msgType->setTextFormat(Qt::PlainText);
    m_time = new QLabel(QStringLiteral("2018-10-10 18:00:00"), header);
    m_time->setObjectName(QStringLiteral("label_time"));
    m_time->setFixedWidth(119);
    m_time->setTextFormat(Qt::PlainText);
    headerLayout->addWidget(m_msgType);
    headerLayout->addStretch();
    headerLayout->addWidget(m_time);
    rightLayout->addWidget(header);
    // Stays empty until setRightInfoData puts a template widget into its layout.
    m_bodyWidget = new QWidget(right);
    m_bodyWidget->setObjectName(QStringLiteral("body_widget"));
    m_bodyWidget->setFixedSize(485, 315);
    m_bodyLayout = new QVBoxLayout(m_bodyWidget);
    m_bodyLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    m_bodyLayout->setSpacing(15);
    m_bodyLayout->setContentsMargins(15, 20, 5, 0);
    rightLayout->addWidget(m_bodyWidget);
    auto *bottom = new QWidget(right);
    bottom->setObjectName(QStringLiteral("widget_3"));
    bottom->setStyleSheet(QStringLiteral(
        "QWidget#widget_3{border-top:1px solid #eeeeee;border-bottom-right-radius:4px;}"));
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setObjectName(QStringLiteral("horizontalLayout_4"));
    bottomLayout->setSpacing(6);
    bottomLayout->setContentsMargins(0, 0, 15, 0);
    bottomLayout->addStretch();
    m_detailBtn = new QPushButton(QStringLiteral("查看详情"), bottom);
    m_detailBtn->setObjectName(QStringLiteral("detailBtn"));
    m_detailBtn->setFixedSize(48, 16);
    m_detailBtn->setStyleSheet(
        QStringLiteral("QPushButton{background:#FFFFFF;color:#0B6DFF;font-size:12px;border:none;}"
                       "QPushButton:disabled{background:#F0F0F0;color:#BBBBBB;}"));
    bottomLayout->addWidget(m_detailBtn);
    rightLayout->addWidget(bottom);
    row->addWidget(right);
    outer->addLayout(row);

    // Has to come last: it finds children by object name, so the buttons must exist and be named
    // by now. It ties detailBtn, pushButton, pushButton_2 and sysClose to their on_..._clicked
    // slots.
    QMetaObject::connectSlotsByName(this);
}

void MessageTaskwindow::initControl()
{
    setStyleSheet(QStringLiteral("QWidget#MessageTaskwindow{border-image:url(:/res_main/shadow/"
                                 "about_shadow.png);border-width: 45px 8px 8px 8px;}"));
    loadStyleSheet(QStringLiteral("Common"));

    // Starts with no rows; messages arrive through SetTaskPopWidData. The tree view is the parent
    // of model and delegate, so both are deleted with it.
    m_model = new QCustomItemModel(QJsonArray(), m_treeView);
    m_delegate = new ItemDelegate(m_treeView);
    // The delegate asks this view which groups are open; without it the arrows would stay in the
    // closed state.
    m_delegate->setView(m_treeView);
    m_treeView->setModel(m_model);
    m_treeView->setItemDelegate(m_delegate);
    m_treeView->setAnimated(true);
    m_treeView->setMouseTracking(true);
    m_treeView->setCursor(Qt::PointingHandCursor);
    // The two signals split the work: the delegate reports the press, which toggles a group, and
    // the view reports the completed click, which opens a message.
    connect(m_treeView, &QTreeView::clicked, this, &MessageTaskwindow::onItemClicked);
    connect(m_delegate, &ItemDelegate::expanded, this, &MessageTaskwindow::onTreeViewExpanded);
}

void MessageTaskwindow::initTitleWidget(const QString &name)
{
    m_titleLabel->setText(QStringLiteral("%1-消息通知").arg(name));
    // Added after the connection made by name in buildForm, and Qt calls slots in connection
    // order, so on_sysClose_clicked runs first for the same click.
    connect(m_sysClose, &QPushButton::clicked, this, &BasicWindow::onShowClose);
    connect(m_sysMin, &QPushButton::clicked, this, &BasicWindow::onShowMin);
}

void MessageTaskwindow::SetTaskPopWidData(const QJsonObject &message)
{
    // Only the tree's data changes here; the right side keeps its content until a row is chosen.
    m_model->setTreeData(message);
}

// Opens the first message of the first group. The right side is filled directly because
// setCurrentIndex does not emit clicked. Without a message the index is invalid, so the type reads
// 未知, the detail button is hidden and nothing is marked read.
void MessageTaskwindow::setDefaultIndex()
{
    m_curIndex = m_model->index(0, 0, m_model->index(0, 0));
    m_model->setData(m_curIndex, false, Qt::FontRole);
    expandTreeRootIndex();
    m_treeView->setCurrentIndex(m_curIndex);
    setRightInfoData(m_curIndex);
    setRightBodyTitleInfo(m_curIndex);
}

void MessageTaskwindow::expandTreeRootIndex()
{
    // Ends with every group open, including those the user had folded.
    m_treeView->collapseAll();
    m_treeView->expandAll();
}

bool MessageTaskwindow::playPopMsgVideo()
{
    // Uses the window's own player, so closing the window can stop the sound; the result of
    // PopMsgSound::play is passed on.
    return PopMsgSound::play(m_player);
}

// Despite its name, this runs on a press, before the state has changed, and flips the row's
// current state. On a message row without children the flip has no visible effect.
void MessageTaskwindow::onTreeViewExpanded(QModelIndex index)
{
    if (m_treeView->isExpanded(index))
        m_treeView->collapse(index);
    else
        m_treeView->expand(index);
}

void MessageTaskwindow::onItemClicked(QModelIndex index)
{
    // Group rows carry no message; a click on one has already done its work through the press.
    if (!index.data(QCustomItemModel::IsMessageRole).toBool())
        return;
    // Clears the bold mark before the check for the current row, so clicking the message already
    // on show also removes its mark.
    m_model->setData(index, false, Qt::FontRole);
    m_treeView->update(index);
    // Spares rebuilding the same body and scheduling another read mark.
    if (index == m_curIndex)
        return;
    m_curIndex = index;
    setRightInfoData(index);
    setRightBodyTitleInfo(index);
}

void MessageTaskwindow::setRightInfoData(const QModelIndex &index)
{
    const QJsonObject message = messageOf(index);
    // takeAt hands over the layout item but leaves its widget alive under m_bodyWidget, so both
    // are deleted; otherwise old bodies would stay behind the new one.
    while (QLayoutItem *item = m_bodyLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Only the last character of the code picks the template: "12" leads to templ_2 and "4" to
    // templ_4, while a missing code counts as "3". A code ending in 5 has no template, so the
    // factory returns null and the body stays empty.
    QString code = text(message, "templateCode");
    if (code.isEmpty())
        code = QStringLiteral("3");
    MessagePopWinFactory factory;
    if (auto *body = qobject_cast<MsgPopupTmpl_1 *>(factory.getMessageTaskPopWindow(
            m_bodyWidget, QStringLiteral("templ_") + code.right(1)))) {
        body->setBorderRightWidth(15);
        body->setPopBodyData(message);
        m_bodyLayout->addWidget(body);
    }
}

void MessageTaskwindow::setRightBodyTitleInfo(const QModelIndex &index)
{
    const QJsonObject message = messageOf(index);
    // The type is the first field of the second group: {"groups":[{},{"fields":["A"]}]} gives "A".
    // A missing step yields an undefined value or an empty container instead of failing, so the
    // chain ends in an empty string and the fallback below applies.
    QString type = message.value(QStringLiteral("groups"))
                       .toArray()
                       .at(1)
                       .toObject()
                       .value(QStringLiteral("fields"))
                       .toArray()
                       .at(0)
                       .toVariant()
                       .toString();
    if (type.isEmpty())
        type = QStringLiteral("未知");
    m_msgType->setText(type);
    m_time->setText(text(message, "sendTime"));
    m_detailBtn->setVisible(!text(message, "linkUrl").isEmpty());

    // Marked read a moment after it is shown, also when the window has closed since.
    const QString messageId = text(message, "messageId");
    const QString typeId = text(message, "typeId");
    // Without an id there is no message to mark; an empty typeId does not stop the update.
    if (messageId.isEmpty())
        return;
    // The timer's context is the MsgCenterProc instance and the lambda copies both ids instead of
    // capturing this, so it never touches the window. With the window as context, destroying it
    // would cancel the mark.
    QTimer::singleShot(MarkReadAfterMs, MsgCenterProc::getInstance(), [typeId, messageId] {
        MsgCenterProc::getInstance()->updatePopMsgState(typeId, messageId);
    });
}

void MessageTaskwindow::on_detailBtn_clicked()
{
    // Reads the link from the current row at click time, so m_curIndex has to match what the right
    // side shows.
    const QString link = text(messageOf(m_curIndex), "linkUrl");
    // The link comes with the message, so it is opened in a tab only if MessageLinks accepts it;
    // otherwise the click just leaves a log line.
    if (MessageLinks::isOpenable(link))
        CommonMethod::getInstance()->addNewTabPage(PageWeb, link);
    else
        qDebug() << "MessageTaskwindow: link outside the platform refused";
}

// Belongs to the 提醒设置 button through its object name pushButton.
void MessageTaskwindow::on_pushButton_clicked()
{
    WindowManager::getInstance()->openMessageSubscriptionWindow();
}

// Belongs to the 更多消息 button, named pushButton_2.
void MessageTaskwindow::on_pushButton_2_clicked()
{
    WindowManager::getInstance()->openMessageCenterWindow();
}

void MessageTaskwindow::on_sysClose_clicked()
{
    // Cut before closing, so a later skin change no longer restyles this window; the sound is
    // stopped as well, as it could otherwise play on.
    disconnect(m_skinConnection);
    m_player->stopPlay();
    close();
}

void MessageTaskwindow::onskinSetting(HomeFrameDataStr::skinColorStr colorStr)
{
    // The two-argument arg fills both colours in one pass, and setting the sheet replaces the
    // previous gradient.
    m_titleBar->setStyleSheet(
        QString::fromLatin1(TitleStyle).arg(colorStr.colorNumberBegin, colorStr.colorNumberEnd));
}

void MessageTaskwindow::onmediaStatus(QMediaPlayer::MediaStatus status)
{
    // Lets go of the media only after it has played to its end; other states, such as loading or
    // buffering, are left alone.
    if (status == QMediaPlayer::EndOfMedia)
        m_player->clearCurrentMedia();
}
