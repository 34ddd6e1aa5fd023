/*
 * Builds the common dialog frame once in the constructor, as three stacked parts inside a margin
 * kept free for the painted shadow: title row, body and button row. Derived dialogs fill the body
 * through addBodyWidget and reach the buttons as protected members. Every resize centres the
 * window again, so a dialog that grows with its contents stays in the middle.
 */
#include "CMDialogFrame.h"

#include "BatchResources.h"
#include "widgets/BasicTipsWidget.h"
#include "widgets/ShadowFrame.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>

CMDialogFrame::CMDialogFrame(const QString &name,
                             const QString &saveText,
                             int spacerWidth,
                             QWidget *parent)
    : BasicWindow(name, parent)
{
    // Comes before the first resource path is used, which is the window icon on the next line.
    BatchResources::ensureLoaded();
    setWindowIcon(QIcon(QStringLiteral(":/res_main/f_07.png")));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    // Without a translucent background the margin around the body would show as an opaque border
    // instead of the shadow.
    setAttribute(Qt::WA_TranslucentBackground);
    setShadowFramePainted(true);
    // A Return typed in a find box must not save over every ticked product.
    setReturnPressesNoDefault(true);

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
    sysMin->setToolTip(QStringLiteral("最小化"));
    sysClose = new QPushButton(this);
    sysClose->setObjectName(QStringLiteral("sysClose"));
    sysClose->setToolTip(QStringLiteral("关闭"));
    // Neither title button may become the default button, or a Return press could minimise or
    // close the dialog. Click focus also keeps them out of the Tab order.
    for (QPushButton *button : {sysMin, sysClose}) {
        button->setFixedSize(20, 20);
        button->setIconSize(QSize(30, 30));
        button->setFocusPolicy(Qt::ClickFocus);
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
    outer->addWidget(bodyWidget);

    bottomWidget = new QWidget(this);
    bottomWidget->setObjectName(QStringLiteral("bottomWidget"));
    bottomWidget->setFixedHeight(46);
    bottomRow = new QHBoxLayout(bottomWidget);
    // Keeps the style's side margins but drops the upper and lower ones: in the 46 pixel row the
    // 30 pixel buttons then have 8 pixels above and below.
    const QMargins style = bottomRow->contentsMargins();
    bottomRow->setContentsMargins(style.left(), 0, style.right(), 0);
    progresstext = new QLabel(bottomWidget);
    progresstext->setObjectName(QStringLiteral("progresstext"));
    saveBtn = new QPushButton(saveText, bottomWidget);
    saveBtn->setObjectName(QStringLiteral("saveBtn"));
    cancelBtn = new QPushButton(QStringLiteral("取消"), bottomWidget);
    cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    for (QPushButton *button : {saveBtn, cancelBtn}) {
        button->setFixedSize(90, 30);
        button->setCursor(Qt::PointingHandCursor);
    }
    bottomRow->addWidget(progresstext);
    // The spacer expands, so the buttons stay at the right edge; its width hint only adds to the
    // preferred width of the row.
    bottomRow->addItem(
        new QSpacerItem(spacerWidth, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bottomRow->addWidget(saveBtn);
    bottomRow->addWidget(cancelBtn);
    outer->addWidget(bottomWidget);

    // Only minimising is connected here. The close, save and cancel buttons do nothing until a
    // derived class connects them.
    connect(sysMin, &QPushButton::clicked, this, &BasicWindow::onShowMin);
}

void CMDialogFrame::addBodyWidget(QWidget *widget)
{
    bodylayout->addWidget(widget);
}

void CMDialogFrame::updateWindowPosition()
{
    // With no screen reported the window stays where it is. The available area leaves out the
    // space of a task bar.
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (!screens.isEmpty())
        move(BasicTipsWidget::centredIn(screens.first()->availableGeometry(), size()));
}

void CMDialogFrame::resizeEvent(QResizeEvent *event)
{
    // The widget already has its new size when this event arrives, so the centring uses the right
    // numbers. A window the user has dragged away returns to the centre on its next resize.
    updateWindowPosition();
    BasicWindow::resizeEvent(event);
}
