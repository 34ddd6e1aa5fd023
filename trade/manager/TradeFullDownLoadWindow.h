/*
 * Declares a dialog that gathers order states and a time range and passes them on as one order
 * query. The check boxes and the presets act on the dialog's own controls; the query goes out from
 * onSaveWindow.
 */
#ifndef TRADEFULLDOWNLOADWINDOW_H
#define TRADEFULLDOWNLOADWINDOW_H

#include "widgets/BasicTipsWidget.h"

#include <QDateTime>

class QCheckBox;
class QComboBox;
class TimeSelectWidget;

// "下载全量订单": the order states and the sale-time range of a full order download.
class TradeFullDownLoadWindow : public BasicTipsWidget
{
    Q_OBJECT
public:
    TradeFullDownLoadWindow(const QString &windowName, QWidget *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;
    QDateTime getCurrenDateTime() const;
    void updateWindowPosition();

signals:
    // Emitted just before the dialog closes, after a download was started as well as on cancel.
    void closeWindow();

public slots:
    void onCancelWindow() override;
    void onSaveWindow() override;
    void onHideCancelBtn();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void onCheckBoxAllStateClicked(bool checked);
    void onCheckBoxDeliveredClicked(bool checked);
    void onCheckBoxTradeCancelClicked(bool checked);
    void onCheckBoxTradeSucClicked(bool checked);
    void onCheckBoxUnDeliveryClicked(bool checked);
    void onCheckBoxUnPaidClicked(bool checked);
    void onTimeCmBoxCurrentIndexChanged(int index);

private:
    QCheckBox *box(const char *name, const QString &text);

    // Stands for no code of its own: it ticks or clears the five boxes below it.
    QCheckBox *m_all = nullptr;
    QCheckBox *m_unPaid = nullptr;
    QCheckBox *m_unDelivery = nullptr;
    QCheckBox *m_delivered = nullptr;
    QCheckBox *m_tradeSuc = nullptr;
    QCheckBox *m_tradeCancel = nullptr;
    // Writes its choice into m_times, and the query reads the range from there.
    QComboBox *m_presets = nullptr;
    TimeSelectWidget *m_times = nullptr;
};

#endif // TRADEFULLDOWNLOADWINDOW_H
