/*
 * Tries out small widgets: length counters on two editors, a label that shows its URL as a link, a
 * list with its own scroll bar, a spin box delegate and a widget that paints image bytes. The
 * cases build their widgets on the stack, put a value in through the public setter or an event,
 * and compare what the widget then shows. Hovering is simulated by sending Enter and Leave
 * straight to the widget, so the cases do not depend on where the pointer really is, except where
 * a window is shown under it.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "tests/support/TestSupport.h"

#include "widgets/controls/CustomLabel.h"
#include "widgets/controls/NetworkPictureWidget.h"
#include "widgets/controls/QListWidgetCustom.h"
#include "widgets/tables/QLimitEdit.h"
#include "widgets/tables/QLimitTextEdit.h"
#include "widgets/tables/SpinBoxDelegate.h"

#include <QBuffer>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>

class KitExtrasTest : public QObject
{
    Q_OBJECT
private slots:
    void countersShowCountOverLimit_data();
    void countersShowCountOverLimit();
    void linkShowsOnlyWhileHovered();
    void listBarShowsWhileHovered();
    void spinDelegateKeepsZeroToHundred();
    void pictureWidgetPaintsTheBytes();
};

// One text and limit feed both editors, but the expected strings differ: the line editor's counter
// is plain "4/30", the other wraps the count in a coloured span. Four Chinese characters count as
// 4, so characters are counted and not UTF-8 bytes, which would give 12.
void KitExtrasTest::countersShowCountOverLimit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("multi");
    QTest::newRow("chinese title") << "商品标题" << 30 << "4/30"
                                   << "<style> span{ color: #0066FF; }</style><span>4</span>/30";
    QTest::newRow("empty after clearing")
        << "" << 30 << "0/30"
        << "<style> span{ color: #0066FF; }</style><span>0</span>/30";
    // The count may equal the limit: five characters with a limit of 5 are kept whole.
    QTest::newRow("full") << "abcde" << 5 << "5/5"
                          << "<style> span{ color: #0066FF; }</style><span>5</span>/5";
}

void KitExtrasTest::countersShowCountOverLimit()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, line);
    QFETCH(QString, multi);
    QLimitEdit edit;
    edit.setMaxlength(limit);
    // A new editor is already empty, so without this first text the empty row would change nothing
    // and a counter stuck at its starting value would pass. With it the count has to fall from 1
    // back to 0.
    edit.setText("x");
    edit.setText(text);
    QCOMPARE(edit.limitLabel()->text(), line);
    QLimitTextEdit textEdit;
    textEdit.setMaxlength(limit);
    textEdit.setPlainText("x");
    textEdit.setPlainText(text);
    QCOMPARE(textEdit.limitLabel()->text(), multi);
}

void KitExtrasTest::linkShowsOnlyWhileHovered()
{
    CustomLabel label;
    label.settCurrentText("说明 https://help.toravi.example/a?b=1 <i>x</i>");
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&label, &enter);
    // While hovered the text begins with the anchor, although words stand before the URL in the
    // original.
    QVERIFY(label.text().startsWith("<a href=\"https://help.toravi.example/a?b=1\">"));
    QVERIFY(label.text().contains("#ff7700"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    // Leaving must give back the exact string, with the words before the URL and the markup after
    // it.
    QCOMPARE(label.text(), QString("说明 https://help.toravi.example/a?b=1 <i>x</i>"));

    CustomLabel plain;
    // Without a URL there is nothing to link, so Enter leaves the text as it was.
    plain.settCurrentText("没有网址");
    QApplication::sendEvent(&plain, &enter);
    QCOMPARE(plain.text(), QString("没有网址"));
}

void KitExtrasTest::listBarShowsWhileHovered()
{
    QListWidgetCustom list;
    for (int i = 0; i < 100; ++i)
        list.addItem(QString::number(i));
    list.resize(200, 150);
    // A pointer left over the new window by an earlier case would hover it for real.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTRY_COMPARE(list.overlayBar()->height(), list.height());
    // The bar lies over the list's right edge, 6 pixels in: at a width of 200 it starts at x 194.
    QCOMPARE(list.overlayBar()->x(), list.width() - 6);
    QVERIFY(list.overlayBar()->isHidden());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&list, &enter);
    QVERIFY(list.overlayBar()->isVisible());
    // A hundred rows do not fit into the list's height, so 10 is a reachable position and the
    // list's own scroll bar has to follow to the same value.
    list.overlayBar()->setValue(10);
    QCOMPARE(list.verticalScrollBar()->value(), 10);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&list, &leave);
    QVERIFY(list.overlayBar()->isHidden());
}

void KitExtrasTest::spinDelegateKeepsZeroToHundred()
{
    SpinBoxDelegate delegate;
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), 42);
    QWidget parent;
    auto *spin = qobject_cast<QSpinBox *>(
        delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0)));
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), 0);
    QCOMPARE(spin->maximum(), 100);
    QVERIFY(!spin->hasFrame());
    // The value makes the round trip: 42 goes from the model into the editor, then 77 from the
    // editor back into the model.
    delegate.setEditorData(spin, model.index(0, 0));
    QCOMPARE(spin->value(), 42);
    spin->setValue(77);
    delegate.setModelData(spin, &model, model.index(0, 0));
    QCOMPARE(model.data(model.index(0, 0)).toInt(), 77);
}

void KitExtrasTest::pictureWidgetPaintsTheBytes()
{
    NetworkPictureWidget widget;
    widget.resize(40, 40);
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    widget.pictureComming(bytes);
    QVERIFY(!widget.picture().isNull());
    // Pixel (30, 30) lies outside a 4x4 picture drawn at its own size, so red there shows that it
    // was stretched over the widget.
    QCOMPARE(QColor(widget.grab().toImage().pixel(30, 30)), QColor(Qt::red));
    // Bytes that cannot be decoded clear the picture; the red one must not stay.
    widget.pictureComming("no picture");
    QVERIFY(widget.picture().isNull());
}

TORAVI_TEST_CLASS(KitExtrasTest)
#include "KitExtrasTest.moc"
