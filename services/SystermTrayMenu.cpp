#include "SystermTrayMenu.h"

#include "telemetry/DataCollection.h"

#include <QAction>
#include <QMap>

SystermTrayMenu::SystermTrayMenu(QWidget *parent)
    : CommonTipMenu(parent)
{
    m_openMainWindow = new QAction(QStringLiteral("打开主面板"), this);
    m_changeAccount = new QAction(QStringLiteral("切换账号"), this);
    m_quit = new QAction(QStringLiteral("退出"), this);
    addAction(m_openMainWindow);
    addSeparator();
    addAction(m_changeAccount);
    addAction(m_quit);

    connect(m_openMainWindow,
            &QAction::triggered,
            this,
            &SystermTrayMenu::on_pushButton_openMainWindow_clicked);
    connect(
        m_changeAccount, &QAction::triggered, this, &SystermTrayMenu::on_pushButton_logout_clicked);
    connect(m_quit, &QAction::triggered, this, &SystermTrayMenu::on_pushButton_quit_clicked);

    QMap<QString, QString> visit;
    visit.insert(QStringLiteral("pageName"),
                 QStringLiteral("pgid=%1;pgtitle=%2")
                     .arg(QStringLiteral("TPCD"), QStringLiteral("托盘菜单")));
    visit.insert(QStringLiteral("pageUrl"), QStringLiteral("ToraviAssist://TPCD"));
    visit.insert(QStringLiteral("expJson"), QString());
    DataCollection::getInstance()->collectData(visit, 0);
}

void SystermTrayMenu::setDisableIterm(bool disable)
{
    if (!disable)
        return;
    m_changeAccount->setEnabled(false);
    m_openMainWindow->setEnabled(false);
}

void SystermTrayMenu::hide_floatwidget() { }

void SystermTrayMenu::on_pushButton_openMainWindow_clicked()
{
    DataCollection::getInstance()->collectData(QStringLiteral("TP01010001"), QByteArray());
    emit openMainWindow();
}

void SystermTrayMenu::on_pushButton_logout_clicked()
{
    DataCollection::getInstance()->collectData(QStringLiteral("TP01010003"), QByteArray());
    emit logout();
}

void SystermTrayMenu::on_pushButton_quit_clicked()
{
    emit quitSysterm();
    DataCollection::getInstance()->collectData(QStringLiteral("TP01010005"), QByteArray());
}
