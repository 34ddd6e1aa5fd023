#ifndef COMPACTLAYOUT_H
#define COMPACTLAYOUT_H

#include <QLayout>
#include <QList>
#include <QStyle>

// A flow layout that packs tiles of different heights: the first tile of a line stands alone
// in its column, and smaller tiles stack below each other beside it while they fit within the
// line's height.
class CompactLayout : public QLayout
{
public:
    CompactLayout(QWidget *parent, int margin = -1, int hSpacing = -1, int vSpacing = -1);
    explicit CompactLayout(int margin = -1, int hSpacing = -1, int vSpacing = -1);
    ~CompactLayout() override;

    void addItem(QLayoutItem *item) override;
    Qt::Orientations expandingDirections() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    int horizontalSpacing() const;
    int verticalSpacing() const;

private:
    int smartSpacing(QStyle::PixelMetric metric) const;
    int doLayout(const QRect &rect, bool testOnly) const;

    QList<QLayoutItem *> m_items;
    int m_hSpace = -1;
    int m_vSpace = -1;
};

#endif // COMPACTLAYOUT_H
