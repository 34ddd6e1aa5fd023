#ifndef COMMODITYMANAGEREXPORTWIDGET_H
#define COMMODITYMANAGEREXPORTWIDGET_H

#include "services/LogOutWidgetInterFace.h"

#include <QWidget>

class CommodityManagerExportTableView;
class QLineEdit;
class QPushButton;
class QTimer;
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
    // While the page shows, exports still in preparation are asked about at this pace.
    static const int PendingPollMs = 15000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void onSearchBtnClicked();

private:
    void initControl();

    QLineEdit *m_fileName = nullptr;
    TimeSelectWidget *m_range = nullptr;
    QPushButton *m_search = nullptr;
    CommodityManagerExportTableView *m_table = nullptr;
    QTimer *m_pendingPoll = nullptr;
};

#endif // COMMODITYMANAGEREXPORTWIDGET_H
