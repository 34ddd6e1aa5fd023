#ifndef TRADEMANAGERFUNCTIONBUTTON_H
#define TRADEMANAGERFUNCTIONBUTTON_H

#include <QWidget>

class QHBoxLayout;
class QPushButton;

// The query button group of the trade function bars: "查询", "重置", "自定义列表" and "合并视图".
class TrademanagerFunctionButton : public QWidget
{
    Q_OBJECT
public:
    explicit TrademanagerFunctionButton(QWidget *parent = nullptr);

    void HideCombineViewBtn();
    void ShowCombineViewBtn();

signals:
    void QueryBtnClick();
    void ResetBtnClick();
    void UserListBtnClick();
    void CombineBViewBtnClick();

private slots:
    void on_pushButton_4_clicked();

private:
    QHBoxLayout *m_layout = nullptr;
    QPushButton *m_query = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_userList = nullptr;
    QPushButton *m_combine = nullptr;
};

#endif // TRADEMANAGERFUNCTIONBUTTON_H
