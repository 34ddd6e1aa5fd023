#ifndef TRADERUNDIALOG_H
#define TRADERUNDIALOG_H

#include "trade/data/oneOrderInfo.h"
#include "trade/kit/TradeOrderPager.h"
#include "widgets/BasicWindow.h"
#include "widgets/Question.h"

#include <functional>

class CentredPlacement;
class QLabel;
class QProgressBar;
class QPushButton;

// What the batch delivery and print dialogs share: the frameless frame with its title row and
// bottom bar (message, progress, "预览", "清空", the button that starts the run, "关闭"), the
// paged load of their orders with a "loading" state shown at once, the questions a run asks
// (counted as the dialog's own loops, so that a close asked for meanwhile waits for them), and
// Escape and the title close taking the path of "关闭". What a dialog does with its orders, its
// titles and its rules stay its own.
class TradeRunDialog : public BasicWindow
{
    Q_OBJECT
public:
    // The form's widgets the frame drives; clear is absent in the print dialogs.
    struct Frame
    {
        QLabel *title = nullptr;
        QPushButton *minimise = nullptr;
        QPushButton *close = nullptr;
        QLabel *message = nullptr;
        QProgressBar *progress = nullptr;
        QLabel *percent = nullptr;
        QPushButton *preview = nullptr;
        QPushButton *clear = nullptr;
        QPushButton *start = nullptr;
        QPushButton *cancel = nullptr;
    };
    // The parts every run form names alike; a delivery form adds its "清空".
    template<class Form> static Frame frameOf(const Form &form)
    {
        Frame frame;
        frame.title = form.titleLabel;
        frame.minimise = form.sysMin;
        frame.close = form.sysClose;
        frame.message = form.msglabel;
        frame.progress = form.progressBar;
        frame.percent = form.progresstext;
        frame.preview = form.previewBtn;
        frame.start = form.saveBtn;
        frame.cancel = form.cancelBtn;
        return frame;
    }

    explicit TradeRunDialog(const QString &windowName, QWidget *parent = nullptr);

    void setTitleName(const QString &title);
    void setBottomtextLabel(const QString &text);
    void setProgressVisible(bool visible);
    // The bar at value of maximum, and the percentage beside it.
    void setProgressValue(int value, int maximum);
    // A run that has ended, by its last answer or by a cancel, shows its bar at its end.
    void showRunEnded();
    bool isLoading() const { return m_pager->isLoading(); }

    // The openers' one road: while the dialog that an opener keeps in open is still there (a
    // second click while the first one loads), nothing new opens; otherwise make builds the
    // dialog and starts its load, and it runs modally and is deleted once its loop has ended.
    static void execOnce(QPointer<TradeRunDialog> &open,
                         const std::function<TradeRunDialog *()> &make);

public slots:
    // Centres the dialog on the primary screen's available area, wholly inside it, at the size
    // its rows take.
    void updateWindowPosition();
    virtual void onSaveBtnClicked() = 0;
    virtual void onCancelBtnClicked() = 0;
    virtual void onPreviewBtnClicked() { }
    virtual void onClearBtnClicked() { }
    // Escape goes the way of escapePressed.
    void reject() override;

signals:
    // The last page of the orders is in and the body is built and shown.
    void loadFinished();

protected:
    // Wires the frame's buttons to the slots above.
    void useFrame(const Frame &frame);
    const Frame &frame() const { return m_frame; }
    // Starts reading the orders; ordersLoaded builds the body once the last page is in.
    void loadOrders(bool selectAll,
                    const QStringList &codes,
                    const tranQueryCondition &condition,
                    const TradeOrderPager::PageRead &read);
    // The same for whole orders (header and every line), appended to into page by page.
    void loadWholeOrders(bool selectAll,
                         const QStringList &codes,
                         const tranQueryCondition &condition,
                         QVector<oneOrderInfo> &into);
    virtual void ordersLoaded(bool failed) = 0;

    // The run's question "提示" with "是" and "否": true for "是". gone tells that the dialog
    // went while the question was open (then nothing of it may be touched). A question whose
    // "是" undoes work opens on "否", which a Return answers.
    bool ask(Question::YesDoes yesDoes, const QString &text, const QString &objectName, bool &gone);
    // The cancel question of a delivery or a print run, asked the same way and opening on "否":
    // paused holds while it is open and is cleared after it, unless the dialog went meanwhile
    // (then false). True for "是".
    enum class RunKind { Delivery, Print };
    bool askRunCancel(RunKind run, bool &paused);
    // A loop of the dialog's own (a question, a slice of events) is on the stack.
    void enterLoop() { ++m_loopDepth; }
    void leaveLoop() { --m_loopDepth; }
    int loopDepth() const { return m_loopDepth; }
    bool closePending() const { return m_closePending; }
    void setClosePending(bool pending) { m_closePending = pending; }
    // Carries out a close asked for while a loop was on the stack, once none is and no run is
    // going on.
    void closeWhenFree();
    bool isClosing() const { return m_closing; }

    virtual bool isRunning() const = 0;
    // A close asked for during a run, with none of the dialog's loops on the stack.
    virtual void closeDuringRun() = 0;
    // The last things done as the dialog closes for good.
    virtual void aboutToClose() { }
    // What Escape does: "关闭" unless a dialog says otherwise.
    virtual void escapePressed() { onCancelBtnClicked(); }

    void closeEvent(QCloseEvent *event) override;

private:
    // Shows at once what ordersLoaded added to the visible dialog.
    void showBuiltBody();

    Frame m_frame;
    // The body built after the load reaches the window's size only once its widgets show, from
    // the event loop, and a window manager may move or size it after that: the dialog is
    // centred again each time, at the size its rows take.
    CentredPlacement *m_placement = nullptr;
    TradeOrderPager *m_pager = nullptr;
    int m_loopDepth = 0;
    bool m_closePending = false;
    bool m_closing = false;
};

#endif // TRADERUNDIALOG_H
