/*
 * Shows the state of the order update as one line of text, with an animation and a stop button
 * while a run is under way. initControl sets the first text from the store; from then on the
 * dataFinished signal of TransactioApi drives the widget through onDataFinished, where status 0
 * means a run has begun and other values that it has ended. The text after a run is chosen from
 * the status, the newest update record and the time of the last finished update. The stop button
 * asks TransactioApi to end the run and leaves the final text to the next dataFinished.
 */
#include "TradeBottomInfoWidget.h"

#include "app/CommonUtils.h"
#include "net/ProxyFailure.h"
#include "trade/data/TransactioApi.h"
#include "trade/data/TransactionAcess.h"
#include "trade/kit/TradeListResources.h"
#include "widgets/controls/CircleProgressLabel.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPushButton>

namespace {
// %1 takes the reason, which may be empty, and %2 the time; failedSince fills both.
const char kFailed[] = "订单更新失败%1，最近订单更新时间：%2";
const char kDiskFull[] = "磁盘空间已满，订单未能保存，请清理磁盘后点击“更新订单”继续";
const char kLatest[] = "最近订单更新时间：%1";
// In place of a time while no update has finished yet.
const char kNoUpdateYet[] = "暂无";

// Names the proxy when the last request failed at it: the update cannot work until it is mended.
QString failedSince(const QString &time)
{
    // An empty reason means the proxy was not at fault, and %1 then vanishes from the text.
    // Otherwise it becomes a colon, the reason and the advice.
    const QString proxy = ProxyFailure::lastReason();
    const QString why = proxy.isEmpty()
        ? QString()
        : QStringLiteral("：%1，%2").arg(proxy, ProxyFailure::advice());
    // Both values go in with one arg call, so a percent sign inside the proxy's reason is not
    // taken for a place marker.
    return QString::fromUtf8(kFailed).arg(why, time);
}
} // namespace

TradeBottomInfoWidget::TradeBottomInfoWidget(QWidget *parent)
    : QWidget(parent)
{
    TradeListResources::ensureLoaded();
    setObjectName(QStringLiteral("TradeBottomInfoWidget"));
    resize(180, 30);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    m_msg = new QLabel(QStringLiteral("TextLabel"), this);
    m_msg->setObjectName(QStringLiteral("msglabel_trade"));
    m_progress = new CircleProgressLabel(this);
    m_progress->setObjectName(QStringLiteral("progressBar_trade"));
    m_progress->setFixedSize(100, 8);
    m_progress->setText(QString());
    m_pause = new QPushButton(this);
    m_pause->setObjectName(QStringLiteral("pauseBtn_trade"));
    m_pause->setFixedSize(14, 14);
    m_pause->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_msg);
    layout->addWidget(m_progress);
    layout->addWidget(m_pause);
    setStyleSheet(QStringLiteral(
        "QLabel#msglabel_trade,QLabel#progresstext_trade{font-size:12px;color:#666666;}"
        "QPushButton#pauseBtn_trade{border-image:url(:/Resource/CommodityManagerWindow/clear.png);}"
        "QPushButton#pauseBtn_trade:hover,QPushButton#pauseBtn_trade:pressed{border-image:url(:/"
        "res_main/h_24.png);}"));
    // Needs the label, the progress control and the button to exist, and replaces the label's
    // initial text.
    initControl();
    connect(m_pause, &QPushButton::clicked, this, &TradeBottomInfoWidget::onPauseBtnClicked);
    // With this as the context object the connection ends with the widget, so a run that finishes
    // later does not reach a deleted one. The second number of the signal is not used.
    connect(TransactioApi::getInstance(),
            &TransactioApi::dataFinished,
            this,
            [this](int status, int) { onDataFinished(status); });
    CommonUtils::usesWidgetRectLayout({m_msg, m_pause, m_progress});
}

TradeBottomInfoWidget::~TradeBottomInfoWidget() = default;

void TradeBottomInfoWidget::setBottomtextLabel(const QString &text)
{
    m_msg->setText(text);
}

// Animation and visibility change together, so the progress control does not go on running while
// hidden. The stop button shares its state: it can be pressed just while a run is displayed.
void TradeBottomInfoWidget::setProgressVisible(bool visible)
{
    if (visible)
        m_progress->startProgress();
    else
        m_progress->stopProgress();
    m_progress->setVisible(visible);
    m_pause->setVisible(visible);
}

QStringList TradeBottomInfoWidget::getLastMainProductModifyTime()
{
    QStringList record;
    TransactionAcess::getInstance()->getUpdateInfo(record);
    // Callers read at(0), the time, and at(1), the result, after testing isEmpty alone. A shorter
    // list is therefore turned into an empty one here.
    if (record.size() < 2) {
        qDebug() << "CommodityManagerWindow resultLst size error!";
        return {};
    }
    return record;
}

void TradeBottomInfoWidget::initControl()
{
    QMap<QString, QString> info;
    TransactionAcess::getInstance()->queryOrderInfo(info);
    // The count is compared as text. A missing ordersNum gives an empty string, which is not "0",
    // so the update record then decides.
    if (info.value(QStringLiteral("ordersNum")) == QLatin1String("0")) {
        setBottomtextLabel(QStringLiteral("暂未下载订单"));
    } else {
        // Three cases: no record gives the failed text without a time, a result of "0" gives the
        // failed text with the last finished time, and other results show the record's own time.
        const QStringList record = getLastMainProductModifyTime();
        if (record.isEmpty())
            setBottomtextLabel(failedSince(QString::fromUtf8(kNoUpdateYet)));
        else if (record.at(1) == QLatin1String("0"))
            setBottomtextLabel(failedText());
        else
            setBottomtextLabel(QString::fromUtf8(kLatest).arg(record.at(0)));
    }
    setProgressVisible(false);
}

void TradeBottomInfoWidget::onDataFinished(int status)
{
    if (status == 0) {
        setBottomtextLabel(QStringLiteral("正在更新订单"));
        setProgressVisible(true);
        return;
    }
    // Counterpart of the true passed in onPauseBtnClicked: set back at the end of each run,
    // whether it was stopped or not.
    TransactioApi::getInstance()->closeDownloadSwitch(false);
    const QStringList record = getLastMainProductModifyTime();
    // The full disk is tested first because its text tells the merchant what to do; the tests
    // below would report a plain failure. A missing record comes next, so even status 1 shows no
    // success without one.
    if (status == 2 && TransactioApi::storeWasFull())
        setBottomtextLabel(QString::fromUtf8(kDiskFull));
    else if (record.isEmpty())
        setBottomtextLabel(failedSince(QString::fromUtf8(kNoUpdateYet)));
    else if (status == 1)
        setBottomtextLabel(latestText());
    else
        setBottomtextLabel(failedText());
    setProgressVisible(false);
}

QString TradeBottomInfoWidget::latestText()
{
    // A read that ended well need not be an update (a few orders refreshed): the newest record
    // may be a failed run, whose time is no time the orders were brought up to date.
    const QString finished = TransactionAcess::getInstance()->lastFinishedUpdateTime();
    return QString::fromUtf8(kLatest).arg(finished.isEmpty() ? QString::fromUtf8(kNoUpdateYet)
                                                              : finished);
}

QString TradeBottomInfoWidget::failedText()
{
    // The failed run's own time would read as the time of the orders on screen: the orders are
    // as fresh as the last run that finished.
    const QString finished = TransactionAcess::getInstance()->lastFinishedUpdateTime();
    return failedSince(finished.isEmpty() ? QString::fromUtf8(kNoUpdateYet) : finished);
}

void TradeBottomInfoWidget::onPauseBtnClicked(bool)
{
    // Stays on screen until dataFinished reports the end of the run and onDataFinished replaces
    // it.
    setBottomtextLabel(QStringLiteral("正在取消..."));
    setProgressVisible(false);
    TransactioApi::getInstance()->closeDownloadSwitch(true);
}
