#ifndef USERCOMBOVIEW_H
#define USERCOMBOVIEW_H

#include <QWidget>

class QLabel;
class QPushButton;

// One row of a saved-entries list: a name and a small delete button.
class UserComboView : public QWidget
{
    Q_OBJECT
public:
    explicit UserComboView(QWidget *parent = nullptr);
    ~UserComboView() override;

    void setText(const QString &text);
    QString getText() const;
    void hideIcon();

signals:
    void delitem(QString name);
    void clickitem(QString name);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *m_text = nullptr;
    QPushButton *m_icon = nullptr;
};

#endif // USERCOMBOVIEW_H
