#ifndef TIPPOPWIDGET_H
#define TIPPOPWIDGET_H

#include <QWidget>

// The question of a restore button that asks first: "确定恢复初始布局？" with two answers.
class TipPopWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TipPopWidget(QWidget *parent = nullptr);

signals:
    void signalEnsureBtnClicked();
    void signalCancelBtnClicked();
};

#endif // TIPPOPWIDGET_H
