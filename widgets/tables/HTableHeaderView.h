#ifndef HTABLEHEADERVIEW_H
#define HTABLEHEADERVIEW_H

#include <QHeaderView>
#include <QMap>

// A horizontal header whose sections carry widgets that follow them on every repaint.
class HTableHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit HTableHeaderView(QWidget *parent = nullptr);
    ~HTableHeaderView() override;

    // The widget is created by the caller with the header as parent.
    void setColumnWidget(int column, QWidget *widget);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    QMap<int, QWidget *> m_widgets;
};

#endif // HTABLEHEADERVIEW_H
