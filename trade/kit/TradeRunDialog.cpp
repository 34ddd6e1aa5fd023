/*
 * Holds what the order dialogs share: a frame of buttons and progress widgets supplied by the
 * subclass, the loading of orders through a pager, the questions asked during a run, and the rules
 * for closing. useFrame has to come before loading or any progress call, as these reach the
 * widgets through m_frame. Loading disables the action buttons until the pager reports its end,
 * when the subclass gets ordersLoaded. A close that comes while a page is loading or a question is
 * open is only noted in m_closePending and carried out later by closeWhenFree.
 */
#include "TradeRunDialog.h"

#include "app/CommonUtils.h"
#include "trade/data/TransactionAcess.h"
#include "widgets/Question.h"
#include "widgets/dialogs/CentredPlacement.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {
const QString kLoading = QStringLiteral("正在读取订单，请稍候…");
}

TradeRunDialog::TradeRunDialog(const QString &windowName, QWidget *parent)
    : BasicWindow(windowName, parent)
    , m_pager(new TradeOrderPager(this))
{
    // Flags before any form: set later, they would re-polish every widget of it.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/res_main/f_07.png")));
    setAttribute(Qt::WA_TranslucentBackground);
    setShadowFramePainted(true);
    // A Return typed in a waybill or name field must not ship or print every order listed.
    setReturnPressesNoDefault(true);
    m_placement = new CentredPlacement(this);
    connect(m_pager, &TradeOrderPager::progressed, this, &TradeRunDialog::setProgressValue);
    // The subclass fills its widgets in ordersLoaded first, so that showBuiltBody finds them. The
    // postponed close comes last, when loadFinished has been delivered.
    connect(m_pager, &TradeOrderPager::finished, this, [this](bool failed) {
        for (QPushButton *button : {m_frame.preview, m_frame.clear, m_frame.start}) {
            if (button)
                button->setEnabled(true);
        }
        // The bar belongs to the run from here on.
        setProgressValue(0, 100);
        ordersLoaded(failed);
        showBuiltBody();
        emit loadFinished();
        // A close asked for while loading.
        closeWhenFree();
    });
}

void TradeRunDialog::showBuiltBody()
{
    // A layout shows a widget added to a visible window only from the event loop: until then
    // the dialog would stand without its table and form. Parents come before their children
    // here, and what a dialog hid on purpose stays hidden, as the layout would have it.
    for (QWidget *part : findChildren<QWidget *>()) {
        // Takes just parts that a layout manages and whose parent is already visible; separate
        // windows are left alone.
        if (!part->testAttribute(Qt::WA_LaidOut) || part->isWindow() || part->isVisible()
            || !part->parentWidget()->isVisible())
            continue;
        // A widget waiting for its layout is hidden too, but without the explicit flag that a call
        // to hide() sets.
        if (part->isHidden() && part->testAttribute(Qt::WA_WState_ExplicitShowHide))
            continue;
        part->show();
    }
}

// Stores the subclass's widgets and wires them. The minimise and clear buttons are optional; the
// buttons connected without a check must exist.
void TradeRunDialog::useFrame(const Frame &frame)
{
    m_frame = frame;
    if (frame.minimise)
        connect(frame.minimise, &QPushButton::clicked, this, &BasicWindow::onShowMin);
    connect(frame.close, &QPushButton::clicked, this, &TradeRunDialog::onCancelBtnClicked);
    connect(frame.cancel, &QPushButton::clicked, this, &TradeRunDialog::onCancelBtnClicked);
    connect(frame.start, &QPushButton::clicked, this, &TradeRunDialog::onSaveBtnClicked);
    connect(frame.preview, &QPushButton::clicked, this, &TradeRunDialog::onPreviewBtnClicked);
    if (frame.clear)
        connect(frame.clear, &QPushButton::clicked, this, &TradeRunDialog::onClearBtnClicked);
    QList<QWidget *> laidOut {frame.title,
                              frame.preview,
                              frame.start,
                              frame.cancel,
                              frame.minimise,
                              frame.close,
                              frame.message,
                              frame.progress,
                              frame.percent};
    if (frame.clear)
        laidOut.append(frame.clear);
    CommonUtils::usesWidgetRectLayout(laidOut);
}

void TradeRunDialog::setTitleName(const QString &title)
{
    m_frame.title->setText(title);
    setWindowTitle(title);
}

void TradeRunDialog::setBottomtextLabel(const QString &text)
{
    m_frame.message->setText(text);
}

void TradeRunDialog::setProgressVisible(bool visible)
{
    m_frame.progress->setVisible(visible);
    m_frame.percent->setVisible(visible);
}

void TradeRunDialog::setProgressValue(int value, int maximum)
{
    QProgressBar *bar = m_frame.progress;
    // Cut, not rounded: 3 of 8 gives 37%. A maximum of 0 gives 0% instead of a division by zero.
    const int percent = maximum > 0 ? int((value - bar->minimum()) * 100.0 / maximum) : 0;
    bar->setMaximum(maximum);
    bar->setValue(value);
    m_frame.percent->setText(QStringLiteral("%1%").arg(percent));
}

void TradeRunDialog::showRunEnded()
{
    setProgressValue(100, 100);
}

void TradeRunDialog::updateWindowPosition()
{
    m_placement->place();
}

// Opens at most one dialog per pointer. A QPointer turns null when its dialog is destroyed, which
// allows the next one.
void TradeRunDialog::execOnce(QPointer<TradeRunDialog> &open,
                              const std::function<TradeRunDialog *()> &make)
{
    if (open)
        return;
    TradeRunDialog *dialog = make();
    // Set before the dialog's event loop starts, so that a second request arriving within that
    // loop finds it open.
    open = dialog;
    BasicWindow::execAndRead(dialog, 0);
}

void TradeRunDialog::loadOrders(bool selectAll,
                                const QStringList &codes,
                                const tranQueryCondition &condition,
                                const TradeOrderPager::PageRead &read)
{
    // Nothing starts before the orders are in.
    for (QPushButton *button : {m_frame.preview, m_frame.clear, m_frame.start}) {
        if (button)
            button->setEnabled(false);
    }
    setBottomtextLabel(kLoading);
    m_pager->start(selectAll, codes, condition, read);
}

// The orders are appended to the caller's vector while pages arrive, after this call has returned,
// so that vector must outlive the loading.
void TradeRunDialog::loadWholeOrders(bool selectAll,
                                     const QStringList &codes,
                                     const tranQueryCondition &condition,
                                     QVector<oneOrderInfo> &into)
{
    loadOrders(
        selectAll,
        codes,
        condition,
        [&into](const QStringList &page, const QStringList &excluded, tranQueryCondition &window) {
            // Each page is read into a vector of its own; a failed one, reported as -1, adds
            // nothing to the caller's orders.
            QVector<oneOrderInfo> read;
            TransactionAcess *store = TransactionAcess::getInstance();
            const int result = window.keyed
                ? store->queryKeyedOrders(excluded, window, read)
                : store->queryOrderDetialInfo(page, excluded, window, read);
            if (result == -1)
                return -1;
            into += read;
            return read.size();
        });
}

// Asks while the dialog may be destroyed beneath the question's event loop. When gone comes back
// true, neither this method nor its caller may touch a member.
bool TradeRunDialog::ask(Question::YesDoes yesDoes,
                         const QString &text,
                         const QString &objectName,
                         bool &gone)
{
    QPointer<TradeRunDialog> self(this);
    enterLoop();
    Question::Box box(yesDoes);
    box.objectName = objectName;
    box.text = text;
    const Question::Answer answer = Question::ask(box);
    gone = self.isNull();
    if (gone)
        return false;
    leaveLoop();
    return answer == Question::Answer::Yes;
}

// Holds paused at true while the question is open. If the dialog went meanwhile, paused is not
// written again, since it may be a member of it.
bool TradeRunDialog::askRunCancel(RunKind run, bool &paused)
{
    paused = true;
    bool gone = false;
    const bool cancel = run == RunKind::Delivery
        ? ask(Question::YesDoes::Discards,
              QStringLiteral("正在进行发货，确定取消继续发货？"),
              QStringLiteral("deliverCancelBox"),
              gone)
        : ask(Question::YesDoes::Discards,
              QStringLiteral("正在传输打印数据，确定取消传输？\n"
                             "取消后未传输完成的将不再打印。"),
              QStringLiteral("printCancelBox"),
              gone);
    if (gone)
        return false;
    paused = false;
    return cancel;
}

void TradeRunDialog::closeWhenFree()
{
    if (!m_closePending || m_loopDepth > 0 || isRunning() || isLoading())
        return;
    m_closePending = false;
    // Closes from the event loop, not from within the caller's stack; with this as context the
    // call lapses if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this] { close(); });
}

// Escape arrives here as well as the base class's own close handling. Only m_closing tells them
// apart: without it, a real close would be treated as an Escape.
void TradeRunDialog::reject()
{
    if (m_closing) {
        BasicWindow::reject();
        return;
    }
    escapePressed();
}

void TradeRunDialog::closeEvent(QCloseEvent *event)
{
    if (m_loopDepth > 0 || isLoading()) {
        // One of this dialog's own loops is on the stack, or a page is still to come: close
        // once they are done.
        event->ignore();
        m_closePending = true;
        return;
    }
    if (isRunning()) {
        event->ignore();
        closeDuringRun();
        return;
    }
    // Set before the base closeEvent, which may come back through reject(), as QDialog's does.
    m_closing = true;
    aboutToClose();
    BasicWindow::closeEvent(event);
}
