#ifndef PROMPTSETWIDGET_H
#define PROMPTSETWIDGET_H

#include <QWidget>

class QCheckBox;

// "提示音": the sound of a new message, per account.
class PromptSetWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PromptSetWidget(QWidget *parent = nullptr);

    static QString soundFile();

private slots:
    void onMsgCheckBoxClicked(bool checked);

private:
    QCheckBox *m_msg = nullptr;
};

#endif // PROMPTSETWIDGET_H
