#include "OperationWidget.h"

#include "BarResources.h"
#include "SystemSetting.h"
#include "app/CommonData.h"
#include "settings/LoginSettingDlg.h"
#include "telemetry/DataCollection.h"
#include "widgets/CustomButton.h"
#include "widgets/controls/NewTipButton.h"

#include <QDebug>
#include <QHideEvent>
#include <QShortcut>
#include <QShowEvent>

namespace {

const char kButtonStyle[] = "QPushButton{background-color:transparent;border:0px;}QPushButton:"
                            "hover{background-color:#E0E0E0;;border-radius:2px;};";

QIcon icon(const char *name)
{
    return QIcon(QStringLiteral(":/Resource/NewFrameImg/img/") + QLatin1String(name));
}

} // namespace

OperationWidget::OperationWidget(QWidget *parent)
    : CustomWidget(parent)
{
    BarResources::ensureLoaded();
    buildForm();
    init();
    m_min->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
    auto *quit = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Q")), this);
    connect(quit, &QShortcut::activated, this, &OperationWidget::needExitSystem);
}

OperationWidget::~OperationWidget()
{
    delete m_settingWindow.data();
    delete m_setting;
}

void OperationWidget::buildForm()
{
    setObjectName(QStringLiteral("OperationWidget"));
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(148, 36);
    setStyleSheet(QStringLiteral("QPushButton{background-color:transparent;border:0px;}QPushButton:"
                                 "hover{background-color:#eeeeee;border-radius:2px;};"));
    const auto place = [this](QPushButton *button, const char *name, int x, const char *picture) {
        button->setObjectName(QLatin1String(name));
        button->setGeometry(x, 6, 24, 24);
        button->setFixedSize(24, 24);
        button->setStyleSheet(QLatin1String(kButtonStyle));
        button->setIcon(icon(picture));
        button->setIconSize(QSize(24, 24));
        button->setFocusPolicy(Qt::NoFocus);
    };
    m_skin = new QPushButton(this);
    place(m_skin, "skin_pb", 6, "skin.png");
    m_menuButton = new NewTipButton(this);
    m_menuButton->setFlat(true);
    place(m_menuButton, "system_menum_pb", 32, "more_settings.png");
    m_min = new CustomButton(this);
    m_min->setFlat(true);
    place(m_min, "min_pb", 61, "hide.png");
    m_restore = new CustomButton(this);
    m_restore->setFlat(true);
    place(m_restore, "restore_pb", 90, "normal.png");
    m_close = new CustomButton(this);
    m_close->setFlat(true);
    place(m_close, "close_pb", 119, "close.png");
    connect(m_skin, &QPushButton::clicked, this, &OperationWidget::on_skin_pb_clicked);
    connect(
        m_menuButton, &QPushButton::clicked, this, &OperationWidget::on_system_menum_pb_clicked);
    connect(m_min, &QPushButton::clicked, this, &OperationWidget::on_min_pb_clicked);
    connect(m_restore, &QPushButton::clicked, this, &OperationWidget::on_restore_pb_clicked);
    connect(m_close, &QPushButton::clicked, this, &OperationWidget::on_close_pb_clicked);
}

void OperationWidget::init()
{
    setStyleSheet(QStringLiteral(
        "QPushButton#system_menum_pb{background-color:transparent;border:0px;}QPushButton#system_"
        "menum_pb:hover{background-color:#eeeeee;border-radius:2px;}"));
    m_setting = new SystemSetting(this);
    connect(m_setting, &SystemSetting::finish_syssetting, this, [this](int op_flag) {
        if (op_flag == 1)
            popSystemSetting();
        else if (op_flag == 2)
            emit needChangeAccount();
        else if (op_flag == 3)
            emit needExitSystem();
    });
    m_restore->setIcon(icon("full_screen.png"));
    emit maxNormalWindowsOp(false);
    hideOp();
}

void OperationWidget::hideOp()
{
    m_min->hide();
    m_restore->hide();
    m_close->hide();
}

void OperationWidget::setParentFocus()
{
    if (parentWidget())
        parentWidget()->setFocus();
}

void OperationWidget::showWin()
{
    qDebug() << "OperationWidget::showWin()";
    if (m_stateMark == 0) {
        m_isMax = true;
        m_restore->setIcon(icon("normal.png"));
    }
    emit maxNormalWindowsOp(m_isMax);
}

void OperationWidget::systermSetting()
{
    popSystemSettingMenu();
}

void OperationWidget::popSystemSettingMenu()
{
    m_setting->move(mapToGlobal(QPoint(m_menuButton->x() - 90, m_menuButton->y() + 28)));
    m_setting->show();
}

void OperationWidget::on_system_menum_pb_clicked()
{
    setParentFocus();
    popSystemSettingMenu();
}

void OperationWidget::setShowNewTip(bool is_show)
{
    m_menuButton->setTipVisible(is_show, NewTipButton::TopRightTip);
    m_setting->showNewTip(is_show);
}

void OperationWidget::on_min_pb_clicked()
{
    setParentFocus();
    m_stateMark = 0;
    emit minWindowsOp();
}

void OperationWidget::on_restore_pb_clicked()
{
    setParentFocus();
    m_isMax = !m_isMax;
    emit maxNormalWindowsOp(m_isMax);
    if (m_isMax) {
        m_stateMark = 2;
        m_restore->setIcon(icon("normal.png"));
    } else {
        m_stateMark = 1;
        m_restore->setIcon(icon("full_screen.png"));
    }
}

void OperationWidget::on_close_pb_clicked()
{
    setParentFocus();
    emit closeWindowsOp();
}

void OperationWidget::popSystemSetting()
{
    if (!m_settingWindow) {
        auto *window = new LoginSettingDlg(nullptr);
        m_settingWindow = window;
        window->setIndex(0);
        const userinfo_t info = CommonData::getInstance()->getUserInfo();
        window->setAutorun(info.logType == 1 || info.logStatus == 2);
        connect(window, &QDialog::finished, this, [this, window](int) {
            window->disconnect();
            window->deleteLater();
            if (m_settingWindow == window)
                m_settingWindow = nullptr;
        });
    }
    m_settingWindow->show();
    m_settingWindow->raise();
}

void OperationWidget::on_skin_pb_clicked()
{
    DataCollection::getInstance()->collectData(QStringLiteral("GZ01010012"), QByteArray());
    emit skinSetting();
}

void OperationWidget::showEvent(QShowEvent *event)
{
    qDebug() << "OperationWidget::showEvent: " << event->type();
    CustomWidget::showEvent(event);
}

void OperationWidget::hideEvent(QHideEvent *event)
{
    qDebug() << "OperationWidget::showEvent: " << event->type();
    CustomWidget::hideEvent(event);
}
