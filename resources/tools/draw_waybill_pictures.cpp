// Draws the waybill templates' pictures: the twelve system forms (from the built-in template
// file, so the printed boxes sit where the template's print items are), the delivery list's
// fixed layout, the print item's close button, the hovered check box and the drop arrow
// (run once; the outputs are kept in the tree).
//
//   g++ -std=c++17 -fPIC draw_waybill_pictures.cpp $(pkg-config --cflags --libs Qt5Gui) -o draw
//   QT_QPA_PLATFORM=offscreen ./draw ../
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QVector>
#include <QXmlStreamReader>

namespace {
QString root;
constexpr double kDpi = 96.0;

double px(double mm)
{
    return mm * kDpi / 25.4;
}

void save(const QImage &image, const QString &path, int quality = -1)
{
    QDir().mkpath(QFileInfo(root + "/" + path).absolutePath());
    image.save(root + "/" + path, nullptr, quality);
}

struct Item
{
    int index;
    bool shown;
    QRectF mm;
};

struct Form
{
    QString name;
    QString picture;
    int width;
    int height;
    QVector<Item> items;
};

QVector<Form> readForms()
{
    QFile file(root + "/Resource/TradeManagerWindow/templeteInfo.xml");
    file.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&file);
    QVector<Form> forms;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("Template")) {
            Form form;
            const auto a = xml.attributes();
            form.name = a.value("name").toString();
            form.picture = QFileInfo(a.value("imageUrl").toString()).fileName();
            form.width = a.value("width").toInt();
            form.height = a.value("height").toInt();
            forms.append(form);
        } else if (xml.name() == QLatin1String("label")) {
            Item item {xml.attributes().value("index").toInt(), false, {}};
            double v[4] = {0, 0, 0, 0};
            int k = -1;
            while (!(xml.isEndElement() && xml.name() == QLatin1String("label"))) {
                xml.readNext();
                if (!xml.isStartElement())
                    continue;
                const QString text = xml.readElementText();
                if (k < 0)
                    item.shown = text == "yes";
                else
                    v[k] = text.toDouble();
                ++k;
            }
            item.mm = QRectF(v[0], v[1], v[2], v[3]);
            forms.last().items.append(item);
        }
    }
    return forms;
}

const char *kCaptions[12] = {"寄件人", "手机", "电话", "单位名称", "寄件地址", "邮编",
                             "收件人", "手机", "电话", "收件地址", "邮编", "目的地"};

void drawForm(const Form &form, int seed)
{
    const QColor inks[] = {QColor("#C8102E"), QColor("#1F5FAD"), QColor("#2E7D32"),
                           QColor("#6A1B9A"), QColor("#D35400"), QColor("#00838F")};
    const QColor ink = inks[seed % 6];
    const int w = int(px(form.width) + 0.5), h = int(px(form.height) + 0.5);
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor("#FBF8F0"));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 2));
    p.drawRect(QRectF(px(4), px(4), w - px(8), h - px(8)));
    QFont title("Noto Sans CJK SC");
    title.setPixelSize(int(px(7)));
    title.setBold(true);
    p.setFont(title);
    p.setPen(ink);
    p.drawText(QRectF(px(8), px(6), w - px(16), px(12)), Qt::AlignLeft | Qt::AlignVCenter,
               form.name);
    QFont small("Noto Sans CJK SC");
    small.setPixelSize(int(px(2.6)));
    p.setFont(small);
    p.drawText(QRectF(px(8), px(6), w - px(16), px(12)), Qt::AlignRight | Qt::AlignVCenter,
               "快递运单  No. 0000 0000 0000");
    // A thin box with its caption around every shown print item.
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::NoBrush);
    for (const Item &item : form.items) {
        if (!item.shown || item.index >= 12)
            continue;
        const QRectF r(px(item.mm.x()), px(item.mm.y()), px(item.mm.width()),
                       px(item.mm.height()));
        p.drawRect(r.adjusted(-2, -2, 2, 2));
        p.drawText(QRectF(r.x() - 2, r.y() - px(3.6), px(30), px(3.4)),
                   Qt::AlignLeft | Qt::AlignBottom, QString::fromUtf8(kCaptions[item.index]));
    }
    // The company's own blocks at the right: signature, weight and fee fields.
    const double right = w - px(60);
    const char *blocks[] = {"寄件人签名", "重量(kg)", "运费(元)", "收件人签收"};
    for (int i = 0; i < 4; ++i) {
        const QRectF r(right, h * 0.55 + i * px(9), px(52), px(8));
        if (r.bottom() > h - px(6))
            break;
        p.drawRect(r);
        p.drawText(r.adjusted(px(1), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8(blocks[i]));
    }
    p.end();
    save(image, "Resource/TradeManagerWindow/" + form.picture, 80);
}

void drawDeliveryList()
{
    QImage image(990, 557, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor text("#333333"), line("#CCCCCC"), blue("#0066FF");
    QFont font("Noto Sans CJK SC");
    // The logo: a rounded blue square with a white mark.
    p.setBrush(blue);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(30, 24, 40, 40), 8, 8);
    p.setPen(QPen(Qt::white, 4));
    p.drawLine(QPointF(40, 44), QPointF(60, 44));
    p.drawLine(QPointF(50, 34), QPointF(50, 54));
    p.setBrush(Qt::NoBrush);
    font.setPixelSize(26);
    font.setBold(true);
    p.setFont(font);
    p.setPen(text);
    p.drawText(QRectF(0, 24, 990, 40), Qt::AlignCenter, "发货清单");
    font.setBold(false);
    font.setPixelSize(13);
    p.setFont(font);
    auto row = [&](double y, const QStringList &cells, const QVector<double> &xs) {
        for (int i = 0; i < cells.size(); ++i)
            p.drawText(QRectF(xs[i], y, 300, 24), Qt::AlignLeft | Qt::AlignVCenter, cells[i]);
    };
    row(84, {"订单编号：", "下单时间：", "打印时间："}, {30, 360, 690});
    p.setPen(line);
    p.drawLine(30, 114, 960, 114);
    p.setPen(text);
    row(124, {"顾客：", "联系电话：", "收货地址："}, {30, 360, 600});
    row(150, {"顾客留言："}, {30});
    p.setPen(line);
    p.drawRect(QRectF(30, 186, 930, 34));
    p.fillRect(QRectF(31, 187, 929, 33), QColor("#F5F5F5"));
    p.setPen(text);
    row(191, {"商品编码", "商品名称", "数量", "单价", "小计"}, {44, 230, 600, 720, 850});
    p.setPen(line);
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(30, 220 + i * 34, 930, 34));
    p.setPen(text);
    row(330, {"订单总额：", "优惠：", "运费：", "实付金额："}, {30, 280, 500, 720});
    p.setPen(line);
    p.drawLine(30, 372, 960, 372);
    p.setPen(text);
    row(384, {"商家："}, {30});
    row(410, {"地址："}, {30});
    row(436, {"联系电话："}, {30});
    row(462, {"商家备忘："}, {30});
    p.end();
    save(image, "Resource/TradeManagerWindow/deliverTemp.png");
}

void drawSmall()
{
    // The print item's close button: a white cross on a dark round badge.
    QImage close(23, 23, QImage::Format_ARGB32_Premultiplied);
    close.fill(Qt::transparent);
    QPainter p(&close);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 0, 0, 110));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(4.5, 4.5, 14, 14));
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8.5, 8.5), QPointF(14.5, 14.5));
    p.drawLine(QPointF(14.5, 8.5), QPointF(8.5, 14.5));
    p.end();
    save(close, "res_main/t_12.png");

    QImage hover(14, 14, QImage::Format_ARGB32_Premultiplied);
    hover.fill(Qt::transparent);
    p.begin(&hover);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor("#0066FF"), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 2, 2);
    p.end();
    save(hover, "Resource/CommodityManagerWindow/box-hover.png");

    QImage arrow(10, 6, QImage::Format_ARGB32_Premultiplied);
    arrow.fill(Qt::transparent);
    p.begin(&arrow);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#999999"));
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(10, 0);
    path.lineTo(5, 6);
    path.closeSubpath();
    p.drawPath(path);
    p.end();
    save(arrow, "images/xiala.png");
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("..");
    int seed = 0;
    for (const Form &form : readForms())
        drawForm(form, seed++);
    drawDeliveryList();
    drawSmall();
    return 0;
}
