#ifndef HISTORYPAGEFORM_H
#define HISTORYPAGEFORM_H

class QLineEdit;
class QPushButton;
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
} // namespace HistoryPageForm

#endif // HISTORYPAGEFORM_H
