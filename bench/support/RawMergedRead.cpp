/*
 * Reads the orders with one prepared statement and folds the joined rows into groups in a single
 * pass. The constructor prepares the statement, read binds, steps and resets it, and the
 * destructor finalizes it, so one object serves many reads, one at a time. Within the pass a
 * change of order code opens a new order in its receiver's group, and the rows that follow with
 * the same code only refine that order's line values and flags.
 */
#include "RawMergedRead.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {

QString text(sqlite3_stmt *statement, int column)
{
    const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(value, sqlite3_column_bytes(statement, column));
}

// The text is fetched before its size, because sqlite3_column_bytes then reports the length of
// that UTF-8 form. NULL appends nothing.
void appendBytes(sqlite3_stmt *statement, int column, std::string &key)
{
    const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    key.append(value ? value : "", size_t(sqlite3_column_bytes(statement, column)));
}

// NULL and empty text count as equal, since both have size 0; memcmp is then skipped, as value may
// be null.
bool sameBytes(sqlite3_stmt *statement, int column, const std::string &kept)
{
    const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    const size_t size = size_t(sqlite3_column_bytes(statement, column));
    return size == kept.size() && (size == 0 || std::memcmp(value, kept.data(), size) == 0);
}

// expressno, productName, remindshipnum, sendType, company and overduemark of a line.
constexpr int kLineValues = 6;

} // namespace

RawMergedRead::RawMergedRead(sqlite3 *db)
{
    // The line status is tested in the join, not in WHERE, so an order with no matching line still
    // gives one row, its d columns all NULL. The reads below go by column position: 0 to 9 fill
    // the header, 9 to 11 also form the group key, 12 to 17 belong to the line.
    const char *sql
        = "SELECT b.countFreight, b.orderCode, b.orderTotalStatus, b.saleTime, b.username, "
          "b.totalPayment, b.mdmregionname, b.mdmcityname, b.mdmdistrictname, b.customername, "
          "b.customerAddress, b.mobphonenum, d.expressno, d.productName, d.remindshipnum, "
          "d.sendType, d.expressComany, d.overduemark FROM basicOrderInfo b LEFT JOIN "
          "detailOrderInfo d ON d.orderCode = b.orderCode AND d.orderLineStatus IN ('10', '21') "
          "WHERE b.orderTotalStatus IN ('10', '21') AND b.saleTime >= ?1 ORDER BY b.saleTime DESC";
    if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "RawMergedRead: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

RawMergedRead::~RawMergedRead()
{
    // The connection stays the caller's and must still be open here.
    sqlite3_finalize(m_statement);
}

RawMergedRead::Groups RawMergedRead::read(const std::string &since)
{
    sqlite3_bind_text(m_statement, 1, since.c_str(), int(since.size()), SQLITE_TRANSIENT);
    Groups groups;
    std::unordered_map<std::string, size_t> groupOfKey;
    std::string key;
    Order *order = nullptr;
    std::string orderCode;
    std::array<std::string, kLineValues> firstLine;
    std::string mostReminded;
    bool hasLine = false;
    while (sqlite3_step(m_statement) == SQLITE_ROW) {
        const auto *code = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, 1));
        const size_t codeBytes = size_t(sqlite3_column_bytes(m_statement, 1));
        // Compares with the previous row's code only, so the rows of one order must arrive one
        // after another.
        if (!order || orderCode.size() != codeBytes
            || std::memcmp(orderCode.data(), code, codeBytes) != 0) {
            orderCode.assign(code ? code : "", codeBytes);
            key.clear();
            appendBytes(m_statement, 10, key);
            // The separator keeps neighbouring fields apart: "ab" with "c" and "a" with "bc" give
            // different keys.
            key += '\x1f';
            appendBytes(m_statement, 9, key);
            key += '\x1f';
            appendBytes(m_statement, 11, key);
            // A new key gets the index its group is about to take; a known key keeps its old one.
            // Keys A, B, A give indexes 0, 1, 0, so two groups with two orders and one.
            const auto found = groupOfKey.emplace(key, groups.size());
            if (found.second)
                groups.emplace_back();
            std::vector<Order> &group = groups[found.first->second];
            group.emplace_back();
            // Points into the group's vector, which can move its orders when it grows; the pointer
            // is therefore taken afresh after each emplace_back.
            order = &group.back();
            for (int c = 0; c < 10; ++c)
                order->header[size_t(c)] = text(m_statement, c);
            hasLine = false;
        }
        // Leaves an order without lines with its header alone.
        if (sqlite3_column_type(m_statement, 12) == SQLITE_NULL)
            continue;
        if (!hasLine) {
            hasLine = true;
            for (int c = 0; c < kLineValues; ++c) {
                firstLine[size_t(c)].clear();
                appendBytes(m_statement, 12 + c, firstLine[size_t(c)]);
            }
            // Index 2 is column 14, remindshipnum.
            mostReminded = firstLine[2];
            for (int c = 0; c < 5; ++c)
                order->line[size_t(c)] = text(m_statement, 12 + c);
        } else {
            // Lines that repeat the first one's values are one combination, as the list
            // counts them.
            for (int c = 0; !order->multiLine && c < kLineValues; ++c)
                order->multiLine = !sameBytes(m_statement, 12 + c, firstLine[size_t(c)]);
            const auto *remind
                = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, 14));
            const size_t remindBytes = size_t(sqlite3_column_bytes(m_statement, 14));
            // Compared as bytes: after "2", a line with "10" does not take over, but one with "3"
            // does. On a tie the earlier line stays.
            if (std::string_view(remind ? remind : "", remindBytes) > mostReminded) {
                mostReminded.assign(remind ? remind : "", remindBytes);
                for (int c = 0; c < 5; ++c)
                    order->line[size_t(c)] = text(m_statement, 12 + c);
            }
        }
        // Checked for the first line and later ones alike, and never cleared again, so one line
        // marked exactly "1" is enough.
        const auto *mark = sqlite3_column_text(m_statement, 17);
        if (mark && mark[0] == '1' && mark[1] == '\0')
            order->overdue = true;
    }
    // Makes the statement ready for the next read, as a new value cannot be bound while it is
    // still stepping.
    sqlite3_reset(m_statement);
    return groups;
}
