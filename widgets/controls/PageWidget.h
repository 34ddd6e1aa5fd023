#ifndef PAGEWIDGET_H
#define PAGEWIDGET_H

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// A numbered pager: previous, up to seven page numbers with gaps, next and a jump field.
class PageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PageWidget(QWidget *parent = nullptr);

    void setMaxPage(int max);
    void setCurPage(int page);
    int curPage() const { return m_curPage; }

signals:
    void pageSelected(int page);

public slots:
    void execPageButtonClicked();
    void on_btn_pre_clicked();
    void on_btn_next_clicked();
    void on_btn_jump_clicked();

private:
    QPushButton *makeButton(const QString &name, const QString &text, int width);

    QList<QPushButton *> m_numbers;
    QPushButton *m_pre = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_jump = nullptr;
    QLabel *m_leftGap = nullptr;
    QLabel *m_rightGap = nullptr;
    QLineEdit *m_edit = nullptr;
    int m_maxPage = 0;
    int m_curPage = 0;
};

#endif // PAGEWIDGET_H
