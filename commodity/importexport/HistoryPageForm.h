#ifndef HISTORYPAGEFORM_H
#define HISTORYPAGEFORM_H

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
// Dates only, the placeholders, and the page as the date edits' event filter (their calendars'
// range is set there before they open).
void initControl(QWidget *page, TimeSelectWidget *range);
// Draws the page's style sheet.
void paint(QWidget *page);
// The click report of the goods manager's current list: on sale (0) or for sale (1).
void reportListTab(const QString &onSaleElement, const QString &forSaleElement);
} // namespace HistoryPageForm

#endif // HISTORYPAGEFORM_H
