/*
 * Follows one run of the shared saver on behalf of a dialog and closes it out. connectSaver must
 * come before the save is started; from there the run ends through completeSave, cancelSave or the
 * failure handler, and each of these cuts the two links so that a later save by another dialog is
 * not counted here. The saved count decides which products are reported.
 */
#include "CMBatchSaveTipsWindow.h"

#include "app/ControlManagerClass.h"
#include "commodity/data/CMSaveLocalDate.h"

#include <QPushButton>

CMBatchSaveTipsWindow::CMBatchSaveTipsWindow(const QString &name, QWidget *parent)
    : CMTipsBasicWindow(name, parent)
{ }

void CMBatchSaveTipsWindow::connectSaver()
{
    disconnectSaver();
    CMSaveLocalDate *saver = CMSaveLocalDate::getInstance();
    m_savedConnection = connect(
        saver, &CMSaveLocalDate::savedNum, this, [this](int num) { onSaverProgress(num); });
    m_failedConnection = connect(saver, &CMSaveLocalDate::saveFailed, this, [this](int num) {
        m_savedCount = num;
        disconnectSaver();
        m_saving = false;
        setBottomtextLabel(QStringLiteral("保存失败，已保存%1个商品").arg(num));
        getSaveBtnPointer()->setEnabled(true);
    });
    m_saving = true;
}

void CMBatchSaveTipsWindow::disconnectSaver()
{
    disconnect(m_savedConnection);
    disconnect(m_failedConnection);
}

void CMBatchSaveTipsWindow::updateMainProductListData()
{
    if (m_reported || m_savedCount < 1)
        return;
    m_reported = true;
    QList<mainCommidityStr> saved;
    // The count stands for the leading products of the list: with 5 products and 3 saved, entries
    // 0 to 2 go out.
    for (int k = 0; k < m_savedCount && k < m_products.size(); ++k) {
        m_products[k].isModified = QStringLiteral("1");
        saved.append(m_products.at(k));
    }
    emit sendUpdateDate(saved);
}

void CMBatchSaveTipsWindow::cancelSave()
{
    // The saver is shared, so it is told to stop only when this dialog's own save is running.
    if (m_saving)
        CMSaveLocalDate::getInstance()->stop_flag = true;
    disconnectSaver();
    m_saving = false;
    updateMainProductListData();
    closeWindow();
}

void CMBatchSaveTipsWindow::completeSave(const QStringList &refreshKeys, int pauseMs)
{
    disconnectSaver();
    m_saving = false;
    // Closed during the pause, the dialog's cancel path has reported instead.
    const auto finish = [this, refreshKeys] {
        updateMainProductListData();
        closeWindow();
        for (const QString &key : refreshKeys)
            ControlManagerClass::getInstance()->NotifyRefreashCommodityDetailData(key);
    };
    if (pauseMs > 0) {
        pauseThen(pauseMs, finish);
        return;
    }
    finish();
}
