#ifndef MSGCENTERTITLEWIDGET_H
#define MSGCENTERTITLEWIDGET_H

#include <QWidget>

class QVBoxLayout;

// The scrolling list that holds the message rows of one page.
class MsgCenterTitleWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MsgCenterTitleWidget(QWidget *parent = nullptr);

    QVBoxLayout *getTitleLayout() const { return m_titleLayout; }

private:
    QVBoxLayout *m_titleLayout = nullptr;
};

#endif // MSGCENTERTITLEWIDGET_H
