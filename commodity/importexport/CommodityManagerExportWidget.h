#ifndef COMMODITYMANAGEREXPORTWIDGET_H
#define COMMODITYMANAGEREXPORTWIDGET_H

#include "services/LogOutWidgetInterFace.h"

#include <QWidget>

class CommodityManagerExportTableView;
class QLineEdit;
class QPushButton;
class TimeSelectWidget;

// The page "导出历史记录": the exports of the last seven days with their states, searchable,
// with links that open finished files.
class CommodityManagerExportWidget : public QWidget, public LogOutWidgetInterFace
{
    Q_OBJECT
public:
    explicit CommodityManagerExportWidget(QWidget *parent = nullptr);

    void visitReport() override;
    void freshTableData();
    void clickData();
    CommodityManagerExportTableView *tableView() const { return m_table; }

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
    CommodityManagerExportTableView *m_table = nullptr;
};

#endif // COMMODITYMANAGEREXPORTWIDGET_H
