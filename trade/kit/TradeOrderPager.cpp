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
    m_condition.afterOrderCode.clear();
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
        // The bar moves with the pages: with select-all it needs the list's size first.
        m_expected = m_selectAll
            ? qMax(0, TransactionAcess::getInstance()->countOrders(m_codes, m_condition))
            : m_codes.size();
    }
    int read = 0;
    if (m_selectAll) {
        const QString before = m_condition.afterOrderCode;
        read = m_read({}, m_codes, m_condition);
        // A full page that did not move the key would be read again and again.
        if (read == kPageSize && m_condition.afterOrderCode == before) {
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
