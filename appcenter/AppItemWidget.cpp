/*
 * Shows one order as a fixed-size card and turns mouse presses on its labels into actions. The
 * constructor builds the labels with placeholder texts, and setUi() colours them and makes the
 * card their event filter. setItemContent() then stores the order, chooses the visible links and
 * enables or disables the title. eventFilter() relies on that enabled state and the stored order
 * to open the app, a web tab or the grant dialog, so the content has to be set before a press has
 * an order to act on.
 */
#include "AppItemWidget.h"

#include "AppCenterResources.h"
#include "AppCenterWidget.h"
#include "AppWebTab.h"
#include "ServiceAuthorityAccountDlg.h"
#include "telemetry/BurPointDataManager.h"
#include "widgets/controls/QNetWorkLabel.h"
#include "widgets/controls/StyleSheet.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

const QColor kTitle(40, 40, 40);

// Sends one click to the statistics, or silently does nothing when there is no report manager. The
// element is an ASCII code, but the title holds Chinese text and so has to be decoded as UTF-8.
void clickReport(const char *element, const char *title)
{
    if (auto *reports = BurPointDataManager::getInstance())
        reports->clickReportData(QStringLiteral("YYZX"),
                                 QStringLiteral("YYZXCK"),
                                 QLatin1String(element),
                                 QString::fromUtf8(title),
                                 QJsonObject());
}

QLabel *namedLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

AppItemWidget::AppItemWidget(QWidget *parent)
    : QWidget(parent)
{
    AppCenterResources::ensureLoaded();
    setObjectName(QStringLiteral("AppItemWidget"));
    setWindowTitle(QStringLiteral("Form"));
    auto *card = new QVBoxLayout(this);
    card->setObjectName(QStringLiteral("verticalLayout_2"));
    card->setSpacing(0);
    // The one-pixel margin leaves the grey that paintEvent() fills visible around the two frames,
    // which gives the card its border.
    card->setContentsMargins(1, 1, 1, 1);

    m_top = new QFrame(this);
    m_top->setObjectName(QStringLiteral("frame_top"));
    // The height follows from the content: the 58-pixel icon plus margins of 15 above and below
    // makes 88. The three text lines match the icon, as 3 * 16 + 2 * 5 is also 58.
    m_top->setFixedHeight(88);
    // Without this the frame would not paint its palette's Window colour, and the card's grey fill
    // would show through.
    m_top->setAutoFillBackground(true);
    QPalette topPalette = m_top->palette();
    topPalette.setColor(QPalette::Window, QColor(0xF8, 0xF8, 0xF8));
    m_top->setPalette(topPalette);
    auto *top = new QHBoxLayout(m_top);
    top->setObjectName(QStringLiteral("horizontalLayout"));
    top->setSpacing(10);
    top->setContentsMargins(15, 15, 15, 15);
    m_icon = new QNetWorkLabel(m_top);
    m_icon->setObjectName(QStringLiteral("label_icon"));
    m_icon->setFixedSize(58, 58);
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->setText(QStringLiteral("图标"));
    top->addWidget(m_icon);
    auto *texts = new QVBoxLayout;
    texts->setObjectName(QStringLiteral("verticalLayout"));
    texts->setSpacing(5);
    m_title = namedLabel("label_title", QStringLiteral("标题"), m_top);
    m_company = namedLabel("label_company", QStringLiteral("公司名"), m_top);
    m_time = namedLabel("label_time", QStringLiteral("时间"), m_top);
    for (QLabel *label : {m_title, m_company, m_time}) {
        label->setFixedHeight(16);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setTextFormat(Qt::PlainText);
        texts->addWidget(label);
    }
    top->addLayout(texts);
    card->addWidget(m_top);

    m_bottom = new QFrame(this);
    m_bottom->setObjectName(QStringLiteral("frame_bottom"));
    m_bottom->setFixedHeight(30);
    m_bottom->setAutoFillBackground(true);
    QPalette bottomPalette = m_bottom->palette();
    bottomPalette.setColor(QPalette::Window, Qt::white);
    m_bottom->setPalette(bottomPalette);
    auto *bottom = new QHBoxLayout(m_bottom);
    bottom->setObjectName(QStringLiteral("horizontalLayout_3"));
    bottom->setSpacing(15);
    bottom->setContentsMargins(0, 0, 15, 0);
    bottom->addStretch();
    auto *connect = new QHBoxLayout;
    connect->setObjectName(QStringLiteral("horizontalLayout_2"));
    connect->setSpacing(5);
    m_connectIcon = namedLabel("label_connectIcon", QString(), m_bottom);
    m_connectIcon->setFixedSize(16, 16);
    m_connectIcon->setPixmap(QPixmap(QStringLiteral(":/Resource/homepage/prompt.png")));
    m_connect = namedLabel("label_connect", QStringLiteral("联系发货"), m_bottom);
    m_connect->setFixedWidth(48);
    connect->addWidget(m_connectIcon);
    connect->addWidget(m_connect);
    bottom->addLayout(connect);
    m_renew = namedLabel("label_renew", QStringLiteral("续订"), m_bottom);
    m_authorize = namedLabel("label_authorize", QStringLiteral("授权"), m_bottom);
    m_buy = namedLabel("label_buy", QStringLiteral("订购"), m_bottom);
    bottom->addWidget(m_renew);
    bottom->addWidget(m_authorize);
    bottom->addWidget(m_buy);
    card->addWidget(m_bottom);

    setFixedSize(228, 118);
    // Runs last because it touches labels from both frames, which must all exist by now.
    setUi();
}

QLabel *AppItemWidget::colouredLabel(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    // The colour is set for all palette groups, so disabling a label does not grey it. A label
    // that should look disabled needs its own colour, as setItemContent() gives the grant link.
    palette.setColor(QPalette::All, QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

void AppItemWidget::setTitleColour(const QColor &colour)
{
    colouredLabel(m_title, colour);
}

void AppItemWidget::setUi()
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    // The labels inherit this font from the card. The title gets its own bold copy, which also has
    // to be in place before setItemContent() measures the text to shorten it.
    setFont(font);
    QFont title = font;
    title.setWeight(75);
    m_title->setFont(title);
    setTitleColour(kTitle);
    for (QLabel *label : {m_company, m_time, m_connect})
        colouredLabel(label, QColor(0x66, 0x66, 0x66));
    for (QLabel *label : {m_renew, m_authorize, m_buy}) {
        colouredLabel(label, QColor(0x00, 0x66, 0xFF));
        label->setCursor(Qt::PointingHandCursor);
    }
    // A QLabel has no clicked signal, so the card watches these five for mouse events. The contact
    // notice is not among them and does not react to a press.
    for (QWidget *watched : {static_cast<QWidget *>(m_title),
                             static_cast<QWidget *>(m_icon),
                             static_cast<QWidget *>(m_renew),
                             static_cast<QWidget *>(m_authorize),
                             static_cast<QWidget *>(m_buy)})
        watched->installEventFilter(this);
}

void AppItemWidget::setItemContent(const PluginOrder &order, bool hideOperations)
{
    // The card keeps the whole order because later presses need its id, address and full name,
    // while the labels hold only shortened text.
    m_order = order;

    const QString maskPath = QStringLiteral(":/Resource/homepage/appIconMask-L.png");
    const QPixmap mask
        = QPixmap(maskPath).scaled(58, 58, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QPixmap icon = QPixmap(QStringLiteral(":/Resource/homepage/appDefaultIcon.png"))
                             .scaled(58, 58, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap rounded;
    StyleSheet::GetRundedRectImage(icon, rounded, mask, true);
    // The default icon goes in first, so a card whose order has no logo address still shows a
    // picture.
    m_icon->setPixmap(rounded);
    m_icon->setImageFixHeight(58);
    m_icon->setImageFixWidth(58);
    m_icon->setMaskPixmap(maskPath);
    m_icon->setSkipLoadFailImage(true);
    m_iconUrl = order.serverUrl;
    if (!m_iconUrl.isEmpty())
        m_icon->setLoadImageUrl(m_iconUrl);

    // Only the displayed text is cut to 130 pixels. The web tabs opened from the card get the full
    // name from m_order.
    m_title->setText(
        QFontMetrics(m_title->font()).elidedText(order.serverName, Qt::ElideRight, 130));
    m_company->setText(
        QFontMetrics(m_company->font()).elidedText(order.companyName, Qt::ElideRight, 130));
    // Keeps the date part of the time: "yyyy-MM-dd hh:mm:ss" becomes "yyyy/MM/dd到期". An empty time
    // leaves just "到期".
    QString date = order.failureTime.left(10);
    date.replace(QLatin1Char('-'), QLatin1Char('/'));
    m_time->setText(date + QStringLiteral("到期"));

    // Status 2 selects renew and grant, and any other status selects order instead. For example,
    // status 2 with an app id but no use address shows the contact notice, renew and grant, hides
    // order and disables the title. hideOperations removes the three links but not the notice.
    const bool inService = order.serverStatus == 2;
    const bool noUseUrl = order.serverUseUrl.isEmpty();
    const bool noAppId = order.appId.isEmpty();
    m_connect->setVisible(noUseUrl && inService);
    m_connectIcon->setVisible(noUseUrl && inService);
    m_renew->setVisible(inService && !hideOperations);
    m_authorize->setVisible(inService && !hideOperations);
    m_authorize->setEnabled(!noAppId);
    m_buy->setVisible(!inService && !hideOperations);
    // The title's enabled state is the single switch for opening the app: the cursors below and
    // both the title and icon branches of eventFilter() follow it.
    m_title->setEnabled(!noUseUrl && inService);
    const Qt::CursorShape cursor = m_title->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor;
    m_title->setCursor(cursor);
    m_icon->setCursor(cursor);
    if (inService && !hideOperations && noAppId)
        colouredLabel(m_authorize, QColor(0xBB, 0xBB, 0xBB));
}

// Opens the app without checking whether the order can be used; eventFilter() makes that check
// before calling.
void AppItemWidget::useApp()
{
    const QStringList report {QStringLiteral("YYZX"),
                              QStringLiteral("YYZXCK"),
                              QStringLiteral("YY01010004"),
                              QStringLiteral("应用中心")};
    // The opening belongs to 应用中心, not to this card: a new list may rebuild the cards
    // while the platform answers, and closing the page drops the answer.
    QObject *page = this;
    // Climbs the parent chain to the nearest page. A card placed outside such a page stays the
    // owner itself.
    for (QWidget *above = parentWidget(); above; above = above->parentWidget()) {
        if (qobject_cast<AppCenterWidget *>(above)) {
            page = above;
            break;
        }
    }
    PluginOpener::execPlugin(QString::number(m_order.orderId), 1, report, page);
}

// Acts on the press, not the release, and for any mouse button. The filter runs before the label
// handles the event, so it also sees presses that a disabled label would ignore; hence the
// explicit isEnabled() checks.
bool AppItemWidget::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_title && m_title->isEnabled()) {
        if (type == QEvent::MouseButtonPress)
            useApp();
        else if (type == QEvent::Enter)
            setTitleColour(QColor(0x00, 0x66, 0xFF));
        else if (type == QEvent::Leave)
            setTitleColour(kTitle);
    } else if (watched == m_icon && type == QEvent::MouseButtonPress) {
        if (m_title->isEnabled())
            useApp();
    } else if (watched == m_renew && type == QEvent::MouseButtonPress) {
        // Renew and order open the same address from the order; only the reported code differs.
        // AppWebTab::open() refuses anything that is not a web address, and the click is reported
        // either way.
        AppWebTab::open(m_order.serverVisitUrl, m_order.serverName);
        clickReport("YY01010003", "应用中心");
    } else if (watched == m_authorize && type == QEvent::MouseButtonPress
               && m_authorize->isEnabled()) {
        openGrantDialog();
        clickReport("YY01010006", "授权");
    } else if (watched == m_buy && type == QEvent::MouseButtonPress) {
        AppWebTab::open(m_order.serverVisitUrl, m_order.serverName);
        clickReport("YY01010002", "应用中心");
    }
    // Passing the event on lets the labels still get it, so their normal handling continues after
    // the card has acted.
    return QWidget::eventFilter(watched, event);
}

void AppItemWidget::openGrantDialog()
{
    // The grant dialog has no parent and deletes itself when closed.
    auto *dialog = new ServiceAuthorityAccountDlg(QString::number(m_order.orderId));
    dialog->show();
}

void AppItemWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 4, 4);
    painter.fillPath(path, QColor(0xEE, 0xEE, 0xEE));
    // Ends this painter before the base class handles the event, since a widget can have only one
    // active painter at a time.
    painter.end();
    QWidget::paintEvent(event);
}
