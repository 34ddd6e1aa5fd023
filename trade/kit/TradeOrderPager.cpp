#include "TradeOrderPager.h"

#include "trade/data/TransactionAcess.h"

#include <QTimer>

TradeOrderPager::TradeOrderPager(QObject *parent)
    : QObject(parent)
{ }

void TradeOrderPager::start(bool selectAll,
                            const QStringList &codes,
                            const tranQueryCondition &condition,
                            const PageRead &read)
{
    m_read = read;
    m_codes = codes;
    m_condition = condition;
    m_condition.rowCount = kPageSize;
    m_condition.rowOffset = 0;
    m_condition.keyed = selectAll;
    m_condition.afterSaleTime.clear();
    m_condition.afterId = -1;
    m_selectAll = selectAll;
    m_next = 0;
    m_loaded = 0;
    m_expected = -1;
    m_loading = true;
    // The first page too waits for the loop: the dialog is shown in its loading state first.
    QTimer::singleShot(0, this, &TradeOrderPager::step);
}

void TradeOrderPager::step()
{
    if (!m_loading)
        return;
    if (m_expected < 0) {
        // The bar moves with the pages: with select-all it needs the list's size first, the
        // list's own count when it passed one (saving a pass over the orders), less the
        // unticked. Such a count may be out of date: the bar never goes past its end, and the
        // load ends with the pages, not with the count.
        if (!m_selectAll)
            m_expected = m_codes.size();
        else if (m_condition.listCount >= 0)
            m_expected = qMax(0, m_condition.listCount - m_codes.size());
        else
            m_expected
                = qMax(0, TransactionAcess::getInstance()->countOrders(m_codes, m_condition));
    }
    int read = 0;
    if (m_selectAll) {
        const qint64 before = m_condition.afterId;
        read = m_read({}, m_codes, m_condition);
        // A full page that did not move the key would be read again and again.
        if (read == kPageSize && m_condition.afterId == before) {
            finish(true);
            return;
        }
    } else {
        // Nothing ticked, or as many orders as codes: there is nothing more to read.
        if (m_next >= m_codes.size() || m_loaded >= m_codes.size()) {
            finish(false);
            return;
        }
        read = m_read(m_codes.mid(m_next, kPageSize), {}, m_condition);
        m_next += kPageSize;
    }
    if (read < 0) {
        finish(true);
        return;
    }
    m_loaded += read;
    emit progressed(m_loaded, qMax(m_expected, m_loaded));
    if (m_selectAll && read < kPageSize) {
        finish(false);
        return;
    }
    QTimer::singleShot(0, this, &TradeOrderPager::step);
}

void TradeOrderPager::finish(bool failed)
{
    m_loading = false;
    emit finished(failed);
}
