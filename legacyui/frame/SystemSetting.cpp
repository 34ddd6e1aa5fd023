#include "SystemSetting.h"

#include "BarResources.h"
#include "app/CommonMethod.h"
#include "net/Url.h"
#include "settings/AboutToraviDlg.h"
#include "settings/UpdateVersion.h"
#include "telemetry/BurPointDataManager.h"
#include "telemetry/DataCollection.h"
#include "widgets/controls/NewTipButton.h"

#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidgetAction>

namespace {

void clickReport(const char *code)
{
    DataCollection::getInstance()->collectData(QLatin1String(code), QByteArray());
}

void pageVisit(const QString &code, const QString &title, const QString &address)
{
    QMap<QString, QString> data;
    data.insert(QStringLiteral("pageName"), QStringLiteral("pgid=%1;pgtitle=%2").arg(code, title));
    data.insert(QStringLiteral("pageUrl"), address);
    data.insert(QStringLiteral("expJson"), QString());
    DataCollection::getInstance()->collectData(data, 0);
}

} // namespace

SystemSetting::SystemSetting(QWidget *parent)
    : CommonTipMenu(nullptr)
    , m_about(new AboutToraviDlg(nullptr))
    , m_aboutRequested(false)
{
    BarResources::ensureLoaded();
    Q_UNUSED(parent)
    setObjectName(QStringLiteral("SystemSetting"));
    setStyleSheet(styleSheet()
                  + QStringLiteral(
                      "QPushButton{text-align:left;border:none;background:transparent;font-family: "
                      "Microsoft YaHei;font-size: 12px;color: #333333;padding: 0px 20px 0px "
                      "16px;}QPushButton:hover{color: #0066FF;}"));
    addEntry(new QPushButton, "pushButton_syssetting", QStringLiteral("系统设置"));
    m_aboutButton = new NewTipButton;
    addEntry(m_aboutButton, "pushButton_AboutToravi", QStringLiteral("关于Toravi助手"));
    addEntry(new QPushButton, "pushButton_logout", QStringLiteral("切换账号"));
    addEntry(new QPushButton, "pushButton_help", QStringLiteral("帮助中心"));
    addEntry(new QPushButton, "pushButton_download", QStringLiteral("下载管理"));
    addSeparator();
    addEntry(new QPushButton, "pushButton_quit", QStringLiteral("退出账号"));

    const QList<QPushButton *> buttons = findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        const QString name = button->objectName();
        void (SystemSetting::*slot)() = nullptr;
        if (name == QLatin1String("pushButton_syssetting"))
            slot = &SystemSetting::on_pushButton_syssetting_clicked;
        else if (name == QLatin1String("pushButton_AboutToravi"))
            slot = &SystemSetting::on_pushButton_AboutToravi_clicked;
        else if (name == QLatin1String("pushButton_logout"))
            slot = &SystemSetting::on_pushButton_logout_clicked;
        else if (name == QLatin1String("pushButton_help"))
            slot = &SystemSetting::on_pushButton_help_clicked;
        else if (name == QLatin1String("pushButton_download"))
            slot = &SystemSetting::on_pushButton_download_clicked;
        else if (name == QLatin1String("pushButton_quit"))
            slot = &SystemSetting::on_pushButton_quit_clicked;
        if (slot)
            connect(button, &QPushButton::clicked, this, slot);
    }

    connect(m_about, &AboutToraviDlg::closeWindow, this, [this](bool is_update) {
        m_aboutClosed = true;
        emit finish_syssetting(4);
        if (is_update)
            UpdateVersion::instance()->customOperation(1);
    });
    connect(
        UpdateVersion::instance(), &UpdateVersion::versionInfo, this, &SystemSetting::versionInfo);
}

SystemSetting::~SystemSetting()
{
    delete m_about;
}

QWidgetAction *SystemSetting::addEntry(QPushButton *button, const char *name, const QString &text)
{
    auto *action = new QWidgetAction(this);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setFixedHeight(28);
    button->setParent(this);
    action->setDefaultWidget(button);
    addAction(action);
    return action;
}

void SystemSetting::showNewTip(bool is_show)
{
    m_aboutButton->setTipVisible(is_show, NewTipButton::LeftTip);
}

void SystemSetting::versionInfo(QString v_num, QString url)
{
    if (!m_aboutRequested)
        return;
    // Cleared before the dialog runs: a second version reply meanwhile must not run it again.
    m_aboutRequested = false;
    pageVisit(QStringLiteral("GYQX"),
              QStringLiteral("关于Toravi"),
              QStringLiteral("ToraviAssist://GZT/ZCD/GYQX"));
    m_about->setVersionInfo(v_num, url);
    m_aboutClosed = false;
    QPointer<SystemSetting> guard(this);
    m_about->exec();
    if (!guard)
        return;
    // Escape closes the dialog without its close button: the owner hears of it all the same.
    if (!m_aboutClosed)
        emit finish_syssetting(4);
}

void SystemSetting::on_pushButton_syssetting_clicked()
{
    clickReport("CD01010001");
    pageVisit(QStringLiteral("XTSZ"),
              QStringLiteral("系统设置"),
              QStringLiteral("ToraviAssist://GZT/ZCD/XTSZ"));
    hide();
    emit finish_syssetting(1);
}

void SystemSetting::on_pushButton_AboutToravi_clicked()
{
    UpdateVersion::instance()->queryVersion(true, false, false);
    m_aboutRequested = true;
    QTimer::singleShot(300, this, [this] {
        emit setShowNewTip(false);
        hide();
    });
    clickReport("CD01010002");
}

void SystemSetting::on_pushButton_logout_clicked()
{
    hide();
    emit finish_syssetting(2);
    clickReport("CD01010003");
}

void SystemSetting::on_pushButton_help_clicked()
{
    hide();
    CommonMethod::getInstance()->addNewTabPage(PageWeb, Url::helpCenter());
    clickReport("GZ01010010");
}

void SystemSetting::on_pushButton_download_clicked()
{
    hide();
    CommonMethod::getInstance()->addNewTabPage(PageDownload, QStringLiteral("下载管理"));
    if (BurPointDataManager *report = BurPointDataManager::getInstance())
        report->clickReportData(QStringLiteral("ZCD"),
                                QStringLiteral("CDTB"),
                                QStringLiteral("CD01010005"),
                                QStringLiteral("下载管理"),
                                QJsonObject());
}

void SystemSetting::on_pushButton_quit_clicked()
{
    hide();
    emit finish_syssetting(3);
    clickReport("CD01010004");
}
