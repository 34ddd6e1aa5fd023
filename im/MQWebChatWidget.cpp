#include "MQWebChatWidget.h"

#include "TitleOpWidget.h"

#include "net/NetWorkProc.h"
#include "net/ServerHosts.h"
#include "services/WindowManager.h"
#include "web/WebEngineView.h"

#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

int MQWebChatWidget::crt_intance_num = 0;

MQWebChatWidget::MQWebChatWidget(CommonPageWidget *pages, QWidget *parent)
    : BasicFramlessWidget(parent)
    , m_pages(pages)
{
    setWindowTitle(QStringLiteral("联系我们"));
    setStyleSheet(QStringLiteral("QWidget#title_widget{ background: #eeeeee;border:0px;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *title = new QWidget(this);
    title->setObjectName(QStringLiteral("title_widget"));
    title->setAttribute(Qt::WA_StyledBackground);
    title->setFixedHeight(36);
    title->setStyleSheet(QStringLiteral("QWidget#title_widget{background:#eeeeee;}"
                                        "QLabel#title_label{font-family:\"Microsoft YaHei\";"
                                        "font-size:12px;font-weight:bold;color:#333333;}"));
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(QStringLiteral("  联系我们"), title);
    label->setObjectName(QStringLiteral("title_label"));
    label->setFixedHeight(30);
    titleRow->addWidget(label);
    titleRow->addStretch();
    m_titleOp = new TitleOpWidget(title);
    m_titleOp->setObjectName(QStringLiteral("title_op_widget"));
    m_titleOp->setFixedSize(160, 30);
    titleRow->addWidget(m_titleOp);
    layout->addWidget(title);

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("content_widget"));
    layout->addWidget(m_content, 1);
    init();
}

void MQWebChatWidget::init()
{
    connect(m_titleOp, &TitleOpWidget::minOp, this, &QWidget::showMinimized);
    connect(m_titleOp, &TitleOpWidget::closeOp, this, &QWidget::close);
    connect(m_titleOp, &TitleOpWidget::maxOp, this, &MQWebChatWidget::showControl);
    setAttribute(Qt::WA_DeleteOnClose);
}

void MQWebChatWidget::installOpener()
{
    WindowManager::getInstance()->setMireloChatOpener(&MQWebChatWidget::open);
}

void MQWebChatWidget::open(const QString &url, CommonPageWidget *pages)
{
    WindowManager *windows = WindowManager::getInstance();
    const QString name = QString::fromLatin1(WindowName);
    if (auto *chat = qobject_cast<MQWebChatWidget *>(windows->findWindowName(name))) {
        chat->setUrl(url);
        if (chat->isMinimized())
            chat->showNormal();
        chat->raise();
        chat->show();
        chat->activateWindow();
        return;
    }
    auto *chat = new MQWebChatWidget(pages);
    connect(
        chat, &QObject::destroyed, windows, [windows, name]() { windows->deleteWindowName(name); });
    windows->addWindowName(name, chat);
    chat->setUrl(url);
    // Centred on the screen's available area, its origin included, once its size is set.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        chat->move(area.x() + (area.width() - chat->width()) / 2,
                   area.y() + (area.height() - chat->height()) / 2);
    }
    chat->showNormal();
}

QString MQWebChatWidget::builtInPage()
{
    return ServerHosts::url(ServerHosts::OpenPlatform, QStringLiteral("/sel/ocs/showocspage.htm"));
}

QString MQWebChatWidget::checkUrlValid(const QString &url)
{
    return url.isEmpty() ? builtInPage() : url;
}

void MQWebChatWidget::setUrl(QString url_)
{
    QUrl target(checkUrlValid(url_));
    // The contact data may give a path on the seller site.
    if (target.isRelative())
        target = QUrl(ServerHosts::origin(ServerHosts::OpenPlatform)).resolved(target);
    target = ServerHosts::resolve(target);

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    setFixedSize(int(area.width() * 0.85), int(area.height() * 0.85));

    if (!m_view) {
        m_view = new WebEngineView(m_content, m_pages);
        m_view->move(0, 0);
        auto *page = new QWebEnginePage(QWebEngineProfile::defaultProfile(), m_view);
        page->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        m_view->setPage(page);
        auto *contentLayout = new QVBoxLayout(m_content);
        contentLayout->setContentsMargins(2, 3, 2, 3);
        contentLayout->setSpacing(0);
        contentLayout->addWidget(m_view);
        m_refused = new QLabel(QStringLiteral("客服页面地址无效，无法打开。"), m_content);
        m_refused->setObjectName(QStringLiteral("refusedLabel"));
        m_refused->setAlignment(Qt::AlignCenter);
        m_refused->hide();
        contentLayout->addWidget(m_refused);
    }
    // The login cookies go only to the platform's own pages.
    if (!ServerHosts::isPlatformPage(target)) {
        qDebug() << "MQWebChatWidget::setUrl refused a page off the platform" << target.scheme()
                 << target.host();
        m_view->hide();
        m_view->setUrl(QUrl(QStringLiteral("about:blank")));
        m_refused->show();
        return;
    }
    m_refused->hide();
    m_view->show();
    NetWorkProc::getInstance()->addCookieForWebengine(m_view, target.toString());
    m_view->setUrl(target);
}

void MQWebChatWidget::showControl(bool is_max)
{
    if (is_max)
        showMaximized();
    else
        showNormal();
}

bool MQWebChatWidget::event(QEvent *e)
{
    if (crt_intance_num == 0 && (e->type() == QEvent::ToolTip || e->type() == QEvent::Leave)) {
        QTimer::singleShot(100, this, &QWidget::activateWindow);
        ++crt_intance_num;
    }
    return QWidget::event(e);
}
