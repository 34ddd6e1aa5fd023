/*
 * Brings up the database, common and network singletons, then plugs callbacks and openers into the
 * layers that call them later. setApplication runs init before it loads translations or applies
 * the proxy.
 */
#include "initSingle.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "commodity/batch/CMBatchOpeners.h"
#include "commodity/editor/CommodityInfoWidget.h"
#include "commodity/editor/CommodityMediaPickers.h"
#include "commodity/importexport/CommodityExport.h"
#include "commodity/upload/CMUploadOpener.h"
#include "legacyui/popups/MessagePopupOpeners.h"
#include "login/DatabaseAccesss.h"
#include "mainframe/FrameHooks.h"
#include "net/APIHepler.h"
#include "net/DataDistribute.h"
#include "net/NetWorkProc.h"
#include "telemetry/DataCollection.h"
#include "widgets/WaitDialog.h"

#include <QTimer>

initSingle *initSingle::getInstance()
{
    static initSingle *const single = new initSingle;
    return single;
}

// There is no guard against a second run: getInstance creates the object once, but every init call
// repeats the registrations.
void initSingle::init()
{
    DatabaseAccesss::instance();
    CommonData::getInstance();
    CommonMethod::getInstance();
    // The dispatcher stays on the GUI thread: the HTTP client calls it directly from there.
    DataDistribute::getInstance();
    NetWorkProc::instance();
    // Lets the network side look up a value by account through a callback. A result of -1 means
    // failure, and anything else counts as found.
    NetWorkProc::setRememberedLoginReader([](const QString &account, QString &value) {
        // The lookup works on a local copy, so it cannot change the caller's account.
        QString name = account;
        return DatabaseAccesss::instance()->get_ids_r_me(name, value) != -1;
    });
    APIHepler::setWaitBox([](QWidget *parent) -> QWidget * {
        // Seen only once the wait outlasts the box's delay, so quick answers show nothing.
        auto *box = new WaitDialog(parent);
        // Started before the box is returned, so the delay counts from its creation.
        box->showTimer()->start();
        return box;
    });
    DataCollection::getInstance();
    FrameHooks::install();
    MessagePopupOpeners::install();
    CMBatchOpeners::install();
    CMUploadOpener::install();
    CommodityMediaPickers::install();
    CommodityInfoWidget::installPane();
    CommodityExport::installService();
    CommodityExport::installExportRequest();
}
