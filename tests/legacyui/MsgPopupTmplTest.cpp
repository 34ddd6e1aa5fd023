/*
 * Checks how a popup template turns the JSON of a message into rows of key and value labels, and
 * how those labels break long text. messageWithGroups() builds the input, setTrayBodyData() or
 * setPopBodyData() fills the template, and rowsOf() reads the rows back from its layout. The later
 * tests mostly use QDoubleLabel directly. Expected heights are calculated from the label's own
 * height, so they do not depend on the font.
 */
#include "legacyui/popups/MsgPopupTmpl_1.h"
#include "legacyui/popups/QDoubleLabel.h"
#include "tests/support/TestSupport.h"

#include <QFontMetrics>
#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Produces {"groups": [{"fields": [...]}, ...]} with one group per inner list. The order counts,
// because the templates pick a group by its position.
QJsonObject messageWithGroups(const QList<QJsonArray> &groupFields)
{
    QJsonArray groups;
    for (const QJsonArray &fields : groupFields)
        groups.append(QJsonObject {{"fields", fields}});
    return QJsonObject {{"groups", groups}};
}

// Returns the rows from top to bottom. A stretch has no widget, and qobject_cast turns that null
// into null, so sizes taken from this list count rows and not layout items.
QList<QDoubleLabel *> rowsOf(const MsgPopupTmpl_1 &tmpl)
{
    QList<QDoubleLabel *> rows;
    QVBoxLayout *column = tmpl.fieldLayout();
    for (int i = 0; i < column->count(); ++i) {
        if (auto *row = qobject_cast<QDoubleLabel *>(column->itemAt(i)->widget()))
            rows.append(row);
    }
    return rows;
}
} // namespace

class MsgPopupTmplTest : public QObject
{
    Q_OBJECT

private slots:
    void fieldsSplitAtFirstBlank_data();
    void fieldsSplitAtFirstBlank();
    void trayReadsSecondGroupTaskReadsThird();
    void plainTextTemplateJoinsBreaks();
    void missingGroupsGiveNoRows();
    void refillReplacesRows();
    void linesBrokenByWidth();
    void lineBreakingEndsWithoutUsableWidth();
    void emptyLinesKeptOnlyAfterFirstText();
    void markupShownAsText();
};

// The first blank separates key from value, and two spaces are added to the key. Later blanks
// belong to the value, so "备注 请尽快 发货" gives "备注  " and "请尽快 发货". Without a blank the whole text
// appears on both sides.
void MsgPopupTmplTest::fieldsSplitAtFirstBlank_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("key and value") << "订单号 123456"
                                   << "订单号  "
                                   << "123456";
    QTest::newRow("second blank kept") << "备注 请尽快 发货"
                                       << "备注  "
                                       << "请尽快 发货";
    QTest::newRow("no blank") << "提醒"
                              << "提醒  "
                              << "提醒";
}

void MsgPopupTmplTest::fieldsSplitAtFirstBlank()
{
    QFETCH(QString, field);
    QFETCH(QString, key);
    QFETCH(QString, value);
    MsgPopupTmpl_1 tmpl(TrayTmpl_1);
    // The title group comes first because the tray reads the second group; the field under test
    // has to sit there.
    tmpl.setTrayBodyData(messageWithGroups({{"标题"}, {field}}));
    const QList<QDoubleLabel *> rows = rowsOf(tmpl);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first()->keyLabel()->text(), key);
    QCOMPARE(rows.first()->valueLabel()->text(), value);
    QVERIFY(!rows.first()->keyLabel()->isHidden());
}

// One message, read in two ways: the tray takes the second group and gets two rows, the task popup
// takes the third and gets one.
void MsgPopupTmplTest::trayReadsSecondGroupTaskReadsThird()
{
    const QJsonObject message
        = messageWithGroups({{"标题"}, {"买家 张三", "金额 12.00"}, {"订单号 998"}});
    MsgPopupTmpl_1 tray(TrayTmpl_2);
    tray.setTrayBodyData(message);
    QCOMPARE(rowsOf(tray).size(), 2);
    QCOMPARE(rowsOf(tray).at(1)->valueLabel()->text(), QStringLiteral("12.00"));

    MsgPopupTmpl_1 task(TaskTmpl_1);
    task.setPopBodyData(message);
    QCOMPARE(rowsOf(task).size(), 1);
    QCOMPARE(rowsOf(task).first()->valueLabel()->text(), QStringLiteral("998"));
    // The rows stay at the top: a stretch follows the last row.
    QVBoxLayout *column = task.fieldLayout();
    QVERIFY(column->itemAt(column->count() - 1)->spacerItem());

    // The tray's plain-text variant hides its keys.
    MsgPopupTmpl_1 plain(TrayTmpl_3);
    plain.setTrayBodyData(message);
    QVERIFY(rowsOf(plain).first()->keyLabel()->isHidden());
}

// This template uses just the first field of the third group, so "ignored" gives no row, and
// "</br>" becomes a line break.
void MsgPopupTmplTest::plainTextTemplateJoinsBreaks()
{
    MsgPopupTmpl_1 tmpl(TaskTmpl_3);
    tmpl.setPopBodyData(messageWithGroups({{"t"}, {"x"}, {"第一行</br>第二行", "ignored"}}));
    const QList<QDoubleLabel *> rows = rowsOf(tmpl);
    QCOMPARE(rows.size(), 1);
    QDoubleLabel *row = rows.first();
    QVERIFY(row->keyLabel()->isHidden());
    QCOMPARE(row->valueLabel()->text(), QStringLiteral("第一行\n第二行"));
    // The value label's height stands for one line here. Two lines give twice that height plus 7.
    QCOMPARE(row->height(), 2 * row->valueLabel()->height() + 7);
}

// Too few groups is not an error. The field template ends with no rows, while the plain-text one
// still makes a single row with an empty text.
void MsgPopupTmplTest::missingGroupsGiveNoRows()
{
    MsgPopupTmpl_1 fields(TaskTmpl_2);
    fields.setPopBodyData(messageWithGroups({{"only"}, {"one"}}));
    QCOMPARE(rowsOf(fields).size(), 0);
    QCOMPARE(fields.fieldLayout()->count(), 1); // the stretch

    MsgPopupTmpl_1 plain(TaskTmpl_3);
    plain.setPopBodyData(QJsonObject());
    QCOMPARE(rowsOf(plain).size(), 1);
    QCOMPARE(rowsOf(plain).first()->valueLabel()->text(), QString());

    // A field that is not a string reads as an empty text.
    MsgPopupTmpl_1 number(TrayTmpl_1);
    number.setTrayBodyData(messageWithGroups({{"t"}, {42}}));
    // 42 is read as an empty string, so the key consists of the two added spaces alone.
    QCOMPARE(rowsOf(number).first()->keyLabel()->text(), QStringLiteral("  "));
    QCOMPARE(rowsOf(number).first()->valueLabel()->text(), QString());
}

void MsgPopupTmplTest::refillReplacesRows()
{
    MsgPopupTmpl_1 tmpl(TaskTmpl_4);
    tmpl.addDetailDataInfo({{"a", "1"}, {"b", "2"}});
    tmpl.addDetailDataInfo({{"c", "3"}});
    QCOMPARE(rowsOf(tmpl).size(), 1);
    // One row and one stretch. Counting items as well as rows shows that the stretch of the first
    // fill was removed too.
    QCOMPARE(tmpl.fieldLayout()->count(), 2);
    tmpl.setBorderRightWidth(15);
    QCOMPARE(tmpl.fieldLayout()->contentsMargins(), QMargins(0, 0, 15, 0));
}

void MsgPopupTmplTest::linesBrokenByWidth()
{
    QDoubleLabel label;
    label.setValueLabelWidth(60);
    // Measured with the label's own font, so the widths compared below match those the label works
    // with.
    const QFontMetrics metrics(label.valueLabel()->font());
    const QString text = QStringLiteral("一二三四五六七八九十一二三四五六七八九十");
    const QStringList pieces = label.transFormData(text).split('\n');
    QVERIFY(pieces.size() > 1);
    // Joining the pieces must give back the input: breaking adds line breaks but neither drops nor
    // repeats a character.
    QCOMPARE(pieces.join(QString()), text);
    for (const QString &piece : pieces)
        QVERIFY2(metrics.horizontalAdvance(piece) < 60, qPrintable(piece));

    // A short value stays on one line and keeps the label's height.
    QDoubleLabel shortLabel;
    shortLabel.setValueLabelWidth(197);
    // Taken before the text is set. A single line keeps exactly this height; the extra 7 applies
    // to several lines.
    const int h = shortLabel.valueLabel()->height();
    shortLabel.setContentValue(QStringLiteral("123456"));
    QCOMPARE(shortLabel.valueLabel()->text(), QStringLiteral("123456"));
    QCOMPARE(shortLabel.height(), h);

    label.setContentValue(text);
    QCOMPARE(label.height(), pieces.size() * label.valueLabel()->height() + 7);
}

// Covers widths with which a breaking loop might not end. Unset or negative leaves the text whole;
// with width 1 no character fits, yet each line still takes one, so "宽字" becomes two lines.
void MsgPopupTmplTest::lineBreakingEndsWithoutUsableWidth()
{
    QDoubleLabel label;
    // No width set: the line stays whole.
    QCOMPARE(label.transFormData(QStringLiteral("不换行的文字")), QStringLiteral("不换行的文字"));
    label.setValueLabelWidth(-5);
    QCOMPARE(label.transFormData(QStringLiteral("abc")), QStringLiteral("abc"));
    // Narrower than any character: one character per line.
    label.setValueLabelWidth(1);
    QCOMPARE(label.transFormData(QStringLiteral("宽字")), QStringLiteral("宽\n字"));
}

// The empty line before the first text is dropped and the one between the texts stays, which makes
// three lines: 3 times the label height plus 7. The width of 380 is ample, so no further breaks
// come in.
void MsgPopupTmplTest::emptyLinesKeptOnlyAfterFirstText()
{
    QDoubleLabel label;
    label.setValueLabelWidth(380);
    label.setContentValue(QStringLiteral("\n第一\n\n第二"));
    QCOMPARE(label.valueLabel()->text(), QStringLiteral("第一\n\n第二"));
    QCOMPARE(label.height(), 3 * label.valueLabel()->height() + 7);
}

// QLabel detects rich text by default, so message text with tags would be rendered. Both labels
// must be set to plain text to show the tags as characters.
void MsgPopupTmplTest::markupShownAsText()
{
    MsgPopupTmpl_1 tmpl(TrayTmpl_1);
    tmpl.setTrayBodyData(messageWithGroups({{"t"}, {"<b>键</b> <a href='x'>值</a>"}}));
    QDoubleLabel *row = rowsOf(tmpl).first();
    QCOMPARE(row->keyLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(row->valueLabel()->textFormat(), Qt::PlainText);
}

TORAVI_TEST_CLASS(MsgPopupTmplTest)
#include "MsgPopupTmplTest.moc"
