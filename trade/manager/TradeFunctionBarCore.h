#ifndef TRADEFUNCTIONBARCORE_H
#define TRADEFUNCTIONBARCORE_H

#include "TradeOrderListAccess.h"
#include "trade/data/BusinessInfo_t.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class CommodityManagerMenu;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;
class TradeManagerFuncButton;
class TradeManagerUserDefineList;
class TradeSenderAddressChain;
class TrademanagerFunctionButton;
class TrademanagerFunctionCalendar;

// What the two function bars of the trade manager have in common: the row of search fields,
// sale-time pickers and query buttons, the "正在更新订单" notice over a disabled button, the
// sender addresses a print needs, and handing the checked orders to a dialog. Each bar keeps
// its own function buttons and decides which opener it uses.
class TradeFunctionBarCore : public QObject
{
    Q_OBJECT
public:
    using DeliverOpener
        = std::function<void(bool, const QStringList &, const tranQueryCondition &)>;
    using PrintOpener = std::function<void(const QString &,
                                           bool,
                                           const QStringList &,
                                           const tranQueryCondition &,
                                           const QList<BusinessInfo_t> &)>;

    // Builds the shared widgets as children of bar, in bar's row, and starts the start-up load
    // of the sender addresses.
    TradeFunctionBarCore(QWidget *bar, const char *logName);
    ~TradeFunctionBarCore() override;

    // The holder of the bar's function buttons, first in the row.
    QWidget *buttonHolder() const { return m_buttonHolder; }
    QHBoxLayout *buttonLayout() const { return m_buttonLayout; }
    TrademanagerFunctionButton *queryButtons() const { return m_buttons; }
    CommodityManagerMenu *notice() const { return m_notice; }
    const QList<BusinessInfo_t> &startupSenders() const { return m_startupSenders; }
    bool syncRunning() const { return m_syncRunning; }
    void setContainer(const TradeOrderListAccess &container) { m_container = container; }

    // A warning toast beside button when no order is checked.
    bool checkedOrNotify(TradeManagerFuncButton *button, QPoint tipOffset);
    void deliver(TradeManagerFuncButton *button, QPoint tipOffset, const DeliverOpener &open);
    // Reloads the sender addresses; the print window is wanted once they are in, or once the
    // request layer has ended their request. The bar shows that it waits from the press, and a
    // press while it waits asks nothing new.
    void startPrint(const QString &dialogName, TradeManagerFuncButton *button, QPoint tipOffset);
    void openPrintWindow(const PrintOpener &open);
    void showNotice(TradeManagerFuncButton *button);
    void hideNoticeFrom(TradeManagerFuncButton *button);

    static void
    report(const char *page, const char *module, const char *element, const char *title);
    static const char *const Page;
    static const char *const Title;

signals:
    void queryCondition(QStringList condition);
    void resetQueryCondition();
    // A print waits and its sender addresses are in (or could not be had).
    void printWindowWanted();
    void syncRunningChanged(bool running);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void query();
    void reset();
    void chooseColumns();
    void showPrintWait(bool waiting);
    // The failure's word over the print dialog that has just opened.
    void tellSendersFailed();

    QWidget *m_bar;
    const char *m_logName;
    QWidget *m_buttonHolder = nullptr;
    QHBoxLayout *m_buttonLayout = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_order = nullptr;
    TrademanagerFunctionCalendar *m_calendar = nullptr;
    TrademanagerFunctionButton *m_buttons = nullptr;
    CommodityManagerMenu *m_notice = nullptr;
    TradeSenderAddressChain *m_chain = nullptr;
    TradeOrderListAccess m_container;
    QList<BusinessInfo_t> m_startupSenders;
    QPointer<TradeManagerUserDefineList> m_userDefineList;
    QLabel *m_printWait = nullptr;
    bool m_printPending = false;
    // The addresses of the print waited for could not be had.
    bool m_printFailed = false;
    bool m_syncRunning = false;
    QString m_printDialogName;
};

#endif // TRADEFUNCTIONBARCORE_H
