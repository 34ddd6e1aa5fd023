#ifndef QLIMITTEXTEDIT_H
#define QLIMITTEXTEDIT_H

#include <QTextEdit>

class QLabel;

// A multi-line edit that keeps its text within a character limit and shows a counter.
class QLimitTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit QLimitTextEdit(QWidget *parent = nullptr);
    ~QLimitTextEdit() override;

    void setMaxlength(int length);
    void setLimitText(int count);
    void updateLimitlabelPosition();
    QLabel *limitLabel() const { return m_counter; }

public slots:
    void onTextChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_maxLength = 0;
    QLabel *m_counter = nullptr;
    bool m_trimming = false;
};

#endif // QLIMITTEXTEDIT_H
