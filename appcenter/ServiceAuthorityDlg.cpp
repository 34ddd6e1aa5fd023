/*
 * Asks the user to authorise an app and, once that is granted, opens the app's address in a new
 * tab and closes itself. setAppData supplies the app's details and has to come before the confirm
 * press, which sends the stored client id through AppAuth. The key returned by that call ties the
 * later authResult signal to this dialog and also blocks a second press while it is pending. A
 * stacked widget holds the form as page 0 and the agreement as page 1, and the header's close
 * button serves both.
 */
#include "ServiceAuthorityDlg.h"

#include "AppAuth.h"
#include "AuthResources.h"
#include "app/CommonMethod.h"
#include "net/APIHepler.h"
#include "telemetry/BurPointDataManager.h"
#include "widgets/controls/QClickLabel.h"
#include "widgets/controls/StyleSheet.h"

#include <QDebug>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>

namespace {
const char kDialogStyle[]
    = "QScrollBar:vertical{background:transparent;width:11px;border-radius:3px;padding-top:0px;"
      "padding-right:5px;}QScrollBar::handle:vertical{background:#cccccc;width:6px;"
      "border-radius:3px;min-height:60px;}QTextBrowser{border-width:0;border-style:outset}"
      "QScrollBar::sub-line:vertical {background:transparent;}QScrollBar::add-line:vertical "
      "{background:transparent;}";
const char kHeaderStyle[] = "QWidget#widget{border-top-left-radius:4px;border-top-right-radius:"
                            "4px;background-color:#f8f8f8;}";
// The %1 takes the page's object name. With an id selector, the white background and rounded
// corners stay on the page and do not spread to the labels inside it.
const char kPageStyle[] = "QWidget#%1{background-color:#ffffff;border-bottom-left-radius:4px;"
                          "border-bottom-right-radius:4px;}";
// Contains non-ASCII text, so it is read with QString::fromUtf8; QLatin1String, which serves for
// the style strings, would garble it.
const char kRefused[] = "授权失败报错!";

// Texts of 20 characters or more are cut to 20 and marked.
QString shortened(const QString &text)
{
    // A text of 19 characters stays as it is, one of 20 keeps them all and gains the dots, and one
    // of 25 loses its last five.
    return text.size() >= 20 ? text.left(20) + QStringLiteral("...") : text;
}

QLabel *label(QWidget *parent,
              const char *name,
              const QRect &place,
              const QString &text,
              const QString &style)
{
    auto *created = new QLabel(text, parent);
    created->setObjectName(QLatin1String(name));
    created->setGeometry(place);
    // The app and company names are passed in from outside. Plain text shows any markup in them
    // literally, where QLabel's default would detect and render it.
    created->setTextFormat(Qt::PlainText);
    created->setStyleSheet(style);
    return created;
}
} // namespace

ServiceAuthorityDlg::ServiceAuthorityDlg(QWidget *parent)
    : QWidget(parent)
{
    // Comes ahead of buildForm and the shadow image, which both name Qt resource paths.
    AuthResources::ensureLoaded();
    setObjectName(QStringLiteral("ServiceAuthorityDlg"));
    setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    // Leaves the area around the header and pages see-through, so that the shadow drawn in
    // paintEvent appears against whatever lies behind the window.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::ApplicationModal);
    // Closing the dialog also destroys it, so it has to be created with new, and a pointer to it
    // must not be used after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("服务授权"));
    // The content is 350 px wide and starts at 20, leaving 20 px on either side. Header and pages
    // end at 20 + 36 + 399 = 455, which leaves 8 px at the bottom. The shadow is drawn in these
    // margins.
    setFixedSize(390, 463);
    setStyleSheet(QLatin1String(kDialogStyle));
    buildForm();
    m_shadow.setImage(QStringLiteral(":/res_main/shadow/tray_shadow.png"), QPoint(45, 45));
    // AppAuth is a shared instance, so its signal can also report requests started elsewhere;
    // onRequestFinished sorts them out by key.
    connect(AppAuth::getInstance(),
            &AppAuth::authResult,
            this,
            &ServiceAuthorityDlg::onRequestFinished);
}

// Builds the header and both pages with fixed positions. The header lies outside the stack, so its
// title and close button stay visible when the page changes.
void ServiceAuthorityDlg::buildForm()
{
    m_header = new QWidget(this);
    // kHeaderStyle and changeTitleSkin select the header by this name; with another name their
    // rules would no longer match it.
    m_header->setObjectName(QStringLiteral("widget"));
    m_header->setAttribute(Qt::WA_StyledBackground);
    m_header->setGeometry(20, 20, 350, 36);
    m_header->setStyleSheet(QLatin1String(kHeaderStyle));
    m_title = label(m_header,
                    "label_10",
                    QRect(10, 10, 181, 16),
                    QStringLiteral("服务授权"),
                    QStringLiteral("font-family: Microsoft YaHei;font-size: 14px;color: "
                                   "#333333;font-weight:bold;"));
    auto *close = new QPushButton(m_header);
    close->setObjectName(QStringLiteral("pushButton_3"));
    close->setGeometry(320, 8, 20, 20);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral(
        "QPushButton{border:none;image:url(:/Resource/Common/close.png);}"
        "QPushButton:hover,QPushButton:pressed{image:url(:/Resource/Common/close_hover.png);}"));
    connect(close, &QPushButton::clicked, this, &ServiceAuthorityDlg::onCloseClicked);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    m_pages->setGeometry(20, 56, 350, 399);

    // Created without a parent: addWidget at the end of the block hands it to the stack, and the
    // labels inside go with it.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(QString::fromLatin1(kPageStyle).arg(QStringLiteral("page")));
    // Created before the icon and the two name labels, which are its siblings and not its
    // children. Later siblings lie on top, so the grey panel serves as their background.
    auto *panel = new QWidget(page);
    panel->setObjectName(QStringLiteral("widget_2"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setGeometry(20, 20, 310, 133);
    panel->setStyleSheet(QStringLiteral("background-color:#f8f8f8;"));
    // Centred on the page: (350 - 46) / 2 = 152. The 46 px side matches the size to which
    // setAppData and showIcon scale their pictures.
    m_icon = label(page, "label", QRect(152, 40, 46, 46), QString(), QString());
    m_name = label(page,
                   "label_2",
                   QRect(20, 96, 310, 16),
                   QString(),
                   QStringLiteral("font-weight:bold;font-size:12px;color:#333333;"));
    m_name->setAlignment(Qt::AlignCenter);
    m_company = label(page,
                      "label_3",
                      QRect(20, 117, 310, 16),
                      QString(),
                      QStringLiteral("font-weight:bold;font-size:12px;color:#666666;"));
    m_company->setAlignment(Qt::AlignCenter);
    QLabel *intro = label(
        page,
        "label_4",
        QRect(18, 168, 320, 38),
        QStringLiteral("授权后,您将允许次应用访问或操作以下数据,以便为您提供更加优质的服务:"),
        QStringLiteral("font-size:12px;color:#333333;"));
    intro->setWordWrap(true);
    const QString bullet = QStringLiteral("font-size:8px;font-weight:bold;");
    label(page, "label_11", QRect(17, 222, 8, 16), QStringLiteral("●"), bullet);
    label(page,
          "label_6",
          QRect(27, 221, 221, 16),
          QStringLiteral("读取您的交易相关订单、发货、退货信息"),
          QStringLiteral("font-size:12px;color:#333333;"));
    label(page, "label_13", QRect(17, 246, 8, 16), QStringLiteral("●"), bullet);
    label(page,
          "label_5",
          QRect(27, 245, 181, 16),
          QStringLiteral("读取您的店铺内商品信息"),
          QStringLiteral("font-size:12px;color:#333333;"));
    m_failure = label(page,
                      "label_7",
                      QRect(20, 280, 221, 16),
                      QString::fromUtf8(kRefused),
                      QStringLiteral("font-size:12px;color:#FF5555;"));
    m_failure->hide();
    m_confirm = new QClickLabel(page);
    m_confirm->setObjectName(QStringLiteral("label_12"));
    m_confirm->setGeometry(20, 294, 310, 38);
    m_confirm->setText(QStringLiteral("立即授权"));
    m_confirm->setAlignment(Qt::AlignCenter);
    m_confirm->setCursor(Qt::PointingHandCursor);
    m_confirm->setStyleSheet(QStringLiteral(
        "background-color:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #009AFF, "
        "stop:1 #0066FF);font-family:Microsoft YaHei;font-weight:bold;font-size:14px;"
        "color:#ffffff;border-radius:4px;"));
    connect(m_confirm, &QClickLabel::clicked, this, &ServiceAuthorityDlg::onConfirmClicked);
    label(page,
          "label_8",
          QRect(20, 342, 181, 16),
          QStringLiteral("点击\"立即授权\"默认同意"),
          QStringLiteral("font-size:12px;color:#666666;"));
    m_agreementLink = new QClickLabel(page);
    m_agreementLink->setObjectName(QStringLiteral("label_9"));
    m_agreementLink->setGeometry(20, 363, 221, 16);
    m_agreementLink->setText(QStringLiteral("《Vesmor开放服务平台技术服务协议》"));
    m_agreementLink->setCursor(Qt::PointingHandCursor);
    m_agreementLink->setStyleSheet(QStringLiteral("font-size:12px;color:#0066ff;"));
    connect(m_agreementLink, &QClickLabel::clicked, this, &ServiceAuthorityDlg::showAgreement);
    // The first page added gets index 0 and the agreement below gets 1. showAgreement and
    // onCloseClicked use these numbers, so the order of the two calls matters.
    m_pages->addWidget(page);

    auto *agreementPage = new QWidget;
    agreementPage->setObjectName(QStringLiteral("page_2"));
    agreementPage->setAttribute(Qt::WA_StyledBackground);
    agreementPage->setStyleSheet(QString::fromLatin1(kPageStyle).arg(QStringLiteral("page_2")));
    m_agreement = new QTextBrowser(agreementPage);
    m_agreement->setObjectName(QStringLiteral("textBrowser"));
    m_agreement->setGeometry(20, 15, 330, 384);
    m_agreement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_agreement->setStyleSheet(
        QStringLiteral("font-family:Microsoft YaHei;font-size:12px;color:#333333;"));
    // Keeps the browser on the agreement: a click on a link in the text does not load another
    // document over it.
    m_agreement->setOpenLinks(false);
    m_agreement->setSource(
        QUrl(QStringLiteral("qrc:/Resource/AuthorizationWindow/AuthorizationRsf.html")));
    m_pages->addWidget(agreementPage);
    m_pages->setCurrentIndex(0);
}

void ServiceAuthorityDlg::setAppData(
    QString iconUrl, QString appName, QString companyName, QString clientId, QString url)
{
    // The log gets the icon's host, a placeholder for the client id and the lengths of the names,
    // but not the values themselves.
    qDebug() << "onRequestFinished setAppData url=" << QUrl(iconUrl).host();
    qDebug().noquote() << "onRequestFinished setAppData clientId="
                       << (clientId.isEmpty() ? QString() : QStringLiteral("***"));
    // These are kept for later steps: the client id is sent on confirmation, and the address is
    // opened after a positive answer.
    m_clientId = clientId;
    m_iconUrl = iconUrl;
    m_url = url;

    QPixmap icon = QPixmap(QStringLiteral(":/Resource/homepage/appDefaultIcon.png"))
                       .scaled(46, 46, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_icon->setPixmap(icon);
    // The icon server is the app maker's: it gets no login cookies. The default icon stands
    // until it answers; an answer for an earlier icon, or after the dialog closed, is dropped.
    const int round = ++m_iconRound;
    // The round number has already moved on, so even a call without a web address cancels an
    // earlier download. If the first call runs as round 1 and a second makes it 2, the answer to
    // the first compares 1 with 2 and is ignored.
    if (AppAuth::isWebAddress(iconUrl)) {
        APIHepler::get(iconUrl, this, [this, round](const QByteArray &bytes) {
            if (round == m_iconRound)
                showIcon(bytes);
        });
    }

    qDebug() << "txt appName size=" << appName.size();
    qDebug() << "txt CompanyName size=" << companyName.size();
    m_name->setText(shortened(appName));
    m_company->setText(shortened(companyName));
}

void ServiceAuthorityDlg::showIcon(const QByteArray &bytes)
{
    qDebug() << "onRequestFinished setAppData array=" << bytes.size();
    // Empty or undecodable bytes give a null image, and the icon already on display stays.
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return;
    const QPixmap mask = QPixmap(QStringLiteral(":/Resource/homepage/appIconMask-L.png"))
                             .scaled(46, 46, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap rounded;
    // The result comes back through the second argument. If it is still null afterwards, the
    // current icon is kept instead of being blanked.
    StyleSheet::GetRundedRectImage(QPixmap::fromImage(image), rounded, mask, true);
    if (!rounded.isNull())
        m_icon->setPixmap(rounded);
}

void ServiceAuthorityDlg::setShadowVisible(bool visible)
{
    Q_UNUSED(visible)
}

void ServiceAuthorityDlg::showAgreement()
{
    // The page index doubles as the dialog's state: while it is 1, the close button leads back to
    // the form.
    m_pages->setCurrentIndex(1);
    m_header->setStyleSheet(QStringLiteral("background-color:#f8f8f8"));
    m_title->setText(QStringLiteral("Vesmor开放服务平台技术服务协议"));
    m_title->setStyleSheet(QStringLiteral("color:#333333;font-weight:bold;"));
}

void ServiceAuthorityDlg::onCloseClicked()
{
    // From the agreement the button restores the title and returns to the form; from the form it
    // closes the dialog. Closing while an authorisation is pending destroys the receiver, so Qt
    // drops the connection and a later answer opens no tab.
    if (m_pages->currentIndex() == 1) {
        m_title->setText(QStringLiteral("服务授权"));
        m_pages->setCurrentIndex(0);
        return;
    }
    close();
}

void ServiceAuthorityDlg::onConfirmClicked()
{
    // One authorisation at a time: a press while it waits sends nothing new.
    if (!m_pendingKey.isEmpty())
        return;
    // Removes the message of an earlier attempt, so that a line visible later belongs to this one.
    m_failure->hide();
    // The key has to be stored for the answer to be recognised. If it comes back empty, nothing
    // counts as pending: the button keeps its text and the next press tries again.
    m_pendingKey = AppAuth::getInstance()->queryAuthConform(m_clientId);
    if (!m_pendingKey.isEmpty())
        m_confirm->setText(QStringLiteral("授权中…"));
    // Reported for each press that gets past the pending check, whether or not a key came back,
    // and skipped when there is no data manager.
    if (auto *usage = BurPointDataManager::getInstance())
        usage->clickReportData(QStringLiteral("YYZX"),
                               QStringLiteral("FWSQ"),
                               QStringLiteral("YY01030001"),
                               QStringLiteral("服务授权"),
                               QJsonObject());
}

// Handles the answer to this dialog's own request and ignores the rest: with k1 pending, an answer
// for k2 changes nothing. The test for an empty key is needed because m_pendingKey is itself empty
// while nothing is pending, and two empty keys would match.
void ServiceAuthorityDlg::onRequestFinished(QString resule,
                                            QString errorMsg,
                                            QString url,
                                            QString key)
{
    // The address in the signal is not used; the tab opens the one given to setAppData.
    Q_UNUSED(url)
    Q_UNUSED(errorMsg)
    if (key.isEmpty() || key != m_pendingKey)
        return;
    // Cleared before the result is looked at, so after any failure the button works again for a
    // new attempt.
    m_pendingKey.clear();
    m_confirm->setText(QStringLiteral("立即授权"));
    if (resule == QLatin1String("Y")) {
        qDebug() << "onRequestFinished succ";
        // The authorisation has been granted by now, but an address that is not a web address is
        // not opened. The dialog then stays open with the reason in the failure line.
        if (!AppAuth::isWebAddress(m_url)) {
            qWarning() << "ServiceAuthorityDlg: refused to open an app address that is not web";
            m_failure->setText(QStringLiteral("应用地址无效，无法打开"));
            m_failure->show();
            return;
        }
        CommonMethod::getInstance()->addNewTabPage(PageWeb, m_url);
        close();
        return;
    }
    qDebug() << "onRequestFinished error";
    // A refusal keeps the fixed line; a request without an answer says so.
    m_failure->setText(resule == QLatin1String("N") ? QString::fromUtf8(kRefused)
                                                    : QStringLiteral("授权未完成，请稍后重试"));
    // Each failing path sets the text before showing the label, since an earlier attempt may have
    // left a different message in it.
    m_failure->show();
}

void ServiceAuthorityDlg::changeTitleSkin(HomeFrameDataStr::skinColorStr colorStr)
{
    // setStyleSheet replaces the whole previous style, so the rounded top corners are repeated
    // here along with the colours. The gradient runs from left to right, from colorNumberBegin to
    // colorNumberEnd.
    m_header->setStyleSheet(
        QStringLiteral("QWidget#widget{background-color:qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                       "stop:0 %1, stop:1 %2);border-top-left-radius:4px;"
                       "border-top-right-radius:4px;}")
            .arg(colorStr.colorNumberBegin, colorStr.colorNumberEnd));
}

void ServiceAuthorityDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // At 390 by 463 the rectangle runs from (14, 14) to (375, 456). That is 6 px beyond the
    // content on the left, top and right and 2 px below it. The child widgets are painted over it,
    // so just the rim stays visible.
    m_shadow.draw(&painter, QRect(QPoint(14, 14), QPoint(width() - 15, height() - 7)));
}
