/*
 * Builds a frameless prompt from a title row, an empty body and a button bar, and leads its save,
 * cancel, close and set buttons to virtual handlers. Close, cancel and reject() end in
 * onCancelApplyWindow(), save in onApplyWindow() and the set button in onSetTemp(). These handlers
 * are empty here, so a derived prompt has to override them to close itself or give a result.
 * Content should be in the body before the prompt is shown, because showEvent() measures the
 * layout and enlarges the window to fit. Each resize centres the window again.
 */
#include "CMPromptBasicWindow.h"

#include "BatchResources.h"
#include "widgets/BasicTipsWidget.h"
#include "widgets/ShadowFrame.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>

CMPromptBasicWindow::CMPromptBasicWindow(const QString &name, QWidget *parent)
    : BasicWindow(name, parent)
{
    BatchResources::ensureLoaded();
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setShadowFramePainted(true);
    setWindowIcon(QIcon(QStringLiteral(":/res_main/f_07.png")));
    setObjectName(QStringLiteral("CMPromptBasicWindow"));
    resize(400, 236);

    auto *outer = new QVBoxLayout(this);
    // Keeps the children off the outer strip of the translucent window, which is left for the
    // painted shadow.
    outer->setContentsMargins(
        ShadowFrame::Margin, ShadowFrame::Margin, ShadowFrame::Margin, ShadowFrame::Margin);
    outer->setSpacing(0);

    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(10, 0, 10, 0);
    titleRow->setSpacing(10);
    titleLabel = new QLabel(QStringLiteral("提示"), this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setFixedHeight(36);
    sysMin = new QPushButton(this);
    sysMin->setObjectName(QStringLiteral("sysMin"));
    sysMin->setToolTip(QStringLiteral("最小化"));
    sysClose = new QPushButton(this);
    sysClose->setObjectName(QStringLiteral("sysClose"));
    sysClose->setToolTip(QStringLiteral("关闭"));
    for (QPushButton *button : {sysMin, sysClose}) {
        button->setFixedSize(20, 20);
        // Push buttons in a dialog are auto-default, so without this Enter could minimise or close
        // the prompt.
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
    bodylayout = new QVBoxLayout(bodyWidget);
    bodylayout->setSpacing(14);
    bodylayout->setContentsMargins(43, 38, 43, 38);
    outer->addWidget(bodyWidget);

    bottomWidget = new QWidget(this);
    bottomWidget->setObjectName(QStringLiteral("bottomWidget"));
    bottomWidget->setFixedHeight(46);
    auto *bottom = new QHBoxLayout(bottomWidget);
    // The style's left and right margins stay; top and bottom become 0 so that the 30 pixel
    // buttons fit easily in the 46 pixel bar.
    const QMargins style = bottom->contentsMargins();
    bottom->setContentsMargins(style.left(), 0, style.right(), 0);
    setBtn = new QPushButton(bottomWidget);
    setBtn->setObjectName(QStringLiteral("setBtn"));
    setBtn->setCursor(Qt::PointingHandCursor);
    // Stays hidden until a prompt asks for it with setSetBtnProperty().
    setBtn->hide();
    progresstext = new QLabel(bottomWidget);
    progresstext->setObjectName(QStringLiteral("progresstext"));
    saveBtn = new QPushButton(QStringLiteral("确定"), bottomWidget);
    saveBtn->setObjectName(QStringLiteral("saveBtn"));
    cancelBtn = new QPushButton(QStringLiteral("取消"), bottomWidget);
    cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    for (QPushButton *button : {saveBtn, cancelBtn}) {
        button->setFixedSize(90, 30);
        button->setCursor(Qt::PointingHandCursor);
    }
    bottom->addWidget(setBtn);
    bottom->addWidget(progresstext);
    bottom->addItem(new QSpacerItem(228, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bottom->addWidget(saveBtn);
    bottom->addWidget(cancelBtn);
    outer->addWidget(bottomWidget);

    loadStyleSheet(QStringLiteral("CommodityPromptWindow"));

    connect(sysMin, &QPushButton::clicked, this, &BasicWindow::onShowMin);
    connect(sysClose, &QPushButton::clicked, this, &CMPromptBasicWindow::onCancelBtnClicked);
    connect(cancelBtn, &QPushButton::clicked, this, &CMPromptBasicWindow::onCancelBtnClicked);
    connect(saveBtn, &QPushButton::clicked, this, &CMPromptBasicWindow::onSaveBtnClicked);
    // Reacts to the press, not to the release as the other buttons do.
    connect(setBtn, &QPushButton::pressed, this, &CMPromptBasicWindow::onSetBtnPressed);
    updateWindowPosition();
}

void CMPromptBasicWindow::addBodyWidget(QWidget *widget)
{
    bodylayout->addWidget(widget);
}

void CMPromptBasicWindow::setBodylayoutMargin(int left, int top, int right, int bottom)
{
    bodylayout->setContentsMargins(left, top, right, bottom);
}

void CMPromptBasicWindow::setSaveBtnText(const QString &text)
{
    saveBtn->setText(text);
}

void CMPromptBasicWindow::setCancelBtnText(const QString &text)
{
    cancelBtn->setText(text);
}

// Hiding the button does not remove the cancel path: the title row's close button and reject()
// still take it.
void CMPromptBasicWindow::setCancelBtnVisible(bool visible)
{
    cancelBtn->setVisible(visible);
}

void CMPromptBasicWindow::setTittle(QString text)
{
    titleLabel->setText(text);
}

void CMPromptBasicWindow::setSetBtnProperty(bool visible, QString text)
{
    setBtn->setVisible(visible);
    setBtn->setText(text);
}

void CMPromptBasicWindow::updateWindowPosition()
{
    // Takes the first screen in the list, whichever screen the parent is on. Without a screen the
    // position stays as it is.
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (!screens.isEmpty())
        move(BasicTipsWidget::centredIn(screens.first()->availableGeometry(), size()));
}

void CMPromptBasicWindow::resizeEvent(QResizeEvent *event)
{
    // Because every size change centres the window again, growToFitBody() can resize without
    // moving it.
    updateWindowPosition();
    BasicWindow::resizeEvent(event);
}

void CMPromptBasicWindow::showEvent(QShowEvent *event)
{
    // Runs before the base handler and on each show, so a body changed between two shows is
    // measured again. It can only enlarge the window.
    growToFitBody();
    BasicWindow::showEvent(event);
}

// A question keeps its own line breaks where the prompt can widen a little, wraps beyond that,
// and makes the prompt taller as it needs, so that no line of it is cut off.
void CMPromptBasicWindow::growToFitBody()
{
    const int widest = 560;
    QLayout *outer = layout();
    // Brings pending layout changes into effect, so that the size hint read next covers the
    // widgets added last.
    outer->activate();
    // A body asking for 480 gives a 480 wide prompt; one asking for 700 stops at 560 and has to
    // wrap.
    const int wanted = qMin(outer->totalSizeHint().width(), widest);
    if (wanted > width()) {
        resize(wanted, height());
        outer->activate();
    }
    // The height of wrapped text depends on the width, so it is asked for only after the width is
    // settled. The plain hint serves layouts without such content.
    const int needed = outer->hasHeightForWidth() ? outer->totalHeightForWidth(width())
                                                  : outer->totalSizeHint().height();
    if (needed > height())
        resize(width(), needed);
}

// The base reject() is not called, so the prompt stays open unless the override of
// onCancelApplyWindow() ends it. That override must not call the virtual reject(), which would
// lead straight back here.
void CMPromptBasicWindow::reject()
{
    onCancelApplyWindow();
}

void CMPromptBasicWindow::onCancelApplyWindow() { }

void CMPromptBasicWindow::onApplyWindow() { }

void CMPromptBasicWindow::onSetTemp() { }

void CMPromptBasicWindow::onSaveBtnClicked()
{
    onApplyWindow();
}

void CMPromptBasicWindow::onCancelBtnClicked()
{
    onCancelApplyWindow();
}

void CMPromptBasicWindow::onSetBtnPressed()
{
    onSetTemp();
}
