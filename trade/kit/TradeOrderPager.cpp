#include "TradeOrderPager.h"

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
    m_selectAll = selectAll;
    m_next = 0;
    m_loaded = 0;
    m_loading = true;
    // The first page too waits for the loop: the dialog is shown in its loading state first.
    QTimer::singleShot(0, this, &TradeOrderPager::step);
}

void TradeOrderPager::step()
{
    if (!m_loading)
        return;
    int read = 0;
    if (m_selectAll) {
        m_condition.rowOffset = m_loaded;
        read = m_read({}, m_codes, m_condition);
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
