/*
 * Builds the frameless grant dialog, loads the sub-accounts of one order and steers the batch
 * changes. getChildAccountList sends the query, and onListAnswer turns its reply into the rows of
 * m_view or hands a failure to showListFailure. A batch button asks the view to send the change
 * and waitForBatch stores the request number; onBatchAnswered then closes the dialog or calls
 * endBatch, which makes the buttons usable again. Two numbers guard against late answers:
 * m_listGeneration for lists and m_pendingBatch for batches, where 0 means that none is waiting.
 */
#include "ServiceAuthorityAccountDlg.h"

#include "AuthResources.h"
#include "ServiceAuthorityAccountView.h"
#include "app/CommonData.h"
#include "net/KeyedAnswer.h"
#include "telemetry/BurPointDataManager.h"
#include "widgets/QCusToolTip.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>

namespace {
const char kGrantEnabled[]
    = "QPushButton{background-color:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #009AFF, "
      "stop:1 #0066FF);color:#ffffff;font-family:MicrosoftYaHei;font-size:12px;border:none;"
      "border-radius:4px;}";
const char kGrantDisabled[] = "QPushButton{background-color:#dddddd;color:#ffffff;"
                              "font-family:MicrosoftYaHei;font-size:12px;border:none;"
                              "border-radius:4px;}";
const char kCancelEnabled[] = "QPushButton{background-color:#ffffff;color:#0066FF;"
                              "border:1px solid #0066FF;font-family:MicrosoftYaHei;"
                              "font-size:12px;border-radius:4px;}";
const char kCancelDisabled[] = "QPushButton{background-color:#f8f8f8;color:#BBBBBB;"
                               "border:1px solid #DDDDDD;font-family:MicrosoftYaHei;"
                               "font-size:12px;border-radius:4px;}";
const char kTitleBar[] = "QWidget#widget{background-color:#f8f8f8;border-top-left-radius:4px;"
                         "border-top-right-radius:4px;}";
const char kCloseButton[] = "QPushButton{border:none;image:url(:/Resource/Common/close.png);}"
                            "QPushButton:hover,QPushButton:pressed{"
                            "image:url(:/Resource/Common/close_hover.png);}";
const char kOuterBar[] = "QScrollBar:vertical{background:transparent;width:6px;border:none;}"
                         "QScrollBar::handle:vertical{background:#cccccc;border-radius:3px;"
                         "min-height:60px;}"
                         "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{"
                         "height:0px;background:transparent;}"
                         "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{"
                         "background:transparent;}";

// Turns a JSON value into text whether the server sends a number or a string: 1 and "1" both give
// "1", the form the delegate compares with. Format 'f' without decimals keeps long numbers out of
// exponent notation. Null or a missing key gives an empty text.
QString jsonText(const QJsonValue &value)
{
    if (value.isDouble())
        return QString::number(value.toDouble(), 'f', 0);
    return value.toVariant().toString();
}

// An order id becomes one path segment: nothing in it may leave that segment.
bool safeSegment(const QString &segment)
{
    // "1024" passes; an empty id, "10/24", "10?x", "10#x" and ".." are refused.
    return !segment.isEmpty() && !segment.contains(QLatin1Char('/'))
        && !segment.contains(QLatin1Char('?')) && !segment.contains(QLatin1Char('#'))
        && !segment.contains(QLatin1String(".."));
}
} // namespace

ServiceAuthorityAccountDlg::ServiceAuthorityAccountDlg(const QString &orderId, QWidget *parent)
    : QWidget(parent)
{
    AuthResources::ensureLoaded();
    setObjectName(QStringLiteral("ServiceAuthorityAccountDlg"));
    // Must come before the rest: the lines below use m_view, m_outerBar and the buttons it
    // creates. It also sets a window title, which is replaced further down.
    buildForm();
    setWindowModality(Qt::ApplicationModal);
    // Qt::Window makes this a window of its own even with a parent. Without the system frame, the
    // title bar, close button and shadow come from this class.
    setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // close() also disposes of the dialog, so it has to be created with new, and its pointer must
    // not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("服务授权"));
    onUpaDateButton(false);
    m_outerBar->hide();

    QScrollBar *tableBar = m_view->verticalScrollBar();
    // The two bars drive each other. This ends by itself, because setValue emits valueChanged only
    // when the value really changes.
    connect(tableBar, &QScrollBar::valueChanged, m_outerBar, &QScrollBar::setValue);
    connect(m_outerBar, &QScrollBar::valueChanged, tableBar, &QScrollBar::setValue);
    // The range is read when the timer fires, not when the signal comes, so after several quick
    // changes the outer bar still ends with the latest range.
    connect(tableBar, &QScrollBar::rangeChanged, this, [this] {
        // Bound to the dialog: it does not fire once the dialog is gone.
        QTimer::singleShot(50, this, &ServiceAuthorityAccountDlg::followTableBar);
    });

    m_shadow.setImage(QStringLiteral(":/res_main/shadow/tray_shadow.png"), QPoint(45, 45));
    connect(m_view,
            &ServiceAuthorityAccountView::UpaDateButton,
            this,
            &ServiceAuthorityAccountDlg::onUpaDateButton);
    setMouseTracking(true);

    connect(m_view,
            &ServiceAuthorityAccountView::batchAnswered,
            this,
            &ServiceAuthorityAccountDlg::onBatchAnswered);
    connect(m_view,
            &ServiceAuthorityAccountView::grantFailed,
            this,
            &ServiceAuthorityAccountDlg::showFailure);
    // Without an answer the table may no longer match the server, so the same order is queried
    // again.
    connect(m_view, &ServiceAuthorityAccountView::grantUnanswered, this, [this] {
        getChildAccountList(m_orderId);
    });
    // Comes last, since its outcome is shown through the widgets and connections set up above.
    getChildAccountList(orderId);
}

void ServiceAuthorityAccountDlg::buildForm()
{
    // The parts sit 20 pixels inside the window, which leaves a margin for the shadow. The title
    // bar covers 20 to 56 vertically and the content starts at 56. With a height of 428 it ends at
    // 484, one pixel below the start of the button strip at 483, so the strip's top border covers
    // the content's last row.
    setFixedSize(390, 547);

    m_titleBar = new QWidget(this);
    m_titleBar->setObjectName(QStringLiteral("widget"));
    m_titleBar->setAttribute(Qt::WA_StyledBackground);
    m_titleBar->setGeometry(20, 20, 350, 36);
    m_titleBar->setFixedSize(350, 36);
    m_titleBar->setStyleSheet(QLatin1String(kTitleBar));
    auto *title = new QLabel(QStringLiteral("服务授权"), m_titleBar);
    title->setObjectName(QStringLiteral("label"));
    title->setGeometry(10, 10, 71, 16);
    title->setStyleSheet(QStringLiteral(
        "font-family:Microsoft YaHei;font-weight:bold;font-size:12px;color:#333333;"));
    auto *close = new QPushButton(m_titleBar);
    close->setObjectName(QStringLiteral("close"));
    close->setGeometry(320, 8, 20, 20);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QLatin1String(kCloseButton));

    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("widget_2"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setGeometry(20, 56, 350, 428);
    content->setFixedSize(350, 428);
    content->setStyleSheet(QStringLiteral("QWidget#widget_2{background-color:#ffffff;}"));
    m_view = new ServiceAuthorityAccountView(content);
    m_view->setGeometry(21, 16, 308, 398);
    m_outerBar = new QScrollBar(Qt::Vertical, content);
    m_outerBar->setObjectName(QStringLiteral("verticalScrollBar"));
    // The bar lies over the table's right edge, which is at 21 + 308 = 329. Its top at 54 is 38
    // pixels below the table's top at 16; followTableBar takes the same 38 off the height, so
    // change both together.
    m_outerBar->setGeometry(320, 54, 6, 160);
    m_outerBar->setStyleSheet(QLatin1String(kOuterBar));
    // Created after the table, so it is stacked above it and can be read where the rows would be.
    m_listStatus = new QLabel(content);
    m_listStatus->setObjectName(QStringLiteral("listStatus"));
    m_listStatus->setGeometry(21, 180, 308, 20);
    m_listStatus->setAlignment(Qt::AlignCenter);
    m_listStatus->setTextFormat(Qt::PlainText);
    m_listStatus->setStyleSheet(
        QStringLiteral("font-family:Microsoft YaHei;font-size:12px;color:#999999;"));
    m_listStatus->hide();
    m_reload = new QPushButton(QStringLiteral("重新加载"), content);
    m_reload->setObjectName(QStringLiteral("reloadButton"));
    m_reload->setGeometry(135, 210, 80, 28);
    m_reload->setCursor(Qt::PointingHandCursor);
    m_reload->setStyleSheet(QLatin1String(kCancelEnabled));
    m_reload->hide();
    connect(m_reload, &QPushButton::clicked, this, [this] { getChildAccountList(m_orderId); });

    auto *buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("widget_3"));
    buttons->setAttribute(Qt::WA_StyledBackground);
    buttons->setGeometry(20, 483, 350, 51);
    buttons->setStyleSheet(
        QStringLiteral("QWidget#widget_3{background-color:#ffffff;border-top:1px solid #eeeeee;"
                       "border-bottom-left-radius:4px;border-bottom-right-radius:4px;}"));
    m_grant = new QPushButton(QStringLiteral("批量授权"), buttons);
    m_grant->setObjectName(QStringLiteral("pushButton"));
    m_grant->setGeometry(158, 12, 80, 30);
    m_cancel = new QPushButton(QStringLiteral("批量取消授权"), buttons);
    m_cancel->setObjectName(QStringLiteral("pushButton_2"));
    m_cancel->setGeometry(248, 12, 92, 30);
    setWindowTitle(QStringLiteral("Dialog"));
    // Connects by object name: "close", "pushButton" and "pushButton_2" lead to the on_..._clicked
    // slots. It must run after the buttons exist and have their names. Renaming one cuts its click
    // off, and an extra connect() to the same slot would run it twice.
    QMetaObject::connectSlotsByName(this);
}

// Used for the first load, for the reload button and after an unanswered change. The id is stored
// first, for the table's own requests and for a later reload. An id that fails safeSegment sends
// no query.
void ServiceAuthorityAccountDlg::getChildAccountList(const QString &orderId)
{
    m_orderId = orderId;
    m_view->setCurOrderId(orderId);
    if (!safeSegment(orderId)) {
        qWarning() << "ServiceAuthorityAccountDlg: refused an order id that is not one segment";
        return;
    }
    const QString url = CommonData::getInstance()->getBasepath(true)
        + QStringLiteral("zorpweb/contract/pcauth/queryChildAccount/")
        + QString::fromLatin1(QUrl::toPercentEncoding(orderId));
    qDebug() << "ServiceAuthorityAccountDlg::getChildAccountList url=" << url;
    // Each query gets its own number, captured by its callback. If a reload raises the counter
    // from 1 to 2, a late answer to query 1 finds 2 and returns before it touches the table or the
    // status.
    const int generation = ++m_listGeneration;
    m_reload->hide();
    // The sign stands where the list would be: rows read again stay readable, never under it.
    if (!hasRows()) {
        m_listStatus->setText(QStringLiteral("正在加载子账号…"));
        m_listStatus->show();
    }
    const QString key
        = KeyedAnswer::get(url, this, [this, generation](const KeyedAnswer::Reply &reply) {
              if (generation != m_listGeneration)
                  return;
              if (!reply.ok) {
                  qDebug() << "ServiceAuthorityAccountDlg netErrWithUrl" << reply.error;
                  showListFailure(reply.timedOut()
                                      ? QStringLiteral("网络连接超时，子账号列表未能加载")
                                      : QStringLiteral("子账号列表加载失败，请稍后重试"));
                  return;
              }
              qDebug() << "ServiceAuthorityAccountDlg::dataBlock" << reply.url.path();
              // Hidden before the reply is read, because onListAnswer may show the label again
              // with a failure text.
              m_listStatus->hide();
              onListAnswer(reply.data);
          });
    // An empty key is handled as a query that could not be started, so the loading text gives way
    // to a failure and the reload button.
    if (key.isEmpty())
        showListFailure(QStringLiteral("子账号列表加载失败，请稍后重试"));
}

// False as well while the view has no model, so callers may ask before the first list has arrived.
bool ServiceAuthorityAccountDlg::hasRows() const
{
    return m_view->model() && m_view->model()->rowCount() > 0;
}

void ServiceAuthorityAccountDlg::showListFailure(const QString &text)
{
    // Rows already shown stay; the failure of reading them again is told over the dialog.
    if (hasRows()) {
        m_listStatus->hide();
        showFailure(text);
        return;
    }
    m_listStatus->setText(text);
    m_listStatus->show();
    m_reload->show();
    // Puts the button above its siblings in the content area, so that the table cannot cover it.
    m_reload->raise();
}

// Data that is not a JSON object parses to an empty object; its returnFlag is then not "Y", so
// broken replies and refusals take the same failure path.
void ServiceAuthorityAccountDlg::onListAnswer(const QByteArray &data)
{
    const QJsonObject reply = QJsonDocument::fromJson(data).object();
    if (reply.value(QLatin1String("returnFlag")).toString() != QLatin1String("Y")) {
        // The rows of an earlier load stay, so the bar is set by their count and not by the failed
        // reply.
        m_outerBar->setVisible(hasRows() && m_view->model()->rowCount() > 9);
        showListFailure(QStringLiteral("子账号列表加载失败，请稍后重试"));
        return;
    }
    QVector<AccountStr> accounts;
    const QJsonArray list = reply.value(QLatin1String("authList")).toArray();
    // An entry that is not an object still becomes a row, with three empty texts.
    for (const QJsonValue &value : list) {
        const QJsonObject item = value.toObject();
        AccountStr account;
        account.authorizeAccount = jsonText(item.value(QLatin1String("authorizeAccount")));
        account.isAuthorize = jsonText(item.value(QLatin1String("isAuthorize")));
        account.authorizeCustCode = jsonText(item.value(QLatin1String("authorizeCustCode")));
        accounts.append(account);
    }
    m_view->setModelDataSource(accounts);
    // The bar appears from the tenth row on: 9 accounts hide it, 10 show it.
    m_outerBar->setVisible(accounts.size() > 9);
}

// Copies range and length from the table's own bar. A bar 198 pixels high gives 160; one below 38
// gives 0 instead of a negative size.
void ServiceAuthorityAccountDlg::followTableBar()
{
    QScrollBar *tableBar = m_view->verticalScrollBar();
    m_outerBar->setRange(tableBar->minimum(), tableBar->maximum());
    m_outerBar->setFixedSize(6, qMax(0, tableBar->height() - 38));
}

void ServiceAuthorityAccountDlg::onUpaDateButton(bool update)
{
    // Stored even while a batch waits, so endBatch can restore the buttons to the latest check
    // state rather than the one at the press.
    m_anyChecked = update;
    // While a batch waits for its answer the buttons stay off; its end sets them again.
    if (m_pendingBatch != 0)
        return;
    setButtonsEnabled(update);
}

// The style sheets have no rule for the disabled state, so look and cursor are switched here
// together with the enabled flag.
void ServiceAuthorityAccountDlg::setButtonsEnabled(bool update)
{
    m_grant->setEnabled(update);
    m_cancel->setEnabled(update);
    m_grant->setStyleSheet(QLatin1String(update ? kGrantEnabled : kGrantDisabled));
    m_cancel->setStyleSheet(QLatin1String(update ? kCancelEnabled : kCancelDisabled));
    const Qt::CursorShape shape = update ? Qt::PointingHandCursor : Qt::ArrowCursor;
    m_grant->setCursor(shape);
    m_cancel->setCursor(shape);
}

void ServiceAuthorityAccountDlg::on_close_clicked()
{
    close();
}

void ServiceAuthorityAccountDlg::on_pushButton_clicked()
{
    // One batch at a time: a second one would overwrite the number by which the first answer is
    // recognised.
    if (m_pendingBatch != 0)
        return;
    // The view returns the number of the request it sent, or 0 when no checked row needs the
    // change. The press is reported in both cases, and waitForBatch then decides between waiting
    // and closing.
    const int request = m_view->BatchGrantAccount();
    if (auto *usage = BurPointDataManager::getInstance())
        usage->clickReportData(QStringLiteral("YYZX"),
                               QStringLiteral("SQZZH"),
                               QStringLiteral("YY01020002"),
                               QStringLiteral("批量授权"),
                               QJsonObject());
    waitForBatch(request, m_grant);
}

void ServiceAuthorityAccountDlg::on_pushButton_2_clicked()
{
    if (m_pendingBatch != 0)
        return;
    // Same path as the batch grant, with the view's withdrawing call and m_cancel as the button
    // that shows the waiting text.
    const int request = m_view->BatchCancelGrantAccount();
    if (auto *usage = BurPointDataManager::getInstance())
        usage->clickReportData(QStringLiteral("YYZX"),
                               QStringLiteral("SQZZH"),
                               QStringLiteral("YY01020003"),
                               QStringLiteral("批量取消授权"),
                               QJsonObject());
    waitForBatch(request, m_cancel);
}

void ServiceAuthorityAccountDlg::waitForBatch(int request, QPushButton *pressed)
{
    // Nothing to change among the checked rows: nothing to wait for.
    if (request == 0) {
        close();
        return;
    }
    m_pendingBatch = request;
    // Calls setButtonsEnabled directly, because onUpaDateButton would overwrite m_anyChecked,
    // which endBatch still needs.
    setButtonsEnabled(false);
    // The pressed button says that it waits until the answer, or the time limit, ends it.
    pressed->setText(pressed == m_cancel ? QStringLiteral("取消中…") : QStringLiteral("授权中…"));
}

// With batch 7 waiting, an answer for 6 returns at once. After an end m_pendingBatch is 0, so a
// repeated answer for 7 is dropped too.
void ServiceAuthorityAccountDlg::onBatchAnswered(int request, bool ok, const QString &message)
{
    // An answer of an earlier batch decides nothing.
    if (request != m_pendingBatch)
        return;
    if (ok) {
        m_pendingBatch = 0;
        close();
        return;
    }
    endBatch(message);
}

// Both texts are restored, since either button may hold the waiting text. The buttons come back
// only if rows are still checked, so the user can try again.
void ServiceAuthorityAccountDlg::endBatch(const QString &failure)
{
    m_pendingBatch = 0;
    m_grant->setText(QStringLiteral("批量授权"));
    m_cancel->setText(QStringLiteral("批量取消授权"));
    setButtonsEnabled(m_anyChecked);
    showFailure(failure);
}

void ServiceAuthorityAccountDlg::showFailure(const QString &text)
{
    // The tip takes screen coordinates. In this 390 by 547 window the point is (105, 273): 90
    // pixels left of the middle, at half the height.
    QCusToolTip::getInstance()->setShowText(
        mapToGlobal(QPoint(width() / 2 - 90, height() / 2)), text, 3000, QCusToolTip::ERROR_TYPE);
}

void ServiceAuthorityAccountDlg::changeTitleSkin(HomeFrameDataStr::skinColorStr colorStr)
{
    qDebug() << "ServiceAuthorityAccountDlg::changeTitleSkin" << colorStr.singleColorNumber;
    // Replaces the title bar's whole style sheet, so the rounded corners have to be repeated. Both
    // colours go into one arg() call, which fills %1 and %2 in a single pass.
    m_titleBar->setStyleSheet(
        QStringLiteral("QWidget#widget{background-color:qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                       "stop:0 %1, stop:1 %2);border-top-left-radius:4px;"
                       "border-top-right-radius:4px;}")
            .arg(colorStr.colorNumberBegin, colorStr.colorNumberEnd));
}

void ServiceAuthorityAccountDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // For 390 by 547 the corners are (14, 14) and (375, 540). The child widgets paint after this
    // and cover the inner part, which leaves the shadow visible around them.
    m_shadow.draw(&painter, QRect(QPoint(14, 14), QPoint(width() - 15, height() - 7)));
}
