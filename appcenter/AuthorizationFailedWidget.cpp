/*
 * Shows a failed authorisation and lets the user retry it. The constructor builds the notice once
 * and starts without a key; setRequestUrl and setErrorMsgText fill it in afterwards. A click on
 * the main button either closes the window or hides it and sends the request again through
 * AppAuth, keeping the returned key in m_pendingKey. The answer comes back through the authResult
 * signal, where that key picks out this window's own reply.
 */
#include "AuthorizationFailedWidget.h"

#include "AppAuth.h"
#include "AuthWindowParts.h"
#include "services/WindowManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

AuthorizationFailedWidget::AuthorizationFailedWidget(const QString &name, QWidget *parent)
    : BasicWindow(name, parent)
    , m_appName(AuthWindowParts::appName(name, QStringLiteral("AuthorizationFailedWindow")))
{
    setObjectName(QStringLiteral("AuthorizationFailedWidget"));
    QVBoxLayout *layout = AuthWindowParts::setUp(this, m_appName);

    // The notice under the title: the icon, and beside it the failure over its reason.
    auto *body = new QHBoxLayout;
    body->setContentsMargins(40, 40, 40, 40);
    body->setSpacing(10);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Iconlabel"));
    icon->setFixedSize(32, 32);
    icon->setPixmap(QPixmap(QStringLiteral(":/res_login/cannot_connect.png")));
    body->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(10);
    auto *failed = new QLabel(QStringLiteral("授权失败！"), this);
    failed->setObjectName(QStringLiteral("label_2"));
    failed->setFixedSize(90, 24);
    failed->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold;color:#666666;"));
    texts->addWidget(failed);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("errorLabel"));
    m_error->setFixedWidth(372);
    m_error->setWordWrap(true);
    // Plain text, so markup inside an error message is shown as it is written and not rendered.
    m_error->setTextFormat(Qt::PlainText);
    m_error->setStyleSheet(QStringLiteral("font-size:12px;color:#888888;"));
    m_error->hide();
    texts->addWidget(m_error);
    texts->addStretch();
    body->addLayout(texts);
    body->addStretch();
    layout->addLayout(body);
    layout->addStretch();
    m_retry = AuthWindowParts::addMainButton(layout, this, QStringLiteral("重新授权"));
    connect(m_retry, &QPushButton::clicked, this, [this](bool clicked) {
        // Without the request's key there is nothing to retry: the button closes the notice.
        if (m_requestKey.isEmpty())
            close();
        else
            onReAuthImBtnClikcked(clicked);
    });
    // Starts in the state without a key, where the button reads "关闭". It has to follow
    // addMainButton, because setRequestUrl writes to m_retry.
    setRequestUrl(QString());
    connect(AppAuth::getInstance(),
            &AppAuth::authResult,
            this,
            &AuthorizationFailedWidget::onRequestFinished);
}

void AuthorizationFailedWidget::setRequestUrl(const QString &key)
{
    m_requestKey = key;
    m_retry->setText(key.isEmpty() ? QStringLiteral("关闭") : QStringLiteral("重新授权"));
}

void AuthorizationFailedWidget::setErrorMsgText(const QString &text)
{
    if (text.isEmpty())
        return;
    m_error->setText(text);
    m_error->show();
}

void AuthorizationFailedWidget::onReAuthImBtnClikcked(bool bClicked)
{
    Q_UNUSED(bClicked)
    hide();
    // m_requestKey stays as it is, so the same request can be retried again after another failure;
    // m_pendingKey names just this attempt.
    m_pendingKey = AppAuth::getInstance()->queryAuthConform(m_requestKey);
    // Nothing was sent: there is no answer to wait for.
    if (m_pendingKey.isEmpty())
        WindowManager::raiseWindow(this);
}

void AuthorizationFailedWidget::onRequestFinished(QString result,
                                                  QString errorMsg,
                                                  QString url,
                                                  QString key)
{
    // The signal reaches every connected window, so an answer with another key is ignored. The
    // test for an empty key matters while nothing is pending: an empty key would otherwise equal
    // the empty m_pendingKey.
    if (key.isEmpty() || key != m_pendingKey)
        return;
    // The attempt is over, so a repeated answer with the same key no longer matches.
    m_pendingKey.clear();
    if (result == QLatin1String("Y")) {
        if (AuthWindowParts::openEntry(m_appName, url)) {
            close();
            return;
        }
        // A confirmed answer whose address openEntry turned down ends like a failure, with this
        // text in place of the platform's.
        errorMsg = QStringLiteral("应用入口地址不安全，已拒绝打开");
    }
    setErrorMsgText(errorMsg);
    WindowManager::raiseWindow(this);
}
