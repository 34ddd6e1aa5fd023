#include "homepageFactory.h"

#include "CustomTypeHomepage.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "basicHomepageWidget.h"
#include "homepageLink.h"
#include "net/NetWorkProc.h"
#include "net/ServerHosts.h"
#include "webView.h"

#include <QVBoxLayout>

homepageFactory::homepageFactory(QObject *parent)
    : QObject(parent)
{ }

QString homepageFactory::getUnsettleUrl()
{
    return ServerHosts::url(ServerHosts::OpenPlatform, QStringLiteral("/sel/member/accIndex.action"));
}

QString homepageFactory::getKvrUrl()
{
    return basicHomepageWidget::getKvrUrl();
}

QWidget *homepageFactory::buildWebHomepage(const QString &address)
{
    m_webContainer = new QWidget;
    m_webContainer->setObjectName(QStringLiteral("webHomepage"));
    auto *layout = new QVBoxLayout(m_webContainer);
    layout->setContentsMargins(15, 15, 15, 15);
    auto *view = new webView(m_webContainer);
    view->setObjectName(QStringLiteral("webview"));
    view->setContextMenuPolicy(Qt::NoContextMenu);
    view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->addWidget(view);
    if (CommonMethod::isPlatformUrl(QUrl(address))) {
        NetWorkProc::getInstance()->addCookieForWebengine(view, address);
        view->page()->setUrl(QUrl(address));
    }
    connect(m_link, &homepageLink::signalRefreshPage, view, &QWebEngineView::reload);
    return m_webContainer;
}

void homepageFactory::getHomepage(QWidget *&page, homepageLink *&link)
{
    if (m_homepage) {
        page = m_homepage;
        link = m_link;
        return;
    }
    m_link = new homepageLink;
    const userinfo_t user = CommonData::getInstance()->getUserInfo();
    const QString type = user.supplierType;
    static const QStringList customTypes {QStringLiteral("C"), QStringLiteral("Z"),
                                          QStringLiteral("P"), QStringLiteral("LP")};
    static const QStringList dataPageTypes {QStringLiteral("C"),  QStringLiteral("Z"),
                                            QStringLiteral("LP"), QStringLiteral("LS"),
                                            QStringLiteral("HB"), QStringLiteral("P")};
    if (user.roleType != QLatin1String("01")) {
        m_homepage = buildWebHomepage(getUnsettleUrl());
    } else if (type.isEmpty()) {
        m_homepage = buildWebHomepage(getKvrUrl());
    } else if (customTypes.contains(type)) {
        auto *custom = new CustomTypeHomepage(true);
        connect(m_link, &homepageLink::signalRefreshPage, custom, &basicHomepageWidget::onRefreshPage);
        m_homepage = custom;
    } else {
        auto *basic = new basicHomepageWidget(dataPageTypes.contains(type));
        basic->initNativeModule(true, true, false, true);
        connect(m_link, &homepageLink::signalRefreshPage, basic, &basicHomepageWidget::onRefreshPage);
        m_homepage = basic;
    }
    // The link goes with the page.
    m_link->setParent(m_homepage);
    page = m_homepage;
    link = m_link;
}
