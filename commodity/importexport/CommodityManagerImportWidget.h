#ifndef COMMODITYMANAGERIMPORTWIDGET_H
#define COMMODITYMANAGERIMPORTWIDGET_H

#include "services/LogOutWidgetInterFace.h"

#include <QWidget>

class CommodityManagerImportTableView;
class QLineEdit;
class QPushButton;
class TimeSelectWidget;

// The page "导入历史记录": the shop's spreadsheet imports as the server lists them, searchable,
// with a link to each import's result file.
class CommodityManagerImportWidget : public QWidget, public LogOutWidgetInterFace
{
    Q_OBJECT
public:
    explicit CommodityManagerImportWidget(QWidget *parent = nullptr);

    void visitReport() override;
    void clickData();
    CommodityManagerImportTableView *tableView() const { return m_table; }

public slots:
    void onExcelUploadFInished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onSearchBtnClicked();

private:
    void initControl();

    QLineEdit *m_fileName = nullptr;
    TimeSelectWidget *m_range = nullptr;
    QPushButton *m_search = nullptr;
    CommodityManagerImportTableView *m_table = nullptr;
};

#endif // COMMODITYMANAGERIMPORTWIDGET_H
