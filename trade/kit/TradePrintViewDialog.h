/*
 * Declares the preview dialog, which is built first, then given its groups through
 * setPreviewDataInfo, and finally read by its result.
 */
#ifndef TRADEPRINTVIEWDIALOG_H
#define TRADEPRINTVIEWDIALOG_H

#include "trade/kit/PrintRecords.h"
#include "widgets/BasicWindow.h"

#include <QList>
#include <QRect>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// The print preview: one page per print group, waybill pictures from the waybill canvas or
// the delivery list's pages; ends with 1 for "全部打印", 0 when closed.
class TradePrintViewDialog : public BasicWindow
{
    Q_OBJECT
public:
    // The templateIndex is handed on unchanged when a waybill picture is requested; delivery lists
    // do not use it.
    TradePrintViewDialog(const QString &windowName,
                         PrintType_e type,
                         QWidget *parent = nullptr,
                         int templateIndex = -1);

    void setPreviewDataInfo(const QList<DeliverCommonInfoList_t> &groups);
    void setTitleName(const QString &title);
    void updateWindowPosition();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private slots:
    void onShowMax();
    void onPreBtnClicked();
    void onNextBtnClicked();
    void onCloseWindow();
    void onPrintAllBtnClicked();
    void onPrintCurBtnClicked();

private:
    void buildForm();
    void updateButtons();
    void showCurrentPage();
    void addPageRow(const QPixmap &picture);
    // Every type other than PrintDeliveryList counts as a waybill.
    bool isWaybill() const { return m_type != PrintDeliveryList; }
    QPoint toastPoint() const;

    QLabel *m_titleLabel = nullptr;
    QPushButton *m_sysMax = nullptr;
    QPushButton *m_sysClose = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QWidget *m_printWidget = nullptr;
    QVBoxLayout *m_printLayout = nullptr;
    QLabel *m_msgLabel = nullptr;
    QPushButton *m_preBtn = nullptr;
    QPushButton *m_nextBtn = nullptr;
    QLabel *m_tipWidget = nullptr;
    QPushButton *m_allPrintBtn = nullptr;
    QPushButton *m_curPrintBtn = nullptr;

    // Position and size before maximising, kept up to date by moveEvent and used by onShowMax to
    // restore the window.
    QRect m_normalGeometry;
    PrintType_e m_type;
    QList<DeliverCommonInfoList_t> m_pages;
    // Index of the group shown, kept within 0 and m_last by updateButtons.
    int m_current = 0;
    // Index of the last group, not their number; stays 0 while there are none, so that the clamp
    // keeps a valid range.
    int m_last = 0;
    int m_templateIndex;
};

#endif // TRADEPRINTVIEWDIALOG_H
