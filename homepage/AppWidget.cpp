/*
 * Fills and runs a 180 x 50 tile that stands for a bought app, a recommended app or the entry to
 * the app center. The setAppContent overload that is called sets m_kind and, for an app, keeps a
 * copy of its data; onButtonClick later reads both to choose what to open and report. The look is
 * switched through object names, by which the tile's single style sheet selects. Icons start as a
 * masked default picture that a download may replace.
 */
#include "AppWidget.h"

#include "app/CommonMethod.h"
#include "services/PluginOpener.h"
#include "telemetry/BurPointDataManager.h"
#include "widgets/controls/QNetWorkLabel.h"
#include "widgets/controls/StyleSheet.h"

#include <QEvent>
#include <QFontMetrics>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {
// The status label moves between timeLabel, timeLabel-overdue and recommend. The name iconBtn has
// no rule here, so from this sheet only the add tile's icon gets a background and a hover picture.
const char kTileStyle[]
    = "QLabel#iconBtn-more{image:url(:/Resource/homepage/addMore.png);background:#EEEEEE;"
      "border-radius:9px;}"
      "QLabel#iconBtn-more:hover{image:url(:/Resource/homepage/addMore-hover.png);"
      "background:#E5EFFF;}"
      "QPushButton#nameBtn{font-family:\"Microsoft YaHei\";font-size:12px;color:#333333;"
      "text-align:left;background:transparent;border:none;}"
      "QPushButton#nameBtn:hover{color:#0066FF;}"
      "QLabel#timeLabel{font-family:\"Microsoft YaHei\";font-size:12px;color:#999999;}"
      "QLabel#timeLabel-overdue{font-family:\"Microsoft YaHei\";font-size:12px;color:#FF0000;}"
      "QLabel#recommend{background:#FFEFE1;border-radius:8px;font-family:\"Microsoft YaHei\";"
      "font-size:12px;color:#FF7700;}";
}

AppWidget::AppWidget(QWidget *parent)
    : QWidget(parent)
{
    setUi();
}

void AppWidget::setUi()
{
    setFixedSize(180, 50);
    m_icon = new QNetWorkLabel(this);
    m_icon->setGeometry(0, 0, 50, 50);
    m_icon->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so presses on the icon are caught in eventFilter.
    m_icon->installEventFilter(this);
    m_name = new QPushButton(this);
    m_name->setObjectName(QStringLiteral("nameBtn"));
    m_name->move(60, 5);
    m_name->setCursor(Qt::PointingHandCursor);
    m_name->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_name, &QPushButton::clicked, this, &AppWidget::onButtonClick);
    m_status = new QLabel(this);
    m_status->move(60, 30);
    m_status->setTextFormat(Qt::PlainText);
    setStyleSheet(QLatin1String(kTileStyle));
}

void AppWidget::setAppContent(const commonAppInfo &app)
{
    m_kind = BoughtApp;
    m_bought = app;
    // The name starts at x = 60 in a 180 px tile, which leaves 120 px for it.
    m_name->setText(fontMetrics().elidedText(app.name, Qt::ElideRight, 120));
    m_name->adjustSize();
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_status->setVisible(true);
    m_icon->setObjectName(QStringLiteral("iconBtn"));
    setOnlineIcon(app.logo);
    if (app.isFailure) {
        m_status->setObjectName(QStringLiteral("timeLabel-overdue"));
        m_status->setText(QStringLiteral("已过期"));
        m_status->resize(36, 16);
    } else {
        m_status->setObjectName(QStringLiteral("timeLabel"));
        m_status->setText(QStringLiteral("%1到期").arg(app.failureTime));
    }
    // Qt does not look up the rules again when an object name changes, so the label is repolished
    // by hand. This comes before fitExpiry, which measures with the label's font.
    m_status->style()->unpolish(m_status);
    m_status->style()->polish(m_status);
    if (!app.isFailure)
        fitExpiry(app.failureTime);
}

// Tries the full text, then the day alone, then an elided text, in 180 - 60 = 120 px. For "D T"
// section() gives "D"; a value without a space comes back whole, so the day step is skipped and a
// text that is too long is elided.
void AppWidget::fitExpiry(const QString &failureTime)
{
    // The tile's room right of the icon. A date with its time does not fit there: the day
    // stands, the whole time in the tool tip, rather than a cut text.
    const int room = width() - m_status->x();
    const QFontMetrics metrics(m_status->font());
    QString text = QStringLiteral("%1到期").arg(failureTime);
    const QString day = failureTime.section(QLatin1Char(' '), 0, 0);
    if (metrics.horizontalAdvance(text) > room && !day.isEmpty() && day != failureTime)
        text = QStringLiteral("%1到期").arg(day);
    if (metrics.horizontalAdvance(text) > room)
        text = metrics.elidedText(text, Qt::ElideRight, room);
    m_status->setText(text);
    // The tool tip is filled when the label shows less than the full time; the empty string
    // removes an earlier one.
    m_status->setToolTip(text == QStringLiteral("%1到期").arg(failureTime)
                             ? QString()
                             : QStringLiteral("%1到期").arg(failureTime));
    m_status->resize(qMin(room, metrics.horizontalAdvance(text) + 2), 16);
}

void AppWidget::setAppContent(const recommendAppInfo &app)
{
    m_kind = RecommendedApp;
    m_recommended = app;
    m_name->setText(fontMetrics().elidedText(app.serverName, Qt::ElideRight, 120));
    m_name->adjustSize();
    m_status->setObjectName(QStringLiteral("recommend"));
    m_status->setText(QStringLiteral("推荐"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->resize(35, 16);
    m_status->style()->unpolish(m_status);
    m_status->style()->polish(m_status);
    m_icon->setObjectName(QStringLiteral("iconBtn"));
    setOnlineIcon(app.serverIcon);
}

void AppWidget::setAppContent()
{
    m_kind = AddMore;
    m_icon->setObjectName(QStringLiteral("iconBtn-more"));
    m_icon->style()->unpolish(m_icon);
    m_icon->style()->polish(m_icon);
    m_name->setText(QStringLiteral("添加更多"));
    m_name->adjustSize();
    // With no status line below it, the name moves down from y = 5 to 12.
    m_name->move(60, 12);
    m_status->hide();
}

void AppWidget::setOnlineIcon(const QString &url)
{
    const QPixmap mask = QPixmap(QStringLiteral(":/Resource/homepage/appIconMask-M.png"))
                             .scaled(50, 50, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QPixmap fallback = QPixmap(QStringLiteral(":/Resource/homepage/appDefaultIcon.png"))
                                 .scaled(50, 50, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Set before the download starts, so the tile has a picture meanwhile and also when the URL is
    // empty.
    QPixmap shown;
    StyleSheet::GetRundedRectImage(fallback, shown, mask, true);
    m_icon->setPixmap(shown);
    m_icon->setImageFixHeight(50);
    m_icon->setImageFixWidth(50);
    m_icon->setMaskPixmap(QStringLiteral(":/Resource/homepage/appIconMask-M.png"));
    // A failed download keeps the masked default icon.
    m_icon->setSkipLoadFailImage(true);
    if (!url.isEmpty())
        m_icon->setLoadImageUrl(url);
}

bool AppWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The icon acts on the press, while the name button acts on a completed click. Returning true
    // ends the event here.
    if (watched == m_icon && event->type() == QEvent::MouseButtonPress) {
        onButtonClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AppWidget::onButtonClick()
{
    // The second argument of execPlugin stands where AppItemFrame passes its app type: 1 for a
    // bought app, 2 for a recommended one.
    switch (m_kind) {
    case BoughtApp:
        PluginOpener::execPlugin(
            m_bought.orderId,
            1,
            {QStringLiteral("QXSY"), QStringLiteral("CYYY"), QStringLiteral("SY05010003"),
             QStringLiteral("Toravi首页")});
        break;
    case RecommendedApp:
        PluginOpener::execPlugin(
            m_recommended.serverId,
            2,
            {QStringLiteral("QXSY"), QStringLiteral("CYYY"), QStringLiteral("SY05010004"),
             QStringLiteral("Toravi首页")});
        break;
    // The two app cases hand their report fields to execPlugin; this one opens a tab itself and so
    // sends its click report itself.
    default:
        CommonMethod::getInstance()->addNewTabPage(PageAppCenter, QStringLiteral("应用中心"));
        BurPointDataManager::getInstance()->clickReportData(QStringLiteral("QXSY"),
                                                            QStringLiteral("CYYY"),
                                                            QStringLiteral("SY05010002"),
                                                            QStringLiteral("Toravi首页"),
                                                            QJsonObject());
        break;
    }
}
