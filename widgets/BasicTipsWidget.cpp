#include "BasicTipsWidget.h"
#include "ui_BasicTipsWidget.h"

#include "app/CommonUtils.h"
#include "mac_FunctionBtn.h"

#include <QGuiApplication>
#include <QScreen>

BasicTipsWidget::BasicTipsWidget(const QString &windowName, QWidget *parent)
    : BasicWindow(windowName, parent)
    , ui(new Ui::BasicTipsWidget)
{
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/res_main/f_07.png")));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // Painted by the window, not by a style rule on its object name: callers rename it.
    setShadowFramePainted(true);

    ui->titleLabel->setAlignment(Qt::AlignCenter);
    ui->sysMin->hide();
    ui->sysClose->hide();

    auto *buttons = new mac_FunctionBtn(this);
    connect(buttons, &mac_FunctionBtn::sig_min, this, &QWidget::hide);
    connect(buttons, &mac_FunctionBtn::sig_close, this, &BasicTipsWidget::onCancelBtnClicked);
    buttons->hideBtn(mac_FunctionBtn::Min_Btn);
    buttons->hideBtn(mac_FunctionBtn::Zoom_Btn);
    buttons->setFixedSize(14, 12);
    buttons->move(18, 20);

    loadStyleSheet(QStringLiteral("Common"));
    loadStyleSheet(QStringLiteral("CommodityTipsWindow"));

    connect(ui->sysMin, &QPushButton::clicked, this, &BasicWindow::onShowMin);
    connect(ui->sysClose, &QPushButton::clicked, this, &BasicTipsWidget::onCancelBtnClicked);
    connect(ui->saveBtn, &QPushButton::clicked, this, &BasicTipsWidget::onSaveBtnClicked);
    connect(ui->cancelBtn, &QPushButton::clicked, this, &BasicTipsWidget::onCancelBtnClicked);

    CommonUtils::usesWidgetRectLayout({ui->sysMin, ui->sysClose, ui->saveBtn, ui->cancelBtn});
}

BasicTipsWidget::~BasicTipsWidget()
{
    delete ui;
}

void BasicTipsWidget::setTitleName(const QString &title)
{
    ui->titleLabel->setText(title);
    setWindowTitle(title);
}

void BasicTipsWidget::addBodyWidget(QWidget *widget)
{
    ui->bodylayout->addWidget(widget);
}

void BasicTipsWidget::removeBodyWidget(QWidget *widget)
{
    ui->bodylayout->removeWidget(widget);
}

QLayout *BasicTipsWidget::getBodyWidgetLayout()
{
    return ui->bodylayout;
}

QPushButton *BasicTipsWidget::getSaveBtnPointer() const
{
    return ui->saveBtn;
}

QPushButton *BasicTipsWidget::getCancelBtnPointer() const
{
    return ui->cancelBtn;
}

void BasicTipsWidget::setMinBtnVisible(bool visible)
{
    ui->sysMin->setVisible(visible);
}

void BasicTipsWidget::setCloseBtnVisible(bool visible)
{
    ui->sysClose->setVisible(visible);
}

void BasicTipsWidget::updateWindowPosition()
{
    centreOnMainScreen();
}

void BasicTipsWidget::onCancelWindow()
{
    close();
}

void BasicTipsWidget::onSaveWindow() { }

void BasicTipsWidget::resizeEvent(QResizeEvent *event)
{
    centreOnMainScreen();
    BasicWindow::resizeEvent(event);
}

void BasicTipsWidget::onSaveBtnClicked()
{
    onSaveWindow();
}

void BasicTipsWidget::onCancelBtnClicked()
{
    onCancelWindow();
}

void BasicTipsWidget::centreOnMainScreen()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return;
    move(centredIn(screens.first()->availableGeometry(), size()));
}

QPoint BasicTipsWidget::centredIn(const QRect &available, const QSize &size)
{
    // The free area need not start at the screen's origin (a panel on top or at the left).
    return QPoint(available.x() + (available.width() - size.width()) / 2,
                  available.y() + (available.height() - size.height()) / 2);
}
