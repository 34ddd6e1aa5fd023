/*
 * Wraps a line edit and hands it out, so callers read the text and connect to its signals
 * directly.
 */
#ifndef ADDRESSFIELD_H
#define ADDRESSFIELD_H

#include <QWidget>

class QLabel;
class QLineEdit;

// A rounded search field with a magnifier icon.
class AddressField : public QWidget
{
    Q_OBJECT
public:
    explicit AddressField(QWidget *parent = nullptr);

    // Owned by the field; callers must not delete it.
    QLineEdit *edit() const { return m_edit; }
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_icon = nullptr;
    QLineEdit *m_edit = nullptr;
};

#endif // ADDRESSFIELD_H
