/*
 * Builds a frameless dialog of fixed width with a title row, a body that derived dialogs fill
 * through addBodyWidget, and a footer with message, progress and three buttons. Clicks pass
 * through small slots to onApplyWindow, onPreviewWindow and onCancelApplyWindow, where the real
 * work belongs. closeWindow is the way out, and it works together with waitEvents, which keeps the
 * interface alive during a pause. A close asked for during a wait is only noted in m_closePending
 * and carried out when the outermost wait ends.
 */
#include "CMTipsBasicWindow.h"

#include "BatchResources.h"
#include "app/CommonUtils.h"
#include "widgets/BasicTipsWidget.h"
#include "widgets/ShadowFrame.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The selectors depend on object names and dynamic properties set in code, such as msglabel here
// or the lineedit and title properties in CMTextBatchTipsWindow. Renaming one side alone drops the
// styling without an error.
const char kFrameStyle[]
    = "QTableView{font-size:13px;selection-background-color:#EBF3FF;selection-color:#333333;}"
      "QTableView::item{font-size:13px;}"
      "QHeaderView::section{height:38px;background:#f8f8f8;border:none;color:#333333;"
      "padding-left:6px;}"
      "QScrollBar:vertical{background:#ffffff;width:6px;}"
      "QScrollBar:horizontal{background:#ffffff;height:6px;}"
      "QScrollBar::handle{background:#cccccc;border-radius:3px;}"
      "QScrollBar::add-line,QScrollBar::sub-line{width:0px;height:0px;}"
      "QComboBox{color:#666666;border:1px solid #DDDDDD;border-radius:2px;padding-left:6px;}"
      "QLineEdit[lineedit=\"true\"]{color:#666666;border:1px solid #DDDDDD;border-radius:2px;"
      "padding-left:6px;}"
      "QListView[cmtmpletelistview=\"true\"]{outline:0px;}"
      "QListView[cmtmpletelistview=\"true\"]::item{height:26px;}"
      "QListView[cmtmpletelistview=\"true\"]::item:selected,"
      "QListView[cmtmpletelistview=\"true\"]::item:hover{background:rgb(51,153,255);"
      "color:#FFFFFF;}"
      "QLabel#msglabel,QLabel#progresstext{font-size:12px;color:#666666;}"
      "QLabel[title=\"true\"]{font-size:12px;color:#666666;}"
      "QProgressBar{border:none;background:#EEEEEE;border-radius:4px;}"
      "QProgressBar::chunk{background:#0066FF;border-radius:4px;}";

QPushButton *bottomButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFixedSize(90, 30);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
} // namespace

CMTipsBasicWindow::CMTipsBasicWindow(const QString &name, QWidget *parent)
    : BasicWindow(name, parent)
{
    // Comes before the icon below, because a ":/" path resolves only once its resource is
    // registered.
    BatchResources::ensureLoaded();
    setWindowIcon(QIcon(QStringLiteral(":/res_main/f_07.png")));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    // Lets the margin around the content stay see-through, which the outer layout keeps free at
    // ShadowFrame::Margin on each side.
    setAttribute(Qt::WA_TranslucentBackground);
    setShadowFramePainted(true);
    setObjectName(QStringLiteral("CMTipsBasicWindow"));
    setWindowTitle(QStringLiteral("CMTipsBasicWindow"));
    setSizeGripEnabled(false);
    // Equal minimum and maximum fix the width at 735, while the height may still follow the
    // content.
    setMinimumWidth(735);
    setMaximumWidth(735);
    resize(735, 385);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(
        ShadowFrame::Margin, ShadowFrame::Margin, ShadowFrame::Margin, ShadowFrame::Margin);
    outer->setSpacing(0);

    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(10, 0, 10, 0);
    titleRow->setSpacing(10);
    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setFixedHeight(36);
    sysMin = new QPushButton(this);
    sysMin->setObjectName(QStringLiteral("sysMin"));
    sysClose = new QPushButton(this);
    sysClose->setObjectName(QStringLiteral("sysClose"));
    sysClose->setToolTip(QStringLiteral("关闭"));
    for (QPushButton *button : {sysMin, sysClose}) {
        button->setFixedSize(20, 20);
        button->setIconSize(QSize(30, 30));
        button->setFocusPolicy(Qt::ClickFocus);
        // Push buttons in a QDialog are auto-default, so Enter could trigger them; that is turned
        // off for the two title buttons. ClickFocus also keeps Tab from stopping on them.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    titleRow->addWidget(titleLabel);
    titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    titleRow->addWidget(sysMin);
    titleRow->addWidget(sysClose);
    outer->addLayout(titleRow);

    bodyWidget = new QWidget(this);
    bodyWidget->setObjectName(QStringLiteral("bodyWidget"));
    bodyWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    bodylayout = new QVBoxLayout(bodyWidget);
    bodylayout->setSpacing(14);
    bodylayout->setContentsMargins(14, 14, 14, 14);
    outer->addWidget(bodyWidget);

    bottomWidget = new QWidget(this);
    bottomWidget->setObjectName(QStringLiteral("bottomWidget"));
    bottomWidget->setFixedHeight(46);
    auto *bottom = new QHBoxLayout(bottomWidget);
    // Keeps the style's side margins and drops the vertical ones, so the buttons, 30 high, fit in
    // the bar of 46 with 16 to spare.
    const QMargins style = bottom->contentsMargins();
    bottom->setContentsMargins(style.left(), 0, style.right(), 0);
    bottom->setSpacing(6);
    // This text and the bar value of 50 show until setBottomtextLabel and setProgressValue are
    // called, so a derived dialog sets both while building its interface, as
    // CMTextBatchTipsWindow::setupUi does.
    msglabel = new QLabel(QStringLiteral("TextLabel"), bottomWidget);
    msglabel->setObjectName(QStringLiteral("msglabel"));
    progressBar = new QProgressBar(bottomWidget);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setFixedSize(110, 8);
    progressBar->setTextVisible(false);
    progressBar->setValue(50);
    progresstext = new QLabel(bottomWidget);
    progresstext->setObjectName(QStringLiteral("progresstext"));
    saveBtn = bottomButton(QStringLiteral("saveBtn"), QStringLiteral("保存"), bottomWidget);
    previewBtn = bottomButton(QStringLiteral("previewBtn"), QStringLiteral("预览"), bottomWidget);
    cancelBtn = bottomButton(QStringLiteral("cancelBtn"), QStringLiteral("取消"), bottomWidget);
    bottom->addWidget(msglabel);
    bottom->addWidget(progressBar);
    bottom->addWidget(progresstext);
    bottom->addStretch();
    bottom->addWidget(saveBtn);
    bottom->addWidget(previewBtn);
    bottom->addWidget(cancelBtn);
    outer->addWidget(bottomWidget);
    CommonUtils::usesWidgetRectLayout(
        {sysMin, saveBtn, msglabel, sysClose, cancelBtn, previewBtn, progressBar, progresstext});

    // setStyleSheet replaces the whole sheet, so the existing text is put in front to keep it.
    setStyleSheet(styleSheet() + QLatin1String(kFrameStyle));
    loadStyleSheet(QStringLiteral("Common"));
    loadStyleSheet(QStringLiteral("CommodityTipsWindow"));
    // Must exist before the dialog is first shown: resizeEvent runs then and uses the pointer
    // without a test.
    sizeAnimation = new QPropertyAnimation(this, "size", this);
    sizeAnimation->setDuration(1000);
    sysMin->hide();

    connect(sysMin, &QPushButton::clicked, this, &BasicWindow::onShowMin);
    // The title bar's close button shares the slot of 取消, so both run the same cancel handling.
    connect(sysClose, &QPushButton::clicked, this, &CMTipsBasicWindow::onCancelBtnClicked);
    connect(saveBtn, &QPushButton::clicked, this, &CMTipsBasicWindow::onSaveBtnClicked);
    connect(previewBtn, &QPushButton::clicked, this, &CMTipsBasicWindow::onPreviewBtnClicked);
    connect(cancelBtn, &QPushButton::clicked, this, &CMTipsBasicWindow::onCancelBtnClicked);
}

// The label is what the user sees in the frameless window; the window title serves the system, for
// example in the task bar.
void CMTipsBasicWindow::setTitleName(const QString &text)
{
    titleLabel->setText(text);
    setWindowTitle(text);
}

void CMTipsBasicWindow::setSavebtnText(const QString &text)
{
    saveBtn->setText(text);
}

void CMTipsBasicWindow::setCancelbtnText(const QString &text)
{
    cancelBtn->setText(text);
}

void CMTipsBasicWindow::setPrevicewbtnText(const QString &text)
{
    previewBtn->setText(text);
}

void CMTipsBasicWindow::setPreviewBtnVisible(bool visible)
{
    previewBtn->setVisible(visible);
}

// The maximum is set first because QProgressBar ignores a value outside its range: 120 of 300
// would be dropped while the maximum is still 100. The percentage is cut, not rounded, so 2 of 3
// reads 66%.
void CMTipsBasicWindow::setProgressValue(int value, int maximum)
{
    const int minimum = progressBar->minimum();
    progressBar->setMaximum(maximum);
    progressBar->setValue(value);
    // Nothing to count (an empty selection) reads as done rather than as a division by zero.
    const int percent = maximum == 0 ? (value >= minimum ? 100 : 0)
                                     : int(double(value - minimum) * 100.0 / double(maximum));
    progresstext->setText(QStringLiteral("%1%").arg(percent));
}

void CMTipsBasicWindow::setProgressVisible(bool visible)
{
    progressBar->setVisible(visible);
    progresstext->setVisible(visible);
}

void CMTipsBasicWindow::setBottomtextLabel(const QString &text)
{
    msglabel->setText(text);
}

// Widgets stack in the order of the calls. The layout makes each a child of bodyWidget, so they
// are deleted with the dialog.
void CMTipsBasicWindow::addBodyWidget(QWidget *widget)
{
    bodylayout->addWidget(widget);
}

void CMTipsBasicWindow::updateWindowPosition()
{
    sizeAnimation->setEndValue(QSize(geometry().width(), geometry().height()));
    const QList<QScreen *> screens = QGuiApplication::screens();
    // Each resize centres the window again on the first screen, within the area left free by task
    // bars and the like. Without a screen it stays where it is.
    if (!screens.isEmpty())
        move(BasicTipsWidget::centredIn(screens.first()->availableGeometry(), size()));
    sizeAnimation->start();
}

void CMTipsBasicWindow::resizeEvent(QResizeEvent *event)
{
    updateWindowPosition();
    BasicWindow::resizeEvent(event);
}

// QDialog calls this for Escape and for a close request from the system. Going through
// onCancelApplyWindow gives a derived dialog the chance to stop its work; once closed, a further
// call does nothing.
void CMTipsBasicWindow::reject()
{
    if (m_closed)
        return;
    onCancelApplyWindow();
}

// The plain case only closes. An override has to end in closeWindow itself, as
// CMTextBatchTipsWindow::cancelSave does, or the dialog stays open.
void CMTipsBasicWindow::onCancelApplyWindow()
{
    closeWindow();
}

// Can be called repeatedly; only the first effective call ends the dialog. The result is Rejected
// even after a successful save, so callers cannot tell the outcome from it.
void CMTipsBasicWindow::closeWindow()
{
    if (m_closed)
        return;
    // A wait is still on the call stack, so the request is only noted and waitEvents closes after
    // its loop.
    if (m_waitDepth > 0) {
        m_closePending = true;
        return;
    }
    // Set before done(), so that a reject or closeWindow triggered by its signals returns at once.
    m_closed = true;
    // Calls done() directly, since reject() is overridden here and would lead back into the cancel
    // path.
    QDialog::done(QDialog::Rejected);
}

// Handles events for ms milliseconds and returns true if the dialog is still there with no close
// pending. After false a caller must not go on using the dialog, which may be closed or destroyed.
bool CMTipsBasicWindow::waitEvents(int ms)
{
    QPointer<CMTipsBasicWindow> self(this);
    ++m_waitDepth;
    QElapsedTimer clock;
    clock.start();
    // A wait of 250 ms runs as slices of about 100, 100 and 50. A close request does not break a
    // slice but is seen when it ends, so it takes effect within about 100 ms.
    while (self && !m_closePending && clock.elapsed() < ms) {
        // One slice of at most 100 ms that sleeps while nothing happens.
        QEventLoop slice;
        QTimer::singleShot(int(qMin<qint64>(100, ms - clock.elapsed())), &slice, &QEventLoop::quit);
        slice.exec();
    }
    // The dialog was destroyed while events ran, so not even m_waitDepth may be touched.
    if (!self)
        return false;
    --m_waitDepth;
    // Waits can nest. At depth 2 the inner one drops to 1, leaves the flag set and returns false;
    // the outer loop then stops, reaches 0 and closes. The depth must be lowered before
    // closeWindow, which would otherwise only note the request again.
    if (m_closePending && m_waitDepth == 0) {
        m_closePending = false;
        closeWindow();
        return false;
    }
    return !m_closePending;
}

void CMTipsBasicWindow::onSaveBtnClicked()
{
    onApplyWindow();
}

void CMTipsBasicWindow::onPreviewBtnClicked()
{
    onPreviewWindow();
}

// reject() bypasses this slot and calls onCancelApplyWindow itself, so extra cancel work belongs
// there; added here, it would be skipped on Escape.
void CMTipsBasicWindow::onCancelBtnClicked()
{
    onCancelApplyWindow();
}
