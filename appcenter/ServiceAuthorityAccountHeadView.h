/*
 * Declares a header view that holds one checked flag next to the usual sections. The paint
 * override shows the flag, and the press override and setChecked change it.
 */
#ifndef SERVICEAUTHORITYACCOUNTHEADVIEW_H
#define SERVICEAUTHORITYACCOUNTHEADVIEW_H

#include <QHeaderView>

// The grant table's header with the check-all box in its first section.
class ServiceAuthorityAccountHeadView : public QHeaderView
{
    Q_OBJECT
public:
    explicit ServiceAuthorityAccountHeadView(Qt::Orientation orientation,
                                             QWidget *parent = nullptr);

    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);

signals:
    // Emitted for a press by the user, after the new state is stored, so isChecked() already
    // agrees with the argument.
    void headCheckBoxToggled(bool checked);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_checked = false;
};

#endif // SERVICEAUTHORITYACCOUNTHEADVIEW_H
