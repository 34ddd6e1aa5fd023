#include "BasicTipsWidget.h"

#include "mac_FunctionBtn.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Updater {

BasicTipsWidget::BasicTipsWidget(QWidget *parent)
    : BasicWindow(parent)
{
    setupForm();
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    initControl();
}

void BasicTipsWidget::setupForm()
{
    setObjectName(QStringLiteral("BasicTipsWidget"));
    resize(400, 236);
    setWindowTitle(QStringLiteral("BasicTipsWidget"));
    setStyleSheet(styleSheet()
                  + QStringLiteral("QWidget#BasicTipsWidget\n{\n    border-image: "
                                   "url(:/image/about_shadow.png);\n    border-width: 45px 8px "
                                   "8px 8px;\n}"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(8, 8, 8, 8);

    auto *titleRow = new QHBoxLayout;
    titleRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    titleRow->setSpacing(10);
    titleRow->setContentsMargins(10, 0, 10, 0);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_titleLabel->setFixedHeight(36);
    m_titleLabel->setStyleSheet(QStringLiteral(
        "QLabel{\n\tfont-size: 14px;\n    color: #333333;\n    font-weight:bold;\n}"));
    titleRow->addWidget(m_titleLabel);
    titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Preferred, QSizePolicy::Minimum));
    m_sysMin = new QPushButton(this);
    m_sysMin->setObjectName(QStringLiteral("sysMin"));
    m_sysClose = new QPushButton(this);
    m_sysClose->setObjectName(QStringLiteral("sysClose"));
    const struct
    {
        QPushButton *button;
        const char *tip;
        const char *image;
        const char *hover;
    } titleButtons[] = {{m_sysMin, "最小化", ":/image/min.png", ":/image/min_hover.png"},
                        {m_sysClose, "关闭", ":/image/close.png", ":/image/close_hover.png"}};
    for (const auto &entry : titleButtons) {
        entry.button->setFixedSize(20, 20);
        entry.button->setFocusPolicy(Qt::ClickFocus);
        entry.button->setToolTip(QString::fromUtf8(entry.tip));
        entry.button->setIconSize(QSize(30, 30));
        entry.button->setCheckable(false);
        entry.button->setAutoDefault(false);
        entry.button->setDefault(false);
        entry.button->setStyleSheet(
            QStringLiteral("QPushButton{border-image:url(%1);}QPushButton:hover,QPushButton:"
                           "pressed{border-image:url(%2);}")
                .arg(QString::fromLatin1(entry.image), QString::fromLatin1(entry.hover)));
        titleRow->addWidget(entry.button);
    }
    verticalLayout->addLayout(titleRow);

    auto *bodyWidget = new QWidget(this);
    bodyWidget->setObjectName(QStringLiteral("bodyWidget"));
    bodyWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_bodyLayout = new QVBoxLayout(bodyWidget);
    m_bodyLayout->setObjectName(QStringLiteral("bodylayout"));
    m_bodyLayout->setSpacing(14);
    m_bodyLayout->setContentsMargins(14, 14, 14, 14);
    verticalLayout->addWidget(bodyWidget);

    auto *bottomWidget = new QWidget(this);
    bottomWidget->setObjectName(QStringLiteral("bottomWidget"));
    bottomWidget->setFixedHeight(46);
    bottomWidget->setStyleSheet(
        QStringLiteral("QWidget#bottomWidget{\n\tborder-top:1px solid #eeeeee;\n}"));
    m_saveBtn = new QPushButton(QStringLiteral("确定"), bottomWidget);
    m_saveBtn->setObjectName(QStringLiteral("saveBtn"));
    m_saveBtn->setGeometry(184, 8, 90, 30);
    m_saveBtn->setFixedSize(90, 30);
    m_saveBtn->setCursor(Qt::PointingHandCursor);
    m_saveBtn->setAutoDefault(false);
    m_saveBtn->setStyleSheet(QStringLiteral(
        "QPushButton{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #009AFF,stop:1 "
        "#0066FF);font-size:12px;color:#FFFFFF;border-radius:4px;}QPushButton:hover{background:"
        "#0066FF;}"));
    m_cancelBtn = new QPushButton(QStringLiteral("取消"), bottomWidget);
    m_cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    m_cancelBtn->setGeometry(282, 8, 90, 30);
    m_cancelBtn->setFixedSize(90, 30);
    m_cancelBtn->setCursor(Qt::PointingHandCursor);
    m_cancelBtn->setAutoDefault(false);
    m_cancelBtn->setStyleSheet(
        QStringLiteral("QPushButton\n{\n    border: 1px solid #DDDDDD;\n    font-size: 12px;\n   "
                       " color: #666666;\n    border-radius:2px;\n}"));
    verticalLayout->addWidget(bottomWidget);
}

void BasicTipsWidget::initControl()
{
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_sysMin->hide();
    m_sysClose->hide();
    m_functionBtn = new mac_FunctionBtn(this);
    connect(m_functionBtn, &mac_FunctionBtn::sig_min, this, &QWidget::hide);
    connect(m_functionBtn, &mac_FunctionBtn::sig_close, this, [this] { onCancelBtnClicked(); });
    m_functionBtn->hideBtn(2);
    m_functionBtn->hideBtn(1);
    m_functionBtn->setFixedSize(14, 12);
    m_functionBtn->move(18, 20);
    connect(m_sysMin, &QPushButton::clicked, this, &BasicWindow::onShowMin);
    connect(m_sysClose, &QPushButton::clicked, this, &BasicTipsWidget::onCancelBtnClicked);
    connect(m_saveBtn, &QPushButton::clicked, this, &BasicTipsWidget::onSaveBtnClicked);
    connect(m_cancelBtn, &QPushButton::clicked, this, &BasicTipsWidget::onCancelBtnClicked);
}

void BasicTipsWidget::setTitleName(const QString &title)
{
    m_titleLabel->setText(title);
    setWindowTitle(title);
}

void BasicTipsWidget::addBodyWidget(QWidget *widget)
{
    m_bodyLayout->addWidget(widget);
}

void BasicTipsWidget::removeBodyWidget(QWidget *widget)
{
    m_bodyLayout->removeWidget(widget);
}

void BasicTipsWidget::setMinBtnVisible(bool visible)
{
    m_sysMin->setVisible(visible);
}

void BasicTipsWidget::setCloseBtnVisible(bool visible)
{
    m_sysClose->setVisible(visible);
}

void BasicTipsWidget::updateWindowPosition()
{
    // The available area's origin counts too, so the dialog is centred on a shifted screen.
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return;
    const QRect area = screens.first()->availableGeometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void BasicTipsWidget::resizeEvent(QResizeEvent *event)
{
    updateWindowPosition();
    BasicWindow::resizeEvent(event);
}

void BasicTipsWidget::reject()
{
    onCancelBtnClicked();
}

void BasicTipsWidget::onCancelWindow()
{
    // Not close(): a dialog's close event rejects, which comes back here.
    QDialog::reject();
}

void BasicTipsWidget::onSaveWindow() { }

void BasicTipsWidget::onSaveBtnClicked(bool)
{
    onSaveWindow();
}

void BasicTipsWidget::onCancelBtnClicked(bool)
{
    onCancelWindow();
}

} // namespace Updater
