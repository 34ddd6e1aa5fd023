/*
 * Supplies the print tests with sample orders and senders, opens and operates the order dialog,
 * reads printed PDFs back and records painting. For the recording, QPainter hands texts and lines
 * to an engine owned by RecordingDevice. The engine maps them to device units, stamps them with
 * the device's current page and appends them to its public lists, which textsOf, textsOn and
 * hasLine search. Helpers that fail mostly report it through their result or a warning, leaving
 * the failing check to the test.
 */
#include "PrintFixture.h"

#include "tests/support/TestSupport.h"
#include "trade/data/tranQueryCondition.h"
#include "trade/kit/TradeTableView.h"
#include "trade/print/TradePrintOrderTipsWindow.h"

#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPaintEngineState>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextItem>
#include <QTimer>

namespace PrintFixture {

// Removing the folder first means that files found there later come from prints made after this
// call. The variable holds for the whole process until the next call replaces it.
QString freshPrintDir(const QString &name)
{
    const QString dir = TestSupport::home() + QStringLiteral("/prints/") + name;
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    qputenv("TORAVI_PRINT_DIR", dir.toLocal8Bit());
    return dir;
}

QStringList pdfFiles(const QString &dir)
{
    QStringList files;
    // entryList gives bare names sorted by name, so the order of the result says nothing about the
    // order of printing.
    for (const QString &name : QDir(dir).entryList({QStringLiteral("*.pdf")}, QDir::Files))
        files.append(dir + QLatin1Char('/') + name);
    return files;
}

// Counts page objects in the raw file instead of parsing it. A file that cannot be opened gives
// -1, which keeps it apart from one without pages.
int pdfPageCount(const QString &file)
{
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = pdf.readAll();
    // With its size: the binary streams hold NUL bytes.
    const QString content = QString::fromLatin1(bytes.constData(), bytes.size());
    // The lookahead leaves out "/Type /Pages", the node of the page tree, which would otherwise
    // add to the count.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    int pages = 0;
    auto it = page.globalMatch(content);
    while (it.hasNext()) {
        it.next();
        ++pages;
    }
    return pages;
}

QString pdfText(const QString &file)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"),
                QStringLiteral("-enc"),
                QStringLiteral("UTF-8"),
                file,
                QStringLiteral("-")});
    // waitForFinished is also false when the tool could not be started or takes longer than 30
    // seconds. A crash is checked separately because the exit code means nothing then.
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit
        || tool.exitCode() != 0) {
        qWarning() << "pdftotext failed:" << tool.errorString() << tool.readAllStandardError();
        return QString();
    }
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    // The font names some characters by the radicals that look the same (⾔ for 言).
    QString text;
    for (const QChar c : QString::fromUtf8(tool.readAllStandardOutput())) {
        // Only the radical blocks are normalized. NFKC on the whole text would also turn
        // full-width marks such as "，" into ",", and searches for the printed text would miss.
        const bool radical = c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF;
        text += radical ? QString(c).normalized(QString::NormalizationForm_KC) : QString(c);
    }
    QStringList lines;
    // Blanks are cleaned line by line so that the line breaks survive; remarksInTheirBlocks
    // compares line numbers.
    for (const QString &line : text.split('\n'))
        lines.append(line.trimmed().replace(blanks, QStringLiteral(" ")));
    return lines.join(QLatin1Char('\n'));
}

bool remarksInTheirBlocks(const QString &text,
                          const QString &buyer,
                          const QString &product,
                          const QString &seller)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    const auto lineOf = [&lines](const QString &part) {
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i).contains(part))
                return i;
        }
        return -1;
    };
    const int buyerLine = lineOf(buyer);
    const int productLine = lineOf(product);
    return buyerLine >= 0 && buyerLine < productLine && productLine < lineOf(seller);
}

DeliverCommonProduct_t
line(const QString &code, const QString &name, const QString &quantity, const QString &price)
{
    DeliverCommonProduct_t l;
    l.commodityCode = code;
    l.productName = name;
    l.saleNum = quantity;
    l.unitPrice = price;
    l.transportFee = QStringLiteral("0");
    // The price of one piece whatever the quantity, so a test that checks totals sets its own
    // amount.
    l.payAmount = price;
    return l;
}

DeliverCommonInfo_t record(const QString &orderCode, int lines)
{
    DeliverCommonInfo_t r;
    r.orderCode = orderCode;
    r.saleTime = QStringLiteral("2026-12-01 10:00:00");
    r.receiverAddress = QStringLiteral("地址-") + orderCode;
    r.receiverName = QStringLiteral("收件人-") + orderCode;
    // Codes are built from the order code and the index, such as "R1-C0" and "R1-C1", so a text
    // found on the page points to one line of one order.
    for (int i = 0; i < lines; ++i)
        r.lines.append(
            line(QStringLiteral("%1-C%2").arg(orderCode).arg(i), QStringLiteral("品%1").arg(i)));
    return r;
}

// Lists the index of each record with at least one selected line. The break keeps a record with
// several such lines from being listed twice: orders with 0, 2 and 1 selected lines give positions
// 1 and 2. Flags changed afterwards do not alter the positions.
DeliverCommonInfoList_t group(const QList<DeliverCommonInfo_t> &records)
{
    DeliverCommonInfoList_t g;
    g.records = records;
    for (int i = 0; i < records.size(); ++i) {
        for (const DeliverCommonProduct_t &l : records.at(i).lines) {
            if (l.selected) {
                g.positions.append(i);
                break;
            }
        }
    }
    return g;
}

// The default kind "2" suits both waybills and delivery lists; pass "0" or "1" to get a sender
// preferred by one of them.
BusinessInfo_t sender(const QString &prop)
{
    BusinessInfo_t s;
    s.invContact = QStringLiteral("王发货");
    s.streetAddress = QStringLiteral("仓库路1号");
    s.telePhone = QStringLiteral("13700000000");
    s.phoneNum = QStringLiteral("025-1234");
    s.invName = QStringLiteral("发货公司");
    s.zipCode = QStringLiteral("210000");
    s.ProvinceName = QStringLiteral("江苏");
    s.CityName = QStringLiteral("南京");
    s.RegionName = QStringLiteral("玄武");
    s.invAddrProp = prop;
    return s;
}

namespace {

// Claiming all features keeps QPainter from applying the transform itself, so coordinates arrive
// in logical units and are mapped here. Pixmaps and polygons are accepted and dropped. State
// changes are ignored too, clipping included, so a text can be recorded even where a clip would
// hide it.
class RecordingEngine : public QPaintEngine
{
public:
    explicit RecordingEngine(RecordingDevice *device)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_device(device)
    { }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override { }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
    // The point is the start of the baseline, not the top left corner. One string may arrive as
    // several items, for instance when fonts change within it.
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        m_device->texts.append({m_device->page, painter()->transform().map(p), item.text()});
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_device->lines.append({m_device->page, painter()->transform().map(lines[i])});
    }
    // QPainter may call the integer or the floating-point form, so both record in the same way.
    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_device->lines.append({m_device->page, painter()->transform().map(QLineF(lines[i]))});
    }
    Type type() const override { return User; }

private:
    // Not owned: the device owns this engine and so outlives it.
    RecordingDevice *m_device;
};

} // namespace

RecordingDevice::RecordingDevice()
    : m_engine(std::make_unique<RecordingEngine>(this))
{ }

RecordingDevice::~RecordingDevice() = default;

QPaintEngine *RecordingDevice::paintEngine() const
{
    return m_engine.get();
}

// Width and height equal the size of the preview pages, and the ratio of 1 makes one unit one
// pixel. The scaled ratio has to say the same in Qt's fixed-point form, hence the bare scale
// factor.
int RecordingDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return 952;
    case PdmHeight:
        return 1346;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

QList<RecordingDevice::Text> RecordingDevice::textsOf(const QString &text) const
{
    QList<Text> found;
    for (const Text &t : texts) {
        if (t.text == text)
            found.append(t);
    }
    return found;
}

QList<RecordingDevice::Text> RecordingDevice::textsOn(int onPage) const
{
    QList<Text> found;
    for (const Text &t : texts) {
        if (t.page == onPage)
            found.append(t);
    }
    return found;
}

bool RecordingDevice::hasLine(const QString &text) const
{
    // Groups the pieces by page and rounded y, then sorts them by x, so painting order does not
    // matter. Pieces are joined without blanks: "地址-B" followed further right by "，收件人-B" is found
    // as "地址-B，收件人-B".
    QMap<QPair<int, int>, QMap<qreal, QString>> baselines;
    for (const Text &t : texts)
        baselines[qMakePair(t.page, qRound(t.at.y()))][t.at.x()] += t.text;
    for (const auto &pieces : baselines) {
        QString joined;
        for (const QString &piece : pieces)
            joined += piece;
        if (joined.contains(text))
            return true;
    }
    return false;
}

// The dialog is created without a parent, so the caller has to delete it unless it closes itself.
// If loading does not finish in time there is only a warning, and the dialog is returned as it
// stands.
TradePrintOrderTipsWindow *
openDialog(bool waybill, const QStringList &codes, const QList<BusinessInfo_t> &senders)
{
    auto *dialog = new TradePrintOrderTipsWindow(
        waybill ? QStringLiteral("TradePrintOrderTipsWindowWaybill")
                : QStringLiteral("TradePrintOrderTipsWindowDispatch"));
    bool selectAll = false;
    QStringList checked = codes;
    dialog->setupUi(selectAll, checked, tranQueryCondition(), senders);
    dialog->show();
    // The orders come in from the event loop, page by page.
    if (!TestSupport::waitUntil([dialog] { return !dialog->isLoading(); }))
        qWarning("the print dialog did not load its orders");
    return dialog;
}

void choosePrinter(TradePrintOrderTipsWindow *dialog, const QString &name)
{
    auto *box = dialog->findChild<QComboBox *>(QStringLiteral("printBox"));
    // An unknown name gives index -1, which leaves the box with no printer chosen.
    box->setCurrentIndex(box->findText(name));
}

QAbstractItemModel *tableModel(TradePrintOrderTipsWindow *dialog)
{
    return dialog->findChild<TradeTableView *>(QStringLiteral("printOrderTable"))->model();
}

QStringList column(TradePrintOrderTipsWindow *dialog, int col)
{
    QAbstractItemModel *model = tableModel(dialog);
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values.append(model->index(row, col).data().toString());
    // Trailing blanks go, so that expected lists can end at the last filled cell; blanks in
    // between stay and keep the row positions. Column 5 is the status that statusOf reads, where
    // an empty cell at the end is kept as a value.
    while (!values.isEmpty() && values.last().isEmpty() && col != 5)
        values.removeLast();
    return values;
}

QString statusOf(TradePrintOrderTipsWindow *dialog, int row)
{
    return tableModel(dialog)->index(row, 5).data().toString();
}

void clickLineBox(TradePrintOrderTipsWindow *dialog, int row)
{
    auto *view = dialog->findChild<TradeTableView *>(QStringLiteral("printOrderTable"));
    const QRect cell = view->visualRect(view->model()->index(row, 2));
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the
    // view. The offset from the cell's corner hits the box painted inside column 2.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(17, 20));
}

// Polls every 2 ms and needs a running event loop. Both functions are copied into the connection,
// but whatever they refer to must stay alive until the action has run.
void whenTrue(const std::function<bool()> &condition, const std::function<void()> &action)
{
    auto *timer = new QTimer;
    timer->setInterval(2);
    QObject::connect(timer, &QTimer::timeout, [timer, condition, action] {
        if (!condition())
            return;
        // Stopped before the action, which may open a modal dialog with its own event loop; the
        // timer would fire again in there. It is deleted later because this code runs inside its
        // own signal.
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start();
}

} // namespace PrintFixture
