#include "HomeGuidePage.h"

#include "CommonAppWidget.h"
#include "HomeResources.h"
#include "RemindWidget.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/ControlManagerClass.h"
#include "homePageMenuWidget.h"
#include "services/WindowManager.h"
#include "telemetry/BurPointDataManager.h"

#include <QEvent>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QSettings>

namespace {
const char kName[] = "HOMEGUIDEPAGE";
const char kVisibleKey[] = "GuidePage/HomeGuidePage/visible";
const char kVersionKey[] = "GuidePage/HomeGuidePage/version";
const char kVersion[] = "1.0.0.0";
const int kStripHeight = 76;
// The box of the reminder picture takes its top rows; its callout and strip follow below.
const int kRemindBoxRows = 402;
// appPage.png: the drawn box of the common apps starts at this row; the callout lies above.
const int kAppBoxTop = 420;
// menuPage.png: the drawn box of the menu bar (and its outline) takes the rows above this one.
const int kMenuBoxRows = 63;
} // namespace

QString HomeGuidePage::settingsFile()
{
    const QString dir = CommonMethod::getInstance()->createCustomPath(
        {QStringLiteral("PageInfo")}, CommonData::getInstance()->getCurUserDir());
    return dir + QStringLiteral("/commoninfo.ini");
}

void HomeGuidePage::getGuidePageInfo(bool &visible, QString &version)
{
    const QSettings settings(settingsFile(), QSettings::IniFormat);
    visible = settings.value(QLatin1String(kVisibleKey), false).toBool();
    version = settings.value(QLatin1String(kVersionKey), QString()).toString();
}

bool HomeGuidePage::setHomeGuidePageShow(QWidget *host, bool fourPages)
{
    bool visible = false;
    QString version;
    getGuidePageInfo(visible, version);
    if (version == QLatin1String(kVersion) && visible)
        return false;
    auto *guide = new HomeGuidePage(host);
    if (!fourPages)
        guide->setTotalPage(3);
    guide->raise();
    guide->show();
    // For Escape: the guide covers the page and takes its keys.
    guide->setFocus(Qt::OtherFocusReason);
    return true;
}

bool HomeGuidePage::isHomeGuiPageVisible()
{
    return WindowManager::getInstance()->findWindowName(QLatin1String(kName)) != nullptr;
}

double HomeGuidePage::scaleFor(int width)
{
    return qMin(0.6, 0.6 * width / 1920.0);
}

HomeGuidePage::HomeGuidePage(QWidget *host)
    : QWidget(host)
    , m_host(host)
{
    HomeResources::ensureLoaded();
    setObjectName(QLatin1String(kName));
    WindowManager::getInstance()->addWindowName(QLatin1String(kName), this);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_DeleteOnClose);
    if (host) {
        host->installEventFilter(this);
        setGeometry(0, 0, host->width(), host->height());
    }
}

HomeGuidePage::~HomeGuidePage()
{
    WindowManager::getInstance()->deleteWindowName(QLatin1String(kName));
}

bool HomeGuidePage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize)
        setGeometry(0, 0, m_host->width(), m_host->height());
    if (watched == m_watchingWindow && event->type() == QEvent::WindowActivate && isVisible())
        setFocus(Qt::ActiveWindowFocusReason);
    return QWidget::eventFilter(watched, event);
}

void HomeGuidePage::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    settlePage();
    const int w = width();
    const int h = height();
    const double s = scaleFor(w);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    m_menuFrame = QRect();
    if (m_current == 1) {
        m_menuFrame = cardRect<homePageMenuWidget>();
        // The menu bar stays bright: the layer spares it, wherever the page put it.
        const QRect spared = m_menuFrame.isEmpty() ? QRect(0, 0, w, 70) : m_menuFrame;
        QRegion dimmed(rect());
        dimmed -= spared;
        for (const QRect &part : dimmed)
            painter.fillRect(part, QColor(0, 0, 0, 150));
    } else {
        painter.fillRect(rect(), QColor(0, 0, 0, 150));
    }

    QString pictureName;
    QString stripName = QStringLiteral(":/Resource/GuidePage/next.png");
    QPoint stripAt;
    bool skip = true;
    const auto pictureSize = [](const QString &path) {
        return QImage(path).size();
    };
    switch (m_current) {
    case 1:
        pictureName = QStringLiteral(":/Resource/GuidePage/menuPage.png");
        stripAt = QPoint(226, pictureSize(pictureName).height() - kStripHeight);
        break;
    case 2:
        pictureName = QStringLiteral(":/Resource/GuidePage/remindPage.png");
        stripAt = QPoint(670, pictureSize(pictureName).height() + 28);
        break;
    case 3:
        pictureName = QStringLiteral(":/Resource/GuidePage/appPage.png");
        // Below the callout's note, which ends at row 250.
        stripAt = QPoint(410, 270);
        break;
    default:
        pictureName = QStringLiteral(":/Resource/GuidePage/navigationPage.png");
        stripName = QStringLiteral(":/Resource/GuidePage/complete.png");
        stripAt = QPoint(200, 600);
        skip = false;
        break;
    }
    // The last page the home page can show finishes the guide, whichever page it is.
    if (m_current < 4 && nextPage(m_current) == 0) {
        stripName = QStringLiteral(":/Resource/GuidePage/complete.png");
        skip = false;
    }
    const QImage picture(pictureName);
    const QImage strip(stripName);
    // The strip may reach below the picture (page 2): the composed picture holds both.
    const QSize composedSize(qMax(picture.width(), stripAt.x() + strip.width()),
                             qMax(picture.height(), stripAt.y() + strip.height()));
    QImage composed(composedSize, QImage::Format_ARGB32_Premultiplied);
    composed.fill(Qt::transparent);
    {
        QPainter compose(&composed);
        compose.drawImage(0, 0, picture);
        compose.drawImage(stripAt, strip);
    }
    QPoint at;
    if (!m_menuFrame.isEmpty()) {
        // The box goes round the menu bar itself; the picture's note and arrow follow below it.
        painter.setPen(QPen(Qt::white, 2, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(m_menuFrame).adjusted(1, 1, -1, -1), 6, 6);
        const QRect below(0, kMenuBoxRows, composed.width(), composed.height() - kMenuBoxRows);
        const QSize belowSize(int(below.width() * s), int(below.height() * s));
        const int top = qMax(0, qMin(m_menuFrame.bottom() + 1, h - belowSize.height() - 10));
        at = QPoint(int((w - int(composed.width() * s)) / 2), top - int(kMenuBoxRows * s));
        painter.drawImage(QRect(QPoint(at.x(), top), belowSize), composed, below);
        paintAreas(at, stripAt, s, skip);
        return;
    }
    m_remindFrame = QRect();
    if (m_current == 2) {
        // The box goes round the reminder card wherever the page put it: a renewal card may
        // stand above it.
        const QRect card = remindCardRect();
        if (!card.isEmpty()) {
            m_remindFrame = card.adjusted(-4, -4, 4, 4);
            painter.setPen(QPen(Qt::white, 2));
            painter.setBrush(QColor(255, 255, 255, 40));
            painter.drawRoundedRect(QRectF(m_remindFrame).adjusted(1, 1, -1, -1), 6, 6);
            const QRect below(
                0, kRemindBoxRows, composed.width(), composed.height() - kRemindBoxRows);
            const QSize belowSize(int(below.width() * s), int(below.height() * s));
            // The callout and its buttons follow the box, but stay on the guide when the page
            // is short: the buttons are the only way on.
            const int top = qMax(0, qMin(m_remindFrame.bottom() + 1, h - belowSize.height() - 10));
            at = QPoint(m_remindFrame.left(), top - int(kRemindBoxRows * s));
            painter.drawImage(QRect(QPoint(m_remindFrame.left(), top), belowSize), composed, below);
            paintAreas(at, stripAt, s, skip);
            return;
        }
    }
    m_appFrame = QRect();
    if (m_current == 3) {
        // The box goes round the common apps card wherever it stands; the picture's callout
        // (its rows above the drawn box) sits on top of it.
        const QRect card = cardRect<CommonAppWidget>();
        if (!card.isEmpty()) {
            m_appFrame = card.adjusted(-4, -4, 4, 4);
            painter.setPen(QPen(Qt::white, 2, Qt::DashLine));
            painter.setBrush(QColor(255, 255, 255, 40));
            painter.drawRoundedRect(QRectF(m_appFrame).adjusted(1, 1, -1, -1), 6, 6);
            const QRect above(0, 0, composed.width(), kAppBoxTop);
            const QSize aboveSize(int(above.width() * s), int(above.height() * s));
            // On the guide even when the card stands near the top: the buttons are the way on.
            at = QPoint(qMax(0, qMin(m_appFrame.left(), w - aboveSize.width())),
                        qMax(0, m_appFrame.top() - aboveSize.height()));
            painter.drawImage(QRect(at, aboveSize), composed, above);
            paintAreas(at, stripAt, s, skip);
            return;
        }
    }
    switch (m_current) {
    case 1:
        at = QPoint(int((w - int(composed.width() * s)) / 2), 80);
        break;
    case 2:
        at = QPoint(15, 85);
        break;
    case 3:
        at = QPoint(15, int(h - picture.height() * s - 10));
        break;
    default:
        at = QPoint(w - 40 - int(picture.width() * s), 80);
        break;
    }
    const QSize drawn(int(composed.width() * s), int(composed.height() * s));
    painter.drawImage(QRect(at, drawn), composed);
    paintAreas(at, stripAt, s, skip);
}

QRect HomeGuidePage::remindCardRect() const
{
    return cardRect<RemindWidget>();
}

template<typename Card> QRect HomeGuidePage::cardRect() const
{
    if (!m_host)
        return QRect();
    for (Card *card : m_host->template findChildren<Card *>()) {
        if (!card->isVisibleTo(m_host))
            continue;
        return QRect(mapFromGlobal(card->mapToGlobal(QPoint(0, 0))), card->size());
    }
    return QRect();
}

bool HomeGuidePage::pageAvailable(int page) const
{
    switch (page) {
    case 2:
        return !remindCardRect().isEmpty();
    case 3:
        return !cardRect<CommonAppWidget>().isEmpty();
    default:
        return page >= 1 && page <= m_total;
    }
}

int HomeGuidePage::nextPage(int page) const
{
    for (int next = page + 1; next <= m_total; ++next) {
        if (pageAvailable(next))
            return next;
    }
    return 0;
}

void HomeGuidePage::settlePage()
{
    if (pageAvailable(m_current))
        return;
    const int next = nextPage(m_current);
    if (next) {
        m_current = next;
        return;
    }
    while (m_current > 1 && !pageAvailable(m_current))
        --m_current;
}

void HomeGuidePage::paintAreas(const QPoint &at, const QPoint &stripAt, double s, bool skip)
{
    const double areaHeight = kStripHeight * s;
    const auto area = [&](int x, int width) {
        QPainterPath path;
        path.addRoundedRect(QRectF(at.x() + x * s, at.y() + stripAt.y() * s, width * s, areaHeight),
                            areaHeight / 2,
                            areaHeight / 2);
        return path;
    };
    m_next = area(stripAt.x(), 260);
    m_skip = skip ? area(stripAt.x() + 300, 86) : QPainterPath();
}

void HomeGuidePage::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = event->localPos().toPoint();
    if (m_next.contains(at)) {
        onNextPageClicked();
    } else if (!m_skip.isEmpty() && m_skip.contains(at)) {
        report("YD01010002");
        onOverPageClicked();
    }
}

void HomeGuidePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Made before its window shows, the guide's early focus went to whatever the window
    // focused afterwards (the workbench focuses itself): Escape would reach the guide only
    // once it had been clicked. Shown, it takes the focus, now or when its window activates.
    setFocus(Qt::OtherFocusReason);
    if (QWidget *top = window(); top != this && !m_watchingWindow) {
        top->installEventFilter(this);
        m_watchingWindow = top;
    }
}

void HomeGuidePage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    report("YD01010002");
    onOverPageClicked();
}

void HomeGuidePage::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->localPos().toPoint();
    const bool over = m_next.contains(at) || (!m_skip.isEmpty() && m_skip.contains(at));
    setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void HomeGuidePage::onNextPageClicked()
{
    // Pages about cards this home page lacks are left out.
    const int next = nextPage(m_current);
    if (next) {
        m_current = next;
        update();
        report("YD01010001");
        return;
    }
    ++m_current;
    report("YD01010003");
    onOverPageClicked();
}

void HomeGuidePage::onOverPageClicked()
{
    // Closed from now on, although the widget itself goes with the next event loop turn.
    WindowManager::getInstance()->deleteWindowName(QLatin1String(kName));
    close();
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(QLatin1String(kVisibleKey), true);
    settings.setValue(QLatin1String(kVersionKey), QLatin1String(kVersion));
    settings.sync();
    ControlManagerClass::getInstance()->NotifyHomeGuidePageClosed();
}

void HomeGuidePage::report(const char *element)
{
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("XSYD"),
                                                        QStringLiteral("SYYD"),
                                                        QLatin1String(element),
                                                        QStringLiteral("新手引导"),
                                                        QJsonObject());
}
