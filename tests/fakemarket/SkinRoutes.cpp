#include "SkinRoutes.h"

#include "FakeMarket.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QPainter>

const QString SkinRoutes::skinPath = QStringLiteral("/zorpweb/contract/skin/query.action");
const QString SkinRoutes::picturePrefix = QStringLiteral("/fakeimg/skin/");

namespace {
struct Entry
{
    const char *type;
    const char *code;
    const char *name;
    const char *begin;
    const char *end;
    const char *single;
    bool isDefault;
};

const Entry kSkins[] = {
    {"01", "blue", "商务蓝", "#009AFF", "#0066FF", "#0066FF", true},
    {"01", "green", "清新绿", "#2BC17B", "#10A35A", "#10A35A", false},
    {"01", "orange", "活力橙", "#FF9A3D", "#FF6A00", "#FF6A00", false},
    {"01", "violet", "优雅紫", "#A86CFF", "#7B3FE4", "#7B3FE4", false},
    {"02", "sea", "海风", "#00B4D8", "#0077B6", "#0077B6", false},
    {"03", "festival", "年货节", "#FF4D4F", "#D4145A", "#D4145A", false},
};

QSize pictureSize(const QString &kind)
{
    if (kind == QLatin1String("menu"))
        return QSize(370, 70);
    if (kind == QLatin1String("pop") || kind == QLatin1String("msg"))
        return QSize(200, 36);
    return QSize(215, 110);
}
} // namespace

SkinRoutes::SkinRoutes(FakeMarket &market)
    : m_market(market)
{ }

QString SkinRoutes::pictureColour(const QString &code)
{
    for (const Entry &entry : kSkins) {
        if (code == QLatin1String(entry.code))
            return QLatin1String(entry.single);
    }
    return QStringLiteral("#888888");
}

QJsonObject SkinRoutes::skin(const FakeMarket &market,
                             const QString &type,
                             const QString &code,
                             const QString &name,
                             const QString &begin,
                             const QString &end,
                             const QString &single,
                             bool isDefault)
{
    QJsonObject object {
        {QStringLiteral("skinCode"), code},
        {QStringLiteral("skinName"), name},
        {QStringLiteral("skinType"), type},
        {QStringLiteral("defaultFlag"), isDefault ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("colorNumberBegin"), begin},
        {QStringLiteral("colorNumberEnd"), end},
        {QStringLiteral("singleColorNumber"), single}};
    const auto picture = [&market, &code](const char *kind) {
        return market.url(picturePrefix + code + QLatin1Char('_') + QLatin1String(kind)
                          + QStringLiteral(".png"));
    };
    if (type != QLatin1String("01")) {
        object.insert(QStringLiteral("skinImg"), picture("img"));
        object.insert(QStringLiteral("menuImg"), picture("menu"));
        object.insert(QStringLiteral("popImg"), picture("pop"));
        object.insert(QStringLiteral("msgImg"), picture("msg"));
    }
    return object;
}

QJsonArray SkinRoutes::defaultSkinTypes(const FakeMarket &market)
{
    const auto group = [&market](const char *type, const QString &name) {
        QJsonArray list;
        for (const Entry &entry : kSkins) {
            if (qstrcmp(entry.type, type) != 0)
                continue;
            list.append(skin(market,
                             QLatin1String(entry.type),
                             QLatin1String(entry.code),
                             QString::fromUtf8(entry.name),
                             QLatin1String(entry.begin),
                             QLatin1String(entry.end),
                             QLatin1String(entry.single),
                             entry.isDefault));
        }
        return QJsonObject {{QStringLiteral("skinType"), QLatin1String(type)},
                            {QStringLiteral("skinTypeName"), name},
                            {QStringLiteral("skinList"), list}};
    };
    return QJsonArray {group("01", QStringLiteral("纯色皮肤")),
                       group("02", QStringLiteral("图片皮肤")),
                       group("03", QStringLiteral("大促皮肤"))};
}

void SkinRoutes::install()
{
    FakeMarket &m = m_market;
    m.setHandler("GET", skinPath, [&m](const FakeRequest &) {
        return FakeReply::contractOk(
            QJsonObject {{QStringLiteral("skinTypeList"), defaultSkinTypes(m)}});
    });
    // "<code>_<kind>.png": a plain picture in the skin's colour, as big as its place.
    m.setPrefixHandler("GET", picturePrefix, [](const FakeRequest &request) {
        QString name = request.path.mid(picturePrefix.size());
        if (!name.endsWith(QLatin1String(".png")) || name.contains(QLatin1Char('/')))
            return FakeReply::httpStatus(404, "no such picture");
        name.chop(4);
        const int cut = name.lastIndexOf(QLatin1Char('_'));
        const QString code = cut > 0 ? name.left(cut) : name;
        const QString kind = cut > 0 ? name.mid(cut + 1) : QStringLiteral("img");
        QImage image(pictureSize(kind), QImage::Format_ARGB32);
        image.fill(QColor(pictureColour(code)));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return FakeReply::raw(bytes, "image/png");
    });
}
