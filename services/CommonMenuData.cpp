#include "CommonMenuData.h"

#include "FrameResources.h"
#include "PluginOpener.h"
#include "app/Json.h"
#include "net/APIDistributor.h"
#include "net/APIHepler.h"

#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace {
QString member(const QJsonObject &node, const char *key)
{
    const QJsonValue value = node.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

bool isFirstLevel(const QString &parent)
{
    return parent.isEmpty() || parent == QLatin1String("SEL");
}
} // namespace

bool MenuInfo_t::operator==(const MenuInfo_t &other) const
{
    return names == other.names && picUrls == other.picUrls && urls == other.urls
        && ids == other.ids && childNames == other.childNames && childUrls == other.childUrls
        && childIds == other.childIds;
}

CommonMenuData *CommonMenuData::getInstance()
{
    static QMutex mutex;
    static CommonMenuData *instance = nullptr;
    QMutexLocker locker(&mutex);
    if (!instance)
        instance = new CommonMenuData;
    return instance;
}

CommonMenuData::CommonMenuData()
{
    connect(APIDistributor::getInstance(),
            &APIDistributor::commonMenuReady,
            this,
            &CommonMenuData::receiveData,
            Qt::QueuedConnection);
    m_shortRefresh = false;
    APIHepler::getCommonMenu();
}

void CommonMenuData::getShortCutMenu()
{
    m_shortRefresh = true;
    APIHepler::getCommonMenu();
}

void CommonMenuData::getCommonMenu()
{
    m_shortRefresh = false;
    APIHepler::getCommonMenu();
}

MenuInfo_t CommonMenuData::buildTree(const QJsonArray &nodes)
{
    QList<QJsonObject> firstLevel;
    QHash<QString, QList<QJsonObject>> children;
    for (const QJsonValue &value : nodes) {
        const QJsonObject node = value.toObject();
        const QString id = member(node, "id");
        const QString parent = member(node, "parent");
        if (isFirstLevel(parent)) {
            firstLevel.append(node);
            children[id];
        } else if (!id.isEmpty()) {
            children[parent].append(node);
        }
    }
    MenuInfo_t menu;
    for (const QJsonObject &node : qAsConst(firstLevel)) {
        const QString id = member(node, "id");
        menu.names.append(member(node, "menuName"));
        menu.picUrls.append(member(node, "picUrl"));
        menu.urls.append(member(node, "url"));
        menu.ids.append(id);
        QStringList names;
        QStringList urls;
        QStringList ids;
        // A first-level node without an id gets no children.
        if (!id.isEmpty()) {
            for (const QJsonObject &child : children.value(id)) {
                names.append(member(child, "menuName"));
                urls.append(member(child, "url"));
                ids.append(member(child, "id"));
            }
        }
        menu.childNames.append(names);
        menu.childUrls.append(urls);
        menu.childIds.append(ids);
    }
    return menu;
}

void CommonMenuData::receiveData(QByteArray body)
{
    const int zero = body.indexOf('\0');
    const QString text = QString::fromUtf8(zero < 0 ? body : body.left(zero));
    const Json json(text);
    const QJsonArray nodes
        = json.getJsonArray(QStringLiteral("vm_responseContent.vm_body.getUserMenu.menuJsonData"));
    if (nodes.isEmpty())
        return;
    if (m_shortRefresh) {
        m_shortRefresh = false;
        shortcutUpdate(nodes);
    } else {
        menuUpdate(nodes);
    }
}

void CommonMenuData::menuUpdate(const QJsonArray &nodes)
{
    MenuInfo_t menu = buildTree(nodes);
    if (!menu.names.isEmpty()) {
        m_shortNames = menu.childNames.first();
        m_shortIds = menu.childIds.first();
        m_shortUrls = menu.childUrls.first();
        m_shortPicture = menu.picUrls.first();
        menu.names.removeFirst();
        menu.picUrls.removeFirst();
        menu.urls.removeFirst();
        menu.ids.removeFirst();
        menu.childNames.removeFirst();
        menu.childUrls.removeFirst();
        menu.childIds.removeFirst();
    }
    // Whole entries are compared: a new picture, address or id alone must reach the strip too.
    if (menu == m_menu)
        return;
    m_menu = menu;
    emit refreashMenuData();
}

void CommonMenuData::shortcutUpdate(const QJsonArray &nodes)
{
    const MenuInfo_t menu = buildTree(nodes);
    if (menu.names.isEmpty())
        return;
    const QStringList names = menu.childNames.first();
    const QStringList ids = menu.childIds.first();
    const QString picture = menu.picUrls.first();
    if (names == m_shortNames && ids == m_shortIds && picture == m_shortPicture
        && menu.childUrls.first() == m_shortUrls)
        return;
    m_shortNames = names;
    m_shortIds = ids;
    m_shortUrls = menu.childUrls.first();
    m_shortPicture = picture;
    emit refreashShortMenuData();
}

MenuInfo_t &CommonMenuData::getCommonShortData(MenuInfo_t &info)
{
    info = m_menu;
    return info;
}

QPair<QStringList, QStringList> CommonMenuData::getShortCutData() const
{
    return qMakePair(m_shortNames, m_shortIds);
}

QString CommonMenuData::urlOfId(const QString &id) const
{
    if (id.isEmpty())
        return QString();
    const int shortcut = m_shortIds.indexOf(id);
    if (shortcut >= 0)
        return m_shortUrls.value(shortcut);
    for (int i = 0; i < m_menu.ids.size(); ++i) {
        if (m_menu.ids.at(i) == id)
            return m_menu.urls.at(i);
        const int child = m_menu.childIds.at(i).indexOf(id);
        if (child >= 0)
            return m_menu.childUrls.at(i).value(child);
    }
    return QString();
}

void CommonMenuData::showurl(const QString &id)
{
    const QStringList report {
        QStringLiteral("CYWZ"), QStringLiteral("DBCD"), id, QStringLiteral("常用网址")};
    PluginOpener::execPlugin(id, 0, report);
}

QStringList CommonMenuData::getCommonMenuIcon(const QString &id) const
{
    FrameResources::ensureLoaded();
    // The back-office menus with pictures of their own (drawn by
    // resources/tools/draw_menu_pictures.py, which keeps the same list).
    static const QSet<QString> own {
        QStringLiteral("SPGL"), QStringLiteral("JYGL"), QStringLiteral("DPGL"),
        QStringLiteral("YXZX"), QStringLiteral("KFFW"), QStringLiteral("SJZX"),
        QStringLiteral("CWGL"), QStringLiteral("WLGL"), QStringLiteral("SHGL"),
        QStringLiteral("PJGL"), QStringLiteral("ZHSZ"), QStringLiteral("YYZX"),
        QStringLiteral("XXZX"), QStringLiteral("GGZX"), QStringLiteral("HDBM"),
        QStringLiteral("TGZX"), QStringLiteral("FWSC"), QStringLiteral("BZZX"),
        QStringLiteral("DDGL"), QStringLiteral("KCGL"), QStringLiteral("JGGL"),
        QStringLiteral("YHQ"),  QStringLiteral("MBGL"), QStringLiteral("ZZGL"),
        QStringLiteral("FPGL"), QStringLiteral("TKGL"), QStringLiteral("ZXKF"),
        QStringLiteral("QYGL")};
    const QString folder = QStringLiteral(":/commonmenu/Resource/cmomonmenu/");
    if (own.contains(id)) {
        // The pictures carry their suffix; a path without it names no resource.
        const QString hover = folder + id + QStringLiteral("_hover.png");
        return {folder + id + QStringLiteral(".png"), hover, hover};
    }
    const QString hover = folder + QStringLiteral("default_hover.png");
    return {folder + QStringLiteral("default.png"), hover, hover};
}
