/*
 * Builds the message center: a header with the unread total, a left column of category buttons and
 * a stack with one page per category. A count request fills it: the result rebuilds buttons and
 * pages, selects one and sums the unread counts. Pushes then update single categories, or start a
 * new request if there are none yet. The stack position of a page, the id of its button and
 * m_currentIndex are one and the same number, and much of the code relies on that.
 */
#include "MessageCenterWindow.h"

#include "MessageResources.h"
#include "MsgCenterBodyWidget.h"
#include "MsgCenterLoadStatus.h"
#include "app/CommonData.h"
#include "app/CommonUtils.h"
#include "services/MenuFunction.h"
#include "services/WindowManager.h"
#include "telemetry/BurPointDataManager.h"
#include "widgets/dialogs/TitleBarWidget.h"
#include "widgets/mac_FunctionBtn.h"

#include <QButtonGroup>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The category that is matched in the pushed counts by its name; the others are matched by their
// code.
const QString kAnnouncement = QStringLiteral("Toravi公告");
}

MessageCenterWindow::MessageCenterWindow(const QString &name, QWidget *parent)
    : BasicWindow(name, parent)
    , m_proc(MsgCenterProc::getInstance())
{
    MessageResources::ensureLoaded();
    setObjectName(QStringLiteral("MessageCenterWindow"));
    // The fixed sizes add up and must change together: 786 less two margins of 8 is 770, the left
    // column's 140 plus the right area's 630. In height, 511 less 16 is 495, the header's 70 plus
    // the body's 425.
    setFixedSize(786, 511);
    setModal(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowIcon(QIcon(QStringLiteral(":/res_main/f_07.png")));

    auto *verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    auto *verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(8, 8, 8, 8);
    verticalLayout_2->addLayout(verticalLayout);

    auto *head = new TitleBarWidget(this);
    head->setObjectName(QStringLiteral("MCHeadWidget"));
    head->setFixedHeight(70);
    auto *verticalLayout_3 = new QVBoxLayout(head);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    auto *horizontalLayout_3 = new QHBoxLayout;
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(10);
    horizontalLayout_3->setContentsMargins(10, 0, 10, 0);
    auto *horizontalLayout_4 = new QHBoxLayout;
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    m_titleLabel = new QLabel(head);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFixedHeight(20);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setTextFormat(Qt::PlainText);
    horizontalLayout_4->addWidget(m_titleLabel);
    horizontalLayout_3->addLayout(horizontalLayout_4);
    m_sysMin = new QPushButton(head);
    m_sysMin->setObjectName(QStringLiteral("sysMin"));
    m_sysMin->setToolTip(QStringLiteral("最小化"));
    m_sysClose = new QPushButton(head);
    m_sysClose->setObjectName(QStringLiteral("sysClose"));
    m_sysClose->setToolTip(QStringLiteral("关闭"));
    for (QPushButton *button : {m_sysMin, m_sysClose}) {
        button->setFixedSize(20, 20);
        button->setIconSize(QSize(30, 30));
        button->setFocusPolicy(Qt::ClickFocus);
        horizontalLayout_3->addWidget(button);
    }
    verticalLayout_3->addLayout(horizontalLayout_3);

    auto *horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(12);
    horizontalLayout_2->setContentsMargins(14, 0, 6, -1);
    m_unreadLabel = new QLabel(head);
    m_unreadLabel->setObjectName(QStringLiteral("msgunreadcount"));
    m_unreadLabel->setMinimumWidth(120);
    horizontalLayout_2->addWidget(m_unreadLabel);
    m_readAllFailed = new QLabel(QStringLiteral("全部标记已读失败，请检查网络后重试"), head);
    m_readAllFailed->setObjectName(QStringLiteral("readAllFailedLabel"));
    // Red alone could hardly be read on the header's blue: it stands on a pale ground.
    m_readAllFailed->setStyleSheet(QStringLiteral("color: #F5222D; background: #FFF1F0; "
                                                  "border-radius: 2px; padding: 1px 6px; "
                                                  "font-size: 12px;"));
    m_readAllFailed->hide();
    horizontalLayout_2->addWidget(m_readAllFailed);
    horizontalLayout_2->addItem(
        new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_readAllBtn = new QToolButton(head);
    m_readAllBtn->setObjectName(QStringLiteral("readAllBtn"));
    m_readAllBtn->setFixedSize(96, 26);
    m_readAllBtn->setText(QStringLiteral("全部标记已读"));
    m_newsFeedBtn = new QToolButton(head);
    m_newsFeedBtn->setObjectName(QStringLiteral("newsFeedBtn"));
    m_newsFeedBtn->setFixedHeight(26);
    m_newsFeedBtn->setMaximumWidth(200);
    m_newsFeedBtn->setText(QStringLiteral("消息订阅"));
    for (QToolButton *button : {m_readAllBtn, m_newsFeedBtn}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        horizontalLayout_2->addWidget(button);
    }
    verticalLayout_3->addLayout(horizontalLayout_2);
    verticalLayout->addWidget(head);

    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    auto *leftWidget = new QWidget(this);
    leftWidget->setObjectName(QStringLiteral("leftWidget"));
    leftWidget->setFixedSize(140, 425);
    leftWidget->setAttribute(Qt::WA_StyledBackground);
    auto *verticalLayout_4 = new QVBoxLayout(leftWidget);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(0);
    verticalLayout_4->setContentsMargins(0, 0, 0, 0);
    m_leftLayout = new QVBoxLayout;
    m_leftLayout->setObjectName(QStringLiteral("leftLayout"));
    m_leftLayout->setSpacing(0);
    m_leftLayout->setContentsMargins(0, 6, 0, 0);
    verticalLayout_4->addLayout(m_leftLayout);
    horizontalLayout->addWidget(leftWidget);
    m_rightArea = new QStackedWidget(this);
    m_rightArea->setObjectName(QStringLiteral("rightArea"));
    m_rightArea->setFixedSize(630, 425);
    // Two stacks are nested. The outer one switches between the load status and the pages, and the
    // inner one holds category pages only, so a count of 0 there means that no category is shown
    // yet. The load status is added first and is therefore what the outer stack starts with.
    m_loadStatus = new MsgCenterLoadStatus(this, true);
    m_rightArea->addWidget(m_loadStatus);
    m_rightWidget = new QStackedWidget(m_rightArea);
    m_rightWidget->setObjectName(QStringLiteral("rightWidget"));
    m_rightWidget->setFixedSize(630, 425);
    m_rightArea->addWidget(m_rightWidget);
    horizontalLayout->addWidget(m_rightArea);
    verticalLayout->addLayout(horizontalLayout);

    // Header: the native-style strip stands in for the form's own buttons.
    m_sysMin->hide();
    m_sysClose->hide();
    connect(m_sysMin, &QPushButton::clicked, this, &BasicWindow::onShowMin);
    connect(m_sysClose, &QPushButton::clicked, this, &BasicWindow::onShowClose);
    auto *strip = new mac_FunctionBtn(this);
    strip->setMinWidget(this);
    connect(strip, &mac_FunctionBtn::sig_min, this, [] {
        MenuFunction::getInstance()->activeWorkbench();
    });
    connect(strip, &mac_FunctionBtn::sig_close, this, [this] {
        MenuFunction::getInstance()->activeWorkbench();
        close();
    });
    strip->hideBtn(mac_FunctionBtn::Zoom_Btn);
    strip->setFixedSize(32, 12);
    strip->move(18, 20);

    m_group = new QButtonGroup(this);
    // A button's id is its page's index in m_rightWidget, so the clicked id can go straight to
    // setCurrentWidget.
    connect(m_group, &QButtonGroup::idClicked, this, &MessageCenterWindow::setCurrentWidget);
    connect(m_readAllBtn, &QToolButton::clicked, this, &MessageCenterWindow::onReadAllBtnClicked);
    connect(m_newsFeedBtn, &QToolButton::clicked, this, &MessageCenterWindow::onNewsFeedBtnClicked);
    m_readAllBtn->setIcon(QIcon(QStringLiteral(":/Resource/MessageCenter/msgread.png")));
    m_newsFeedBtn->setIcon(QIcon(QStringLiteral(":/Resource/MessageCenter/newsfeed.png")));

    setAllUneadMsgCount(0);
    setWindowTitle(QStringLiteral("Toravi助手-消息中心"));
    const userinfo_t user = CommonData::getInstance()->getUserInfo();
    // The account name is preferred; the user name stands in when it is empty.
    setMsgCenterTitleName(user.accountName.isEmpty() ? user.userName : user.accountName);

    loadStyleSheet(QStringLiteral("Common_Blue"));
    loadStyleSheet(QStringLiteral("MessageCenter"));
    // Centers the window in the area left free by system bars. The area's own origin is added
    // because it need not be 0. On a free area of 1920 by 1080 at the origin, x is (1920 - 786) /
    // 2 = 567 and y is (1080 - 511) / 2 = 284, rounded down.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    CommonUtils::usesWidgetRectLayout(
        {m_readAllBtn, m_newsFeedBtn, m_unreadLabel, m_sysMin, m_sysClose});

    // Comes after the widgets and the button group are built, because the handlers connected here
    // use them and an answer may come at once.
    initMessageInfoData();
    MenuFunction::getInstance()->setActiveWindowObject(MenuFunction::TypeMessageCenter, this);
}

void MessageCenterWindow::initMessageInfoData()
{
    // Qt::UniqueConnection lets this method run again without handling a signal twice. It works
    // for member function slots like these, not for lambdas.
    connect(m_proc,
            &MsgCenterProc::msgNumResult,
            this,
            &MessageCenterWindow::onMsgNumResult,
            Qt::UniqueConnection);
    connect(m_proc,
            &MsgCenterProc::signalUpdateUnreadNum,
            this,
            &MessageCenterWindow::updateLeftUnreadNumber,
            Qt::UniqueConnection);
    connect(m_proc,
            &MsgCenterProc::msgAllReadResult,
            this,
            &MessageCenterWindow::onAllReadResult,
            Qt::UniqueConnection);
    connect(m_proc,
            &MsgCenterProc::msgNumFailed,
            this,
            &MessageCenterWindow::onCountsFailed,
            Qt::UniqueConnection);
    // The request goes out after the four connections, so that a result or failure sent during the
    // call is not missed.
    queryCounts();
}

void MessageCenterWindow::queryCounts()
{
    // Set before the request, so that an answer arriving within the call can clear it again. While
    // it is set, a link click or a push does not start a second request.
    m_countsPending = true;
    // The loading state is for an empty window only; a refresh leaves the present pages in view
    // until the new categories arrive.
    if (m_rightWidget->count() == 0) {
        m_loadStatus->setLoadingStatus();
        m_rightArea->setCurrentWidget(m_loadStatus);
        m_unreadLabel->setText(QStringLiteral("未读消息（加载中）"));
    }
    m_proc->queryMsgNum();
}

void MessageCenterWindow::onCountsFailed(bool timedOut)
{
    // Cleared before the early return too, otherwise later retries would stay blocked after a
    // failed refresh.
    m_countsPending = false;
    // Categories already shown stay; only an empty window says that it could not load.
    if (m_rightWidget->count() > 0)
        return;
    m_loadStatus->setLoadFailedStatus();
    m_rightArea->setCurrentWidget(m_loadStatus);
    m_unreadLabel->setText(timedOut ? QStringLiteral("未读消息（加载超时）")
                                    : QStringLiteral("未读消息（加载失败）"));
}

// Which link was clicked does not matter: a click asks for the counts again unless a request is
// still running.
void MessageCenterWindow::onLinkClicked(const QString &link)
{
    Q_UNUSED(link)
    if (!m_countsPending)
        queryCounts();
}

void MessageCenterWindow::setTitleWidget(const QString &title, const QString &icon)
{
    Q_UNUSED(icon)
    m_titleLabel->setText(title);
}

void MessageCenterWindow::setAllUneadMsgCount(qint64 count)
{
    // 99 is shown as it is, 100 and above as "99+".
    const QString shown = count < 100 ? QString::number(count) : QStringLiteral("99+");
    m_unreadLabel->setText(QStringLiteral("未读消息（%1）").arg(shown));
}

void MessageCenterWindow::setMsgCenterTitleName(const QString &name)
{
    m_titleLabel->setText(QStringLiteral("%1-消息中心").arg(name));
}

void MessageCenterWindow::onMsgNumResult(int query_flag, int msg_type, qint64 msg_data)
{
    qDebug() << "MessageCenterWindow::onMsgNumResult" << query_flag << msg_type << msg_data;
    if (msg_type != 1)
        return;
    // Any flag but no_data means that the categories can be fetched from m_proc; the signal itself
    // does not carry them.
    if (query_flag != no_data) {
        QVector<MsgNameType> categories;
        m_proc->getCategory(categories);
        if (categories.isEmpty())
            return;
        m_countsPending = false;
        m_rightArea->setCurrentWidget(m_rightWidget);
        // The old entries must go before the new ones are added, since button ids are taken from
        // stack positions that have to start at 0 again.
        removeAllSubWidget();
        setBodyWidget(categories);
        // Runs after setBodyWidget, so that the pages it sums have been given their new category
        // data.
        onUpdateUnreadCount();
        // A copy is needed: openSelectedMsgTypeWidget takes its argument by reference and clears
        // m_pendingCode before it compares codes. Given the member itself, it would search for an
        // empty code.
        const QString pending = m_pendingCode;
        if (!pending.isEmpty())
            openSelectedMsgTypeWidget(pending);
        return;
    }
    qDebug() << "MessageCenterWindow::onMsgNumResult query_flag == MsgCenterProc::no_data";
    // Without pages the whole window reports that there is no data and the total becomes 0. With
    // pages, only the current one is told, and the others and the total stay.
    if (m_rightWidget->count() == 0) {
        m_countsPending = false;
        m_loadStatus->setNoDataStatus();
        setAllUneadMsgCount(0);
        return;
    }
    if (auto *page = qobject_cast<MsgCenterBodyWidget *>(m_rightWidget->currentWidget()))
        page->setMsgLoadStatus(eNoData);
}

// Empties the button group, the left column and the page stack, but deletes no page or button. The
// pages remain in m_pages, where addOneItemWidget finds them by name and puts them back.
void MessageCenterWindow::removeAllSubWidget()
{
    // The list is a copy, so removing buttons from the group does not disturb the loop.
    const QList<QAbstractButton *> buttons = m_group->buttons();
    for (QAbstractButton *button : buttons)
        m_group->removeButton(button);
    // Deleting a layout item frees the item, not the button it manages. The stretch that
    // setBodyWidget added at the end goes the same way, so stretches do not pile up over
    // refreshes.
    while (QLayoutItem *item = m_leftLayout->takeAt(0))
        delete item;
    // The remaining pages move down after each removal, so the next one is again at index 0.
    while (m_rightWidget->count() > 0)
        m_rightWidget->removeWidget(m_rightWidget->widget(0));
}

void MessageCenterWindow::setBodyWidget(const QVector<MsgNameType> &categories)
{
    for (const MsgNameType &category : categories)
        addOneItemWidget(category.type_name, category.type_data);
    // Takes up the free height below the buttons and so keeps them together at the top.
    m_leftLayout->addStretch();
    // A shorter list may have no category at the kept index: the first one is shown then.
    if (m_currentIndex >= m_rightWidget->count())
        m_currentIndex = 0;
    if (m_rightWidget->count() == 0)
        return;
    // Selecting comes last, when all buttons and pages are in place; it also makes the chosen page
    // query its messages.
    setCurrentWidget(m_currentIndex);
}

void MessageCenterWindow::addOneItemWidget(const QString &name, const QJsonObject &category)
{
    // A category seen before gets its old page back, so a refresh does not create a second page
    // for the same name. A new page is entered once in both the list and the map.
    MsgCenterBodyWidget *page = m_pages.value(name);
    if (!page) {
        page = new MsgCenterBodyWidget(this);
        m_msgCenterBodylst.append(page);
        m_pages.insert(name, page);
    }
    QPushButton *button = page->getLeftButton();
    m_leftLayout->addWidget(button);
    // If the layout gives the button a new parent, Qt hides it in the process, so it is shown
    // explicitly.
    button->show();
    // The returned stack position becomes the button's id. After removeAllSubWidget the stack is
    // empty, so three categories get 0, 1 and 2.
    const int index = m_rightWidget->addWidget(page);
    page->setLeftBtnData(category);
    m_group->addButton(button, index);
}

void MessageCenterWindow::setCurrentWidget(int index)
{
    // An index outside the stack yields a null widget and the cast passes null on, so the method
    // returns before it changes any state.
    auto *page = qobject_cast<MsgCenterBodyWidget *>(m_rightWidget->widget(index));
    if (!page)
        return;
    m_currentIndex = index;
    // Checking a button in code does not emit idClicked, so this does not call the method again.
    // It is needed when the selection comes from code and not from a click.
    if (QAbstractButton *button = m_group->button(index))
        button->setChecked(true);
    m_rightWidget->setCurrentIndex(index);
    page->queryMessageInfoData();
}

void MessageCenterWindow::queryCurrentWidgetData()
{
    if (auto *page = qobject_cast<MsgCenterBodyWidget *>(m_rightWidget->currentWidget()))
        page->queryMessageInfoData();
}

// Selects the category with this code. If no page exists yet, the code is kept and onMsgNumResult
// calls again once the categories are there; this happens when a notification click opens the
// window and the counts take longer than the selection delay. With pages present, any kept code is
// dropped, and an unknown code changes nothing.
void MessageCenterWindow::openSelectedMsgTypeWidget(const QString &code)
{
    qDebug() << "openSelectedMsgTypeWidget m_msgCenterBodylst.size()" << m_msgCenterBodylst.size();
    // Pages are found in the page stack, where a page's position is its button id.
    m_pendingCode = m_rightWidget->count() == 0 ? code : QString();
    for (int i = 0; i < m_rightWidget->count(); ++i) {
        auto *page = qobject_cast<MsgCenterBodyWidget *>(m_rightWidget->widget(i));
        if (!page)
            continue;
        qDebug() << "openSelectedMsgTypeWidget" << i << page->getCategoryCode() << code;
        // The page already in view is left alone, which saves a second query for its messages.
        if (page->getCategoryCode() == code && i != m_currentIndex)
            setCurrentWidget(i);
    }
}

void MessageCenterWindow::onUpdateUnreadCount()
{
    qint64 sum = 0;
    for (MsgCenterBodyWidget *page : qAsConst(m_msgCenterBodylst))
        sum += page->getUnreadMsgCount();
    setAllUneadMsgCount(sum);
    // Sent through m_proc so that other listeners learn the total too. This window is connected to
    // the same signal, and the false for is_push makes updateLeftUnreadNumber ignore it; with
    // true, the two methods would call each other without end.
    emit m_proc->signalUpdateUnreadNum(1, 1, sum, false);
}

void MessageCenterWindow::updateLeftUnreadNumber(int query_flag,
                                                 int msg_type,
                                                 qint64 count,
                                                 bool is_push)
{
    Q_UNUSED(count)
    if (query_flag != 1 || msg_type != 1 || !is_push)
        return;
    // A push while the categories could not be read: the server is back, ask again.
    if (m_rightWidget->count() == 0) {
        if (!m_countsPending)
            queryCounts();
        return;
    }
    // The loop works on its own copy of the map, so all pages are compared with the same set of
    // counts.
    const QMap<QString, double> pushed = m_proc->push_unread_map;
    for (int i = 0; i < m_rightWidget->count(); ++i) {
        auto *page = qobject_cast<MsgCenterBodyWidget *>(m_rightWidget->widget(i));
        if (!page)
            continue;
        // A category missing from the push keeps its count. The numbers arrive as doubles and are
        // held at 0 or above before the cast, because converting a negative double to an unsigned
        // type is undefined: -1.0 becomes 0, and 5.0 becomes 5.
        if (page->getCategoryName() == kAnnouncement && pushed.contains(kAnnouncement))
            page->setLeftButtonText(
                static_cast<unsigned long long>(qMax(0.0, pushed.value(kAnnouncement))));
        else if (pushed.contains(page->getCategoryCode()))
            page->setLeftButtonText(
                static_cast<unsigned long long>(qMax(0.0, pushed.value(page->getCategoryCode()))));
    }
    // The total is added up from the pages again; the count that came with the signal is not used.
    onUpdateUnreadCount();
}

void MessageCenterWindow::onReadAllBtnClicked(bool checked)
{
    Q_UNUSED(checked)
    if (m_readAllPending)
        return;
    // The counts stay until the server has taken the report: a report that never arrived
    // must not leave every message looking read.
    m_readAllPending = true;
    // The button stays disabled until onAllReadResult restores it and its text, for success and
    // failure alike.
    m_readAllBtn->setEnabled(false);
    m_readAllBtn->setText(QStringLiteral("正在标记…"));
    m_readAllFailed->hide();
    // Called after the pending flag is set, since onAllReadResult ignores a result that arrives
    // while the flag is false.
    m_proc->updateMsgState(0, QString(), QString());
    // The click is reported when it happens, whether or not the server later accepts the request.
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("XXZX"),
                                                        QStringLiteral("YYZXCK"),
                                                        QStringLiteral("XX01010001"),
                                                        QStringLiteral("消息中心"),
                                                        QJsonObject());
}

void MessageCenterWindow::onNewsFeedBtnClicked(bool checked)
{
    Q_UNUSED(checked)
    WindowManager::getInstance()->openMessageSubscriptionWindow();
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("XXZX"),
                                                        QStringLiteral("YYZXCK"),
                                                        QStringLiteral("XX01010002"),
                                                        QStringLiteral("消息中心"),
                                                        QJsonObject());
}

void MessageCenterWindow::onAllReadResult(bool ok)
{
    // A result that this window is not waiting for changes nothing here.
    if (!m_readAllPending)
        return;
    m_readAllPending = false;
    m_readAllBtn->setEnabled(true);
    m_readAllBtn->setText(QStringLiteral("全部标记已读"));
    if (!ok) {
        // The counts were not touched on the click, so nothing has to be put back. The notice
        // stays until the next attempt hides it.
        m_readAllFailed->show();
        return;
    }
    // The label is set directly because the signal sent below carries false for is_push, and
    // updateLeftUnreadNumber skips such signals.
    setAllUneadMsgCount(0);
    emit signalReadAllClicked();
    emit m_proc->signalUpdateUnreadNum(1, 1, 0, false);
}
