#ifndef DELIVERGOODSRECORDS_H
#define DELIVERGOODSRECORDS_H

#include <QByteArray>
#include <QString>
#include <QVector>

// A stored text as a place in the UTF-8 bytes its order keeps (see DeliverOrderInfo_t).
struct StoredText
{
    int start = 0;
    int size = 0;
};

// One deliverable order line of the batch delivery dialog. What a run sends with it (the
// logistics, the waybill) belongs to the run, not to the line: thousands of lines are loaded to
// be looked at, few are sent.
struct DeliverLineInfo_t
{
    StoredText productCode;
    StoredText orderLineNumber;
    StoredText productName;
    bool checked = true;
    // Shipped by an earlier run of the dialog: never sent again.
    bool shipped = false;
    // Sent, and the answer never came: the server may have shipped it, so it is not sent
    // again from this dialog; the order is read again instead.
    bool unknown = false;
};

// One deliverable order: its deliverable lines, and whether it joined an earlier order's merge
// group.
struct DeliverOrderInfo_t
{
    bool mergedMember = false;
    QString orderCode;
    // The title of what is packed: its first deliverable line's name.
    StoredText productName;
    QVector<DeliverLineInfo_t> lines;
    // Its values of the merge-rule fields, each after its byte count (four bytes), so that two
    // keys are equal exactly when every field is; empty when no rule field is known.
    StoredText mergeKey;
    // The bytes of the key and of the lines' numbers and names, shared with the other orders of
    // its read: thousands of orders are loaded to be looked at, and only the lines sent need
    // their numbers as texts, only the rows shown their names.
    QByteArray storedTexts;

    const char *bytes(const StoredText &stored) const
    {
        return storedTexts.constData() + stored.start;
    }
    QString text(const StoredText &stored) const
    {
        return QString::fromUtf8(bytes(stored), stored.size);
    }
};

// Texts and containers only: a vector of them grows by moving its memory.
Q_DECLARE_TYPEINFO(StoredText, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(DeliverLineInfo_t, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(DeliverOrderInfo_t, Q_MOVABLE_TYPE);

#endif // DELIVERGOODSRECORDS_H
