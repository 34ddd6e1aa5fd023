#ifndef RAWMERGEDREAD_H
#define RAWMERGEDREAD_H

#include <QString>

#include <sqlite3.h>

#include <array>
#include <string>
#include <vector>

// The merged list of the orders to ship as a careful hand would read it from trans.db: one
// statement over the sale-time index with each order's lines joined by their code index, the
// groups made by a hash of receiver address, name and mobile as the rows come (so the newest
// group comes first and members stay newest first). Each order takes the values of its most
// reminded line (the reminder counts compared as the stored texts sort), is overdue when any
// line is and is marked when its lines differ, as the list shows them. The shown values are Qt
// texts, as the list's rows need them; the group keys and the compared lines stay bytes.
class RawMergedRead
{
public:
    struct Order
    {
        std::array<QString, 10> header; // the list's shown order columns
        std::array<QString, 5> line; // expressno, productName, remindshipnum, sendType, company
        bool overdue = false;
        bool multiLine = false;
    };
    using Groups = std::vector<std::vector<Order>>;

    explicit RawMergedRead(sqlite3 *db);
    ~RawMergedRead();
    RawMergedRead(const RawMergedRead &) = delete;
    RawMergedRead &operator=(const RawMergedRead &) = delete;

    // The orders sold at or after since ("" for all of them).
    Groups read(const std::string &since);

private:
    sqlite3_stmt *m_statement = nullptr;
};

#endif // RAWMERGEDREAD_H
