/*
 * Declares a dialog that shows one outcome as an icon with a line of text and reports the choice
 * through the usual QDialog result.
 */
#ifndef CONNECTRESULTDLG_H
#define CONNECTRESULTDLG_H

#include "widgets/controls/BgSetting.h"

#include <QDialog>
#include <QEvent>
#include <QStringList>
#include <QVector>

class QLabel;
class QPushButton;

// "提示": whether the proxy test reached the server through the proxy.
class ConnectResultDlg : public QDialog
{
    Q_OBJECT
public:
    explicit ConnectResultDlg(QWidget *parent = nullptr);

    // 1 success, anything else failure.
    void setResult(int result);
    void setHint(const QString &hint);

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    // These names fit Qt's connection by name, but the constructor connects the slots by hand;
    // adding connectSlotsByName would run them twice for a click.
    void on_pushButton_ok_clicked();
    void on_pushButton_cancel_clicked();
    void on_pushButton_close_clicked();

private:
    void initSettings();
    void initEnterPb();
    void initCancelPb();
    void initStyle(QWidget *widget, const QVector<QEvent::Type> &types, const QStringList &styles);

    // Holds a style per event type for OK and cancel; initStyle fills it and eventFilter switches
    // by it.
    BgSetting m_looks;
    QLabel *m_icon = nullptr;
    QLabel *m_result = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_close = nullptr;
};

#endif // CONNECTRESULTDLG_H
