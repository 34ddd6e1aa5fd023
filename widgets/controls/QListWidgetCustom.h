#ifndef QLISTWIDGETCUSTOM_H
#define QLISTWIDGETCUSTOM_H

#include <QListWidget>

class QScrollBar;

// A list whose scroll bar shows only while the pointer is over the list.
class QListWidgetCustom : public QListWidget
{
    Q_OBJECT
public:
    explicit QListWidgetCustom(QWidget *parent = nullptr);

    QScrollBar *overlayBar() const { return m_bar; }
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void onRangeChanged(int min, int max);

private:
    QScrollBar *m_bar = nullptr;
};

#endif // QLISTWIDGETCUSTOM_H
