#ifndef NEWHEADWIDGET_H
#define NEWHEADWIDGET_H

#include "mainframe/CustomWidget.h"

#include <QColor>
#include <QString>

class QPushButton;
class StoreInfoWidget;

// The shop avatar over the left end of the other front end's title row: shows whether the
// program is online and, for shop accounts, pops up the shop rating card while hovered.
class NewHeadWidget : public CustomWidget
{
    Q_OBJECT
public:
    explicit NewHeadWidget(QWidget *parent = nullptr);

    void setParams(const QString &picture, int first, int second, const QColor &color);
    void initStyle();

    // None for accounts without a shop to show.
    StoreInfoWidget *storeInfo() const { return m_storeInfo; }

signals:
    void mouseEnter();
    void mouseLeave();

public slots:
    void netStatus(bool new_status);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void init();

    QPushButton *m_head = nullptr;
    QString m_picture;
    int m_first = 0;
    int m_second = 0;
    QColor m_color;
    StoreInfoWidget *m_storeInfo = nullptr;
};

#endif // NEWHEADWIDGET_H
