#ifndef HOMEPAGEMENUDATA_H
#define HOMEPAGEMENUDATA_H

#include "services/CommonMenuData.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

// The workbench menu tree of the home page's menu bar, merged with the shop's native plug-ins,
// with the "new" marks of its entries; also the names of the workbench and of the system.
class homepageMenuData : public QObject
{
    Q_OBJECT
public:
    static homepageMenuData *getInstance();

    void refreshMenuDate();
    void queryWorkbenchName();
    void getMenuData(MenuInfo_t &out) const { out = m_menu; }
    // An index outside the tree gives an empty list.
    QList<bool> getNewSignList(int index) const { return m_newFlags.value(index); }

signals:
    void signalRefreshMenuData();
    void signalWorkbenchName(QString system, QString workbench);

private:
    homepageMenuData();

    void menuReply(const QByteArray &data);

    QString m_basePath;
    QString m_menuKey;
    QString m_workbenchKey;
    MenuInfo_t m_menu;
    QList<QList<bool>> m_newFlags;
};

#endif // HOMEPAGEMENUDATA_H
