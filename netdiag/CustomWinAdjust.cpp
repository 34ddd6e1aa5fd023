#include "CustomWinAdjust.h"

#include <QDebug>
#include <QWidget>

CustomWinAdjust::CustomWinAdjust(QObject *parent)
    : QObject(parent)
{ }

int CustomWinAdjust::setBasicData(int page, const QMap<QWidget *, WinAdjStr> &entries)
{
    if (m_pages.contains(page))
        return -1;
    m_pages.insert(page, entries);
    return 0;
}

void CustomWinAdjust::adjustParas(int main_status)
{
    const auto page = m_pages.constFind(main_status);
    if (page == m_pages.constEnd()) {
        qDebug() << "no the target";
        return;
    }
    for (auto it = page->constBegin(); it != page->constEnd(); ++it) {
        QWidget *widget = it.key();
        widget->move(it->pos);
        widget->resize(it->size);
        widget->setVisible(it->visible);
    }
}

void CustomWinAdjust::refreshPos(QWidget *w, QPoint new_pos)
{
    for (auto page = m_pages.begin(); page != m_pages.end(); ++page)
        (*page)[w].pos = new_pos;
}
