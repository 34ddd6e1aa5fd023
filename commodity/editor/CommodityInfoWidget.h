#ifndef COMMODITYINFOWIDGET_H
#define COMMODITYINFOWIDGET_H

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "commodity/kit/CMDetailPane.h"
#include "message/MsgCenterLoadStatus.h"
#include "widgets/Question.h"

#include <functional>
#include <memory>
#include <utility>

class CMBasicWidget;
class CMOtherInfoWidget;
class CMProductDetailMobileWidget;
class CMProductDetailPCWidget;
class CMProductFailedInfoWidget;
class CMSpecIndoWidget;
class CmBasicInfoWidget;
class CommonMaskWidget;
class QPushButton;

namespace Ui {
class CommodityInfoWidget;
}

// The detail pane below the goods list: one product's pages on six tabs, placeholders while
// its detail loads, and the save road of the page's upload button. Its parent is the splitter
// that holds the list above it.
class CommodityInfoWidget : public CMDetailPane
{
    Q_OBJECT
public:
    static constexpr int ReloadDelayMs = 1500;

    explicit CommodityInfoWidget(QWidget *parent = nullptr);
    ~CommodityInfoWidget() override;

    // Lets the goods manager build this pane below its list.
    static void installPane();

    void setUploadBtn(QPushButton *button) override;
    void trigMinBtnClicked() override;
    void trigRestoreBtnClicked();

    QString productCode() const { return m_productCode; }
    bool isPlaceholderMode() const { return m_placeholderMode; }
    // True from the collection of a save until its result, or until it was given up.
    bool isSaving() const { return m_saving; }
    // The upload button greyed with its sign from the press to the save's end.
    void showSaveBusy(bool busy);
    // unknown: no failure is known, only children whose outcome the server could not tell.
    void uploadFailed(const QString &reason,
                      const QMap<QString, QString> &childCmFail,
                      bool unknown = false);
    void uploadApplied();
    // Shows an upload left unanswered once the server told (CMUploadCheck::Result).
    void settleUnanswered(int verdict);
    CommonMaskWidget *maskWidget() const { return m_mask; }
    QList<MsgCenterLoadStatus *> placeholders() const { return m_placeholders; }
    CMBasicWidget *page(int tabIndex) const;
    CMProductFailedInfoWidget *failedPage() const { return m_failedPage; }
    QJsonObject detailObject() const { return m_detail; }

public slots:
    bool onProductCodeTriggered(QString cmcode, bool bIsFailedProduct) override;
    // The list above holds no row: the pane goes back to showing no product, folded, as
    // before the first choice. Unsent edits get the question of a change of product first.
    void showNoProduct() override;
    bool mayLeave() override;
    bool mayRun(const std::function<void()> &goOn) override;
    void dropUnsentEdit() override;
    int onGetCMDetailDataObject(QString &productCode, QJsonObject &dataobj);
    void onMinBtnClicked();
    void onMaxBtnClicked();
    void onRestoreBtnClicked();

private slots:
    void onTabWidgetChaged(int index);
    void onCheckLastModifyTimeResult(QString productCode, int result);
    void onLinkClicked(const QString &text);
    void onSaveUploadBtnClicked();
    void onEditBtnClicked();
    void onRefreashcmDetailData(QString key);
    void onUpladResult(QString productCode,
                       std::pair<int, QString> result,
                       QMap<QString, QString> childCmFail);
    void onLocalWriteFailed(const QString &productCode);
    void onProductUpdateFinished(QStringList codes, QString finishTime, int status);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initLoadStatus();
    void initControl();
    void setMsgLoadStatus(eLoadStatus status);
    void createModuleWidget();
    void switchCmWidgetpage(bool showPlaceholders);
    void removeAllTabWidget();
    void setBasicInfoData();
    void queryMessageInfoData();
    void onDetailAnswer(int err, const QJsonObject &obj);
    bool isDataModify();

    // The question of unsaved edits; true when the merchant chose to upload now.
    bool askUploadUnsaved();
    // True for "是".
    bool runQuestion(Question::YesDoes yesDoes, const QString &text);
    static void giveLinesRoom(QWidget *box, const QString &text);
    void placeMask();
    void hideMask();
    void endSave();
    // Pages are never rebuilt while one of them, or a question of the pane, runs a nested loop:
    // a reload asked for meanwhile runs when the loop returns.
    bool inNestedLoop() const;
    // A save's collection, page after page; done hears its result once every page answered
    // (its texts checked), and not at all once the pane is gone.
    struct SaveCollection;
    void collectSave(std::function<void(int result, const QJsonObject &obj)> done);
    void collectPage(const std::shared_ptr<SaveCollection> &run, int index);
    // Shows the mask and writes the product's keys; false in placeholder mode.
    bool beginCollection(QJsonObject &dataobj);
    // Notes a page's answer; false when the collection stops at this page.
    bool takePageAnswer(SaveCollection &run, CMBasicWidget *page, int answer);
    int resultOf(SaveCollection &run) const;
    void onSaveCollected(int result, QJsonObject saveObject);
    void applyDetail(const QJsonObject &obj);
    // Shows no product, dropping whatever its pages hold.
    void clearShownProduct();
    void runDeferredReload();
    void showToastAtButton(const QString &text, bool centred, int xOffset);
    void showToastCentred(const QString &text, int type, int msec);
    // Edits of the open product saved locally (a batch edit, say) that no page reports: every
    // column that differs from its pre-edit value. True when one was added.
    bool addUnsentLocalEdits(QJsonObject &dataobj) const;
    // After an upload the sent values of the children that went up are their stored values
    // and the values their edits are measured from.
    void storeSentChildren(const QMap<QString, QString> &childCmFail);
    // An upload of unknown result is the product's state in the store, as on the batch road:
    // what it sent stays there as the local edit, marked 上传结果未知, and the list shows it.
    void storeUnknownResult();
    // After an upload the server took: the open product's state of unknown result is settled
    // (its children the upload carried were settled when they were stored).
    void settleUnknownResult();
    // Asks whether a conflict is overwritten; false ends the save.
    bool confirmConflict();
    // Uploads the save collected once no conflict is left to ask about.
    void sendPendingSave(bool timeUnchanged);
    // Whether the server holds what the upload of record sent (its main record and children):
    // then the edit time moved by the merchant's own upload, which is no conflict.
    void checkOwnChange(const QJsonObject &record, std::function<void(bool own)> onDone);
    // Hands the refresh of a loaded detail to the database thread.
    void startDetailRefresh(const QJsonObject &detail, const QString &code);

    Ui::CommodityInfoWidget *ui;
    CommonMaskWidget *m_mask = nullptr;
    CmBasicInfoWidget *m_basicPage = nullptr;
    CMSpecIndoWidget *m_specPage = nullptr;
    CMOtherInfoWidget *m_otherPage = nullptr;
    CMProductDetailPCWidget *m_pcPage = nullptr;
    CMProductDetailMobileWidget *m_mobilePage = nullptr;
    CMProductFailedInfoWidget *m_failedPage = nullptr;
    QList<MsgCenterLoadStatus *> m_placeholders; // basic, sales, other, PC, mobile
    QJsonObject m_detail;
    QString m_productCode;
    bool m_placeholderMode = true;
    int m_tabIndex = 0;
    bool m_failedProduct = false;
    QList<CMBasicWidget *> m_pages; // basic, sales, PC, mobile, other
    QJsonObject m_pendingSave;
    QPointer<QPushButton> m_uploadBtn;
    bool m_firstSelection = true;

    bool m_saving = false;
    bool m_collecting = false;
    int m_questionDepth = 0;
    // A reload held back by a save or a nested loop. It runs afterwards and still asks about
    // edits the save did not send; any reload of the product meanwhile satisfies it.
    bool m_refreshAfterLoop = false;
    // The record handed to the upload under way.
    QJsonObject m_sentSave;
    // The local edit time the save's check compared, and whether the server matched it: an
    // upload left unanswered is checked against it before it is shown failed.
    QString m_checkedTime;
    bool m_checkedUnchanged = false;
    bool m_verifying = false;
    // The record of an upload whose main record got no answer, while the server is asked.
    QJsonObject m_unansweredSave;
    // What an upload sent whose outcome nobody could tell (its main record, and the children
    // not known refused): the edit time it may have moved is no conflict while the server
    // holds these values.
    QJsonObject m_unsettledSave;
    // The same of the upload last answered, until its outcome is known.
    QJsonObject m_unsettledCandidate;
    // The children of the upload last answered that the server could not tell of.
    QStringList m_unknownChildren;
    // What the last upload the server took sent, and the local edit time it was checked
    // against: until the local copy is refreshed, the edit time it moved is the merchant's own.
    QJsonObject m_appliedSave;
    QString m_appliedOver;
    // What a run the merchant chose to upload first goes on with once the server took the
    // upload; dropped with the save that did not get there.
    std::function<void()> m_afterUpload;
    // The merchant let a download go past the open edit (否): it stays on screen as typed until
    // the pages are built again, and that download's end asks nothing more.
    bool m_editKept = false;
    // What the pages show went up; they are built again from the server's copy shortly.
    bool m_editSent = false;
    QString m_uploadText;
    // Refreshes queued on the database thread run only while the pane lives; the pane's end
    // waits for one that runs.
    struct RefreshGuard;
    std::shared_ptr<RefreshGuard> m_refreshGuard;
};

#endif // COMMODITYINFOWIDGET_H
