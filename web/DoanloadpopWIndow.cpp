/*
 * Shows download notices in a small window at the bottom right of the screen, one item per page.
 * New items go to the front of m_items, and m_page, counted from 1, picks the one on view. Code
 * that changes the list sets m_count, then calls setPageBtnStatus, which brings the page back into
 * range, and only then setCurpageData, which reads the item. A timer or a button starts the
 * slide-out, and the end of that animation closes the window.
 */
#include "DoanloadpopWIndow.h"

#include "DownloadInfoItem.h"
#include "WebResources.h"
#include "app/CommonMethod.h"
#include "app/CommonUtils.h"
#include "app/ControlManagerClass.h"
#include "platform/FileRevealer.h"
#include "telemetry/BurPointDataManager.h"
#include "widgets/MessageBoxTipsWindow.h"
#include "widgets/Question.h"
#include "widgets/controls/QClickLabel.h"
#include "widgets/dialogs/TitleBarWidget.h"

#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QRect availableArea()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // The fixed rectangle gives the position methods something to work with when no screen is
    // attached.
    return screens.isEmpty() ? QRect(0, 0, 1280, 800) : screens.first()->availableGeometry();
}
} // namespace

DoanloadpopWIndow::DoanloadpopWIndow(QWidget *parent)
    : BasicWindow(QStringLiteral("DOANLOADPOPWINDOW"), parent)
{
    // Comes before buildForm(), whose style sheet names pictures by resource path.
    WebResources::ensureLoaded();
    // Together with WA_ShowWithoutActivating these flags let the notice appear above other windows
    // without taking the keyboard focus from the one in use.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                   | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    buildForm();
    initControl();
    // Parks the window below the screen until an animation moves it. hiddenPos() uses the window's
    // size, so this has to follow the resize in buildForm().
    move(hiddenPos());
}

void DoanloadpopWIndow::buildForm()
{
    // The style sheet selects the frame, the page labels and the close button by object name;
    // renaming one here without its selector loses the styling.
    setObjectName(QStringLiteral("DoanloadpopWIndow"));
    resize(318, 242);
    setMinimumSize(310, 242);
    setMaximumSize(318, 242);
    setWindowTitle(QStringLiteral("下载完成"));
    // Appended to the present sheet, as setStyleSheet() alone would drop the rules already set.
    setStyleSheet(styleSheet()
                  + QStringLiteral("QWidget#DoanloadpopWIndow\n{\n    border-image: "
                                   "url(:/Resource/Common/y_back.png);\n    border-width: 48px "
                                   "12px 12px 12px 12px;\n}"
                                   "QClickLabel#previousPage,QClickLabel#nextPage{font-size:12px;"
                                   "color:#0066FF;}QClickLabel#previousPage:disabled,"
                                   "QClickLabel#nextPage:disabled{color:#CCCCCC;}"
                                   "QLabel#pageNum{font-size:12px;color:#2A2A2A;}"
                                   "QPushButton#sysClose{border-image:url(:/Resource/Common/"
                                   "b_close.png);}QPushButton#sysClose:hover,QPushButton#"
                                   "sysClose:pressed{border-image:url(:/Resource/Common/"
                                   "b_close_hover.png);}"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(8, 8, 8, 8);

    auto *title = new TitleBarWidget(this);
    title->setObjectName(QStringLiteral("widget"));
    title->setFixedHeight(36);
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(10, 0, 10, 0);
    m_title = new QLabel(title);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    titleLayout->addWidget(m_title);
    titleLayout->addStretch();
    m_close = new QPushButton(title);
    m_close->setObjectName(QStringLiteral("sysClose"));
    m_close->setFixedSize(20, 20);
    m_close->setIconSize(QSize(30, 30));
    m_close->setFocusPolicy(Qt::ClickFocus);
    m_close->setDefault(false);
    m_close->setAutoDefault(false);
    m_close->setToolTip(QStringLiteral("关闭"));
    titleLayout->addWidget(m_close);
    layout->addWidget(title);

    m_info = new DownloadInfoItem(this);
    m_info->setObjectName(QStringLiteral("infoWidget"));
    m_info->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *buttons = new QWidget(m_info);
    buttons->setObjectName(QStringLiteral("horizontalLayoutWidget"));
    // The button row is not in any layout of m_info but lies at a fixed place on it, from y = 119
    // to 150, so a change of the window's size does not move it.
    buttons->setGeometry(0, 119, 301, 31);
    auto *buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    buttonLayout->setSpacing(10);
    buttonLayout->setContentsMargins(15, 0, 15, 6);
    const QString linkStyle = QStringLiteral(
        "font-size: 12px;\ncolor: #007EFF;\nborder:none;\nbackground:transparent;");
    // Each call appends to the row, so the order of the calls is the order from left to right.
    // setCurpageData later shows either the retry button or the two open buttons.
    const auto linkButton = [&](const char *name, const QString &text) {
        auto *button = new QPushButton(text, buttons);
        button->setObjectName(QString::fromLatin1(name));
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(linkStyle);
        buttonLayout->addWidget(button);
        return button;
    };
    m_openFile = linkButton("openFileBtn", QStringLiteral("打开文件"));
    m_retry = linkButton("retryBtn", QStringLiteral("重试"));
    m_openFolder = linkButton("openFolderBtn", QStringLiteral("在文件夹中显示"));
    buttonLayout->addStretch();
    layout->addWidget(m_info);

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("bottomWidget"));
    bottom->setFixedHeight(36);
    bottom->setAttribute(Qt::WA_StyledBackground);
    bottom->setStyleSheet(
        QStringLiteral("QWidget#bottomWidget\n{\n\tborder-top: 1px solid #eeeeee;\n}"));
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setObjectName(QStringLiteral("horizontalLayout"));
    bottomLayout->setSpacing(8);
    bottomLayout->setContentsMargins(15, 9, 15, 8);
    m_detail = new QPushButton(QStringLiteral("查看详情"), bottom);
    m_detail->setObjectName(QStringLiteral("detailBtn"));
    m_detail->setFixedSize(48, 16);
    m_detail->setCursor(Qt::PointingHandCursor);
    m_detail->setStyleSheet(QStringLiteral(
        "QPushButton{\n\tbackground: transparent;\n\tfont-size: 12px;\n\tcolor: "
        "#0B6DFF;border:none;\n}\n \nQPushButton:disabled{\n\tfont-size: 12px;\n\tcolor: "
        "#BBBBBB;\n}"));
    bottomLayout->addWidget(m_detail);
    bottomLayout->addStretch();
    m_previous = new QClickLabel(bottom);
    m_previous->setObjectName(QStringLiteral("previousPage"));
    m_previous->setText(QStringLiteral("上一条"));
    m_previous->setCursor(Qt::PointingHandCursor);
    bottomLayout->addWidget(m_previous);
    m_pageNum = new QLabel(QStringLiteral("0/0"), bottom);
    m_pageNum->setObjectName(QStringLiteral("pageNum"));
    bottomLayout->addWidget(m_pageNum);
    m_next = new QClickLabel(bottom);
    m_next->setObjectName(QStringLiteral("nextPage"));
    m_next->setText(QStringLiteral("下一条"));
    m_next->setCursor(Qt::PointingHandCursor);
    bottomLayout->addWidget(m_next);
    layout->addWidget(bottom);
    CommonUtils::usesWidgetRectLayout(
        {m_pageNum, m_next, m_retry, m_detail, m_openFile, m_previous, m_openFolder});
}

// Needs the widgets from buildForm(), which it fills and connects.
void DoanloadpopWIndow::initControl()
{
    m_title->setText(QStringLiteral("下载提醒"));
    loadStyleSheet(QStringLiteral("Common_Blue"));
    // The ends of a disabled label take no clicks.
    connect(m_previous, &QClickLabel::clicked, this, [this] {
        if (m_previous->isEnabled())
            onpreviousBtnClicked();
    });
    connect(m_next, &QClickLabel::clicked, this, [this] {
        if (m_next->isEnabled())
            onnextPageBtnClicked();
    });
    connect(m_detail, &QPushButton::clicked, this, &DoanloadpopWIndow::onDetailBtnClicked);
    connect(m_openFile, &QPushButton::clicked, this, &DoanloadpopWIndow::onOpenBtnClicked);
    connect(m_retry, &QPushButton::clicked, this, &DoanloadpopWIndow::onRetryDownloadClicked);
    connect(m_openFolder, &QPushButton::clicked, this, &DoanloadpopWIndow::onOpenFolderBtnClicked);
    m_closeTimer = new QTimer(this);
    m_closeTimer->setInterval(CloseIntervalMs);
    // Queued, so the slide-out starts from the event loop after the button has finished handling
    // its click.
    connect(m_close,
            &QPushButton::clicked,
            this,
            &DoanloadpopWIndow::closeWindowAnimation,
            Qt::QueuedConnection);
    connect(m_closeTimer,
            &QTimer::timeout,
            this,
            &DoanloadpopWIndow::closeWindowAnimation,
            Qt::QueuedConnection);
    connect(ControlManagerClass::getInstance(),
            &ControlManagerClass::signalCloseDownloadItem,
            this,
            &DoanloadpopWIndow::onCloseDownloadItem);
    // The countdown starts with construction, not when the window is shown. The timer repeats, and
    // a tick that falls into a running slide-out is ignored by closeWindowAnimation.
    m_closeTimer->start();
    setPageBtnStatus();
    // Both animations drive the same pos property, so closeWindowAnimation and
    // reStartWindowPosAnimation stop the other one before they start theirs.
    m_showAnimation = new QPropertyAnimation(this, "pos", this);
    m_showAnimation->setDuration(500);
    m_showAnimation->setEasingCurve(QEasingCurve::OutCubic);
    m_hideAnimation = new QPropertyAnimation(this, "pos", this);
    m_hideAnimation->setDuration(500);
    m_hideAnimation->setEasingCurve(QEasingCurve::InCubic);
    // finished comes only when the animation reaches its end. stop() does not emit it, which is
    // why reStartWindowPosAnimation can cancel a slide-out without closing the window.
    connect(m_hideAnimation, &QPropertyAnimation::finished, this, &QWidget::close);
}

// The corner counts from the available area's origin (a panel may sit left or on top).
QPoint DoanloadpopWIndow::shownPos() const
{
    const QRect area = availableArea();
    // On an area of 1280 by 800 at the origin, a window of 318 by 242 goes to (962, 558). A panel
    // of 60 px on the left gives x = 60 + 1220 - 318, again 962.
    return QPoint(area.x() + area.width() - width(), area.y() + area.height() - height());
}

QPoint DoanloadpopWIndow::hiddenPos() const
{
    const QRect area = availableArea();
    // Same x as shownPos(), so the slide is purely vertical. The top edge lies one window height
    // below the area: 800 + 242 = 1042.
    return QPoint(area.x() + area.width() - width(), area.y() + area.height() + height());
}

void DoanloadpopWIndow::startWindowPosAnimation()
{
    m_showAnimation->stop();
    // Starts from below the screen wherever the window is now; reStartWindowPosAnimation goes on
    // from the current position instead.
    m_showAnimation->setStartValue(hiddenPos());
    m_showAnimation->setEndValue(shownPos());
    m_showAnimation->start();
}

void DoanloadpopWIndow::reStartWindowPosAnimation()
{
    // A notice during the slide-out slides the window in again instead of letting it close.
    if (!isHidden() && m_hideAnimation->state() != QAbstractAnimation::Running)
        return;
    m_hideAnimation->stop();
    m_showAnimation->stop();
    // Starting from pos() avoids a jump when the slide-out is caught halfway. The method only
    // moves the window; a hidden one also has to be shown by the caller.
    m_showAnimation->setStartValue(pos());
    m_showAnimation->setEndValue(shownPos());
    m_showAnimation->start();
}

bool DoanloadpopWIndow::isHide() const
{
    // A window that is sliding out already counts as hidden, although it can still be seen.
    return isHidden() || m_hideAnimation->state() == QAbstractAnimation::Running;
}

void DoanloadpopWIndow::closeWindowAnimation()
{
    // A second request, such as a timer tick after a click, would otherwise restart the slide and
    // its 500 ms from the current position.
    if (m_hideAnimation->state() == QAbstractAnimation::Running)
        return;
    m_showAnimation->stop();
    m_hideAnimation->setStartValue(pos());
    m_hideAnimation->setEndValue(hiddenPos());
    m_hideAnimation->start();
}

void DoanloadpopWIndow::updateCloseTimer()
{
    // Gives the user the full interval again after an action. A stopped timer is not started.
    if (m_closeTimer->isActive())
        m_closeTimer->start(CloseIntervalMs);
}

// Sends one click record; only the element differs between the callers. The text is read as
// Latin-1, so it should stay plain ASCII.
void DoanloadpopWIndow::report(const char *element)
{
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("XXXFC"),
                                                        QStringLiteral("XXZXXFC"),
                                                        QString::fromLatin1(element),
                                                        QStringLiteral("消息悬浮窗"),
                                                        QJsonObject());
}

void DoanloadpopWIndow::onNewDownloadItem(const DownloadItemInfo_t &item)
{
    // The newest item becomes page 1 and is shown at once, even if the user was on another page;
    // the older ones move back by one.
    m_items.prepend(item);
    m_count = m_items.size();
    m_page = 1;
    setPageBtnStatus();
    updateCloseTimer();
    setCurpageData();
}

void DoanloadpopWIndow::setPageBtnStatus()
{
    // The upper limit comes first: with an empty list it sets the page to 0, and the second test
    // lifts it to 1. After the removal of page 3 of 3, the page becomes 2.
    if (m_page > m_count)
        m_page = m_count;
    if (m_page <= 0)
        m_page = 1;
    // Both ends are enabled first, then the cases switch off what leads nowhere: page 3 of 3 loses
    // next, page 1 of 3 loses previous, page 1 of 1 loses both, and page 2 of 3 keeps both.
    m_previous->setEnabled(true);
    m_next->setEnabled(true);
    if (m_page >= m_count && m_count >= 2) {
        m_next->setEnabled(false);
    } else if (m_page == 1 && m_count == 1) {
        m_previous->setEnabled(false);
        m_next->setEnabled(false);
    } else if (m_page == 1 && m_page < m_count) {
        m_previous->setEnabled(false);
    }
    m_pageNum->setText(QStringLiteral("%1/%2").arg(m_page).arg(m_count));
}

DownloadItemInfo_t DoanloadpopWIndow::getCurItemInfo() const
{
    // A page without an item gives a default item instead of reading past the list.
    if (m_page < 1 || m_page > m_items.size()) {
        qCritical() << "DoanloadpopWIndow::getCurItemInfo curPageError!";
        return DownloadItemInfo_t();
    }
    // Returned by value, so the callers can go on using the item after it has left the list.
    return m_items.at(m_page - 1);
}

void DoanloadpopWIndow::setCurpageData()
{
    const DownloadItemInfo_t item = getCurItemInfo();
    m_info->setItemInfo(item);
    // Any flag other than "0" or "1" leaves the buttons as the page before had them.
    if (item.completedFlag == QLatin1String("0")) {
        m_openFile->hide();
        m_openFolder->hide();
        m_retry->show();
    } else if (item.completedFlag == QLatin1String("1")) {
        m_openFile->show();
        m_openFolder->show();
        m_retry->hide();
    }
}

void DoanloadpopWIndow::onpreviousBtnClicked()
{
    // May step out of range for a moment; setPageBtnStatus corrects that before setCurpageData
    // reads the item.
    --m_page;
    setPageBtnStatus();
    updateCloseTimer();
    setCurpageData();
    report("FC02010002");
}

void DoanloadpopWIndow::onnextPageBtnClicked()
{
    ++m_page;
    setPageBtnStatus();
    updateCloseTimer();
    setCurpageData();
    report("FC02010003");
}

void DoanloadpopWIndow::onDetailBtnClicked()
{
    closeWindowAnimation();
    CommonMethod::getInstance()->addNewTabPage(PageDownload, QStringLiteral("下载管理"));
    report("FC02010001");
}

void DoanloadpopWIndow::onOpenBtnClicked()
{
    // Reported before the file is looked at, so a click on a missing file counts as well.
    report("FC03010001");
    const DownloadItemInfo_t item = getCurItemInfo();
    // False for a missing path and also for a folder. In that case the notice below appears, and
    // this window is neither closed nor moved to another page.
    if (QFileInfo(item.filePath).isFile()) {
        FileRevealer::open(item.filePath);
        closeWindowAnimation();
        return;
    }
    Question::Box notice(Question::YesDoes::Proceeds);
    notice.text = QStringLiteral("该文件已经不存在");
    // There is nothing to decide, so the box has only its confirm button.
    notice.withNo = false;
    notice.yesText = QStringLiteral("确认");
    notice.dress = [](MessageBoxTipsWindow *box) {
        box->setMinBtnVisibleStatus(false);
    };
    Question::ask(notice);
}

void DoanloadpopWIndow::onOpenFolderBtnClicked()
{
    // Taken before the slide-out starts, so the path belongs to the item that was on view at the
    // click.
    const DownloadItemInfo_t item = getCurItemInfo();
    FileRevealer::reveal(item.filePath);
    closeWindowAnimation();
    report("FC03010002");
}

void DoanloadpopWIndow::onRetryDownloadClicked()
{
    report("FC03010003");
    const DownloadItemInfo_t item = getCurItemInfo();
    ControlManagerClass::getInstance()->NotifyRetryDownloadItem(item.recordId);
    // The page number stays, so the item that followed moves into view. On the last page
    // setPageBtnStatus steps back: 3 of 3 becomes 2 of 2.
    if (m_page >= 1 && m_page <= m_items.size())
        m_items.removeAt(m_page - 1);
    m_count = m_items.size();
    // With no item left there is no page to fill, so the window slides out with its last content
    // still on it.
    if (m_items.isEmpty()) {
        closeWindowAnimation();
        return;
    }
    setPageBtnStatus();
    updateCloseTimer();
    setCurpageData();
}

// Removes the first item whose recordId equals fileId, whichever page is shown; an unknown id
// changes nothing.
void DoanloadpopWIndow::onCloseDownloadItem(QString fileId)
{
    int index = -1;
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).recordId == fileId) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return;
    m_items.removeAt(index);
    m_count = m_items.size();
    if (m_items.isEmpty()) {
        closeWindowAnimation();
        return;
    }
    // Removing an item ahead of the shown one shifts it forward, and the page follows: on page 3,
    // removing index 0 gives 0 < 2, so page 2 shows the same item. If the shown item itself goes,
    // the page stays and the next item moves in.
    if (index < m_page - 1)
        --m_page;
    // updateCloseTimer is not called here, unlike in the click handlers for paging, so a removal
    // from elsewhere does not keep the window open longer.
    setPageBtnStatus();
    setCurpageData();
}
