#ifndef ADJUSTSEARCHWIDGET_H
#define ADJUSTSEARCHWIDGET_H

#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

// Places floating pop-ups (the search box's history list) over the page area at an offset from
// the page stack; not a widget itself.
class AdjustSearchWidget : public QObject
{
    Q_OBJECT
public:
    enum AdjustType { ShowAbove = 0, PutUnder = 1 };

    explicit AdjustSearchWidget(QObject *parent = nullptr);

    void setDependWidget(QWidget *widget, const QPoint &pos);
    // Adopts and shows the pop-up; its id, or -1 for a null widget.
    qlonglong setWidget(QWidget *widget, const QPoint &offset);
    void closeWidget(const qlonglong &widget_id);
    QWidget *getWidget(const qlonglong &widget_id) const;

public slots:
    void adjustLogic(AdjustType cur_req, qlonglong widget_id, QPoint adjust_size);

private:
    QMap<qlonglong, QWidget *> m_widgets;
    // The main window may go before the placer does.
    QPointer<QWidget> m_depend;
    QPoint m_dependPos;
};

#endif // ADJUSTSEARCHWIDGET_H
