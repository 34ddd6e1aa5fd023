/*
 * Builds the tray pop-up, slides it up from the bottom of the screen and pages through the stored
 * messages. SetWindowData only stores a message; DisplayBodyDataWidget rebuilds the body, title,
 * page controls and detail button for the one it is given. The page number links the two: page n
 * stands for index n - 1 of the list, so it has to be set before the display call. Showing a
 * message, paging and asking for details all restart the countdown that closes the window.
 */
#include "legacyui/popups/MessageTrayWindow.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "legacyui/popups/MessagePopWinFactory.h"
#include "legacyui/popups/MsgPopupTmpl_1.h"
#include "legacyui/popups/PopMsgSound.h"
#include "message/MessageLinks.h"
#include "message/MsgCenterProc.h"
#include "message/playMediaManger.h"
#include "settings/skinManagerApi.h"
#include "widgets/controls/QClickLabel.h"
#include "widgets/dialogs/TitleBarWidget.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopWidget>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVariant>

namespace {
// %1 is the colour at the left edge and %2 the one at the right. The #widget selector matches the
// object name given to the title bar in the constructor, so the two must change together.
const char TitleStyle[]
    = "QWidget#widget{background-color:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
      "stop:0 %1, stop:1 %2);border-top-left-radius:4px;border-top-right-radius:4px;}";

// Going through QVariant lets a JSON number be read as text too: both 3 and "3" give "3". A
// missing key gives an empty string.
QString text(const QJsonObject &message, const char *key)
{
    return message.value(QLatin1String(key)).toVariant().toString();
}
} // namespace

// The order matters here: child widgets are created and named first, then slots are connected by
// name, and only then are title, position, timer and skin set up, since those steps use the
// widgets.
MessageTrayWindow::MessageTrayWindow(const QString &name, QWidget *parent)
    : BasicWindow(name, parent)
    , m_closeTimer(new QTimer(this))
    , m_player(new playMediaManger(this))
{
    setObjectName(QStringLiteral("MessageTrayWindow"));
    setFixedSize(310, 242);
    // A pop-up that must not take the focus from what the merchant is typing in.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowStaysOnTopHint);
    // The window's own background stays see-through, so that the shadow drawn in paintEvent can
    // show around the title bar and body.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Toravi助手-消息通知"));

    auto *titleBar = new TitleBarWidget(this);
    m_titleBar = titleBar;
    m_titleBar->setObjectName(QStringLiteral("widget"));
    m_titleBar->setGeometry(5, 0, 300, 36);
    m_titleBar->setFixedHeight(36);
    m_header = new QLabel(m_titleBar);
    m_header->setObjectName(QStringLiteral("label_2"));
    m_header->move(10, 8);
    m_title = new QLabel(m_titleBar);
    m_title->setObjectName(QStringLiteral("label"));
    m_title->setGeometry(35, 10, 211, 16);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet(QStringLiteral(
        "font-family: MicrosoftYaHei;\nfont-weight:bold;\nfont-size: 12px;\ncolor: #FFFFFF;"));
    m_sysClose = new QPushButton(m_titleBar);
    m_sysClose->setObjectName(QStringLiteral("sysClose"));
    m_sysClose->setGeometry(261, 8, 20, 20);
    m_sysClose->setFixedSize(20, 20);
    m_sysClose->setToolTip(QStringLiteral("关闭"));
    m_sysClose->setFocusPolicy(Qt::ClickFocus);
    m_sysClose->setAutoDefault(false);
    m_sysClose->setDefault(false);
    m_sysClose->setStyleSheet(QStringLiteral(
        "QPushButton{border-image:url(:/Resource/Common/b_close.png);}"
        "QPushButton:hover{border-image:url(:/Resource/Common/b_close_hover.png);}"));

    m_bodyWidget = new QWidget(this);
    m_bodyWidget->setObjectName(QStringLiteral("bodyWidget"));
    m_bodyWidget->setGeometry(5, 36, 300, 158);
    m_bodyWidget->setFixedSize(300, 158);
    m_bodyLayout = new QHBoxLayout(m_bodyWidget);
    m_bodyLayout->setObjectName(QStringLiteral("layout"));
    m_bodyLayout->setSpacing(0);
    m_bodyLayout->setContentsMargins(15, 15, 5, 0);

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("bottomWidget"));
    bottom->setGeometry(5, 204, 300, 36);
    bottom->setFixedHeight(36);
    bottom->setStyleSheet(
        QStringLiteral("QWidget#bottomWidget\n{\n\tborder-top: 1px solid #eeeeee;\n}"));
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setObjectName(QStringLiteral("horizontalLayout"));
    bottomLayout->setSpacing(8);
    bottomLayout->setContentsMargins(15, 9, 15, 8);
    m_detailBtn = new QPushButton(QStringLiteral("查看详情"), bottom);
    m_detailBtn->setObjectName(QStringLiteral("detailBtn"));
    m_detailBtn->setFixedSize(48, 16);
    m_detailBtn->setStyleSheet(QStringLiteral(
        "QPushButton{background:#FFFFFF;color:#0B6DFF;font-size:12px;border-radius:2px;}"
        "QPushButton:disabled{background:#F0F0F0;color:#BBBBBB;}"));
    m_previousPage = new QClickLabel(bottom);
    m_previousPage->setObjectName(QStringLiteral("previousPage"));
    m_previousPage->setText(QStringLiteral("上一条"));
    m_pageNum = new QLabel(QStringLiteral("0/0"), bottom);
    m_pageNum->setObjectName(QStringLiteral("pageNum"));
    m_nextPage = new QClickLabel(bottom);
    m_nextPage->setObjectName(QStringLiteral("nextPage"));
    m_nextPage->setText(QStringLiteral("下一条"));
    bottomLayout->addWidget(m_detailBtn);
    bottomLayout->addStretch();
    bottomLayout->addWidget(m_previousPage);
    bottomLayout->addWidget(m_pageNum);
    bottomLayout->addWidget(m_nextPage);

    // Connects on_sysClose_clicked to the child named "sysClose"; there is no explicit connect for
    // it. It finds only children that already exist and have their names, so it must stay below
    // the code that creates them.
    QMetaObject::connectSlotsByName(this);
    initControl();

    const userinfo_t user = CommonData::getInstance()->getUserInfo();
    initTitleWidget(user.accountName.isEmpty() ? user.userName : user.accountName);
    initWindowPosAnimation();
    m_shadow.setImage(QStringLiteral(":/res_main/shadow/about_shadow.png"), QPoint(45, 45));

    // The countdown starts at construction, not when the window is first shown.
    m_closeTimer->setObjectName(QStringLiteral("trayCloseTimer"));
    m_closeTimer->setInterval(CloseAfterMs);
    connect(m_closeTimer, &QTimer::timeout, this, &QWidget::close);
    m_closeTimer->start();

    connect(m_player, &playMediaManger::mediaStatus, this, &MessageTrayWindow::onmediaStatus);

    // The signal only reports later changes, so the current skin is applied once by hand. The
    // connection is kept so that the close button can cut it.
    onskinSetting(skinManagerApi::getInstance()->getSkinData());
    m_skinConnection = connect(skinManagerApi::getInstance(),
                               &skinManagerApi::skinSetting,
                               this,
                               &MessageTrayWindow::onskinSetting);

    m_header->setFixedSize(20, 20);
    m_header->setPixmap(QPixmap(QStringLiteral(":/Resource/NewFrameImg/img/default_header.png"))
                            .scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

MessageTrayWindow::~MessageTrayWindow() = default;

void MessageTrayWindow::initControl()
{
    loadStyleSheet(QStringLiteral("Common"));
    // setStyleSheet replaces the whole sheet, so the page control rules are appended to what the
    // window already has. The :disabled colours follow the enabled state set in setPageBtnStatus.
    setStyleSheet(
        styleSheet()
        + QStringLiteral("QLabel#previousPage,QLabel#nextPage{color:#0066FF;font-size:12px;}"
                         "QLabel#previousPage:disabled,QLabel#nextPage:disabled{color:#CCCCCC;}"
                         "QLabel#pageNum{color:#2A2A2A;font-size:12px;}"));
    connect(m_previousPage, &QClickLabel::clicked, this, &MessageTrayWindow::onpreviousBtnClicked);
    connect(m_nextPage, &QClickLabel::clicked, this, &MessageTrayWindow::onnextPageBtnClicked);
    connect(m_detailBtn, &QPushButton::clicked, this, &MessageTrayWindow::onDetailBtnClicked);
}

// An empty name, as from a message without a title field, falls back to a fixed placeholder.
void MessageTrayWindow::initTitleWidget(const QString &name)
{
    m_title->setText(
        QStringLiteral("消息通知-%1").arg(name.isEmpty() ? QStringLiteral("未知") : name));
}

// Slides the window up along the right side in 800 ms. With an available area of 1920 x 1040 and a
// window of 310 x 242, x stays at 1610 while y runs from 1282, below the area, to 798, where the
// bottom edges meet.
void MessageTrayWindow::initWindowPosAnimation()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen a 1024 x 768 area is assumed, so the end position is still defined.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    auto *animation = new QPropertyAnimation(this, "pos", this);
    animation->setDuration(800);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(QPoint(area.width() - width(), area.height() + height()));
    animation->setEndValue(QPoint(area.width() - width(), area.height() - height()));
    // The animation deletes itself when it ends, so no pointer to it may be kept.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Stores the message without showing it or changing the page number. Because it goes in front,
// earlier messages move back one page: what was page 2 becomes page 3. With ten stored, an
// eleventh drops the oldest.
void MessageTrayWindow::SetWindowData(const QJsonObject &message)
{
    // The newest ten are kept, so page 1 is always the message on show.
    m_messages.prepend(message);
    while (m_messages.size() > MaxMessages)
        m_messages.removeLast();
    m_msgCount = m_messages.size();
}

// Does not look up the page itself: the caller passes the message that belongs to m_curPage,
// because the page label and the detail button work from that number.
void MessageTrayWindow::DisplayBodyDataWidget(const QJsonObject &message)
{
    // A layout item does not own its widget, so both are deleted. Without this the previous
    // message's body would stay beside the new one.
    while (QLayoutItem *item = m_bodyLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QString code = text(message, "templateCode");
    // The last character of the template code picks the body, so a code ending in 2 asks for
    // "templ_2". An empty code asks for "templ_3".
    const QString name
        = QStringLiteral("templ_") + (code.isEmpty() ? QStringLiteral("3") : code.right(1));
    MessagePopWinFactory factory;
    // The cast also catches a null result. The body then gets no new widget, but the title,
    // buttons and timer below are still updated.
    if (auto *body
        = qobject_cast<MsgPopupTmpl_1 *>(factory.getMessageTrayPopWindow(m_bodyWidget, name))) {
        body->setBorderRightWidth(10);
        body->setTrayBodyData(message);
        m_bodyLayout->addWidget(body);
    }
    setPageBtnStatus();
    // The title is the first field of the first group. Qt returns an undefined value for a missing
    // key or index, so an incomplete message ends in an empty string here, not in an error.
    initTitleWidget(message.value(QStringLiteral("groups"))
                        .toArray()
                        .at(0)
                        .toObject()
                        .value(QStringLiteral("fields"))
                        .toArray()
                        .at(0)
                        .toString());
    // The button is shown for any non-empty link; whether the link may be opened is checked on the
    // click.
    m_detailBtn->setVisible(!text(message, "linkUrl").isEmpty());
    restartCloseTimer();
}

// Limits the page to the message count and then sets both labels from it. With 3 messages, page 1
// enables only next, page 2 enables both and page 3 only previous. With a single message both are
// disabled and the label reads "1/1".
void MessageTrayWindow::setPageBtnStatus()
{
    if (m_curPage > m_msgCount)
        m_curPage = m_msgCount;
    // Both are enabled first because a middle page enters neither branch below and would otherwise
    // keep the state of the page before.
    m_previousPage->setEnabled(true);
    m_nextPage->setEnabled(true);
    if (m_curPage <= 1) {
        m_previousPage->setEnabled(false);
        m_nextPage->setEnabled(m_msgCount > 1);
    } else if (m_curPage == m_msgCount) {
        m_nextPage->setEnabled(false);
    }
    m_pageNum->setText(QStringLiteral("%1/%2").arg(m_curPage).arg(m_msgCount));
}

// The page is set before the display call, which reads it for the page label. An index outside the
// list would give an empty message; the button states keep paging inside it.
void MessageTrayWindow::showPage(int page)
{
    m_curPage = page;
    DisplayBodyDataWidget(m_messages.value(page - 1));
    setPageBtnStatus();
    restartCloseTimer();
}

void MessageTrayWindow::onpreviousBtnClicked()
{
    if (!m_previousPage->isEnabled())
        return;
    showPage(qMax(1, m_curPage - 1));
}

void MessageTrayWindow::onnextPageBtnClicked()
{
    if (!m_nextPage->isEnabled())
        return;
    // MaxMessages is only the outer limit. The real end is the disabled label on the last stored
    // page, which makes the check above return early.
    showPage(qMin(int(MaxMessages), m_curPage + 1));
}

// Works on the stored message of the current page, not on a copy kept by the body. A page below 1
// gives an empty message, so no link is opened and no state is updated.
void MessageTrayWindow::onDetailBtnClicked()
{
    restartCloseTimer();
    const QJsonObject message = m_curPage >= 1 ? m_messages.value(m_curPage - 1) : QJsonObject();
    const QString link = text(message, "linkUrl");
    if (MessageLinks::isOpenable(link))
        CommonMethod::getInstance()->addNewTabPage(PageWeb, link);
    else
        qDebug() << "MessageTrayWindow: link outside the platform refused";
    // Runs whether or not the link was opened, so a refused link still updates the message state.
    // Without an id there is nothing to update.
    const QString messageId = text(message, "messageId");
    if (!messageId.isEmpty())
        MsgCenterProc::getInstance()->updatePopMsgState(text(message, "typeId"), messageId);
}

bool MessageTrayWindow::playPopMsgVideo()
{
    return PopMsgSound::play(m_player);
}

void MessageTrayWindow::onmediaStatus(QMediaPlayer::MediaStatus status)
{
    if (status == QMediaPlayer::EndOfMedia)
        m_player->clearCurrentMedia();
}

void MessageTrayWindow::onskinSetting(HomeFrameDataStr::skinColorStr colorStr)
{
    m_titleBar->setStyleSheet(
        QString::fromLatin1(TitleStyle).arg(colorStr.colorNumberBegin, colorStr.colorNumberEnd));
}

// Reached through the object name of the close button. The skin connection is cut and the sound
// stopped before the window closes, so neither goes on behind a closed window.
void MessageTrayWindow::on_sysClose_clicked()
{
    disconnect(m_skinConnection);
    m_player->stopPlay();
    close();
}

// Calling start() on a running QTimer begins the full interval again. A stopped timer stays
// stopped, so paging cannot bring back a countdown that was switched off.
void MessageTrayWindow::restartCloseTimer()
{
    if (m_closeTimer->isActive())
        m_closeTimer->start();
}

void MessageTrayWindow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // The target reaches past the window by 2 pixels left and right and 4 above and below: 314 x
    // 250 for the 310 x 242 window. What lies outside is clipped.
    m_shadow.draw(&painter, QRect(-2, -4, width() + 4, height() + 8), 255);
}

void MessageTrayWindow::keyPressEvent(QKeyEvent *event)
{
    // No key closes the pop-up, Escape included.
    Q_UNUSED(event)
}
