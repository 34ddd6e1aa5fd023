#ifndef QTABLEVIEWCUSTOM_H
#define QTABLEVIEWCUSTOM_H

#include <QWidget>

class QScrollBar;

// Hosts one item view and replaces its scroll bars by thin overlay bars that widen under the
// pointer.
class QTableViewCustom : public QWidget
{
    Q_OBJECT
public:
    explicit QTableViewCustom(QWidget *parent = nullptr);

    void setTableView(QWidget *view, QScrollBar *viewVertical, QScrollBar *viewHorizontal);
    QScrollBar *overlayVertical() const { return m_ownVertical; }
    QScrollBar *overlayHorizontal() const { return m_ownHorizontal; }

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void onVerScrollBarRangeChanged(int min, int max);
    void onHorScrollBarRangeChanged(int min, int max);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QScrollBar *m_ownVertical = nullptr;
    QScrollBar *m_ownHorizontal = nullptr;
    QScrollBar *m_viewVertical = nullptr;
    QScrollBar *m_viewHorizontal = nullptr;
};

#endif // QTABLEVIEWCUSTOM_H
