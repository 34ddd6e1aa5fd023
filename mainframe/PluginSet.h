#ifndef PLUGINSET_H
#define PLUGINSET_H

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include "net/APIHepler.h"
#include "services/PluginOpener.h"

// The catalogue of what the merchant can open by name: the workbench menu entries and the apps
// the shop bought, kept from the server's replies, searchable by name, pinyin and initials, and
// opened by code or by search entry.
class PluginSet : public QObject
{
    Q_OBJECT
public:
    // One searchable entry: type 1 a web page, 2 a bought app.
    struct Plugin
    {
        int type = 0;
        QString url;
        QString name;
        QString pinyin;
        QString initials;
        QString icon;
        QString company;
        QString appId;
        QString sellerCode;
        QString itemCode;
    };
    using Order = PluginOrder;
    struct Menu
    {
        QString code;
        QString name;
        QString url;
    };
    struct Category
    {
        int categoryLayer = 0;
        QString categoryCode;
        QString categoryName;
    };

    static PluginSet *instance;
    static QMutex mutex;
    static PluginSet *getInstance();
    static void destroy();

    explicit PluginSet(QObject *parent = nullptr);

    // Replaces orders and categories from two reply bodies; false (and nothing replaced) when
    // either body is not a good reply.
    bool setOrderRelationAndCategory(QByteArray orderRelation, QByteArray category);
    void freshPlugin();
    void addPlugin(int type,
                   QString key,
                   QString url,
                   QString name,
                   QString icon,
                   QString appId,
                   QString sellerCode,
                   QString itemCode,
                   QString company);
    QList<Plugin> getPluginList(QString text);
    QList<Order> getOrderList(QString categoryCode, int serverStatus, QString text);
    QList<Category> getCategoryList() const { return m_categories; }
    QList<Menu> getMenuList() const { return m_menus; }
    bool orderIsReady() const { return m_ready; }
    // True while the last bought-app query failed (the list shown is the last good one).
    bool orderQueryFailed() const { return m_orderFailed; }
    // The message for the merchant while no query of the bought apps has succeeded and the
    // last one failed; empty otherwise.
    QString orderFailureText() const;
    QString getPluginIconUrl(QString id, int type);

    static QString GetPinyins(const QString &text);
    static QString GetFirstLetters(const QString &text);
    static QString GetPinyin(int code);
    static char Convert(int code);
    static QString GetFirstLetter(const QString &text);
    static bool In(wchar_t start, wchar_t end, wchar_t code);

    // type 0 a workbench menu, 1 a bought app (code: its order id), 2 a recommended app (code: its
    // service id). report: page code, module code, element code, page title. page: the object
    // that asked (see openOrder).
    bool execPlugin(QString code, int type, QStringList &report, QObject *page = nullptr);
    bool
    execPlugin(const QString &code, int type, const QStringList &report, QObject *page = nullptr);
    void execPlugin(PluginSet::Plugin plugin);
    void openUrl(QString title, QString url);
    bool openMenu(const QString &code, QString &name, QStringList &report);
    bool openOrderPlugin(const QString &code,
                         QString &name,
                         QStringList &report,
                         QObject *page = nullptr);
    bool openRecommondPlugin(const QString &code, QString &name, QStringList &report);
    // Returns at once; an app with an appId opens from the platform's answers, which go to the
    // opening alone: gone with the catalogue (quit, 切换账号) or with page, they open nothing.
    void openOrder(QString serverName,
                   QString url,
                   QString appId,
                   QString sellerCode,
                   QString itemCode,
                   QString iconUrl,
                   QString company,
                   QObject *page = nullptr);
    void clickReport(QStringList &report);
    // The apps whose authorisation is being asked now: a further click on one sends nothing.
    bool isOpening(const QString &appId) const { return m_opening.contains(appId); }

    // The report list of the last execPlugin by code, as the caller passed it.
    QStringList lastReport() const { return m_lastReport; }

public slots:
    void onReceiveCommonData(QByteArray array);
    void onReceiveOrderRelationAndCategory(QByteArray array1, QByteArray array2);

signals:
    // The bought-app query failed; the last good list stays.
    void orderRelationFailed(const QString &text);

private:
    struct Opening
    {
        QString serverName;
        QString url;
        QString iconUrl;
        QString company;
    };
    void
    onPreValidated(QObject *road, const Opening &opening, const APIHepler::PreValidation &answer);
    void
    onConfirmed(QObject *road, const Opening &opening, const APIHepler::AuthConfirmation &answer);

    QSet<QString> m_keys;
    QSet<QString> m_opening;
    QList<Menu> m_menus;
    QList<Order> m_orders;
    // What a search compares of each order, side by side and made once per reply (the name's
    // pinyin and initials included), so a search walks one compact list.
    struct OrderKey
    {
        int serverStatus = 0;
        QString categoryCode;
        QString serverName;
        QString pinyin;
        QString initials;
    };
    QVector<OrderKey> m_orderKeys;
    QList<Category> m_categories;
    QList<Plugin> m_entries;
    bool m_ready = false;
    bool m_orderFailed = false;
    QStringList m_lastReport;
};

#endif // PLUGINSET_H
