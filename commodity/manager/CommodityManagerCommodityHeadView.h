/*
 * Declares a header that owns the state of its check box and reports only the user's clicks.
 */
#ifndef COMMODITYMANAGERCOMMODITYHEADVIEW_H
#define COMMODITYMANAGERCOMMODITYHEADVIEW_H

#include <QHeaderView>

// The frozen columns' header: section 1 carries the "全选" box.
class CommodityManagerCommodityHeadView : public QHeaderView
{
    Q_OBJECT
public:
    explicit CommodityManagerCommodityHeadView(Qt::Orientation orientation,
                                               QWidget *parent = nullptr);

    bool checked() const { return m_checked; }
    // Does not emit headCheckBoxToggled; the caller must update the rows itself.
    void setChecked(bool checked);

public slots:
    // Clears the box alone, for when a row is unchecked; the rows' checks stay as they are.
    void onCheckCancel();

signals:
    void headCheckBoxToggled(bool checked);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    bool m_checked = false;
};

#endif // COMMODITYMANAGERCOMMODITYHEADVIEW_H
