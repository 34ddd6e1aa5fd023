/*
 * Shows print groups one at a time in a scrolling pane and tells by the dialog result whether all
 * of them are to be printed. The constructor builds and wires the widgets; setPreviewDataInfo then
 * hands over the groups, which m_current indexes up to m_last. The paging buttons and the arrow
 * keys go through the same two slots, which move m_current, then refresh the buttons and label and
 * rebuild the pane. Page pictures are fetched or drawn again on every page change, not cached.
 * Maximising is done by hand, and the "max" property of m_sysMax is its only record.
 */
#include "TradePrintViewDialog.h"

#include "app/CommonUtils.h"
#include "app/ControlManagerClass.h"
#include "trade/kit/PrintResources.h"
#include "trade/kit/PrintViewUtils.h"
#include "widgets/QCusToolTip.h"
#include "widgets/Shadow.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

TradePrintViewDialog::TradePrintViewDialog(const QString &windowName,
                                           PrintType_e type,
                                           QWidget *parent,
                                           int templateIndex)
    : BasicWindow(windowName, parent)
    , m_type(type)
    , m_templateIndex(templateIndex)
{
    // buildForm has to run before the rest: setTitleName, the connections, the event filters and
    // moveEvent all use widget pointers that are null until then.
    PrintResources::ensureLoaded();
    buildForm();
    setWindowIcon(QIcon(QStringLiteral(":/res_main/f_07.png")));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setShadowFramePainted(true);
    loadStyleSheet(QStringLiteral("Common"));
    setTitleName(QStringLiteral("打印预览"));

    connect(m_sysClose, &QPushButton::clicked, this, &TradePrintViewDialog::onCloseWindow);
    connect(m_sysMax, &QPushButton::clicked, this, &TradePrintViewDialog::onShowMax);
    if (m_type == PrintDeliveryList)
        m_tipWidget->hide();
    // Printing one page from here is not offered.
    m_curPrintBtn->hide();
    connect(m_preBtn, &QPushButton::clicked, this, &TradePrintViewDialog::onPreBtnClicked);
    connect(m_nextBtn, &QPushButton::clicked, this, &TradePrintViewDialog::onNextBtnClicked);
    connect(
        m_allPrintBtn, &QPushButton::clicked, this, &TradePrintViewDialog::onPrintAllBtnClicked);
    connect(
        m_curPrintBtn, &QPushButton::clicked, this, &TradePrintViewDialog::onPrintCurBtnClicked);

    // Watching both itself and the scroll area lets eventFilter see Left and Right whichever of
    // the two has the focus. The scroll area would otherwise use the arrow keys for scrolling.
    installEventFilter(this);
    m_scrollArea->installEventFilter(this);
    // Centring works from the size set in buildForm. Qt holds back the move event of a window not
    // yet shown, so m_normalGeometry gets its first value when the dialog appears.
    updateWindowPosition();
    setFocus();
    activateWindow();
    CommonUtils::usesWidgetRectLayout({m_preBtn,
                                       m_sysMax,
                                       m_nextBtn,
                                       m_msgLabel,
                                       m_sysClose,
                                       m_titleLabel,
                                       m_allPrintBtn,
                                       m_curPrintBtn});
    // No groups are known yet, so m_current and m_last are both 0 and both paging buttons start
    // disabled.
    updateButtons();
}

// Stacks the title row, the white panel with the scroll area and the bottom bar. The object names
// are what the style rules match, so renaming a widget here drops its look unless the rule at the
// end follows.
void TradePrintViewDialog::buildForm()
{
    setObjectName(QStringLiteral("TradePrintViewDialog"));
    resize(1047, 717);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    // onShowMax pushes the window out by the same 8 pixels on each side; change the two together.
    layout->setContentsMargins(8, 8, 8, 8);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    titleRow->setContentsMargins(10, 0, 10, 0);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFixedHeight(36);
    titleRow->addWidget(m_titleLabel);
    titleRow->addStretch();
    // NoFocus keeps a click on a title button from taking the keyboard focus, and with it the
    // arrow-key paging, away from the dialog.
    auto titleButton = [this](const char *name) {
        auto *button = new QPushButton(this);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(20, 20);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(QSize(30, 30));
        button->setAutoDefault(false);
        return button;
    };
    m_sysMax = titleButton("sysMax");
    // Set at once because the icon rules select on [max=false] and [max=true]; while the property
    // is missing neither matches and the button has no picture.
    m_sysMax->setProperty("max", false);
    m_sysClose = titleButton("sysClose");
    titleRow->addWidget(m_sysMax);
    titleRow->addWidget(m_sysClose);
    layout->addLayout(titleRow);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("widget"));
    panel->setMinimumSize(940, 580);
    // The selector names the panel itself, so the white background does not spread to the widgets
    // inside it.
    panel->setStyleSheet(QStringLiteral("QWidget#widget{background:rgb(255,255,255);}"));
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setSpacing(12);
    panelLayout->setContentsMargins(12, 12, 12, 12);
    m_scrollArea = new QScrollArea(panel);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setMinimumSize(870, 542);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    // Lets m_printWidget grow with the view, which gives the stretches in addPageRow room to
    // centre a page; a page larger than the view scrolls.
    m_scrollArea->setWidgetResizable(true);
    m_printWidget = new QWidget;
    m_printWidget->setObjectName(QStringLiteral("printWidget"));
    m_printLayout = new QVBoxLayout(m_printWidget);
    m_printLayout->setObjectName(QStringLiteral("printlayout"));
    m_printLayout->setSpacing(20);
    m_printLayout->setContentsMargins(20, 20, 20, 20);
    m_scrollArea->setWidget(m_printWidget);
    panelLayout->addWidget(m_scrollArea);
    layout->addWidget(panel);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(18);
    bottom->setContentsMargins(12, 8, 12, 8);
    m_msgLabel = new QLabel(this);
    m_msgLabel->setObjectName(QStringLiteral("msglabel"));
    m_msgLabel->setFixedHeight(24);
    bottom->addWidget(m_msgLabel);
    auto *pager = new QHBoxLayout;
    pager->setSpacing(0);
    auto pagerButton = [this](const char *name, const QString &text) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(60, 24);
        button->setCursor(Qt::PointingHandCursor);
        button->setFlat(true);
        button->setAutoDefault(false);
        return button;
    };
    m_preBtn = pagerButton("preBtn", QStringLiteral("上一张"));
    m_nextBtn = pagerButton("nextBtn", QStringLiteral("下一张"));
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFixedSize(1, 14);
    line->setStyleSheet(QStringLiteral("background:rgb(200,200,200);"));
    auto *tipLabel = new QLabel(QStringLiteral("（键盘方向左键、右键可快速切换预览显示）"), this);
    tipLabel->setObjectName(QStringLiteral("tiplabel"));
    tipLabel->setFixedHeight(24);
    pager->addWidget(m_preBtn);
    pager->addWidget(line);
    pager->addWidget(m_nextBtn);
    pager->addWidget(tipLabel);
    bottom->addLayout(pager);
    bottom->addStretch();
    m_tipWidget = new QLabel(QStringLiteral("真实打印不会打印快递单底色"), this);
    m_tipWidget->setObjectName(QStringLiteral("tipwidget"));
    bottom->addWidget(m_tipWidget);
    m_allPrintBtn = new QPushButton(QStringLiteral("全部打印"), this);
    m_allPrintBtn->setObjectName(QStringLiteral("allPrintBtn"));
    m_curPrintBtn = new QPushButton(QStringLiteral("打印当前页"), this);
    m_curPrintBtn->setObjectName(QStringLiteral("curPrintBtn"));
    // Without autoDefault a Return pressed in the dialog does not fall to one of these buttons and
    // start printing.
    for (QPushButton *button : {m_allPrintBtn, m_curPrintBtn}) {
        button->setFixedSize(90, 30);
        button->setAutoDefault(false);
        bottom->addWidget(button);
    }
    layout->addLayout(bottom);

    // Appended to the rules already on the dialog, since setStyleSheet alone would replace them.
    setStyleSheet(
        styleSheet()
        + QStringLiteral(
            "#msglabel{color:#666666;font-size:12px;}"
            "#tiplabel{color:rgba(102,102,102,100);font-size:12px;}"
            "#tipwidget{color:#999999;font-size:12px;}"
            "#preBtn,#nextBtn{background:transparent;border:none;color:#666666;font-size:12px;}"
            "#preBtn:disabled,#nextBtn:disabled{color:#BBBBBB;}"
            "#allPrintBtn{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #009AFF,"
            "stop:1 #0066FF);color:white;font-size:12px;border-radius:4px;}"
            "#allPrintBtn:hover{background:#0066FF;}"
            "#curPrintBtn{border:1px solid #DDDDDD;color:#666666;font-size:12px;border-radius:2px;}"
            "#sysMax[max=false]{border-image:url(:/Resource/Common/max.png);}"
            "#sysMax[max=false]:hover{border-image:url(:/Resource/Common/max_hover.png);}"
            "#sysMax[max=true]{border-image:url(:/Resource/Common/restore.png);}"
            "#sysMax[max=true]:hover{border-image:url(:/Resource/Common/restor_hover.png);}"));
}

void TradePrintViewDialog::setTitleName(const QString &title)
{
    m_titleLabel->setText(title);
    setWindowTitle(title);
}

void TradePrintViewDialog::updateWindowPosition()
{
    const QScreen *screen = QGuiApplication::screens().value(0);
    if (!screen)
        return;
    // The available area's origin counts as well as its size.
    const QRect available = screen->availableGeometry();
    // On an area of 1920x1040 starting at (0, 40), the 1047x717 window goes to x = 873 / 2 = 436
    // and y = 40 + 323 / 2 = 201.
    move(available.left() + (available.width() - width()) / 2,
         available.top() + (available.height() - height()) / 2);
}

// Takes over the groups and shows the first one. Each group is one step of the pager, even where
// its delivery list runs to several pages.
void TradePrintViewDialog::setPreviewDataInfo(const QList<DeliverCommonInfoList_t> &groups)
{
    // The zero text is written directly because updateButtons cannot express it: m_last would have
    // to be -1, which is no valid upper bound for its clamp.
    if (groups.isEmpty()) {
        m_preBtn->setEnabled(false);
        m_nextBtn->setEnabled(false);
        m_msgLabel->setText(isWaybill() ? QStringLiteral("共0个运单，当前为第0个运单")
                                        : QStringLiteral("共0个发货单，当前为第0个发货单"));
        return;
    }
    m_pages = groups;
    m_current = 0;
    m_last = m_pages.size() - 1;
    updateButtons();
    showCurrentPage();
}

// Brings the buttons and the label in line with m_current; it has to follow every change of
// m_current or m_last.
void TradePrintViewDialog::updateButtons()
{
    m_current = qBound(0, m_current, m_last);
    m_preBtn->setEnabled(m_current > 0);
    m_nextBtn->setEnabled(m_current < m_last);
    const QString text = isWaybill() ? QStringLiteral("共%1个运单，当前为第%2个运单")
                                     : QStringLiteral("共%1个发货单，当前为第%2个发货单");
    // Both members count from 0 and the text from 1: with three groups m_last is 2, so the first
    // page reads "共3个运单，当前为第1个运单".
    m_msgLabel->setText(text.arg(m_last + 1).arg(m_current + 1));
}

// Empties the pane and fills it with the group at m_current. Before any groups have been handed
// over, 0 >= 0 holds and it returns at once.
void TradePrintViewDialog::showCurrentPage()
{
    if (m_current >= m_pages.size())
        return;
    // takeAt passes ownership to this loop. Deleting a row's layout does not delete the label in
    // it, so the inner loop frees the labels first; without it old pages would stay visible under
    // the new one. Stretches have no widget, and deleting null does nothing.
    while (QLayoutItem *item = m_printLayout->takeAt(0)) {
        if (QLayout *row = item->layout()) {
            while (QLayoutItem *inner = row->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        }
        delete item->widget();
        delete item;
    }
    // The old page is already gone here, so a group without positions leaves an empty pane rather
    // than the previous group's picture.
    const DeliverCommonInfoList_t &group = m_pages.at(m_current);
    if (group.positions.isEmpty())
        return;
    if (isWaybill()) {
        // A waybill page is drawn from the record at the group's first position alone, whereas a
        // delivery list below is drawn from the whole group.
        const DeliverCommonInfo_t &record = group.records.value(group.positions.first());
        addPageRow(ControlManagerClass::getInstance()->NotifyGetWaybillImage(
            m_templateIndex, QVariant::fromValue(record)));
        return;
    }
    // This utility lives just for the call; the pixmaps it returns are copied into the labels, so
    // nothing on screen depends on it afterwards.
    PrintViewUtils utility(PrintDeliveryList);
    for (const QPixmap &page : utility.getShippingListPixmap(group))
        addPageRow(page);
}

// Adds one picture as a centred row below those already there. showCurrentPage relies on this
// shape, a layout holding one label between two stretches, when it clears the pane.
void TradePrintViewDialog::addPageRow(const QPixmap &picture)
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(m_printWidget);
    label->setObjectName(QStringLiteral("previewPage"));
    label->setGraphicsEffect(new Shadow(label));
    // Fixing the label to the picture's size keeps the layout from stretching or squeezing it.
    label->setFixedSize(picture.size());
    label->setPixmap(picture);
    row->addStretch();
    row->addWidget(label);
    row->addStretch();
    m_printLayout->addLayout(row);
}

// Screen position for the paging hints, near the middle of the top part. At the initial width of
// 1047 this is 1046 / 2 - 87 = 436 across and 118 down, and it moves along when the window is
// maximised.
QPoint TradePrintViewDialog::toastPoint() const
{
    return mapToGlobal(QPoint((width() - 1) / 2 - 87, 118));
}

void TradePrintViewDialog::onPreBtnClicked()
{
    // A disabled button emits no click, so this branch answers the Left key, which calls the slot
    // directly. The button's state doubles as the range check.
    if (!m_preBtn->isEnabled()) {
        QCusToolTip::getInstance()->setShowText(toastPoint(),
                                                isWaybill() ? QStringLiteral("已是第一张运单")
                                                            : QStringLiteral("已是第一张发货单"),
                                                2000,
                                                QCusToolTip::WARING_TYPE);
        return;
    }
    // An enabled button means m_current > 0, so the step cannot go below the first page.
    --m_current;
    updateButtons();
    showCurrentPage();
}

void TradePrintViewDialog::onNextBtnClicked()
{
    // Reached by the Right key on the last page, or while there is nothing to page through.
    if (!m_nextBtn->isEnabled()) {
        QCusToolTip::getInstance()->setShowText(toastPoint(),
                                                isWaybill() ? QStringLiteral("已是最后一张运单")
                                                            : QStringLiteral("已是最后一张发货单"),
                                                2000,
                                                QCusToolTip::WARING_TYPE);
        return;
    }
    // Enabled means m_current < m_last. With three groups the step from 1 to 2 is the last, after
    // which updateButtons disables the button.
    ++m_current;
    updateButtons();
    showCurrentPage();
}

void TradePrintViewDialog::onCloseWindow()
{
    done(0);
}

// Prints nothing itself: the result 1 leaves the run to whoever opened the preview.
void TradePrintViewDialog::onPrintAllBtnClicked()
{
    done(1);
}

// Passes on the index of the page shown and turns the numeric answer into a hint below the button.
void TradePrintViewDialog::onPrintCurBtnClicked()
{
    const int answer = ControlManagerClass::getInstance()->notifyTradeOrderPrintIndex(m_current);
    static const QStringList texts {QStringLiteral("打印成功"),
                                    QStringLiteral("请选择商品"),
                                    QStringLiteral("请选择打印机"),
                                    QStringLiteral("请填写发货信息"),
                                    QStringLiteral("请选择运单模板")};
    // The answer is an index into texts, from 0 for success to 4 for a missing waybill template;
    // any other number is dropped without a hint.
    if (answer < 0 || answer >= texts.size())
        return;
    if (answer == 0)
        m_curPrintBtn->setEnabled(false);
    QCusToolTip::getInstance()->setShowText(m_curPrintBtn->mapToGlobal(QPoint(-8, 28)),
                                            texts.at(answer),
                                            2000,
                                            QCusToolTip::WARING_TYPE);
}

// Toggles between the remembered geometry and the whole available screen area. While maximised the
// window cannot be dragged.
void TradePrintViewDialog::onShowMax()
{
    const bool maximised = m_sysMax->property("max").toBool();
    if (maximised) {
        setSupportMoveWindow(true);
        m_sysMax->setProperty("max", false);
        // Qt does not re-evaluate property selectors when a dynamic property changes; unpolish and
        // polish make it choose the icon again.
        m_sysMax->style()->unpolish(m_sysMax);
        m_sysMax->style()->polish(m_sysMax);
        setGeometry(m_normalGeometry);
        return;
    }
    setSupportMoveWindow(false);
    // Has to be set before setGeometry below: the move event that follows would otherwise store
    // the maximised rectangle as the normal one.
    m_sysMax->setProperty("max", true);
    m_sysMax->style()->unpolish(m_sysMax);
    m_sysMax->style()->polish(m_sysMax);
    if (const QScreen *screen = QGuiApplication::screens().value(0))
        setGeometry(screen->availableGeometry().adjusted(-8, -8, 8, 8));
}

// Turns Left and Right into paging and returns true for them, so that the watched widget does not
// handle the key as well. Other events go on to the base class.
bool TradePrintViewDialog::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == this || watched == m_scrollArea) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Right) {
            onNextBtnClicked();
            return true;
        }
        if (key == Qt::Key_Left) {
            onPreBtnClicked();
            return true;
        }
    }
    return BasicWindow::eventFilter(watched, event);
}

void TradePrintViewDialog::moveEvent(QMoveEvent *event)
{
    BasicWindow::moveEvent(event);
    // Remembers where to return to from the maximised state, so moves made while maximised must
    // not be stored.
    if (!m_sysMax->property("max").toBool())
        m_normalGeometry = QRect(pos(), size());
}
