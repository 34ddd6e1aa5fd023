#ifndef COMMONMENUDATA_H
#define COMMONMENUDATA_H

#include <QByteArray>
#include <QJsonArray>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QVector>

// The first-level entries of the user menu with their children, as parallel lists.
struct MenuInfo_t
{
    QStringList names;
    QStringList picUrls;
    QStringList urls;
    QStringList ids;
    QVector<QStringList> childNames;
    QVector<QStringList> childUrls;
    QVector<QStringList> childIds;

    bool operator==(const MenuInfo_t &other) const;
    bool operator!=(const MenuInfo_t &other) const { return !(*this == other); }
};

// The workbench's user menu from the platform: the first-level menu and the shortcut menu (the
// children of the reply's first top-level entry).
class CommonMenuData : public QObject
{
    Q_OBJECT
public:
    static CommonMenuData *getInstance();

    void getShortCutMenu();
    void getCommonMenu();
    MenuInfo_t &getCommonShortData(MenuInfo_t &info);
    QPair<QStringList, QStringList> getShortCutData() const;
    QString shortCutPicture() const { return m_shortPicture; }
    bool shortCutRefreshPending() const { return m_shortRefresh; }
    void showurl(const QString &id);
    QStringList getCommonMenuIcon(const QString &id) const;
    // The page address of a first-level or child entry; empty when the id is unknown.
    QString urlOfId(const QString &id) const;

    static MenuInfo_t buildTree(const QJsonArray &nodes);

public slots:
    void receiveData(QByteArray body);

signals:
    void refreashMenuData();
    void refreashShortMenuData();

private:
    CommonMenuData();

    void menuUpdate(const QJsonArray &nodes);
    void shortcutUpdate(const QJsonArray &nodes);

    MenuInfo_t m_menu;
    QStringList m_shortNames;
    QStringList m_shortIds;
    QString m_shortPicture;
    QStringList m_shortUrls;
    bool m_shortRefresh = false;
};

#endif // COMMONMENUDATA_H
