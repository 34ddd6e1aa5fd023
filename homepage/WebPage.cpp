#include "WebPage.h"

#include "services/WindowManager.h"
#include "widgets/dialogs/FullScreenNotification.h"

#include <QAction>
#include <QWebEngineSettings>
#include <QWebEngineView>

WebPage::WebPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
    , m_owner(parent)
{
    settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    connect(this, &QWebEnginePage::fullScreenRequested, this, &WebPage::onFullScreenRequest);
}

WebPage::~WebPage()
{
    delete m_fullScreenView;
}

bool WebPage::certificateError(const QWebEngineCertificateError &error)
{
    return QWebEnginePage::certificateError(error);
}

void WebPage::onFullScreenRequest(QWebEngineFullScreenRequest request)
{
    QWidget *mainWindow = WindowManager::getInstance()->findWindowName(
        QStringLiteral("MacFrameMainWindow"));
    if (request.toggleOn()) {
        if (!m_fullScreenView) {
            m_fullScreenView = new QWebEngineView;
            m_fullScreenView->setWindowTitle(QStringLiteral("Toravi助手-工作台"));
            auto *exit = new QAction(m_fullScreenView);
            exit->setShortcut(Qt::Key_Escape);
            connect(exit, &QAction::triggered, this, [this] {
                triggerAction(QWebEnginePage::ExitFullScreen);
            });
            m_fullScreenView->addAction(exit);
        }
        m_hint = new FullScreenNotification(m_fullScreenView);
        m_fullScreenView->stackUnder(m_hint);
        m_fullScreenView->setPage(this);
        request.accept();
        m_fullScreenView->showFullScreen();
        m_fullScreenView->raise();
        if (mainWindow)
            mainWindow->hide();
        m_hint->show();
        return;
    }
    if (!m_fullScreenView)
        return;
    if (mainWindow) {
        mainWindow->show();
        mainWindow->raise();
    }
    if (auto *owner = qobject_cast<QWebEngineView *>(m_owner))
        owner->setPage(this);
    request.accept();
    m_fullScreenView->hide();
}
