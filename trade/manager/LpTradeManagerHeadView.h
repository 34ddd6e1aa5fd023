#ifndef LPTRADEMANAGERHEADVIEW_H
#define LPTRADEMANAGERHEADVIEW_H

#include <QHeaderView>

// The header of the LP order list's frozen part: the select-all box in section 0.
class LpTradeManagerHeadView : public QHeaderView
{
    Q_OBJECT
public:
    explicit LpTradeManagerHeadView(Qt::Orientation orientation, QWidget *parent = nullptr);

    bool checked() const { return m_checked; }
    void setChecked(bool checked);
    void freshCheckBoxShow();
    QRect checkBoxRect(const QRect &rect) const;

signals:
    void headCheckBoxToggled(bool checked);

public slots:
    // Clears the box without telling the model: its select-all mode stays as it was.
    void onCheckCancel();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    bool isBusy() const;
    bool m_checked = false;
};

#endif // LPTRADEMANAGERHEADVIEW_H
