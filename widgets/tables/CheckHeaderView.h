/*
 * Declares a header that holds the state of its check box itself and exchanges it with the outside
 * through one signal and one slot.
 */
#ifndef CHECKHEADERVIEW_H
#define CHECKHEADERVIEW_H

#include <QHeaderView>

// A header with a select-all check box painted into one section.
class CheckHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    CheckHeaderView(int section, Qt::Orientation orientation, QWidget *parent = nullptr);

    QRect getCheckRect(int x) const;
    bool isChecked() const { return m_checked; }

signals:
    void checkStausChanged(bool checked);

public slots:
    void onSignalSetCheckedStatus(bool checked);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    // A new header shows a ticked box until a press or the slot changes it.
    bool m_checked = true;
    int m_section;
};

#endif // CHECKHEADERVIEW_H
