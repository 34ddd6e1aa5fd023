/*
 * Plays a waiting animation in a label and can lay a web view with a local page over it. The
 * animation starts in the constructor; the web view exists only after setView() and goes away with
 * closePlayWidget(), which the destructor calls too.
 */
#include "PlayBgWidget.h"

#include "LegacyLoginResources.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMovie>
#include <QUrl>
#include <QWebEngineSettings>
#include <QWebEngineView>

PlayBgWidget::PlayBgWidget(QWidget *parent)
    : QWidget(parent)
{
    LegacyLoginResources::ensureLoaded();
    setFixedSize(366, 196);
    initWaiting();
}

PlayBgWidget::~PlayBgWidget()
{
    closePlayWidget();
}

void PlayBgWidget::init()
{
    setFixedSize(366, 196);
    initWaiting();
}

void PlayBgWidget::initWaiting()
{
    if (!m_label) {
        m_label = new QLabel(this);
        m_label->setObjectName(QStringLiteral("play_lbl"));
    }
    m_label->setGeometry(0, 0, 350, 180);
    // The old movie may still be the label's current one, so it is deleted later, after setMovie()
    // has switched the label over.
    if (m_movie)
        m_movie->deleteLater();
    m_movie = new QMovie(m_label);
    m_movie->setScaledSize(QSize(350, 180));
    m_movie->setFileName(QStringLiteral(":/Resource/NewLogon/logging.gif"));
    m_label->setMovie(m_movie);
    m_movie->start();
}

void PlayBgWidget::setView()
{
    if (m_view)
        return;
    m_view = new QWebEngineView(this);
    m_view->setObjectName(QStringLiteral("play_view"));
    m_view->setFixedSize(366, 196);
    // A local animation page needs no plugins.
    m_view->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    setPlaySourcePath(QStringLiteral("./log_bg_play/index.html"));
}

void PlayBgWidget::setPlaySourcePath(const QString &path)
{
    Q_UNUSED(path)
    if (!m_view)
        return;
    m_view->load(QUrl::fromLocalFile(QCoreApplication::applicationDirPath()
                                     + QStringLiteral("/log_bg_play/index.html")));
}

void PlayBgWidget::closePlayWidget()
{
    if (!m_view)
        return;
    QWebEngineView *view = m_view;
    // Cleared first, so setView() can make a new view from here on. Without a parent the view is
    // no longer destroyed with this widget; the deferred delete takes care of it.
    m_view = nullptr;
    view->setParent(nullptr);
    view->stop();
    view->close();
    view->deleteLater();
}
