#ifndef HISTORYPAGEFORM_H
#define HISTORYPAGEFORM_H

#include <initializer_list>

class QAbstractItemModel;
class QLineEdit;
class QPushButton;
class QString;
class QTableView;
class QWidget;
class TimeSelectWidget;

// The form both history pages share: a white panel with the filter bar (file name, date
// range, 查询) above the table.
namespace HistoryPageForm {
void build(QWidget *page,
           QTableView *table,
           QLineEdit **fileName,
           TimeSelectWidget **range,
           QPushButton **search);
// The look both history tables share: 38-pixel header and rows, the table style, the column
// widths given (the last column takes the rest), whole-row selection, alternating colours. A
// minimum section size, when given, applies after the widths.
void setUpTable(QTableView *table,
                QAbstractItemModel *model,
                std::initializer_list<int> widths,
                int minimumSection = -1);
// Dates only, the placeholders, and the page as the date edits' event filter (their calendars'
// range is set there before they open).
void initControl(QWidget *page, TimeSelectWidget *range);
// Draws the page's style sheet.
void paint(QWidget *page);
// The click report of the goods manager's current list: on sale (0) or for sale (1).
void reportListTab(const QString &onSaleElement, const QString &forSaleElement);
} // namespace HistoryPageForm

#endif // HISTORYPAGEFORM_H
