#ifndef TRADEORDERPAGER_H
#define TRADEORDERPAGER_H

#include "trade/data/tranQueryCondition.h"

#include <QObject>
#include <QStringList>

#include <functional>

// Reads the orders a run dialog was opened for, one page of the order store per turn of the
// event loop: the dialog shows at once and stays responsive, and no loop of its own runs while
// it loads. With select-all the pages follow the condition, leaving out the unticked codes,
// each page keyed by the last order of the one before (so a page costs the same at the end of
// a long list as at its start); otherwise the ticked codes are read in parts of a page.
class TradeOrderPager : public QObject
{
    Q_OBJECT
public:
    static const int kPageSize = 100;

    // Reads one page into the caller's records: the number of orders read, -1 when the read
    // failed (and nothing was kept). A read of a keyed window moves the window's key to the
    // last order it read (afterSaleTime, afterId).
    using PageRead = std::function<int(
        const QStringList &codes, const QStringList &excluded, tranQueryCondition &window)>;

    explicit TradeOrderPager(QObject *parent = nullptr);

    void start(bool selectAll,
               const QStringList &codes,
               const tranQueryCondition &condition,
               const PageRead &read);
    bool isLoading() const { return m_loading; }
    int loaded() const { return m_loaded; }

signals:
    // After every page: the orders read so far of about how many there are.
    void progressed(int loaded, int expected);
    // The last page is in, or a read failed (what was read before stays).
    void finished(bool failed);

private:
    void step();
    void finish(bool failed);

    PageRead m_read;
    QStringList m_codes;
    tranQueryCondition m_condition;
    bool m_selectAll = false;
    bool m_loading = false;
    int m_next = 0; // the next part of the ticked codes
    int m_loaded = 0;
    int m_expected = -1; // unknown until the first step
};

#endif // TRADEORDERPAGER_H
