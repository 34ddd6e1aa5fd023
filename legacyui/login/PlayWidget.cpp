/*
 * Shows a small frameless window while a login is under way, with an animation, a line of text and
 * buttons to cancel, minimise and close. The buttons only emit signals; nothing here ends the
 * login or hides the window, so that is up to the receivers. The animation area stays empty until
 * initWaiting() is called, which the constructor does not do. Dragging the window emits
 * updatePos(), and newPos() moves it from outside.
 */
#include "PlayWidget.h"

#include "LegacyLoginResources.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>

namespace {
QString imageButton(const char *normal, const char *hover)
{
    return QStringLiteral("QPushButton{border:none;border-image:url(%1);}"
                          "QPushButton:hover{border-image:url(%2);}")
        .arg(QLatin1String(normal), QLatin1String(hover));
}
} // namespace

PlayWidget::PlayWidget(QWidget *parent)
    : QWidget(parent)
{
    LegacyLoginResources::ensureLoaded();
    buildForm();
    // Without a frame there is no title bar to drag, so the mouse handlers below move the window.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    connect(log_close, &QPushButton::clicked, this, [this] {
        qDebug().noquote() << QStringLiteral("close play");
        emit closePlay();
    });
    connect(log_min, &QPushButton::clicked, this, &PlayWidget::minPlay);
    connect(pushButton, &QPushButton::clicked, this, &PlayWidget::on_pushButton_clicked);
}

void PlayWidget::buildForm()
{
    setObjectName(QStringLiteral("PlayWidget"));
    setWindowTitle(QStringLiteral("Toravi助手-正在登陆"));
    resize(350, 333);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("QWidget#PlayWidget{background-color: rgb(255, 255, 255);border-radius:4px;}"
                       "*{font-family: Microsoft YaHei;}"));

    // Created from the bottom of the stack to its top.
    pushButton = new QPushButton(QStringLiteral("取消登录"), this);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setGeometry(130, 263, 80, 30);
    pushButton->setFlat(true);
    pushButton->setStyleSheet(
        QStringLiteral("QPushButton{border:1px solid #DDDDDD;font-size:12px;color:#333333;}"));

    label = new QLabel(QStringLiteral("正在登录，请耐心等待…"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(110, 227, 130, 16);
    label->setStyleSheet(QStringLiteral("font-size:12px;color:#666666;"));

    head_widget = new QWidget(this);
    head_widget->setObjectName(QStringLiteral("head_widget"));
    head_widget->setGeometry(140, 130, 64, 64);
    head_widget->setAttribute(Qt::WA_StyledBackground);
    head_widget->setStyleSheet(
        QStringLiteral("QWidget#head_widget{border-radius:12px;"
                       "border-image:url(:/Resource/NewLogon/qx_logo.png);}"));

    water_lbl = new QLabel(this);
    water_lbl->setObjectName(QStringLiteral("water_lbl"));
    water_lbl->setGeometry(0, 0, 350, 180);

    // Comes after water_lbl, which covers the same strip: a later sibling lies on top, and so the
    // two buttons stay visible and clickable. head_widget was made before water_lbl, so its rows
    // 130 to 179 lie under the label.
    log_title = new QWidget(this);
    log_title->setObjectName(QStringLiteral("log_title"));
    log_title->setGeometry(0, 0, 350, 36);
    log_title->setStyleSheet(QStringLiteral("QWidget#log_title{background:transparent;}"));
    log_min = new QPushButton(log_title);
    log_min->setObjectName(QStringLiteral("log_min"));
    log_min->setGeometry(290, 8, 20, 20);
    log_min->setStyleSheet(imageButton(":/Resource/NewLogon/dlg_normal_min.png",
                                       ":/Resource/NewLogon/dlg_movein_min.png"));
    log_close = new QPushButton(log_title);
    log_close->setObjectName(QStringLiteral("log_close"));
    log_close->setGeometry(320, 8, 20, 20);
    log_close->setStyleSheet(imageButton(":/Resource/NewLogon/logon_normal_close.png",
                                         ":/Resource/NewLogon/logon_movein_close.png"));
}

void PlayWidget::on_pushButton_clicked()
{
    qDebug().noquote() << QStringLiteral("cancelLog");
    emit cancelLog();
}

void PlayWidget::initWaiting()
{
    // The animation is one of our resources: a file beside the working folder would show only
    // when the program happens to be started from its own folder.
    if (m_movie)
        m_movie->deleteLater();
    // A label does not own the movie it plays, so the parent given here is what ties the movie's
    // lifetime to it.
    m_movie = new QMovie(water_lbl);
    m_movie->setScaledSize(QSize(350, 180));
    m_movie->setFileName(QStringLiteral(":/Resource/NewLogon/logging.gif"));
    water_lbl->setMovie(m_movie);
    m_movie->start();
}

// Emits no updatePos(), so two windows that pass their positions to each other do not set off an
// endless exchange.
void PlayWidget::newPos(QPoint pos)
{
    move(pos);
}

void PlayWidget::mousePressEvent(QMouseEvent *event)
{
    m_windowPos = pos();
    m_mousePos = event->globalPos();
}

void PlayWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Moves by the distance since the last event and then takes new anchors. With the window at
    // (100, 100) and a press at (150, 120), a move to (160, 125) puts it at (110, 105).
    move(m_windowPos + (event->globalPos() - m_mousePos));
    m_windowPos = pos();
    m_mousePos = event->globalPos();
    emit updatePos(m_windowPos);
}
