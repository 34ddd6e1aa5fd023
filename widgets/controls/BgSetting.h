#ifndef BGSETTING_H
#define BGSETTING_H

#include <QEvent>
#include <QMap>
#include <QString>

class QWidget;

// One style sheet per kind of mouse event for each registered widget, so buttons change their
// look without :hover and :pressed rules. The widgets are not owned and never forgotten.
class BgSetting
{
public:
    BgSetting();

    void initWdgets(QWidget *widget, QMap<QEvent::Type, QString> &styles);
    void setCurStyle(QWidget *widget, QEvent::Type type);

private:
    QMap<QWidget *, QMap<QEvent::Type, QString>> m_styles;
};

#endif // BGSETTING_H
