#ifndef FLOATINGSEARCH_H
#define FLOATINGSEARCH_H

#include <QWidget>

class QPushButton;
class SearchLineEdit;

// The floating bar's quick search: a search box over the bar's buttons with a close button.
class FloatingSearch : public QWidget
{
    Q_OBJECT
public:
    explicit FloatingSearch(QWidget *parent = nullptr);

    SearchLineEdit *lineEdit() const { return m_edit; }

signals:
    void searchFinished();

public slots:
    void finishSearch();
    void on_btn_close_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SearchLineEdit *m_edit;
    QPushButton *m_close;
};

#endif // FLOATINGSEARCH_H
