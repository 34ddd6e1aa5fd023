#include "RoundIconPixmap.h"

#include "LogAccountInfoInstance.h"
#include "LoginResources.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
const int kSize = 50;
}

RoundIconPixmap::RoundIconPixmap(QWidget *parent, const QString &account, const QString &imagePath)
    : QWidget(parent)
    , m_account(account)
{
    LoginResources::ensureLoaded();
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(kSize, kSize);

    m_avatarLabel = new QLabel(this);
    m_avatarLabel->setObjectName(QStringLiteral("avatar_lbl"));
    m_avatarLabel->setGeometry(0, 0, kSize, kSize);
    QPixmap avatar;
    getRoundPixMap(avatar, imagePath);
    m_avatarLabel->setPixmap(avatar);

    m_hoverLabel = new QLabel(this);
    m_hoverLabel->setObjectName(QStringLiteral("hover_lbl"));
    m_hoverLabel->setGeometry(0, 0, kSize, kSize);
    m_hoverLabel->setPixmap(
        QPixmap(QStringLiteral(":/Resource/NewLogon/ToraviIconMask_blue.png"))
            .scaled(kSize, kSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_hoverLabel->hide();

    m_closeButton = new QPushButton(this);
    m_closeButton->setObjectName(QStringLiteral("close_round_btn"));
    // No border of the style either: a style's button face over a transparent background is
    // drawn as a black square.
    m_closeButton->setStyleSheet(
        QStringLiteral("QPushButton{background:transparent;border:none;}"));
    m_closeButton->setIcon(QIcon(QStringLiteral(":/Resource/Common/mac_close_hover.png")));
    m_closeButton->setIconSize(QSize(12, 12));
    m_closeButton->setGeometry(27, -5, 20, 20);
    m_closeButton->setCursor(Qt::PointingHandCursor);
    m_closeButton->hide();
    connect(
        m_closeButton, &QPushButton::clicked, this, [this] { emit close_Round_Icon(m_account); });
}

QPixmap RoundIconPixmap::maskedPixmap(const QString &imagePath, int size)
{
    const QPixmap mask = QPixmap(QStringLiteral(":/Resource/NewLogon/ToraviIconMask.png"))
                             .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QPixmap picture
        = QPixmap(imagePath).scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage result(mask.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(result.rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawPixmap(0, 0, mask);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.drawPixmap(
        0, 0, picture.scaled(mask.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    painter.end();
    return QPixmap::fromImage(result);
}

void RoundIconPixmap::getRoundPixMap(QPixmap &out, const QString &imagePath)
{
    out = maskedPixmap(imagePath, kSize);
}

void RoundIconPixmap::HideCloseBtn(bool hide)
{
    m_closeHidden = hide;
}

void RoundIconPixmap::enterEvent(QEvent *event)
{
    m_hoverLabel->show();
    if (!m_closeHidden) {
        m_closeButton->show();
        m_closeButton->raise();
    }
    QWidget::enterEvent(event);
}

void RoundIconPixmap::leaveEvent(QEvent *event)
{
    setCursor(Qt::ArrowCursor);
    m_hoverLabel->hide();
    if (!m_closeHidden)
        m_closeButton->hide();
    QWidget::leaveEvent(event);
}

void RoundIconPixmap::mousePressEvent(QMouseEvent *event)
{
    LogAccountInfoInstance *accounts = LogAccountInfoInstance::getInstance();
    if (m_closeHidden) {
        accounts->setMainLogPageAccount(QString());
        accounts->sendSignal(0, QString());
    } else {
        accounts->setMainLogPageAccount(m_account);
        accounts->sendSignal(1, m_account);
    }
    QWidget::mousePressEvent(event);
}
