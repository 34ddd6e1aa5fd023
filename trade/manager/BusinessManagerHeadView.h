#ifndef BUSINESSMANAGERHEADVIEW_H
#define BUSINESSMANAGERHEADVIEW_H

#include <QHeaderView>

// The header of the order list's frozen part: a select-all box with "全选" in section 1.
class BusinessManagerHeadView : public QHeaderView
{
    Q_OBJECT
public:
    explicit BusinessManagerHeadView(Qt::Orientation orientation, QWidget *parent = nullptr);

    bool checked() const { return m_checked; }
    void setChecked(bool checked);
    void freshCheckBoxShow();
    QRect checkBoxRect(const QRect &rect) const;

signals:
    void headCheckBoxToggled(bool checked);

public slots:
    void onCheckCancel();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    bool isBusy() const;
    bool m_checked = false;
};

#endif // BUSINESSMANAGERHEADVIEW_H
