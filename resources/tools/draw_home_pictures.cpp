// Draws the home page's own pictures: card icons, carousel and pop-up buttons, the floor
// navigation's lion and tip bubble, the module manager's tile buttons and the first-run guide
// (run once; the outputs are kept in the tree).
//
//   g++ -std=c++17 -fPIC draw_home_pictures.cpp $(pkg-config --cflags --libs Qt5Gui) -o draw
//   QT_QPA_PLATFORM=offscreen ./draw ../Resource
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QDir>
#include <QFont>
#include <QLinearGradient>
#include <QRadialGradient>

namespace {
QString root;

QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void save(const QImage &image, const QString &path)
{
    QDir().mkpath(QFileInfo(root + "/" + path).absolutePath());
    image.save(root + "/" + path);
}

QPen pen(const QColor &c, double w)
{
    QPen p(c, w);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

QFont font(int px, bool bold = false)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

void chevron(QPainter &p, QPointF c, double size, int dir, const QColor &col, double width)
{
    // dir: 0 right, 1 left, 2 down
    QPainterPath path;
    if (dir == 2) {
        path.moveTo(c.x() - size, c.y() - size / 2);
        path.lineTo(c.x(), c.y() + size / 2);
        path.lineTo(c.x() + size, c.y() - size / 2);
    } else {
        const double s = dir == 0 ? 1 : -1;
        path.moveTo(c.x() - s * size / 2, c.y() - size);
        path.lineTo(c.x() + s * size / 2, c.y());
        path.lineTo(c.x() - s * size / 2, c.y() + size);
    }
    p.setPen(pen(col, width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void cardIcons()
{
    const QColor white(Qt::white);
    {   // to-do: a clipboard with ticks
        QImage img = canvas(44, 44);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(pen(white, 3));
        p.drawRoundedRect(QRectF(11, 9, 22, 27), 3, 3);
        p.drawLine(QPointF(17, 18), QPointF(27, 18));
        p.drawLine(QPointF(17, 24), QPointF(27, 24));
        p.drawLine(QPointF(17, 30), QPointF(23, 30));
        p.setBrush(white);
        p.drawRoundedRect(QRectF(17, 6, 10, 5), 2, 2);
        p.end();
        save(img, "homepage/commission.png");
    }
    {   // apps: four squares
        QImage img = canvas(44, 44);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        p.drawRoundedRect(QRectF(10, 10, 10, 10), 2, 2);
        p.drawRoundedRect(QRectF(24, 10, 10, 10), 2, 2);
        p.drawRoundedRect(QRectF(10, 24, 10, 10), 2, 2);
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawEllipse(QRectF(24, 24, 10, 10));
        p.end();
        save(img, "homepage/commonApp.png");
    }
    {   // announcement: a loudspeaker
        QImage img = canvas(44, 44);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        QPainterPath horn;
        horn.moveTo(10, 18);
        horn.lineTo(17, 18);
        horn.lineTo(27, 10);
        horn.lineTo(27, 34);
        horn.lineTo(17, 26);
        horn.lineTo(10, 26);
        horn.closeSubpath();
        p.drawPath(horn);
        p.setPen(pen(white, 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(24, 15, 10, 14), -60 * 16, 120 * 16);
        p.end();
        save(img, "homepage/annoucement.png");
    }
}

void smallButtons()
{
    for (int hover = 0; hover < 2; ++hover) {
        QImage more = canvas(12, 12);
        QPainter p(&more);
        p.setRenderHint(QPainter::Antialiasing);
        chevron(p, QPointF(6, 6), 4, 0, hover ? QColor("#0066FF") : QColor("#666666"), 1.4);
        p.end();
        save(more, hover ? "homepage/more_hover.png" : "homepage/more.png");

        QImage add = canvas(24, 24);
        QPainter q(&add);
        q.setRenderHint(QPainter::Antialiasing);
        q.setPen(pen(hover ? QColor("#0066FF") : QColor("#999999"), 2.2));
        q.drawLine(QPointF(12, 5), QPointF(12, 19));
        q.drawLine(QPointF(5, 12), QPointF(19, 12));
        q.end();
        save(add, hover ? "homepage/addMore-hover.png" : "homepage/addMore.png");
    }
    {
        QImage img = canvas(32, 32);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#BBBBBB"));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.setPen(pen(Qt::white, 3));
        p.drawLine(QPointF(16, 14), QPointF(16, 23));
        p.drawPoint(QPointF(16, 9.5));
        p.end();
        save(img, "homepage/noneapp-prompt.png");
    }
    {   // the pop-up's frame: a soft shadow 8 px wide around a white middle
        QImage img = canvas(40, 40);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 8; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 4 + i * 3));
            p.drawRoundedRect(QRectF(i, i, 40 - 2 * i, 40 - 2 * i), 8 - i / 2.0, 8 - i / 2.0);
        }
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(8, 8, 24, 24), 4, 4);
        p.end();
        save(img, "homepage/adShadow.png");
    }
    const struct { const char *name; QColor col; int dir; } arrows[] = {
        {"homepage/previous.png", QColor(255, 255, 255, 210), 1},
        {"homepage/previous-hover.png", QColor(255, 255, 255), 1},
        {"homepage/previous-dis.png", QColor(255, 255, 255, 90), 1},
        {"homepage/latter.png", QColor(255, 255, 255, 210), 0},
        {"homepage/latter-hover.png", QColor(255, 255, 255), 0},
        {"homepage/latter-dis.png", QColor(255, 255, 255, 90), 0},
    };
    for (const auto &a : arrows) {
        QImage img = canvas(16, 28);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        chevron(p, QPointF(8, 14), 8, a.dir, a.col, 2.4);
        p.end();
        save(img, a.name);
    }
    {
        QImage img = canvas(56, 56);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawEllipse(QRectF(4, 4, 48, 48));
        p.setPen(pen(Qt::white, 4));
        p.drawLine(QPointF(20, 20), QPointF(36, 36));
        p.drawLine(QPointF(36, 20), QPointF(20, 36));
        p.end();
        save(img, "Common/close_large.png");
    }
    {
        QImage img = canvas(32, 32);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#FF8800"));
        p.drawEllipse(QRectF(2, 2, 28, 28));
        p.setPen(pen(Qt::white, 3.4));
        p.drawLine(QPointF(16, 8), QPointF(16, 19));
        p.drawPoint(QPointF(16, 24.5));
        p.end();
        save(img, "Common/tip.png");
    }
}

void navigation()
{
    {   // a friendly lion head
        QImage img = canvas(120, 112);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        QRadialGradient mane(60, 58, 54);
        mane.setColorAt(0, QColor("#FFB020"));
        mane.setColorAt(1, QColor("#FF7A00"));
        p.setBrush(mane);
        for (int i = 0; i < 12; ++i) {
            p.save();
            p.translate(60, 58);
            p.rotate(i * 30);
            p.drawEllipse(QRectF(-14, -52, 28, 34));
            p.restore();
        }
        p.drawEllipse(QRectF(14, 12, 92, 92));
        p.setBrush(QColor("#FFE3A8"));
        p.drawEllipse(QRectF(28, 26, 64, 64));
        p.setBrush(QColor("#FFE3A8"));
        p.drawEllipse(QRectF(26, 18, 18, 18));
        p.drawEllipse(QRectF(76, 18, 18, 18));
        p.setBrush(QColor("#333333"));
        p.drawEllipse(QRectF(44, 48, 8, 9));
        p.drawEllipse(QRectF(68, 48, 8, 9));
        p.setBrush(QColor("#8A4B1F"));
        QPainterPath nose;
        nose.moveTo(54, 62);
        nose.lineTo(66, 62);
        nose.lineTo(60, 69);
        nose.closeSubpath();
        p.drawPath(nose);
        p.setPen(pen(QColor("#8A4B1F"), 2));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(50, 64, 10, 10), 180 * 16, 180 * 16);
        p.drawArc(QRectF(60, 64, 10, 10), 180 * 16, 180 * 16);
        p.end();
        save(img, "homepage/lion.png");
    }
    {
        QImage img = canvas(32, 32);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        chevron(p, QPointF(16, 16), 8, 2, Qt::white, 3);
        p.end();
        save(img, "homepage/navigation-dropDown.png");
    }
    {
        QImage img = canvas(16, 16);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(pen(Qt::white, 1.4));
        p.drawRoundedRect(QRectF(2, 2, 5, 5), 1, 1);
        p.drawRoundedRect(QRectF(9, 2, 5, 5), 1, 1);
        p.drawRoundedRect(QRectF(2, 9, 5, 5), 1, 1);
        p.drawRoundedRect(QRectF(9, 9, 5, 5), 1, 1);
        p.end();
        save(img, "homepage/moduleControl.png");
    }
    {   // the tip bubble, its tail pointing down at the lion
        QImage img = canvas(116, 54);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(4, 3, 108, 38), 8, 8);
        QPainterPath tail;
        tail.moveTo(50, 40);
        tail.lineTo(58, 50);
        tail.lineTo(66, 40);
        tail.closeSubpath();
        bubble = bubble.united(tail);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 25));
        p.drawPath(bubble.translated(0, 1.5));
        p.setBrush(Qt::white);
        p.drawPath(bubble);
        p.end();
        save(img, "homepage/floorTips.png");
    }
}

void moduleManager()
{
    for (int kind = 0; kind < 3; ++kind) {
        QImage img = canvas(32, 32);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        if (kind == 2) {
            p.setBrush(QColor("#BBBBBB"));
            p.drawRoundedRect(QRectF(8, 14, 16, 13), 2, 2);
            p.setPen(pen(QColor("#BBBBBB"), 2.6));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(11, 6, 10, 14), 0, 180 * 16);
            p.drawLine(QPointF(11, 13), QPointF(11, 15));
            p.drawLine(QPointF(21, 13), QPointF(21, 15));
        } else {
            p.setBrush(kind == 1 ? QColor("#FF4D4F") : QColor("#CCCCCC"));
            p.drawEllipse(QRectF(2, 2, 28, 28));
            p.setPen(pen(Qt::white, 3));
            p.drawLine(QPointF(11, 11), QPointF(21, 21));
            p.drawLine(QPointF(21, 11), QPointF(11, 21));
        }
        p.end();
        save(img, kind == 0 ? "ModuleManager/close.png"
                            : kind == 1 ? "ModuleManager/close_hover.png" : "ModuleManager/lock.png");
    }
}

void guideButton(QPainter &p, QRectF area, const QString &text)
{
    QLinearGradient g(area.topLeft(), area.topRight());
    g.setColorAt(0, QColor("#009AFF"));
    g.setColorAt(1, QColor("#0066FF"));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(area, area.height() / 2, area.height() / 2);
    p.setPen(Qt::white);
    p.setFont(font(30, true));
    p.drawText(area, Qt::AlignCenter, text);
}

// A guide picture: a white note with a title and two lines, an arrow to what it explains, and
// a mock of the explained element.
void guidePicture(const char *name, QSize size, QRectF note, QPointF from, QPointF to, QRectF mock,
                  const QString &title, const QString &line1, const QString &line2,
                  const QString &mockText)
{
    QImage img = canvas(size.width(), size.height());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // the element, outlined as it shows through
    p.setPen(QPen(Qt::white, 4, Qt::DashLine));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRoundedRect(mock, 12, 12);
    p.setPen(QColor(255, 255, 255, 230));
    p.setFont(font(40, true));
    p.drawText(mock, Qt::AlignCenter, mockText);
    // the arrow
    p.setPen(pen(Qt::white, 5));
    QPainterPath curve;
    curve.moveTo(from);
    curve.quadTo(QPointF(from.x(), to.y()), to);
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    p.setBrush(Qt::white);
    p.drawEllipse(to, 9, 9);
    // the note
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(note, 18, 18);
    p.setPen(QColor("#333333"));
    p.setFont(font(40, true));
    p.drawText(note.adjusted(40, 36, -40, 0), Qt::AlignLeft | Qt::AlignTop, title);
    p.setPen(QColor("#666666"));
    p.setFont(font(28));
    p.drawText(note.adjusted(40, 106, -40, 0), Qt::AlignLeft | Qt::AlignTop, line1);
    p.drawText(note.adjusted(40, 150, -40, 0), Qt::AlignLeft | Qt::AlignTop, line2);
    p.end();
    save(img, QString("GuidePage/") + name);
}

void guide()
{
    // Buttons sit in the bottom 76 px strip of the first picture, beside the note elsewhere.
    guidePicture("menuPage.png", QSize(1286, 484), QRectF(150, 170, 760, 230), QPointF(500, 170),
                 QPointF(640, 60), QRectF(0, 0, 1286, 60), QStringLiteral("工作台菜单"),
                 QStringLiteral("商品、订单、营销等功能都在这里，"),
                 QStringLiteral("鼠标移到菜单上即可展开二级菜单。"), QStringLiteral("菜单栏"));
    // The guide draws the buttons 28 px below this picture: the note ends just above them.
    guidePicture("remindPage.png", QSize(2500, 1026), QRectF(560, 772, 900, 250),
                 QPointF(1000, 772), QPointF(1000, 420), QRectF(0, 0, 2500, 400),
                 QStringLiteral("待办提醒"), QStringLiteral("待发货、待付款等待办事项一目了然，"),
                 QStringLiteral("点击数字直接进入处理页面。"), QStringLiteral("待办提醒"));
    guidePicture("appPage.png", QSize(1640, 968), QRectF(320, 20, 900, 230), QPointF(700, 250),
                 QPointF(500, 420), QRectF(0, 420, 1000, 540), QStringLiteral("常用应用"),
                 QStringLiteral("已订购的服务市场应用放在这里，"),
                 QStringLiteral("点击图标即可打开应用。"), QStringLiteral("常用应用"));
    guidePicture("navigationPage.png", QSize(1396, 1090), QRectF(60, 330, 900, 250),
                 QPointF(960, 420), QPointF(1180, 300), QRectF(1130, 0, 266, 1090),
                 QStringLiteral("楼层导航"), QStringLiteral("点击模块名称快速定位，"),
                 QStringLiteral("在模块管理中可以调整首页模块。"), QStringLiteral("导航"));
    {
        QImage img = canvas(386, 76);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        guideButton(p, QRectF(0, 0, 260, 76), QStringLiteral("下一步"));
        p.setPen(Qt::white);
        p.setFont(font(28));
        p.drawText(QRectF(300, 0, 86, 76), Qt::AlignCenter, QStringLiteral("跳过"));
        p.end();
        save(img, "GuidePage/next.png");
    }
    {
        QImage img = canvas(260, 76);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        guideButton(p, QRectF(0, 0, 260, 76), QStringLiteral("完成"));
        p.end();
        save(img, "GuidePage/complete.png");
    }
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("../Resource");
    cardIcons();
    smallButtons();
    navigation();
    moduleManager();
    guide();
    return 0;
}
