/*
 * Opens the goods dialogs and prompts, grabs them as images and judges the pixels: light ground
 * behind texts, a white title row, a see-through shadow ring and the right arrow on drop-downs.
 * The test tables hold makers, functions that build and fill a dialog when called, so construction
 * waits until the product rows exist. A message handler collects style sheet complaints while a
 * window opens. Pixel checks come after the window is exposed and the expected text is there.
 */
#include "BatchFixture.h"
#include "commodity/batch/CMBusinessCodeTipsWindow.h"
#include "commodity/batch/CMBusinessTittleTipsWindow.h"
#include "commodity/batch/CMClassifyTipsWindow.h"
#include "commodity/batch/CMInventoryTipsWindow.h"
#include "commodity/batch/CMPriceTipsWindow.h"
#include "commodity/batch/CMSaleStatusTipsWindow.h"
#include "commodity/batch/CMSellingPointTipsWindow.h"
#include "commodity/batch/CMTemplateTipsWindow.h"
#include "commodity/data/goodsApi.h"
#include "commodity/kit/CMDownloadPromptWindow.h"
#include "commodity/kit/CMFullDownloadPromptWindow.h"
#include "commodity/kit/CMOverRangePromptWindow.h"
#include "commodity/kit/CMUploadPromptWindow.h"
#include "commodity/upload/CMUploadTipsWindow.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMutex>
#include <QPointer>
#include <QTest>
#include <QUrl>

#include <functional>

using namespace BatchFixture;
using namespace GoodsStoreFixture;

namespace {
const QString kFullText
    = QStringLiteral("全量下载将会删除您本地所有商品数据，\n重新下载线上商品。是否全量下载？");

using Maker = std::function<QDialog *()>;

// Reads "text" as a Qt property, since labels, check boxes and buttons share no base class with a
// text() method. isVisibleTo(root) leaves out options the dialog has built but hidden. Null means
// not there yet, which lets a caller poll.
QWidget *withText(QWidget *root, const QString &text)
{
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (widget->isVisibleTo(root) && widget->property("text").toString() == text)
            return widget;
    }
    return nullptr;
}

// Share of an area of the grab that is opaque and light: the ground a dark text needs. An
// area the window leaves unpainted is transparent, which shows black without a compositor.
double lightShare(const QImage &shot, const QRect &area)
{
    int light = 0;
    int all = 0;
    // bottom() and right() of a QRect are the last row and column inside it, hence <= in both
    // loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            ++all;
            if (qAlpha(pixel) == 255 && qGray(pixel) >= 200)
                ++light;
        }
    }
    // An empty area counts as not light, which fails the comparison and avoids a division by zero.
    return all == 0 ? 0.0 : double(light) / all;
}

// Qt's complaints about style sheets while a window opens: a colour or rule it cannot read is
// drawn some other way than written.
QStringList s_styleWarnings;
// Qt may call a message handler from any thread, so appending is locked. The test clears the list
// before the handler goes in and reads it after the handler is out.
QBasicMutex s_styleMutex;
// Filled from the return value of the install call. A message that comes between the installation
// and this assignment can still find null, hence the check before forwarding.
QtMessageHandler s_previousHandler = nullptr;

// Records the two kinds of complaint and passes every message on, so the test log stays as it
// would be without this handler.
void recordStyleWarning(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("Specified color"))
        || text.contains(QLatin1String("Could not parse"))) {
        QMutexLocker lock(&s_styleMutex);
        s_styleWarnings << text;
    }
    if (s_previousHandler)
        s_previousHandler(type, context, text);
}

// Gives the widget's place in the window's coordinates, the same ones a grab of the window uses.
// The window has to be an ancestor of the widget, as mapTo() requires.
QRect areaOf(QWidget *widget, QWidget *window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// Returns a maker and builds nothing yet. Qt Test runs a _data function before init(), so reading
// L1 and L2 there would miss the rows init() inserts; inside the lambda they are read when the
// test calls it. The name is held as a pointer and has to be a string literal or live as long.
template<typename Dialog, typename Fill> Maker batch(const char *name, Fill fill)
{
    return [name, fill] {
        auto *dialog = new Dialog(QLatin1String(name));
        fill(dialog, products({"L1", "L2"}));
        return dialog;
    };
}

// The same for prompts, which take no products.
template<typename Prompt> Maker prompt(const char *name)
{
    return [name] {
        return new Prompt(QLatin1String(name));
    };
}
} // namespace

// Allows a maker to be a column of the test data. The macro has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Maker)

// What the merchant reads in the batch dialogs, the upload dialog and the goods prompts,
// grabbed from the windows themselves (the tests run without a compositor).
class BatchLookTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        login();
        // One warehouse: the stock dialogs show their options at once.
        goodsApi::getInstance()->commodityProc(
            QUrl(QStringLiteral("http://127.0.0.1/zorpweb/contract/commodity/getParallelWareType")),
            QStringLiteral("{\"returnFlag\":\"Y\",\"parallelWareType\":0}"));
    }
    // One product with a shop category and one without, so dialogs open on a filled and an empty
    // value.
    void init()
    {
        clearTables();
        insertProduct("L1",
                      {{"cmTitle", "保温杯"}, {"assortCode", "12"}, {"assortName", "分类12;"}});
        insertProduct("L2", {{"cmTitle", "茶壶"}});
    }

    // Each row pairs a window with a text it shows on opening. That text proves the content is
    // built, and marks the area whose ground is measured.
    void framesPaintTheirBodyAndShadow_data()
    {
        QTest::addColumn<Maker>("make");
        QTest::addColumn<QString>("text");
        // Generic lambdas, because the dialogs differ in type and share only the name of the
        // method that takes the products: setTableWidgetText in some, setTableWidgetData in
        // others.
        const auto text = [](auto *dialog, const QList<mainCommidityStr> &items) {
            dialog->setTableWidgetText(items);
        };
        const auto data = [](auto *dialog, const QList<mainCommidityStr> &items) {
            dialog->setTableWidgetData(items);
        };
        QTest::newRow("title") << batch<CMBusinessTittleTipsWindow>(
            "CommodityBusinessTittleTipsWindow", text)
                               << "覆盖";
        QTest::newRow("merchant code")
            << batch<CMBusinessCodeTipsWindow>("CommodityBusinessCodeTipsWindow", text) << "前缀:";
        QTest::newRow("selling point")
            << batch<CMSellingPointTipsWindow>("CommoditySellingPointTipsWindow", text) << "增加";
        QTest::newRow("price") << batch<CMPriceTipsWindow>("CommodityPriceTipsWindow", text)
                               << "新的价格";
        QTest::newRow("inventory")
            << batch<CMInventoryTipsWindow>("CommodityInventoryTipsWindow", data) << "替换";
        QTest::newRow("shop category")
            << batch<CMClassifyTipsWindow>("CommodityClassifyTipsWindow", data) << "添加";
        QTest::newRow("sale status")
            << batch<CMSaleStatusTipsWindow>("CommoditySaleStatusTipsWindow", data) << "放入仓库";
        QTest::newRow("freight template")
            << batch<CMTemplateTipsWindow>("CommodityTmplateTipsWindow", data) << "选择模板：";
        QTest::newRow("upload") << batch<CMUploadTipsWindow>("CommodityUploadTipsWindow", text)
                                << "强制上传（当本地数据最后修改时间与线上不一致时，仍旧上传）";
        QTest::newRow("download prompt")
            << prompt<CMDownloadPromptWindow>("CommodityDownloadTipsWindow")
            << "否，跳过“已修改”的商品。";
        QTest::newRow("full download prompt")
            << prompt<CMFullDownloadPromptWindow>("CommodityFullDownloadTipsWindow") << kFullText;
        QTest::newRow("upload prompt")
            << prompt<CMUploadPromptWindow>("CommodityUploadPromptWindow")
            << "正在上传中，关闭弹窗将终止上传操作，是否确认关闭？";
        // Given no question of its own, this prompt shows the same text as the full download
        // prompt.
        QTest::newRow("over-range prompt")
            << prompt<CMOverRangePromptWindow>("CommodityOverRangePromptWindow") << kFullText;
    }
    void framesPaintTheirBodyAndShadow()
    {
        QFETCH(Maker, make);
        QFETCH(QString, text);
        s_styleWarnings.clear();
        // Installed before the dialog is made, because style sheets can be read as early as the
        // constructor.
        s_previousHandler = qInstallMessageHandler(recordStyleWarning);
        QPointer<QDialog> dialog = make();
        dialog->show();
        // The two results are kept and checked further down. A QVERIFY here would return at once
        // and leave the recording handler installed for later tests.
        const bool exposed = QTest::qWaitForWindowExposed(dialog.data());
        // Some dialogs build their options once the products' SKUs are read.
        QWidget *option = nullptr;
        // The single = is meant: the lambda stores the widget and reports whether one was found,
        // so option is set when the wait succeeds.
        const bool built = QTest::qWaitFor([&] { return (option = withText(dialog, text)); });
        qInstallMessageHandler(s_previousHandler);
        QVERIFY(exposed);
        QVERIFY2(built, qPrintable(text));
        QVERIFY2(s_styleWarnings.isEmpty(), qPrintable(s_styleWarnings.join(QLatin1Char('\n'))));
        // ARGB32 keeps colour and alpha apart, so the half-transparent shadow can be judged by its
        // alpha.
        const QImage shot = dialog->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // More than half the area must be light; a window that left its body unpainted would give
        // 0, as transparent pixels do not count.
        QVERIFY2(lightShare(shot, areaOf(option, dialog)) > 0.5, qPrintable(text));
        auto *title = dialog->findChild<QLabel *>(QStringLiteral("titleLabel"));
        QVERIFY(lightShare(shot, areaOf(title, dialog)) > 0.5);
        // The white title row and the soft shadow ring outside it.
        QCOMPARE(QColor(shot.pixel(shot.width() / 2, 20)), QColor(Qt::white));
        // Four pixels in from the left edge, at half height. Alpha 0 would mean no shadow and 255
        // a solid frame; a soft one lies between 1 and 127.
        const QRgb ring = shot.pixel(4, shot.height() / 2);
        QVERIFY(qAlpha(ring) > 0 && qAlpha(ring) < 128);
        delete dialog;
    }

    // The batch dialogs' drop-downs draw the goods' arrow on white, as the freight template box
    // does, not a bare grey button.
    void dropDownsDrawTheGoodsArrow_data()
    {
        QTest::addColumn<Maker>("make");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("current");
        const auto text = [](auto *dialog, const QList<mainCommidityStr> &items) {
            dialog->setTableWidgetText(items);
        };
        const auto data = [](auto *dialog, const QList<mainCommidityStr> &items) {
            dialog->setTableWidgetData(items);
        };
        QTest::newRow("stock 加/减")
            << batch<CMInventoryTipsWindow>("CommodityInventoryTipsWindow", data) << "修改"
            << "加";
        QTest::newRow("price operation")
            << batch<CMPriceTipsWindow>("CommodityPriceTipsWindow", text) << "替换"
            << "加";
        QTest::newRow("price rounding")
            << batch<CMPriceTipsWindow>("CommodityPriceTipsWindow", text) << "替换"
            << "请选择";
    }
    // Compares the arrow end of a box with that of the freight template box, taken fresh in the
    // same run, so no stored picture is needed.
    void dropDownsDrawTheGoodsArrow()
    {
        QFETCH(Maker, make);
        QFETCH(QString, mode);
        QFETCH(QString, current);
        // The right end of a box, inside its border: where the arrow stands.
        const auto arrowEnd = [](QComboBox *box) {
            const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            // Takes a strip 16 wide that stops 2 short of the right edge and 3 short of top and
            // bottom. In a box of 100 by 30 that is x 82 to 97 and y 3 to 26. The current text at
            // the left stays out of it.
            return shot.copy(shot.width() - 18, 3, 16, shot.height() - 6);
        };
        QPointer<QDialog> reference = batch<CMTemplateTipsWindow>(
            "CommodityTmplateTipsWindow",
            [](CMTemplateTipsWindow *dialog, const QList<mainCommidityStr> &items) {
                dialog->setTableWidgetData(items);
            })();
        reference->show();
        QVERIFY(QTest::qWaitForWindowExposed(reference.data()));
        auto *templateBox = reference->findChild<QComboBox *>();
        QVERIFY(templateBox);
        const QImage expected = arrowEnd(templateBox);

        QPointer<QDialog> dialog = make();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
        // The stock dialog may build its options after the window is up, so the mode is waited for
        // before it is clicked.
        QTRY_VERIFY(withText(dialog, mode));
        clickText(dialog, mode);
        QComboBox *box = nullptr;
        for (QComboBox *candidate : dialog->findChildren<QComboBox *>()) {
            // Boxes of other modes may show the same text, so only a visible one counts, and
            // visibility depends on the mode clicked above.
            if (candidate->currentText() == current && candidate->isVisible())
                box = candidate;
        }
        QVERIFY2(box, qPrintable(current));
        const QImage shown = arrowEnd(box);
        // The loops below use one pair of coordinates for both images, which is valid only if
        // their sizes agree.
        QCOMPARE(shown.size(), expected.size());
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor a(shown.pixel(x, y));
                const QColor b(expected.pixel(x, y));
                // The whole || expression is added as 0 or 1, so a pixel counts once however many
                // channels are off by more than 24. Smaller differences pass as smoothing at the
                // edges.
                differing += qAbs(a.red() - b.red()) > 24 || qAbs(a.green() - b.green()) > 24
                    || qAbs(a.blue() - b.blue()) > 24;
            }
        }
        const double share = double(differing) / (shown.width() * shown.height());
        // For a strip of 16 by 24, 384 pixels, up to 19 may differ; a missing arrow or a grey
        // ground goes well beyond that.
        QVERIFY2(share < 0.05, qPrintable(QString::number(share)));
        delete dialog;
        delete reference;
    }
};

TORAVI_TEST_CLASS(BatchLookTest)
#include "BatchLookTest.moc"
