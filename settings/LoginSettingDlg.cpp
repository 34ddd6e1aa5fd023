#include "LoginSettingDlg.h"

#include <QStackedWidget>
#include <QVBoxLayout>

bool LoginSettingDlg::is_autorun = true;

LoginSettingDlg::LoginSettingDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("LoginSettingDlg"));
    setWindowTitle(QStringLiteral("系统设置"));
    resize(644, 437);
    setStyleSheet(QStringLiteral("QDialog#LoginSettingDlg{background-color:#ffffff}"));
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    for (const char *name : {"page", "page_2", "page_3", "page_4"}) {
        auto *page = new QWidget(m_pages);
        page->setObjectName(QString::fromLatin1(name));
        m_pages->addWidget(page);
    }
    // The dialog opens on the network page until the opener picks one.
    m_pages->setCurrentIndex(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
}

void LoginSettingDlg::setAutorun(bool autorun)
{
    if (is_autorun)
        is_autorun = autorun;
}

void LoginSettingDlg::setIndex(int index)
{
    if (index < 0 || index >= m_pages->count())
        return;
    m_pages->setCurrentIndex(index);
}
