// The save road of the detail pane: collection, warnings, time check, conflict question,
// upload and its result.
#include "CommodityInfoWidget.h"
#include "ui_CommodityInfoWidget.h"

#include "CMBasicWidget.h"
#include "CMDetailReport.h"
#include "CMProductFailedInfoWidget.h"

#include "commodity/data/CommidityDataStore.h"
#include "commodity/upload/CMCheckTimeMatch.h"
#include "commodity/upload/CMUploadDetail.h"
#include "widgets/QCusToolTip.h"
#include "widgets/controls/CMInfoTabWidget.h"
#include "widgets/dialogs/CommonMaskWidget.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {
const int kMaskLeft = 15;
const int kMaskTop = 39;
const int kMaskRight = 15;
const int kMaskBottom = 15;
} // namespace

int CommodityInfoWidget::onGetCMDetailDataObject(QString &productCode, QJsonObject &dataobj)
{
    productCode = m_productCode;
    if (m_placeholderMode)
        return 0;
    if (!m_mask) {
        m_mask = new CommonMaskWidget(this);
        m_mask->setMargin(kMaskLeft, kMaskTop, kMaskRight, kMaskBottom);
        placeMask();
    }
    m_mask->showMaskWidget();
    dataobj.insert(QStringLiteral("productCode"), m_productCode);
    if (m_detail.contains(QStringLiteral("supplierCode")))
        dataobj.insert(QStringLiteral("supplierCode"),
                       m_detail.value(QStringLiteral("supplierCode")));

    // The pages stay alive until the collection ends, whatever arrives during their waits.
    QPointer<CommodityInfoWidget> self(this);
    const bool outer = !m_collecting;
    m_collecting = true;
    bool missing = false;
    bool changed = false;
    int result = 0;
    const QList<CMBasicWidget *> pages = m_pages;
    for (CMBasicWidget *page : pages) {
        if (!page)
            continue;
        const int answer = page->getSaveDataJsonOnject(dataobj, false);
        if (!self)
            return 0;
        if (answer == -2) {
            ui->commodityTabWidget->setCurrentWidget(page);
            result = -2;
            break;
        }
        if (answer == -1) {
            if (!missing)
                ui->commodityTabWidget->setCurrentWidget(page);
            missing = true;
        } else if (answer == 1) {
            changed = true;
        }
    }
    if (outer) {
        m_collecting = false;
        runDeferredReload();
    }
    if (result == -2)
        return -2;
    if (missing)
        return -1;
    return changed ? 1 : 0;
}

void CommodityInfoWidget::onSaveUploadBtnClicked()
{
    if (m_saving || inNestedLoop())
        return;
    m_saving = true;
    QPointer<CommodityInfoWidget> self(this);
    QJsonObject saveObject;
    QString code;
    const int result = onGetCMDetailDataObject(code, saveObject);
    if (!self)
        return;
    if (result == -2) {
        hideMask();
        const QString field = saveObject.value(QStringLiteral("extInfo")).toString();
        saveObject.remove(QStringLiteral("extInfo"));
        showToastAtButton(QStringLiteral("%1中含有敏感词").arg(field), true, 0);
        endSave();
        return;
    }
    if (result == -1) {
        hideMask();
        // A page that could not read its own content says so instead.
        const QString message = saveObject.take(QStringLiteral("extMsg")).toString();
        showToastAtButton(
            message.isEmpty() ? QStringLiteral("请填写必填参数") : message, false, -38);
        endSave();
        return;
    }
    if (result == 0) {
        hideMask();
        CMDetailReport::click(QStringLiteral("060001"));
        endSave();
        return;
    }
    m_pendingSave = saveObject;
    QVector<QStringList> rows;
    CommidityDataStore::getInstance()->getSelectedGoodsData(
        QStringList {m_productCode}, QStringList {QStringLiteral("lastModifyTime")}, rows, 0);
    QString localTime = rows.isEmpty() ? QString() : rows.first().value(0);
    // Without a local row the time the open detail was read stands for the local copy.
    if (localTime.isEmpty())
        localTime = m_detail.value(QStringLiteral("lastModifyTime")).toString();
    CMDetailReport::click(QStringLiteral("060001"));
    if (localTime.isEmpty()) {
        qDebug().noquote() << QStringLiteral(
            "CommodityInfoWidget::onSaveUploadBtnClicked: no time");
        hideMask();
        showToastCentred(
            QStringLiteral("商品数据异常，请刷新后重试"), QCusToolTip::WARING_TYPE, 2000);
        endSave();
        return;
    }
    CMCheckTimeMatch::getInstance()->checkTimeMatch(
        QStringList {m_productCode}, QStringList {localTime}, 1);
}

void CommodityInfoWidget::onCheckLastModifyTimeResult(QString productCode, int result)
{
    if (!m_saving || productCode != m_productCode || m_pendingSave.isEmpty())
        return;
    if (result == 2) {
        // No comparison was possible: nothing is uploaded, and it is no conflict.
        hideMask();
        showToastCentred(QStringLiteral("网络异常，请稍后重试"), QCusToolTip::ERROR_TYPE, 2000);
        m_pendingSave = QJsonObject();
        endSave();
        return;
    }
    if (result != 0) {
        QPointer<CommodityInfoWidget> self(this);
        const int answer = runQuestion(QStringLiteral("数据冲突，是否继续上传？\n如选择继续上传，"
                                                      "将会强制覆盖您线上的商品数据"));
        if (!self)
            return;
        if (answer != 0) {
            hideMask();
            m_pendingSave = QJsonObject();
            endSave();
            return;
        }
    }
    // A fresh upload for every save, connected before it starts.
    CMUploadDetail *upload = CMUploadDetail::getInstance();
    connect(upload,
            &CMUploadDetail::uploadResult,
            this,
            &CommodityInfoWidget::onUpladResult,
            Qt::UniqueConnection);
    QJsonObject record = m_pendingSave;
    m_pendingSave = QJsonObject();
    upload->setUploadData(record);
}

void CommodityInfoWidget::onUpladResult(QString productCode,
                                        std::pair<int, QString> result,
                                        QMap<QString, QString> childCmFail)
{
    if (productCode != m_productCode)
        return;
    hideMask();
    if (result.first != 0) {
        showToastCentred(QStringLiteral("上传失败"), QCusToolTip::ERROR_TYPE, 2000);
        CMInfoTabWidget *tabs = ui->commodityTabWidget;
        if (m_failedPage && tabs->indexOf(m_failedPage) < 0) {
            disconnect(
                tabs, &QTabWidget::currentChanged, this, &CommodityInfoWidget::onTabWidgetChaged);
            tabs->addTab(m_failedPage, QStringLiteral("上传失败原因"));
            connect(
                tabs, &QTabWidget::currentChanged, this, &CommodityInfoWidget::onTabWidgetChaged);
        }
        if (m_failedPage)
            m_failedPage->setTmpFailedData(m_detail, result.second, childCmFail);
        endSave();
        return;
    }
    showToastCentred(QStringLiteral("上传成功"), QCusToolTip::VALID_TYPE, 1500);
    // The reload below brings the server's copy; the edits it would have asked about are sent.
    m_refreshAfterLoop = false;
    endSave();
    QPointer<CommodityInfoWidget> self(this);
    QTimer::singleShot(ReloadDelayMs, this, [self] {
        if (!self)
            return;
        if (self->m_saving || self->inNestedLoop()) {
            self->m_refreshAfterLoop = true;
            return;
        }
        self->queryMessageInfoData();
    });
}

void CommodityInfoWidget::endSave()
{
    m_saving = false;
    runDeferredReload();
}

void CommodityInfoWidget::placeMask()
{
    if (!m_mask)
        return;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    m_mask->getMargin(left, top, right, bottom);
    m_mask->setGeometry(left, top, width() - left - right, height() - top - bottom);
}

void CommodityInfoWidget::hideMask()
{
    if (m_mask)
        m_mask->hide();
}

void CommodityInfoWidget::showToastAtButton(const QString &text, bool centred, int xOffset)
{
    QCusToolTip *tip = QCusToolTip::getInstance();
    tip->setIconLabel(QCusToolTip::WARING_TYPE);
    tip->setText(text);
    QWidget *anchor = m_uploadBtn ? static_cast<QWidget *>(m_uploadBtn.data()) : this;
    QPoint global;
    if (centred) {
        const int width = tip->getLabeltextWidth();
        global = anchor->mapToGlobal(QPoint(anchor->width() / 2 - width / 2, 28));
        const int desktop = QApplication::desktop()->width();
        if (global.x() + width >= desktop)
            global.setX(desktop - width);
    } else {
        global = anchor->mapToGlobal(QPoint(0, 0)) + QPoint(xOffset, 28);
    }
    tip->setShowText(global, 2000);
}

void CommodityInfoWidget::showToastCentred(const QString &text, int type, int msec)
{
    QCusToolTip *tip = QCusToolTip::getInstance();
    tip->setIconLabel(static_cast<QCusToolTip::TipType_e>(type));
    tip->setText(text);
    const QPoint local(width() / 2 - tip->getLabeltextWidth() / 2,
                       height() / 2 - tip->height() / 2);
    tip->setShowText(mapToGlobal(local), msec);
}
