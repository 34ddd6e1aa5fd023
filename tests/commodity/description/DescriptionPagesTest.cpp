/*
 * Tests the product description pages for computer and phone: how server JSON becomes sub-pages,
 * and what a save writes back. The PC page edits its modules in one rich text editor, so leaving a
 * module must store its text before the next one is shown. The phone page stacks one widget per
 * shown module. In these tests getSaveDataJsonOnject gives 1 for a change, 0 for none and -1 for a
 * failed check, while a sensitive word ends the collected save with -2. PC content can be read
 * only after the editor has reported ready.
 */
#include "GoodsRoutes.h"
#include "MediaFixture.h"
#include "commodity/editor/CMCouponTempTipsWindow.h"
#include "commodity/editor/CMProductDetailBasicWidget.h"
#include "commodity/editor/CMProductDetailMobileWidget.h"
#include "commodity/editor/CMProductDetailPCWidget.h"
#include "commodity/editor/ItemWidget.h"
#include "commodity/editor/JsContext.h"
#include "commodity/editor/QRichTextEdit.h"
#include "tests/commodity/editor/PageCollect.h"
#include "tests/support/TestSupport.h"
#include "widgets/controls/QNetWorkLabel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QJsonArray>
#include <QJsonObject>
#include <QListWidget>
#include <QStackedLayout>
#include <QTimer>

namespace {

// Counts the sub-pages the frame asks for.
class CountingFrame : public CMProductDetailBasicWidget
{
public:
    // Kept in call order and compared as a whole, so a repeated or extra switch fails a test as
    // much as a missing one.
    QList<int> asked;
    void currentWidgetChanged(int index) override { asked << index; }
};

QJsonObject module(const QString &id,
                   const QString &name,
                   const QString &text,
                   const QString &required,
                   const QJsonValue &order)
{
    // The order is taken as a JSON value because the tests pass it both as a number and as a
    // string. The fixed type "1" is what a save turns into "cat_mod".
    return {{QStringLiteral("moduleId"), id},
            {QStringLiteral("moduleName"), name},
            {QStringLiteral("moduleTxt"), text},
            {QStringLiteral("isRequired"), required},
            {QStringLiteral("moduleType"), QStringLiteral("1")},
            {QStringLiteral("moduleOrder"), order}};
}

QJsonObject pcModules()
{
    // The three cover a required module with text, a required one that arrives empty, and an
    // optional one with text. Tests address them by position, 0 to 2, so keep the order.
    const QJsonArray list {module("M1", "品牌", "<p>一</p>", "Y", 1),
                           module("M2", "售后", "", "Y", QStringLiteral("2")),
                           module("M3", "详情", "<p>三</p>", "N", 3)};
    return {{QStringLiteral("cmIntroduce"),
             QJsonObject {{QStringLiteral("isMultiModule"), QStringLiteral("Y")},
                          {QStringLiteral("moduleList"), list}}}};
}

bool editorReady(CMProductDetailPCWidget &page)
{
    // The editor does not exist before setupUI, so the pointer is tested first and the wait is
    // skipped when it is null.
    return page.richTextEdit()
        && TestSupport::waitUntil([&] { return page.richTextEdit()->jsContext()->isReady(); },
                                  60000);
}

QString fromBase64(const QJsonValue &value)
{
    // Base64 text is plain ASCII, so toLatin1 loses nothing; the decoded bytes are UTF-8.
    return QString::fromUtf8(QByteArray::fromBase64(value.toString().toLatin1()));
}

QJsonObject mobileDetail()
{
    // Builds addresses on the fake market, unique by module and position, such as
    // /fakeimg/m/0002-0.png and /fakeimg/m/0002-1.png.
    auto pictures = [](const QString &id, int count) {
        QJsonArray urls;
        for (int i = 0; i < count; ++i)
            urls.append(
                MediaFixture::market().url(QStringLiteral("/fakeimg/m/%1-%2.png").arg(id).arg(i)));
        return urls;
    };
    // Status "0" hides the second module, so positions in this list and page numbers part after
    // it: modules 0, 2, 3 and 4 are pages 0, 1, 2 and 3.
    const QJsonArray modules {
        QJsonObject {{"moduleId", "0002"},
                     {"moduleName", "商品图片"},
                     {"moduleStatus", "1"},
                     {"imgUrl", pictures("0002", 2)}},
        QJsonObject {{"moduleId", "0007"},
                     {"moduleName", "隐藏图片"},
                     {"moduleStatus", "0"},
                     {"imgUrl", pictures("0007", 3)}},
        QJsonObject {{"moduleId", "0003"},
                     {"moduleName", "优惠券"},
                     {"moduleStatus", "1"},
                     {"couponId", "101"},
                     {"couponContent", pictures("c", 1)}},
        QJsonObject {{"moduleId", "0001"}, {"moduleName", "售后说明"}, {"moduleStatus", "1"}},
        QJsonObject {{"moduleId", "0099"},
                     {"moduleName", "其他"},
                     {"moduleStatus", "1"},
                     {"imgUrl", pictures("0099", 1)}},
    };
    return {{QStringLiteral("mobileNewDetail"), modules}};
}

} // namespace

class DescriptionPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(MediaFixture::ready()); }

    void frameWithoutSubPagesShowsNoButtons()
    {
        CountingFrame frame;
        frame.setHeadModelList({});
        QVERIFY(frame.topWidget()->isHidden());
        QVERIFY(!frame.headGroup());
        QVERIFY(frame.asked.isEmpty());
        // The index is passed on even though there are no buttons to check.
        frame.setCurrentWidget(2);
        QCOMPARE(frame.asked, QList<int>({2}));
    }

    void headerButtonsSwitchSubPages()
    {
        CountingFrame frame;
        frame.setHeadModelList({"一", "二", "三"});
        QVERIFY(!frame.topWidget()->isHidden());
        // Filling the header selects the first sub-page by itself, before the frame is shown.
        QCOMPARE(frame.asked, QList<int>({0}));
        QCOMPARE(frame.headGroup()->checkedId(), 0);
        frame.show();
        QTest::mouseClick(frame.headGroup()->button(2), Qt::LeftButton);
        QCOMPARE(frame.headGroup()->checkedId(), 2);
        QVERIFY(!frame.headGroup()->button(0)->isChecked());
        // One click gives one report: the 0 from the set-up, then the 2.
        QCOMPARE(frame.asked, QList<int>({0, 2}));
    }

    void pcWebViewWaitsForTheFirstSetup()
    {
        CMProductDetailPCWidget page;
        // The editor is made by setupUI and not by the constructor, so a save must cope with a
        // null editor and report no change.
        QVERIFY(!page.richTextEdit());
        QCOMPARE(page.getSaveDataJsonOnject(*new QJsonObject, true), 0);
    }

    void pcModulesAreEditedAndSavedWhole()
    {
        CMProductDetailPCWidget page;
        page.resize(900, 600);
        page.show();
        page.setupUI(pcModules());
        QVERIFY(editorReady(page));
        // The suffix comes from isRequired: "Y" adds （必填） and "N" adds （选填）.
        QCOMPARE(page.headNames(), QStringList({"品牌（必填）", "售后（必填）", "详情（选填）"}));
        QCOMPARE(page.richTextEdit()->getHtmlContent(), QStringLiteral("<p>一</p>"));

        QJsonObject unchanged;
        // M2 is required but was already empty when loaded. With nothing edited the result is 0,
        // not -1.
        QCOMPARE(page.getSaveDataJsonOnject(unchanged, true), 0); // an empty required one as loaded

        // All modules share one editor, so each switch here has to store the text of the module
        // being left. The trip from 0 to 2 and back shows that the edit returns from the stored
        // text and not from what the page last held.
        page.setCurrentWidget(2);
        page.richTextEdit()->setHtmlContent(QStringLiteral("<p>改三 & 100%</p>"));
        page.setCurrentWidget(0);
        page.richTextEdit()->setHtmlContent(QStringLiteral("<p>改一</p>"));
        page.setCurrentWidget(2);
        page.setCurrentWidget(0);
        QCOMPARE(page.richTextEdit()->getHtmlContent(), QStringLiteral("<p>改一</p>"));

        QJsonObject out;
        QCOMPARE(page.getSaveDataJsonOnject(out, true), 1);
        const QJsonArray modules = out.value(QStringLiteral("detailModule")).toArray();
        // Only two modules were edited, yet all three are sent.
        QCOMPARE(modules.size(), 3);
        QCOMPARE(fromBase64(modules.at(0).toObject().value("content")),
                 QStringLiteral("<p>改一</p>"));
        // M2 is still empty as it was loaded, which does not stop the save of the others.
        QCOMPARE(fromBase64(modules.at(1).toObject().value("content")), QString());
        // The page gives back HTML, so the typed "&" returns as "&amp;" while "%" stays as it is.
        QCOMPARE(fromBase64(modules.at(2).toObject().value("content")),
                 QStringLiteral("<p>改三 &amp; 100%</p>"));
        // The order was loaded as the number 3 and leaves as the string "3".
        QCOMPARE(modules.at(2).toObject().value("num").toString(), QStringLiteral("3"));
        QCOMPARE(modules.at(0).toObject().value("type").toString(), QStringLiteral("cat_mod"));
    }

    void pcRequiredModuleEmptiedFails()
    {
        CMProductDetailPCWidget page;
        page.resize(900, 600);
        page.show();
        page.setupUI(pcModules());
        QVERIFY(editorReady(page));
        // M1 is required and had text when loaded. Emptying it is what fails, unlike M2, which
        // arrived empty.
        page.richTextEdit()->setHtmlContent(QString());
        QJsonObject out;
        QCOMPARE(page.getSaveDataJsonOnject(out, true), -1);
        // No message goes with this -1; that separates it from the -1 for an editor that could not
        // be read.
        QVERIFY(!out.contains(QStringLiteral("extMsg")));
    }

    void pcUnreadableEditorFailsWithMessageAndKeepsText()
    {
        CMProductDetailPCWidget page;
        page.resize(900, 600);
        page.show();
        page.setupUI(pcModules());
        // The page must be ready before the connection is cut, otherwise the test would exercise a
        // page that never started.
        QVERIFY(editorReady(page));
        // The page stops hearing us: every read goes unanswered.
        QObject::disconnect(
            page.richTextEdit()->jsContext(), &JsContext::sendMsg, nullptr, nullptr);
        page.setCurrentWidget(2); // module 0 keeps its text instead of becoming empty
        QCOMPARE(page.modules().at(0).curModuleTxt, QStringLiteral("<p>一</p>"));
        QJsonObject out;
        // The result is the same -1 as for an emptied required module, so the caller needs extMsg
        // to tell them apart. No module list is written, so nothing half read can be sent.
        QCOMPARE(page.getSaveDataJsonOnject(out, true), -1);
        QCOMPARE(out.value(QStringLiteral("extMsg")).toString(),
                 CMProductDetailPCWidget::unreadMessage);
        QVERIFY(!out.contains(QStringLiteral("detailModule")));
    }

    void pcSingleDescriptionShowsServerHtmlAndSavesBase64()
    {
        CMProductDetailPCWidget page;
        page.resize(900, 600);
        page.show();
        // With isMultiModule "N" the text is taken from introduction. It arrives as plain HTML and
        // leaves under the same key as Base64.
        page.setupUI({{QStringLiteral("introduction"), QStringLiteral("<p>服务器描述</p>")},
                      {QStringLiteral("cmIntroduce"),
                       QJsonObject {{QStringLiteral("isMultiModule"), QStringLiteral("N")}}}});
        QVERIFY(editorReady(page));
        QVERIFY(!page.isMultiModule());
        // The page shows the text some time after it is sent, so the comparison is repeated until
        // it holds.
        QTRY_COMPARE(page.richTextEdit()->getHtmlContent(), QStringLiteral("<p>服务器描述</p>"));
        QJsonObject same;
        QCOMPARE(page.getSaveDataJsonOnject(same, true), 0);
        page.richTextEdit()->setHtmlContent(QStringLiteral("<p>新描述</p>"));
        QJsonObject out;
        QCOMPARE(page.getSaveDataJsonOnject(out, true), 1);
        QCOMPARE(fromBase64(out.value(QStringLiteral("introduction"))),
                 QStringLiteral("<p>新描述</p>"));
    }

    void serverHtmlOnlyLookedAtIsNoChange()
    {
        // The page gives HTML back in its own form: double quotes, no closing slash.
        const QString html = QStringLiteral("<p class='a'>看</p><p><img src='%1' alt='' /></p>")
                                 .arg(MediaFixture::market().url("/fakeimg/d.png"));
        CMProductDetailPCWidget single;
        single.resize(900, 600);
        single.show();
        single.setupUI({{QStringLiteral("introduction"), html},
                        {QStringLiteral("cmIntroduce"),
                         QJsonObject {{QStringLiteral("isMultiModule"), QStringLiteral("N")}}}});
        QVERIFY(editorReady(single));
        // Confirms what the test rests on: the page's form differs from the loaded text, so
        // comparing the two directly would report an edit nobody made.
        QVERIFY(single.richTextEdit()->getHtmlContent() != html);
        QJsonObject out;
        QCOMPARE(single.getSaveDataJsonOnject(out, true), 0);
        single.richTextEdit()->setHtmlContent(QStringLiteral("<p>改</p>"));
        QCOMPARE(single.getSaveDataJsonOnject(out, true), 1);

        // Both modules carry the same HTML, so each of them comes back from the page in another
        // form once it has been shown.
        const QJsonArray list {module("M1", "品牌", html, "Y", 1),
                               module("M2", "售后", html, "N", 2)};
        CMProductDetailPCWidget modules;
        modules.resize(900, 600);
        modules.show();
        modules.setupUI({{QStringLiteral("cmIntroduce"),
                          QJsonObject {{QStringLiteral("isMultiModule"), QStringLiteral("Y")},
                                       {QStringLiteral("moduleList"), list}}}});
        QVERIFY(editorReady(modules));
        // Visiting module 1 and returning makes the page read back and store both modules without
        // an edit.
        modules.setCurrentWidget(1);
        modules.setCurrentWidget(0);
        QJsonObject none;
        QCOMPARE(modules.getSaveDataJsonOnject(none, true), 0);
        // With a change elsewhere, a module only looked at is sent as it was loaded.
        modules.richTextEdit()->setHtmlContent(QStringLiteral("<p>改</p>"));
        QJsonObject changed;
        QCOMPARE(modules.getSaveDataJsonOnject(changed, true), 1);
        const QJsonArray sent = changed.value(QStringLiteral("detailModule")).toArray();
        // Compared with the loaded string, single quotes included, and not with the page's form of
        // it.
        QCOMPARE(fromBase64(sent.at(1).toObject().value("content")), html);
    }

    void pcSensitiveCheckSeesTextWithoutAmpersandAndPercent()
    {
        QVERIFY(GoodsRoad::loggedIn()); // the check goes through the goods API
        CMProductDetailPCWidget page;
        page.resize(900, 600);
        page.show();
        page.setupUI(pcModules());
        QVERIFY(editorReady(page));
        page.richTextEdit()->setHtmlContent(QStringLiteral("<p>好茶 & 100%</p>"));
        const PageCollected collected = collect(page);
        // Checked before the result, which means something only once the collection has finished.
        QVERIFY(collected.answered);
        QCOMPARE(collected.result, 1);
        const QJsonObject &out = collected.out;
        // The check gets the text quoted and without "&" and "%"; the upload keeps them.
        const QString info = MediaFixture::market()
                                 .lastRequest(GoodsRoutes::sensitivePath)
                                 .queryValue(QStringLiteral("requestInfo"));
        // The text is the last part of the request, between ",text:" and the closing brace. The
        // marker has 6 characters, so mid(at + 6) starts at the opening quote and chopped(1) drops
        // the brace.
        const int at = info.indexOf(QLatin1String(",text:"));
        QVERIFY2(at > 0 && info.endsWith(QLatin1Char('}')), qPrintable(info));
        // The typed "&" had already become "&amp;" in the page, so removing the sign leaves
        // "amp;", and "100%" becomes "100".
        QCOMPARE(info.mid(at + 6).chopped(1), QStringLiteral("\"<p>好茶 amp; 100</p>\""));
        const QJsonArray modules = out.value(QStringLiteral("detailModule")).toArray();
        QCOMPARE(fromBase64(modules.at(0).toObject().value("content")),
                 QStringLiteral("<p>好茶 &amp; 100%</p>"));

        // A sensitive word stops the save and names the page.
        page.setCurrentWidget(2);
        page.richTextEdit()->setHtmlContent(QStringLiteral("<p>全网最好</p>"));
        const PageCollected stopped = collect(page);
        QVERIFY(stopped.answered);
        // The value differs from the -1 of a failed module, and extInfo then names the page that
        // holds the word.
        QCOMPARE(stopped.result, -2);
        const QJsonObject &hit = stopped.out;
        QCOMPARE(hit.value(QStringLiteral("extInfo")).toString(),
                 QStringLiteral("商品详情（电脑端）"));
        QVERIFY(!hit.contains(QStringLiteral("detailModule")));
        QJsonObject checkOnly;
        // The text that was just stopped with -2 gives 1 here: with true as the second argument
        // the word does not hold up the result.
        QCOMPARE(page.getSaveDataJsonOnject(checkOnly, true), 1);
    }

    void sensitiveTextIsSentWithoutAmpersandAndPercent()
    {
        // The quotes belong to the result: a&b%c becomes abc inside a pair of double quotes.
        QCOMPARE(CMProductDetailPCWidget::removeSpecialSymbols(QStringLiteral("a&b%c")),
                 QStringLiteral("\"abc\""));
        QCOMPARE(CMProductDetailPCWidget::getTypeValue(QStringLiteral("2")),
                 QStringLiteral("usr_mod"));
        // A type without a mapping gives an empty string.
        QCOMPARE(CMProductDetailPCWidget::getTypeValue(QStringLiteral("3")), QString());
    }

    void mobileShowsOnlyShownModules()
    {
        CMProductDetailMobileWidget page;
        page.setupUI(mobileDetail());
        QCOMPARE(page.headNames(), QStringList({"商品图片", "优惠券", "售后说明", "其他"}));
        QCOMPARE(page.stackedLayout()->count(), 4);
        // The hidden module has no page but stays in the model with page index -1, so that a save
        // can still include it.
        QCOMPARE(page.modules().size(), 5);
        QCOMPARE(page.modules().at(1)->pageIndex, -1);
        QCOMPARE(page.moduleLabels(QStringLiteral("0002")).size(), 2);
        // The argument is a page number and not a position in modules(): page 3 is module 4, 其他.
        page.setCurrentWidget(3);
        QCOMPARE(page.stackedLayout()->currentIndex(), 3);
        // Nothing touched: nothing to save, the hidden module included.
        QJsonObject out;
        QCOMPARE(page.getSaveDataJsonOnject(out, false), 0);
    }

    void mobileAddedSlotsStopAtTwentyAndCountAsChange()
    {
        CMProductDetailMobileWidget page;
        page.setupUI(mobileDetail());
        page.show();
        QWidget *pictures = page.moduleWidget(QStringLiteral("0002"));
        // The right button adds no slot, so the count stays at the 2 loaded pictures.
        QTest::mouseClick(pictures, Qt::RightButton, {}, QPoint(500, 5));
        QCOMPARE(page.moduleLabels(QStringLiteral("0002")).size(), 2);
        // With the 2 loaded pictures, 20 more slots would make 22. That is past the limit, so the
        // last clicks must add nothing.
        for (int i = 0; i < 20; ++i)
            QTest::mouseClick(pictures, Qt::LeftButton, {}, QPoint(500, 5));
        QCOMPARE(page.moduleLabels(QStringLiteral("0002")).size(),
                 CMProductDetailMobileWidget::MaxPictures);
        QJsonObject out;
        // Empty slots alone count as a change, although they add no address to what is saved.
        QCOMPARE(page.getSaveDataJsonOnject(out, false), 1);
        const QJsonArray modules = out.value("mobileNew").toObject().value("module").toArray();
        QCOMPARE(modules.size(), 5);
        // Addresses are joined with ";". Only the 2 loaded pictures appear, so the empty slots
        // leave no blank parts.
        const QStringList saved = modules.at(0).toObject().value("imgUrl").toString().split(';');
        QCOMPARE(saved.size(), 2);
        // The hidden module keeps its loaded pictures.
        QCOMPARE(modules.at(1).toObject().value("imgUrl").toString().split(';').size(), 3);
        // Module 0099 was loaded with a picture, yet its saved entry carries no imgUrl.
        QVERIFY(!modules.at(4).toObject().contains("imgUrl"));
    }

    void mobileWithoutPicturesFailsAndShowsTheModule()
    {
        CMProductDetailMobileWidget page;
        page.setupUI(mobileDetail());
        page.show();
        // Starts on another page, so that ending on page 0 proves the failed save brought the
        // module forward.
        page.setCurrentWidget(2);
        // Emitting the signal stands for the user's delete action on each picture.
        for (QNetWorkLabel *label : page.moduleLabels(QStringLiteral("0002")))
            emit label->signaldeleteImage();
        QCOMPARE(page.moduleLabels(QStringLiteral("0002")).size(), 0);
        QJsonObject out;
        QCOMPARE(page.getSaveDataJsonOnject(out, false), -1);
        QCOMPARE(page.stackedLayout()->currentIndex(), 0);
    }

    // The coupon module's pictures are what the merchant clicks to change the template: they
    // show as large as in the picker.
    void mobileTemplatePicturesShowAtThePickersSize()
    {
        const QString url = MediaFixture::market().url(QStringLiteral("/fakeimg/m/c-0.png"));
        // Tells a loaded picture from the placeholder by comparing three pixels: the top left
        // corner, the centre and the bottom right corner.
        const auto loaded = [](QNetWorkLabel *label) {
            // The fake's pictures are of one colour; the placeholder is not.
            const QPixmap shown = label->pixmap();
            if (shown.isNull())
                return false;
            const QImage image = shown.toImage();
            return image.pixel(0, 0) == image.pixel(image.width() / 2, image.height() / 2)
                && image.pixel(0, 0) == image.pixel(image.width() - 1, image.height() - 1);
        };
        CMProductDetailMobileWidget page;
        page.setupUI(mobileDetail());
        page.show();
        auto *label = page.moduleWidget(QStringLiteral("0003"))->findChild<QNetWorkLabel *>();
        QVERIFY(label);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(label), 10000);
        // The picker's own tile is given the same address, so a difference in size can come only
        // from how each side scales the picture.
        ItemWidget tile;
        tile.setImageLst({url});
        tile.show();
        auto *inPicker = tile.findChild<QNetWorkLabel *>();
        QVERIFY(inPicker);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(inPicker), 10000);
        QCOMPARE(label->pixmap().size(), inPicker->pixmap().size());
        QCOMPARE(label->pixmap().height(), ItemWidget::PictureHeight);
        // The module has to be the current page for the layout to give its label a size. Layout
        // follows through events, hence the repeated comparison.
        page.stackedLayout()->setCurrentWidget(page.moduleWidget(QStringLiteral("0003")));
        QTRY_COMPARE(label->size(), label->pixmap().size());
    }

    void mobileCouponTemplateIsChosen()
    {
        CMProductDetailMobileWidget page;
        page.setupUI(mobileDetail());
        page.show();
        // Started before the click below, because choosing a template may keep that call from
        // returning. As a child of the page the timer cannot outlive it.
        auto *poll = new QTimer(&page);
        QObject::connect(poll, &QTimer::timeout, poll, [poll] {
            auto *window = MediaFixture::visibleWindow<CMCouponTempTipsWindow>();
            // The window can be visible before its list is filled. Row 1 is chosen, so at least
            // two entries are needed.
            if (!window || !window->listWidget() || window->listWidget()->count() < 2)
                return;
            // Stopped before the window closes, so that a further tick cannot act on it again.
            poll->stop();
            window->listWidget()->setCurrentRow(1);
            window->done(1);
        });
        poll->start(20);
        QWidget *coupon = page.moduleWidget(QStringLiteral("0003"));
        auto *label = coupon->findChild<QNetWorkLabel *>();
        QVERIFY(label);
        emit label->signalImageClicked();
        QJsonObject out;
        QCOMPARE(page.getSaveDataJsonOnject(out, false), 1);
        const QJsonArray modules = out.value("mobileNew").toObject().value("module").toArray();
        // Position 2 is the coupon module, as the hidden one is counted too. Its id was loaded as
        // 101, and the second row makes it 102.
        QCOMPARE(modules.at(2).toObject().value("couponId").toString(), QStringLiteral("102"));
        // The new template gets a new widget. The old pointer serves only for this comparison; it
        // and label must not be used after the change.
        QTRY_VERIFY(page.moduleWidget(QStringLiteral("0003")) != coupon);
        // The loaded template had one picture and the chosen one has two, so the new widget shows
        // the new template's pictures.
        QCOMPARE(page.moduleWidget(QStringLiteral("0003"))->findChildren<QNetWorkLabel *>().size(),
                 2);
    }
};

TORAVI_TEST_CLASS(DescriptionPagesTest)
#include "DescriptionPagesTest.moc"
