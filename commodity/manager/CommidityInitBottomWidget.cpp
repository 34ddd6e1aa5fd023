/*
 * Shows the state of the product download in one row of widgets that switches between a running
 * and an idle look. The constructor draws the present state first and then listens to goodsApi: a
 * start report brings the running look, an end report the idle one with a time or a failure text.
 * A full download that was cut off outranks both of those texts. The stop button only sends a
 * request and goes idle at once; the end report later replaces its message.
 */
#include "CommidityInitBottomWidget.h"

#include "ManagerResources.h"
#include "app/CommonUtils.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/goodsApi.h"
#include "net/ProxyFailure.h"
#include "widgets/controls/CircleProgressLabel.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

CommidityInitBottomWidget::CommidityInitBottomWidget(QWidget *parent)
    : QWidget(parent)
{
    ManagerResources::ensureLoaded();
    setObjectName(QStringLiteral("CommidityInitBottomWidget"));
    resize(240, 30);
    setWindowTitle(QStringLiteral("CommidityInitBottomWidget"));
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    m_msg = new QLabel(QStringLiteral("TextLabel"), this);
    m_msg->setObjectName(QStringLiteral("msglabel"));
    m_progress = new CircleProgressLabel(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setFixedSize(100, 8);
    m_progress->setText(QString());
    m_pause = new QPushButton(this);
    m_pause->setObjectName(QStringLiteral("pauseBtn"));
    m_pause->setFixedSize(14, 14);
    m_pause->setCursor(Qt::PointingHandCursor);
    m_limit = new QLabel(QStringLiteral("TextLabel"), this);
    m_limit->setObjectName(QStringLiteral("limitLabel"));
    layout->addWidget(m_msg);
    layout->addWidget(m_progress);
    layout->addWidget(m_pause);
    layout->addWidget(m_limit);
    // The selectors match the object names set above, so renaming a widget there loses its style
    // here.
    setStyleSheet(QStringLiteral(
        "QLabel#msglabel,QLabel#limitLabel{font-size:12px;color:#666666;}"
        "QPushButton#pauseBtn{border-image:url(:/Resource/CommodityManagerWindow/clear.png);}"
        "QPushButton#pauseBtn:hover,QPushButton#pauseBtn:pressed{border-image:url(:/res_main/"
        "h_24.png);}"
        "QWidget#CommidityInitBottomWidget{background:rgb(255, 255, 255);}"));
    CommonUtils::usesWidgetRectLayout({m_msg, m_progress, m_pause, m_limit});
    m_limit->hide();
    // Read once now, because a download may have started before this widget existed and its start
    // report would have been missed.
    initBottomWidgetData();
    connect(m_pause, &QPushButton::clicked, this, &CommidityInitBottomWidget::onPauseBtnClicked);
    goodsApi *api = goodsApi::getInstance();
    connect(api,
            &goodsApi::operationRunFlag,
            this,
            &CommidityInitBottomWidget::onMainProductListFinshed);
    connect(api, &goodsApi::dataOverLimit, this, &CommidityInitBottomWidget::onDataOverLimit);
    connect(api, &goodsApi::downloadStopped, this, &CommidityInitBottomWidget::onDownloadStopped);
}

QString CommidityInitBottomWidget::stopText(int reason)
{
    // The callers append "，最近商品更新时间：" and a time, so none of these texts ends with a full stop.
    switch (reason) {
    case goodsApi::StopDiskFull:
        return QStringLiteral("磁盘空间已满，商品未能保存，请清理磁盘后点击“下载商品”继续");
    case goodsApi::StopStoreFailed:
        return QStringLiteral("商品未能保存到本地，将在下次启动或点击“下载商品”时继续");
    default:
        break;
    }
    // A page lost at the proxy names it, as the order bar does: nothing comes until it is mended.
    const QString proxy = ProxyFailure::lastReason();
    // Both markers are filled by one arg call, so a percent sign inside the proxy's reason is not
    // taken for a marker.
    if (!proxy.isEmpty())
        return QStringLiteral("商品下载未完成：%1，%2，将在下次启动或点击“下载商品”时继续")
            .arg(proxy, ProxyFailure::advice());
    return QStringLiteral("商品下载未完成，将在下次启动或点击“下载商品”时继续");
}

void CommidityInitBottomWidget::runningLook()
{
    const bool first = goodsApi::getInstance()->isFirstDownload();
    m_msg->setText(first ? QStringLiteral("初始化商品管理") : QStringLiteral("正在更新商品"));
    m_progress->startProgress();
    // A first download gets no stop button; the button stays hidden as idleLook or an earlier run
    // left it.
    if (!first)
        m_pause->show();
    m_progress->show();
}

void CommidityInitBottomWidget::idleLook()
{
    m_progress->stopProgress();
    m_progress->hide();
    m_pause->hide();
    // The over-limit warning belongs to one run and goes with it; onDataOverLimit shows it again
    // if the next run exceeds the limit too.
    m_limit->hide();
}

QStringList CommidityInitBottomWidget::getLastMainProductModifyTime()
{
    QVector<QStringList> rows;
    CommidityDataStore::getInstance()->getTargetInfo(3, rows, queryConditionStr());
    if (rows.isEmpty())
        return {};
    // A row of fewer than two fields is treated as no record at all, so the caller then shows the
    // failure text.
    if (rows.first().size() < 2) {
        qWarning() << "CommodityManagerWindow resultLst size error!";
        return {};
    }
    return rows.first();
}

QString CommidityInitBottomWidget::lastGoodUpdate()
{
    // A failed try brought nothing: the goods are as fresh as the last run that finished.
    const QString time = CommidityDataStore::getInstance()->lastFinishedUpdateTime();
    return time.isEmpty() ? QStringLiteral("暂无") : time;
}

QString CommidityInitBottomWidget::failedText()
{
    return QStringLiteral("商品更新失败，最近商品更新时间：%1").arg(lastGoodUpdate());
}

bool CommidityInitBottomWidget::showUnfinishedNotice()
{
    // A full download cut off is not done until every product is there, whatever ran since.
    if (CommidityDataStore::getInstance()->unfinishedFullRun().isEmpty())
        return false;
    // stopText has no case for this reason, so it gives the general text, with the proxy's reason
    // and advice when one is known.
    m_msg->setText(stopText(goodsApi::StopPageFailed)
                   + QStringLiteral("，最近商品更新时间：%1").arg(lastGoodUpdate()));
    return true;
}

void CommidityInitBottomWidget::initBottomWidgetData()
{
    if (goodsApi::getInstance()->getDownloadStatus()) {
        runningLook();
        return;
    }
    // The unfinished notice comes first: the last run's record may say finished while products are
    // still lacking.
    if (!showUnfinishedNotice()) {
        const QStringList record = getLastMainProductModifyTime();
        // The first field is read as a number: 0, or text that is no number, counts as a run that
        // did not finish.
        const bool finished = !record.isEmpty() && record.at(0).toInt() != 0;
        m_msg->setText(finished ? QStringLiteral("最近商品更新时间：%1").arg(lastGoodUpdate())
                                : failedText());
    }
    idleLook();
}

void CommidityInitBottomWidget::onMainProductListFinshed(int op_code,
                                                         QString time,
                                                         int start_flag,
                                                         int finish_flag)
{
    if (op_code != goodsApi::OpMainProductList)
        return;
    // A start_flag of 0 reports the start of a run and 1 its end; other values change nothing.
    if (start_flag == 0) {
        runningLook();
        return;
    }
    if (start_flag != 1)
        return;
    goodsApi::getInstance()->setUpdateTrigerType(0);
    // Asked even when finish_flag is 1, because a later update can succeed while an earlier full
    // download is still incomplete.
    if (!showUnfinishedNotice()) {
        m_msg->setText(finish_flag == 1 ? QStringLiteral("最近商品更新时间：%1").arg(time)
                                        : failedText());
    }
    idleLook();
}

void CommidityInitBottomWidget::onPauseBtnClicked(bool)
{
    m_msg->setText(QStringLiteral("正在取消..."));
    idleLook();
    goodsApi::getInstance()->setLoaddownFlag(goodsApi::OpDownload, false);
}

void CommidityInitBottomWidget::onDownloadStopped(int reason)
{
    // Said in place of the bare failure, with the same time.
    m_msg->setText(stopText(reason)
                   + QStringLiteral("，最近商品更新时间：%1").arg(lastGoodUpdate()));
}

void CommidityInitBottomWidget::onDataOverLimit(int limit)
{
    m_limit->setText(QStringLiteral("检测到主商品超出%1条，超出部分将无法同步").arg(limit));
    m_limit->show();
}
