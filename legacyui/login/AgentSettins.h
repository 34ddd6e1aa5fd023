#ifndef AGENTSETTINS_H
#define AGENTSETTINS_H

#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// One row of a proxy form: a label, a field and a small button, over a thin bottom line.
class AgentSettins : public QWidget
{
    Q_OBJECT
public:
    explicit AgentSettins(QWidget *parent = nullptr);

    void init();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QGridLayout *gridLayout = nullptr;
    QLabel *label = nullptr;
    QLineEdit *lineEdit = nullptr;
    QPushButton *pushButton = nullptr;
};

#endif // AGENTSETTINS_H
