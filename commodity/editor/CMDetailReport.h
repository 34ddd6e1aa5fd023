#ifndef CMDETAILREPORT_H
#define CMDETAILREPORT_H

#include <QString>

// Click reports of the detail editor: page and element code follow the goods manager's current
// navigation item (0 online on sale, 1 online for sale); other items report nothing.
namespace CMDetailReport {

// elementTail: the part after "SP02"/"SP03", e.g. "050001".
void click(const QString &elementTail);

} // namespace CMDetailReport

#endif // CMDETAILREPORT_H
