#ifndef QDOUBLELABEL_H
#define QDOUBLELABEL_H

#include <QString>
#include <QWidget>

class QLabel;

// One key-value row of a pop-up message body: the value is broken into lines by pixel width
// and the row grows with the number of lines.
class QDoubleLabel : public QWidget
{
    Q_OBJECT
public:
    explicit QDoubleLabel(QWidget *parent = nullptr);

    void hideTitleLabel();
    void setTitleValue(const QString &text);
    void setValueLabelWordWrap(bool on);
    void setValueLabelWidth(int width);
    void setContentValue(const QString &text);
    QString transFormData(const QString &line) const;

    QLabel *keyLabel() const { return m_keyLabel; }
    QLabel *valueLabel() const { return m_valueLabel; }

private:
    int m_valueWidth = 0;
    QLabel *m_keyLabel;
    QLabel *m_valueLabel;
};

#endif // QDOUBLELABEL_H
