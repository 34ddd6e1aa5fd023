/*
 * Declares one dialog that serves two different prompts through the pages of a stacked widget. The
 * caller picks the prompt with setHintType() and, for the proxy test, hands over the outcome with
 * setProcResult() before showing the dialog. Painting, mouse presses and mouse moves are handled
 * by the class itself.
 */
#ifndef HINTDLG_H
#define HINTDLG_H

#include "widgets/Rt9GridImage.h"

#include <QDialog>
#include <QPoint>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;

// The small prompt of the legacy login: the proxy-test result (page 0) and the question how
// much of a remembered account to delete (page 1).
class HintDlg : public QDialog
{
    Q_OBJECT
public:
    enum hintType { TestAgent = 0, DeleteAccount = 1 };

    explicit HintDlg(QWidget *parent = nullptr);
    ~HintDlg() override;

    void init();
    void setHintType(HintDlg::hintType type);
    // Takes 1 for a test that passed and 0 for one that failed, the reverse of a network error
    // code, where 0 means success; LogonAgentSettins converts before it calls.
    void setProcResult(const int &result);

public slots:
    void on_min_pb_clicked();
    void on_pushButton_clicked();
    void on_hint_enter_pb_clicked();
    void on_delete_enter_pb_clicked();
    void on_delete_cancel_pb_clicked();
    void on_stackedWidget_currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildForm();

    Rt9GridImage m_grid;
    QPoint m_windowPos;
    QPoint m_mousePos;

    QWidget *title_widget = nullptr;
    QLabel *title_lbl = nullptr;
    QPushButton *min_pb = nullptr;
    QPushButton *close_pb = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QWidget *test_agent_page = nullptr;
    QLabel *hint_icn_lbl = nullptr;
    QLabel *hint_text_lbl = nullptr;
    QPushButton *hint_enter_pb = nullptr;
    QWidget *delete_accunt = nullptr;
    QRadioButton *only_delete_acc_rdb = nullptr;
    QRadioButton *delete_accinfo_rdb = nullptr;
    QPushButton *delete_enter_pb = nullptr;
    QPushButton *delete_cancel_pb = nullptr;
};

#endif // HINTDLG_H
