/*
 * Asks the user to authorise an app and acts on the answer. Two stacked pages share the window:
 * page 0 lists the data the app will reach and page 1 shows the service agreement, with links
 * switching between them. Confirming hides the window and sends the key given to setRequestUrl
 * through AppAuth, so that key must be set before the click. The reply arrives by the authResult
 * signal and is matched by m_pendingKey; it then leads to the app's entry or to the failed window.
 */
#include "AuthorizationWindow.h"

#include "AppAuth.h"
#include "AuthWindowParts.h"
#include "services/WindowManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// Put in front of each rich text that holds a link, since the colour and underline of an anchor
// come from the document's own style and not from the widget's style sheet.
const char kLinkStyle[] = "<style> a{text-decoration: none;color: #0066FF;}</style> ";

// Makes a frameless text browser that doesn't follow links itself. With openLinks on, a click on
// "protocolBrowser" would make the browser try to load a document of that name; with it off, the
// click is only reported through anchorClicked.
QTextBrowser *browser(QWidget *parent, const char *name)
{
    auto *created = new QTextBrowser(parent);
    created->setObjectName(QLatin1String(name));
    created->setFrameShape(QFrame::NoFrame);
    created->setOpenLinks(false);
    created->setOpenExternalLinks(false);
    return created;
}
} // namespace

AuthorizationWindow::AuthorizationWindow(const QString &name, QWidget *parent)
    : BasicWindow(name, parent)
    , m_appName(AuthWindowParts::appName(name, QStringLiteral("AuthorizationWindow")))
{
    setObjectName(QStringLiteral("AuthorizationWindow"));
    QVBoxLayout *layout = AuthWindowParts::setUp(this, m_appName);

    auto *head
        = new QLabel(QStringLiteral("您正在使用VesmorToravi账号授权：%1").arg(m_appName), this);
    head->setObjectName(QStringLiteral("headLabel"));
    // The app name is part of this text, so plain format keeps any markup in it from being
    // rendered.
    head->setTextFormat(Qt::PlainText);
    head->setFixedHeight(64);
    head->setAlignment(Qt::AlignCenter);
    head->setStyleSheet(
        QStringLiteral("font-size:18px;font-weight:bold;color:#333333;padding-top:16px;"));
    layout->addWidget(head);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    m_pages->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical{width:6px;background:transparent;}"
        "QScrollBar::handle:vertical{background:#EFEFEF;border-radius:3px;}"
        "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"
        "QTextBrowser{background:#ffffff;font-size:12px;color:#666666;line-height:16px;}"));

    // Added first and therefore index 0, the page that onGoBackLinkClicked returns to.
    auto *authorisePage = new QWidget;
    authorisePage->setObjectName(QStringLiteral("authorisePage"));
    auto *authoriseLayout = new QVBoxLayout(authorisePage);
    authoriseLayout->setContentsMargins(40, 22, 40, 7);
    QTextBrowser *authorise = browser(authorisePage, "authoriseBrowser");
    const QString link = QLatin1String(kLinkStyle)
        + QStringLiteral("<a href='protocolBrowser'>%1</a>")
              .arg(QStringLiteral("《Vesmor开放服务平台技术服务协议》"));
    authorise->setHtml(
        QStringLiteral(
            "<p>授权后，您将允许此应用访问或操作以下数据，以便为您提供更加优质的服务：</p>"
            "<p></p><p>√读取您的店铺内商品信息</p><p></p>"
            "<p>√读取您的交易相关订单、发货、退货信息</p>")
        + QStringLiteral("<br/>查看%1").arg(link));
    connect(authorise, &QTextBrowser::anchorClicked, this, &AuthorizationWindow::onAnchorClicked);
    authoriseLayout->addWidget(authorise);
    m_pages->addWidget(authorisePage);

    // Added second and therefore index 1, the page that onAnchorClicked opens. Changing the order
    // of the addWidget calls means changing both slots.
    auto *protocolPage = new QWidget;
    protocolPage->setObjectName(QStringLiteral("protocolPage"));
    auto *protocolLayout = new QVBoxLayout(protocolPage);
    protocolLayout->setContentsMargins(40, 0, 40, 0);
    auto *protoBody = new QWidget(protocolPage);
    protoBody->setObjectName(QStringLiteral("protoBody"));
    protoBody->setAttribute(Qt::WA_StyledBackground);
    // The selector names the object so that the border is drawn on this frame alone; a bare
    // QWidget rule would also apply to the labels and the browser inside it.
    protoBody->setStyleSheet(
        QStringLiteral("QWidget#protoBody{border:1px solid #DDDDDD;border-radius:2px;}"));
    auto *bodyLayout = new QVBoxLayout(protoBody);
    // One pixel on each side keeps the children from covering the border.
    bodyLayout->setContentsMargins(1, 1, 1, 1);
    bodyLayout->setSpacing(0);
    auto *headerRow = new QHBoxLayout;
    headerRow->setSpacing(0);
    auto *serLabel = new QLabel(QStringLiteral("Vesmor开放服务平台技术服务协议"), protoBody);
    serLabel->setObjectName(QStringLiteral("serLabel"));
    serLabel->setFixedHeight(30);
    serLabel->setStyleSheet(
        QStringLiteral("background-color:#F9F9F9;font-size:12px;color:#333333;padding-left:28px;"));
    headerRow->addWidget(serLabel);
    auto *closeLabel = new QLabel(protoBody);
    closeLabel->setObjectName(QStringLiteral("closelabel"));
    closeLabel->setFixedSize(32, 30);
    closeLabel->setStyleSheet(QStringLiteral("background-color:#F9F9F9;"));
    closeLabel->setTextFormat(Qt::RichText);
    // The target "#" is only a placeholder to make the text clickable; the slot ignores which link
    // was activated.
    closeLabel->setText(QLatin1String(kLinkStyle) + QStringLiteral("<a href='#'>关闭</a>"));
    connect(closeLabel, &QLabel::linkActivated, this, &AuthorizationWindow::onGoBackLinkClicked);
    headerRow->addWidget(closeLabel);
    bodyLayout->addLayout(headerRow);
    QTextBrowser *protocol = browser(protoBody, "protocolBrowser");
    protocol->setSource(
        QUrl(QStringLiteral("qrc:/Resource/AuthorizationWindow/AuthorizationRsf.html")));
    bodyLayout->addWidget(protocol);
    protocolLayout->addWidget(protoBody);
    m_pages->addWidget(protocolPage);
    m_pages->setCurrentIndex(0);
    // The stretch factor gives the pages the height left over by the heading and the button row.
    layout->addWidget(m_pages, 1);

    QPushButton *confirm = AuthWindowParts::addMainButton(layout, this, QStringLiteral("立即授权"));
    connect(confirm, &QPushButton::clicked, this, &AuthorizationWindow::onAuthImBtnClikcked);
    connect(AppAuth::getInstance(),
            &AppAuth::authResult,
            this,
            &AuthorizationWindow::onRequestFinished);
}

void AuthorizationWindow::setRequestUrl(const QString &key)
{
    m_requestKey = key;
}

// The text compared here must stay equal to the href written in the constructor. Any other link
// does nothing.
void AuthorizationWindow::onAnchorClicked(QUrl url)
{
    if (url.toString() == QLatin1String("protocolBrowser"))
        m_pages->setCurrentIndex(1);
}

void AuthorizationWindow::onGoBackLinkClicked(QString link)
{
    Q_UNUSED(link)
    m_pages->setCurrentIndex(0);
}

void AuthorizationWindow::onAuthImBtnClikcked(bool bClicked)
{
    Q_UNUSED(bClicked)
    hide();
    // An empty key means that no request is under way, so the window comes back at once; otherwise
    // it stays hidden until onRequestFinished closes it.
    m_pendingKey = AppAuth::getInstance()->queryAuthConform(m_requestKey);
    if (m_pendingKey.isEmpty())
        WindowManager::raiseWindow(this);
}

void AuthorizationWindow::onRequestFinished(QString resule,
                                            QString errorMsg,
                                            QString url,
                                            QString key)
{
    // Both authorisation windows listen to the same signal, so only the answer to this window's
    // own request passes. An empty key is turned away first, as it would match an m_pendingKey
    // that is empty because nothing is pending.
    if (key.isEmpty() || key != m_pendingKey)
        return;
    m_pendingKey.clear();
    // The order of the two tests matters: openEntry runs only after a "Y". A refusal therefore
    // keeps the platform's errorMsg, while a "Y" with an address that openEntry turns down gets
    // the text below.
    if (resule != QLatin1String("Y") || !AuthWindowParts::openEntry(m_appName, url)) {
        if (resule == QLatin1String("Y"))
            errorMsg = QStringLiteral("应用入口地址不安全，已拒绝打开");
        // The original request key goes along, not the pending one, so that the failed window can
        // send the same request again.
        WindowManager::getInstance()->openAuthorizationFailedWindow(
            m_appName, m_requestKey, errorMsg);
    }
    close();
}
