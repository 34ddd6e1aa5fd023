#ifndef SEARCHLINELEFT_H
#define SEARCHLINELEFT_H

#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

// The search line above a picker's list: a magnifier button left of the field.
class SearchLineLeft : public QWidget
{
    Q_OBJECT
public:
    explicit SearchLineLeft(QWidget *parent = nullptr);

    void setPlaceholdText(const QString &text);
    QString text();
    QLineEdit *lineEdit() const { return m_lineEdit; }
    QPushButton *button() const { return m_button; }

signals:
    void searchContent(QString text);

public slots:
    void onLineEditReturnPressed();
    void on_pushButton_clicked();
    void onTextChanged(QString text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_lineEdit = nullptr;
    QPushButton *m_button = nullptr;
    QString m_text;
};

#endif // SEARCHLINELEFT_H
