#ifndef QLIMITEDIT_H
#define QLIMITEDIT_H

#include <QLineEdit>

class QLabel;

// A one-line edit with a count-over-limit counter inside it and a red required-field state.
class QLimitEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit QLimitEdit(QWidget *parent = nullptr);
    ~QLimitEdit() override;

    void setMaxlength(int length);
    void setLimitText(int count);
    void setRedBorderVisible(bool on, bool redText);
    void updateLimitlabelPosition();
    QLabel *limitLabel() const { return m_counter; }

public slots:
    void onTextChanged(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_maxLength = 0;
    QLabel *m_counter = nullptr;
};

#endif // QLIMITEDIT_H
