#include "ServiceAuthorityDlg.h"

#include <QLabel>
#include <QVBoxLayout>

ServiceAuthorityDlg::ServiceAuthorityDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ServiceAuthorityDlg"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("应用授权"));
    auto *layout = new QVBoxLayout(this);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("app_name_lbl"));
    m_name->setTextFormat(Qt::PlainText);
    m_company = new QLabel(this);
    m_company->setObjectName(QStringLiteral("company_lbl"));
    m_company->setTextFormat(Qt::PlainText);
    layout->addWidget(m_name);
    layout->addWidget(m_company);
}

void ServiceAuthorityDlg::setAppData(
    QString iconUrl, QString name, QString company, QString clientId, QString url)
{
    m_iconUrl = iconUrl;
    m_clientId = clientId;
    m_url = url;
    m_name->setText(name);
    m_company->setText(company);
}
