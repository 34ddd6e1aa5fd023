/*
 * Declares a dialog that is filled in two steps: the constructor builds it with placeholder text,
 * and setVersionInfo then settles the version, the hint and the upgrade button.
 */
#ifndef ABOUTTORAVIDLG_H
#define ABOUTTORAVIDLG_H

#include "widgets/Rt9GridImage.h"

#include <QDialog>
#include <QPoint>

class QLabel;
class QPushButton;

// The older about dialog: the running version and whether it is the newest, with "点击升级".
class AboutToraviDlg : public QDialog
{
    Q_OBJECT
public:
    explicit AboutToraviDlg(QWidget *parent = nullptr);

    void setVersionInfo(const QString &v_num, const QString &url);

signals:
    // True from the upgrade button, false from the close button; Escape rejects the dialog without
    // emitting it.
    void closeWindow(bool is_update);

public slots:
    void on_pushButton_clicked();
    void on_pushButton_close_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    Rt9GridImage m_background;
    QString m_url;
    QPoint m_hintPos;
    QLabel *m_version = nullptr;
    QWidget *m_hint = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_statusText = nullptr;
    QPushButton *m_update = nullptr;
};

#endif // ABOUTTORAVIDLG_H
