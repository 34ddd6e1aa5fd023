/*
 * Checks the waybill template store from the bottom up: unit conversion, the XML format, then the
 * files in the account's folder. Format tests mostly work in memory, reading XML with parse() at a
 * fixed 96 dpi so that pixel results do not depend on the screen. Account tests call
 * freshAccount(), put files in place with writeFile() where they need them, and then use the store
 * from getInstance(), which loads them. destroy() writes changes back, so the order of these calls
 * matters.
 */
#include "trade/kit/WaybillTempData.h"
#include "WaybillFixture.h"

#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QSettings>
#include <QtTest>

using namespace WaybillFixture;

namespace {
// A template file of one template whose labels are given as raw XML.
QByteArray oneTemplate(const QByteArray &labels, const QByteArray &names = "<name>系统-A</name>")
{
    // The labels go in unchecked, so a test can pass renamed, missing or misplaced elements. The
    // names in the list and the name attribute of the template are separate values, which lets a
    // test make them disagree.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WaybillTemplate imageSaved=\"7\">"
           "<TemplateList>"
        + names
        + "</TemplateList><TemplateInfo><Template name=\"A\" imageUrl=\":/x.jpg\" "
          "expressCompany=\"A快递\" imageName=\"A.jpg\" width=\"230\" height=\"127\">"
        + labels + "</Template></TemplateInfo></WaybillTemplate>";
}

// Returns info even when the read fails, so a test that depends on success passes ok and checks
// it.
waybillTemplateListInfo parse(const QByteArray &bytes, bool *ok = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    waybillTemplateListInfo info;
    const bool read = WaybillTempData::readXml(&buffer, info, 96);
    if (ok)
        *ok = read;
    return info;
}

waybillTemplateListInfo builtIn()
{
    waybillTemplateListInfo info;
    WaybillTempData::readXmlFile(WaybillTempData::builtInFilePath(), info, 96);
    return info;
}
} // namespace

// The template store: its file format, its files in the account's folder and the conversions.
class WaybillTempDataTest : public QObject
{
    Q_OBJECT
private slots:
    void millimetresBecomePixels_data();
    void millimetresBecomePixels();
    void pixelsBecomeMillimetres_data();
    void pixelsBecomeMillimetres();

    void builtInFileHoldsTheTwelveSystemTemplates();
    void writtenFileReadsBackTheSame();
    void writtenFileFollowsTheFormat();
    void fewerThanTwelveNamesAreAllSystemNames();
    void labelsAreReadByPosition_data();
    void labelsAreReadByPosition();
    void namesComeFromTheTemplatesNotTheList();
    void rootWithoutTemplatesIsAnEmptyStore();
    void shortLabelListsArePaddedToFifteen();

    void freshAccountWorksFromTheBuiltInFile();
    void foreignFileFallsBackAndIsKeptAsideOnWriteBack_data();
    void foreignFileFallsBackAndIsKeptAsideOnWriteBack();
    void destroyWritesOnlyWhatChanged();
    void savedSelectionIsClampedIntoTheList_data();
    void savedSelectionIsClampedIntoTheList();
    void picturesAreOwnOnlyAsNumberedJpegsOfTheFolder_data();
    void picturesAreOwnOnlyAsNumberedJpegsOfTheFolder();

private:
    void cleanup() { WaybillTempData::destroy(); }
};

void WaybillTempDataTest::millimetresBecomePixels_data()
{
    QTest::addColumn<float>("dpi");
    QTest::addColumn<float>("mm");
    QTest::addColumn<int>("px");
    // 230 mm at 72 dpi is 651.97 pixels: the expected 652 shows rounding to the nearest, where
    // cutting off would give 651. 127 mm is exactly 5 inches and gives 360 and 480 without
    // rounding.
    QTest::newRow("230mm@72") << 72.0f << 230.0f << 652;
    QTest::newRow("127mm@72") << 72.0f << 127.0f << 360;
    QTest::newRow("230mm@96") << 96.0f << 230.0f << 869;
    QTest::newRow("127mm@96") << 96.0f << 127.0f << 480;
    QTest::newRow("label height@72") << 72.0f << 6.61458f << 19;
    // 6.61458 mm is 25 pixels cut to six digits. It works out just below 25, so rounding is what
    // brings a stored size back to its old pixel count.
    QTest::newRow("label height@96") << 96.0f << 6.61458f << 25;
}

void WaybillTempDataTest::millimetresBecomePixels()
{
    QFETCH(float, dpi);
    QFETCH(float, mm);
    QFETCH(int, px);
    QCOMPARE(WaybillTempData::mmToPixel(mm, dpi), px);
}

void WaybillTempDataTest::pixelsBecomeMillimetres_data()
{
    QTest::addColumn<float>("dpi");
    QTest::addColumn<float>("px");
    QTest::addColumn<QString>("mm");
    // 120 * 25.4 / 96 = 31.75. The expected values are texts because the file holds millimetres as
    // text, with six significant digits and no trailing zeros: 25 pixels are 6.614583 mm, written
    // 6.61458.
    QTest::newRow("120px@96") << 96.0f << 120.0f << "31.75";
    QTest::newRow("25px@96") << 96.0f << 25.0f << "6.61458";
    QTest::newRow("120px@72") << 72.0f << 120.0f << "42.3333";
    QTest::newRow("25px@72") << 72.0f << 25.0f << "8.81944";
    QTest::newRow("0px") << 96.0f << 0.0f << "0";
}

void WaybillTempDataTest::pixelsBecomeMillimetres()
{
    QFETCH(float, dpi);
    QFETCH(float, px);
    QFETCH(QString, mm);
    QCOMPARE(WaybillTempData::formatMillimetres(WaybillTempData::pixelToMm(px, dpi)), mm);
}

void WaybillTempDataTest::builtInFileHoldsTheTwelveSystemTemplates()
{
    const waybillTemplateListInfo info = builtIn();
    QCOMPARE(info.imageSaved, 1);
    QCOMPARE(info.templates.size(), 12);
    QCOMPARE(info.templateNames.first(), QStringLiteral("天天快递"));
    QCOMPARE(info.templateNames.last(), QStringLiteral("Vesmor快递"));
    const waybillTemplateInfo &sf = info.templates.at(5);
    QCOMPARE(sf.name, QStringLiteral("顺丰速运"));
    QCOMPARE(sf.expressCompany, sf.name);
    QCOMPARE(sf.imageName, QStringLiteral("顺丰速运.jpg"));
    QCOMPARE(sf.imageUrl, QStringLiteral(":/Resource/TradeManagerWindow/system-shunfeng.jpg"));
    QCOMPARE(QSize(sf.width, sf.height), QSize(215, 140));
    for (const waybillTemplateInfo &tmpl : info.templates) {
        QCOMPARE(tmpl.labels.size(), 15);
        // Every system form has a picture in the resources.
        QVERIFY2(!QImage(tmpl.imageUrl).isNull(), qPrintable(tmpl.imageUrl));
        QList<int> shown;
        for (const waybillLabelInfo &label : tmpl.labels)
            if (label.isShow)
                shown << label.index;
        QCOMPARE(shown, QList<int>({0, 1, 3, 4, 6, 7, 9}));
    }
    const waybillLabelInfo &city = info.templates.at(0).labels.at(11);
    // Item 11 sits 100 pixels down at 96 dpi: 100 * 25.4 / 96 = 26.4583 mm. Its width of 34.925 mm
    // gives 132 pixels.
    QCOMPARE(WaybillTempData::formatMillimetres(city.actualY), QStringLiteral("26.4583"));
    QCOMPARE(city.width, WaybillTempData::mmToPixel(34.925f, 96));
}

void WaybillTempDataTest::writtenFileReadsBackTheSame()
{
    waybillTemplateListInfo info = builtIn();
    waybillTemplateInfo custom = info.templates.at(2);
    // Holds characters that XML has to escape. The name is written both as an attribute and as
    // element text, so both places are exercised.
    custom.name = QStringLiteral("我的<模板>&\"1\"");
    custom.imageUrl = QStringLiteral("/data/WaybillTemplate/1.jpg");
    custom.labels[3].isShow = false;
    custom.labels[4].actualX = 12.3456789f;
    info.templates.append(custom);
    // Names and templates are parallel lists. The reader takes the names from the templates, so
    // without this line the comparison of templateNames below would fail.
    info.templateNames.append(custom.name);
    info.imageSaved = 2;

    bool ok = false;
    const waybillTemplateListInfo back = parse(WaybillTempData::writeXml(info), &ok);
    QVERIFY(ok);
    QCOMPARE(back.imageSaved, 2);
    QCOMPARE(back.templateNames, info.templateNames);
    QCOMPARE(back.templates.size(), 13);
    for (int t = 0; t < info.templates.size(); ++t) {
        const waybillTemplateInfo &a = info.templates.at(t);
        const waybillTemplateInfo &b = back.templates.at(t);
        QCOMPARE(b.name, a.name);
        QCOMPARE(b.imageUrl, a.imageUrl);
        QCOMPARE(b.expressCompany, a.expressCompany);
        QCOMPARE(b.imageName, a.imageName);
        QCOMPARE(QSize(b.width, b.height), QSize(a.width, a.height));
        for (int i = 0; i < 15; ++i) {
            const waybillLabelInfo &la = a.labels.at(i);
            const waybillLabelInfo &lb = b.labels.at(i);
            QCOMPARE(lb.isShow, la.isShow);
            QCOMPARE(lb.index, la.index);
            // Six significant digits survive.
            QCOMPARE(WaybillTempData::formatMillimetres(lb.actualX),
                     WaybillTempData::formatMillimetres(la.actualX));
            QCOMPARE(WaybillTempData::formatMillimetres(lb.actualHeight),
                     WaybillTempData::formatMillimetres(la.actualHeight));
        }
    }
    QCOMPARE(WaybillTempData::formatMillimetres(back.templates.last().labels.at(4).actualX),
             QStringLiteral("12.3457"));
}

void WaybillTempDataTest::writtenFileFollowsTheFormat()
{
    waybillTemplateListInfo info = builtIn();
    // The thirteenth template is a copy that keeps the first one's own name, while the name list
    // gets another. Finding that other name in the output shows that writeXml() fills the list
    // from templateNames.
    info.templates.append(info.templates.first());
    info.templateNames.append(QStringLiteral("自己的"));
    const QByteArray bytes = WaybillTempData::writeXml(info);
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WaybillTemplate "
                             "imageSaved=\"1\">\n    <TemplateList>\n        <name>系统-天天快递"));
    QVERIFY(!bytes.contains('\r'));
    // The prefix goes by position: the first twelve names get 系统- and the thirteenth gets 自定义-.
    QVERIFY(bytes.contains("<name>自定义-自己的</name>"));
    QVERIFY(bytes.contains("<name>系统-Vesmor快递</name>"));
    // Pins the attribute order, the indent of four spaces per level and the number format. 32.8083
    // mm is 124 pixels at 96 dpi.
    QVERIFY(bytes.contains("        <Template name=\"天天快递\" "
                           "imageUrl=\":/Resource/TradeManagerWindow/system-tiantian.jpg\" "
                           "expressCompany=\"天天快递\" imageName=\"天天快递.jpg\" width=\"230\" "
                           "height=\"127\">\n            <label index=\"0\">\n"
                           "                <isShow>yes</isShow>\n"
                           "                <actualX>32.8083</actualX>"));
    QVERIFY(bytes.contains("<actualX>0</actualX>"));
    QVERIFY(bytes.contains("<actualWidth>31.75</actualWidth>"));
}

void WaybillTempDataTest::fewerThanTwelveNamesAreAllSystemNames()
{
    waybillTemplateListInfo info;
    // There are names but no templates, so writeXml() has to cope with lists of different lengths.
    info.templateNames = QStringList {QStringLiteral("甲"), QStringLiteral("乙")};
    const QByteArray bytes = WaybillTempData::writeXml(info);
    QVERIFY(bytes.contains("<name>系统-甲</name>"));
    QVERIFY(bytes.contains("<name>系统-乙</name>"));
    QVERIFY(!bytes.contains("自定义-"));
}

void WaybillTempDataTest::labelsAreReadByPosition_data()
{
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("values");
    QTest::newRow("named") << QByteArray(
        "<label index=\"3\"><isShow>yes</isShow><actualX>1.5</actualX><actualY>2"
        "</actualY><actualWidth>31.75</actualWidth><actualHeight>6.61458"
        "</actualHeight></label>")
                           << true << "1.5 2 31.75 6.61458";
    // Element names play no part: the first child is the shown flag, followed by x, y, width and
    // height.
    QTest::newRow("other names, same order")
        << QByteArray("<label><a>yes</a><b>1.5</b><c>2</c><d>31.75</d><e>6.61458</e></label>")
        << true << "1.5 2 31.75 6.61458";
    QTest::newRow("three children")
        << QByteArray("<label><isShow>yes</isShow><actualX>1.5</actualX><actualY>2</actualY>"
                      "</label>")
        << true << "1.5 2 0 0";
    // The comment takes the first place and everything moves down by one: the shown flag reads c
    // and is false, x reads yes and becomes 0, y gets 1.5, width 2 and height 31.75. The last
    // child, 6.61458, falls off the end.
    QTest::newRow("comment first shifts by one")
        << QByteArray("<label><!--c--><isShow>yes</isShow><actualX>1.5</actualX><actualY>2"
                      "</actualY><actualWidth>31.75</actualWidth><actualHeight>6.61458"
                      "</actualHeight></label>")
        << false << "0 1.5 2 31.75";
    // The flag is compared with case, and a number that cannot be parsed reads as 0.
    QTest::newRow("Yes is not yes")
        << QByteArray("<label><isShow>Yes</isShow><actualX>x</actualX></label>") << false
        << "0 0 0 0";
}

void WaybillTempDataTest::labelsAreReadByPosition()
{
    QFETCH(QByteArray, label);
    QFETCH(bool, shown);
    QFETCH(QString, values);
    bool ok = false;
    const waybillTemplateListInfo info = parse(oneTemplate(label), &ok);
    QVERIFY(ok);
    QCOMPARE(info.imageSaved, 7);
    const waybillLabelInfo &read = info.templates.at(0).labels.at(0);
    QCOMPARE(read.isShow, shown);
    const QString got = QStringList {WaybillTempData::formatMillimetres(read.actualX),
                                     WaybillTempData::formatMillimetres(read.actualY),
                                     WaybillTempData::formatMillimetres(read.actualWidth),
                                     WaybillTempData::formatMillimetres(read.actualHeight)}
                            .join(QLatin1Char(' '));
    QCOMPARE(got, values);
    // Pixels always follow from the millimetres.
    QCOMPARE(read.width, WaybillTempData::mmToPixel(read.actualWidth, 96));
}

void WaybillTempDataTest::namesComeFromTheTemplatesNotTheList()
{
    // The list names B and C while the one template is called A. The result follows the template,
    // so an outdated list cannot add names that have no template.
    const waybillTemplateListInfo info
        = parse(oneTemplate("", "<name>系统-B</name><name>系统-C</name>"));
    QCOMPARE(info.templateNames, QStringList {QStringLiteral("A")});
}

void WaybillTempDataTest::rootWithoutTemplatesIsAnEmptyStore()
{
    freshAccount();
    // Must come before getInstance(): freshAccount() dropped the store, and the next one loads
    // this file.
    writeFile(QStringLiteral("templeteInfo.xml"),
              "<?xml version=\"1.0\"?><WaybillTemplate imageSaved=\"3\"><TemplateList/>"
              "</WaybillTemplate>");
    WaybillTempData *store = WaybillTempData::getInstance();
    // A proper root is accepted even with no templates in it, so the built-in twelve do not step
    // in. The 3 below shows that the account's file was the one read.
    QCOMPARE(store->templateCount(), 0);
    QCOMPARE(store->getWaybillTemplateList().imageSaved, 3);
    QCOMPARE(store->getCurrentSelectedTemp(), 0);
    // Index 0 is past the end of an empty list; templateAt() answers with a template without
    // labels.
    QCOMPARE(store->templateAt(0).labels.size(), 0);
}

void WaybillTempDataTest::shortLabelListsArePaddedToFifteen()
{
    const waybillTemplateListInfo info = parse(oneTemplate(
        "<label index=\"0\"><isShow>yes</isShow><actualX>1</actualX><actualY>2</actualY>"
        "<actualWidth>30</actualWidth><actualHeight>6</actualHeight></label>"));
    const QVector<waybillLabelInfo> &labels = info.templates.at(0).labels;
    // One label came in and fourteen were added. An added label is hidden, carries its position as
    // index and has a width above zero, unlike a label that is present but lacks its width
    // element, which reads as zero.
    QCOMPARE(labels.size(), 15);
    QVERIFY(labels.at(0).isShow);
    for (int i = 1; i < 15; ++i) {
        QCOMPARE(labels.at(i).index, i);
        QVERIFY(!labels.at(i).isShow);
        QVERIFY(labels.at(i).width > 0);
    }
}

void WaybillTempDataTest::freshAccountWorksFromTheBuiltInFile()
{
    freshAccount();
    WaybillTempData *store = WaybillTempData::getInstance();
    QCOMPARE(store->templateCount(), 12);
    QCOMPARE(store->getTemplateList().at(1), QStringLiteral("EMS"));
    // This flag makes destroy() write the template file, so loading the built-in list must leave
    // it unset.
    QVERIFY(!store->getWaybillTemplateList().isModified);
    WaybillTempData::destroy();
    // Nothing changed: no file of the account yet.
    QVERIFY(!QFile::exists(folder() + QStringLiteral("/templeteInfo.xml")));
    QVERIFY(!QFile::exists(folder() + QStringLiteral("/template.ini")));
}

void WaybillTempDataTest::foreignFileFallsBackAndIsKeptAsideOnWriteBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The first never closes its elements and fails as XML; the second is well formed and fails on
    // the root's name.
    QTest::newRow("not XML") << QByteArray("<WaybillTemplate><TemplateInfo>");
    QTest::newRow("wrong root") << QByteArray("<Other><TemplateInfo/></Other>");
}

void WaybillTempDataTest::foreignFileFallsBackAndIsKeptAsideOnWriteBack()
{
    QFETCH(QByteArray, bytes);
    freshAccount();
    const QString path = writeFile(QStringLiteral("templeteInfo.xml"), bytes);
    WaybillTempData *store = WaybillTempData::getInstance();
    QCOMPARE(store->templateCount(), 12);
    QCOMPARE(TestSupport::readFile(path).toUtf8(), bytes);
    waybillTemplateListInfo list = store->getWaybillTemplateList();
    // No template is changed; the flag is enough to have the whole list, here the built-in twelve,
    // written to the account's file.
    list.isModified = true;
    store->setWaybillTemplateList(list);
    WaybillTempData::destroy();
    // The merchant's old file is not lost: it stands aside, and the new one is whole.
    QCOMPARE(TestSupport::readFile(path + QStringLiteral(".bad")).toUtf8(), bytes);
    waybillTemplateListInfo written;
    QVERIFY(WaybillTempData::readXmlFile(path, written, 96));
    QCOMPARE(written.templates.size(), 12);
}

void WaybillTempDataTest::destroyWritesOnlyWhatChanged()
{
    freshAccount();
    WaybillTempData *store = WaybillTempData::getInstance();
    // The selection is kept in template.ini, apart from the templates, so changing it leaves the
    // template file unwritten.
    store->setCurrentSelectedTemp(4);
    WaybillTempData::destroy();
    const QString ini = folder() + QStringLiteral("/template.ini");
    QCOMPARE(QSettings(ini, QSettings::IniFormat).value("Template/lastSelected").toInt(), 4);
    QVERIFY(!QFile::exists(folder() + QStringLiteral("/templeteInfo.xml")));

    store = WaybillTempData::getInstance();
    QCOMPARE(store->getCurrentSelectedTemp(), 4);
    waybillTemplateListInfo list = store->getWaybillTemplateList();
    // The list is a local copy: the change reaches the store through setWaybillTemplateList(), and
    // the file through isModified and destroy().
    list.templates[4].labels[0].actualX = 50;
    list.isModified = true;
    store->setWaybillTemplateList(list);
    WaybillTempData::destroy();
    waybillTemplateListInfo written;
    QVERIFY(
        WaybillTempData::readXmlFile(folder() + QStringLiteral("/templeteInfo.xml"), written, 96));
    // 50 needs fewer than six digits, so the float comes back exactly and can be compared
    // directly.
    QCOMPARE(written.templates.at(4).labels.at(0).actualX, 50.0f);
    // A fresh store reads the account's file now.
    QCOMPARE(WaybillTempData::getInstance()->templateAt(4).labels.at(0).actualX, 50.0f);
}

void WaybillTempDataTest::savedSelectionIsClampedIntoTheList_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<int>("selected");
    // The fresh account works from the twelve built-in templates, so 11 is the last valid index.
    // 40 is pulled down to 11, -3 up to 0, and text that is no number counts as 0.
    QTest::newRow("in range") << "11" << 11;
    QTest::newRow("past the end") << "40" << 11;
    QTest::newRow("negative") << "-3" << 0;
    QTest::newRow("not a number") << "abc" << 0;
}

void WaybillTempDataTest::savedSelectionIsClampedIntoTheList()
{
    QFETCH(QString, saved);
    QFETCH(int, selected);
    freshAccount();
    writeFile(QStringLiteral("template.ini"),
              QByteArray("[Template]\nlastSelected=") + saved.toUtf8() + "\n");
    QCOMPARE(WaybillTempData::getInstance()->getCurrentSelectedTemp(), selected);
}

void WaybillTempDataTest::picturesAreOwnOnlyAsNumberedJpegsOfTheFolder_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("own");
    // A leading / means a path below the template folder, a leading @ marks an absolute path, and
    // the resource path is used as it stands.
    QTest::newRow("numbered") << "/3.jpg" << true;
    QTest::newRow("other name") << "/a3.jpg" << false;
    QTest::newRow("template file") << "/templeteInfo.xml" << false;
    // Begins with the folder's path but resolves outside it, so comparing the start of the path
    // would not be enough.
    QTest::newRow("climbs out") << "/../3.jpg" << false;
    QTest::newRow("sub folder") << "/x/3.jpg" << false;
    QTest::newRow("resource") << ":/Resource/TradeManagerWindow/system-EMS.jpg" << false;
    QTest::newRow("elsewhere") << "@/tmp/3.jpg" << false;
}

void WaybillTempDataTest::picturesAreOwnOnlyAsNumberedJpegsOfTheFolder()
{
    QFETCH(QString, relative);
    QFETCH(bool, own);
    freshAccount();
    QString path = relative;
    if (relative.startsWith(QLatin1Char('/')))
        path = WaybillTempData::templateFolder() + relative;
    else if (relative.startsWith(QLatin1Char('@')))
        path = relative.mid(1);
    QCOMPARE(WaybillTempData::isOwnPicturePath(path), own);
}

TORAVI_TEST_CLASS(WaybillTempDataTest)
#include "WaybillTempDataTest.moc"
