#ifndef COMMODITYEXPORTWINDOW_H
#define COMMODITYEXPORTWINDOW_H

#include <QWidget>

class cmExportDialog;

// Lays the custom export form over the whole commodity manager page while it is open.
class CommodityExportWindow : public QWidget
{
    Q_OBJECT
public:
    explicit CommodityExportWindow(QWidget *parent = nullptr);
    ~CommodityExportWindow() override;

    cmExportDialog *dialog() const { return m_dialog; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    cmExportDialog *m_dialog = nullptr;
};

#endif // COMMODITYEXPORTWINDOW_H
