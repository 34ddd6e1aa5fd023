/*
 * Sends a click report whose codes depend on which goods list the user came from.
 */
#include "CMDetailReport.h"

#include "commodity/kit/GoodsPageState.h"
#include "telemetry/BurPointDataManager.h"

#include <QJsonObject>

namespace CMDetailReport {

void click(const QString &elementTail)
{
    // Read at the time of the click, so the same control reports differently per list: tail
    // "050005" becomes "SP02050005" for item 0 and "SP03050005" for item 1. Any other index falls
    // through both branches and sends nothing.
    const int item = GoodsPageState::getInstance()->navigationIndex();
    if (item == 0) {
        BurPointDataManager::getInstance()->clickReportData(QStringLiteral("SPXSCS"),
                                                            QStringLiteral("SPXQ"),
                                                            QStringLiteral("SP02") + elementTail,
                                                            QStringLiteral("商品-线上出售"),
                                                            QJsonObject());
    } else if (item == 1) {
        BurPointDataManager::getInstance()->clickReportData(QStringLiteral("SPXSDS"),
                                                            QStringLiteral("SPXQ"),
                                                            QStringLiteral("SP03") + elementTail,
                                                            QStringLiteral("商品-线上待售"),
                                                            QJsonObject());
    }
}

} // namespace CMDetailReport
