#ifndef CUSTOMEBACKGRUNDWIDGET_H
#define CUSTOMEBACKGRUNDWIDGET_H

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

// One picture of a painted background: where its top-left corner goes, the image file, and the
// size it is scaled to (covering that size, the aspect ratio kept).
struct CustomPaintArg
{
    QPoint point;
    QString path;
    QSize size;

    bool operator==(const CustomPaintArg &other) const
    {
        return point == other.point && path == other.path && size == other.size;
    }
    bool operator!=(const CustomPaintArg &other) const { return !(*this == other); }
};

// A widget whose background is a list of pictures painted in order, later ones over earlier.
class CustomeBackgrundWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CustomeBackgrundWidget(QWidget *parent = nullptr);

    void setPaintArgs(const QList<CustomPaintArg> &args);
    QList<CustomPaintArg> paintArgs() const { return m_args; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintCustom();

    QList<CustomPaintArg> m_args;
};

#endif // CUSTOMEBACKGRUNDWIDGET_H
