#ifndef TORAVIHINTBOX_H
#define TORAVIHINTBOX_H

#include "Rt9GridImage.h"

#include <QDialog>
#include <QPoint>

class QFrame;
class QLabel;
class QPushButton;

// The frameless prompt with a fixed layout that asks before the program exits; after exec(),
// getOpFlag() tells whether "确定" ended it.
class ToraviHintBox : public QDialog
{
    Q_OBJECT
public:
    explicit ToraviHintBox(QWidget *parent = nullptr);
    ToraviHintBox(QString title, QWidget *parent);

    void setHeaderTitle(const QString &title);
    // 1: question with "确定" and "取消"; 0: a notice with only the close button.
    void initBox(int type, QString text);
    int getOpFlag();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private slots:
    void on_pushButton_close_cliked();

private:
    void endWith(int flag);

    QLabel *m_titleLabel = nullptr;
    QLabel *m_contentLabel = nullptr;
    QPushButton *m_closeButton = nullptr;
    QPushButton *m_enterButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QFrame *m_divider = nullptr;
    int m_opFlag = 0;
    bool m_pressed = false;
    QPoint m_dragOffset;
    Rt9GridImage m_frame;
};

#endif // TORAVIHINTBOX_H
