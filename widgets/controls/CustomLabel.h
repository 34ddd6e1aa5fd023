#ifndef CUSTOMLABEL_H
#define CUSTOMLABEL_H

#include <QLabel>

// A label that shows the URL in its text as a link while hovered.
class CustomLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CustomLabel(QWidget *parent = nullptr);

    void settCurrentText(const QString &text);
    void setInitialState();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_text;
};

#endif // CUSTOMLABEL_H
