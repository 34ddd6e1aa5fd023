#include "legacyui/login/DropDownBox.h"
#include "legacyui/login/CustomDisplayWidget.h"
#include "legacyui/login/HintDlg.h"
#include "tests/support/TestSupport.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>

class DropDownBoxTest : public QObject
{
    Q_OBJECT
private slots:
    void boxHeightFollowsTheRows_data();
    void boxHeightFollowsTheRows();
    void deletingAsksFirstAndRemovesTheRow_data();
    void deletingAsksFirstAndRemovesTheRow();
    void equalLastRowsDrawNoLine();
    void choosingARowNamesItsAccount();
};

namespace {
QVector<QStringList> accounts(int count)
{
    QVector<QStringList> rows;
    for (int i = 0; i < count; ++i)
        rows << QStringList {QStringLiteral("shop%1").arg(i), QString(), QStringLiteral("1")};
    return rows;
}

QList<CustomDisplayWidget *> rows(DropDownBox &box)
{
    QList<CustomDisplayWidget *> list;
    QWidget *content = box.findChild<QWidget *>(QStringLiteral("scrollAreaWidgetContents"));
    for (QObject *child : content->children()) {
        if (auto *row = qobject_cast<CustomDisplayWidget *>(child))
            list << row;
    }
    return list;
}

// The delete prompt the box opens, once it is on screen.
HintDlg *openPrompt()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<HintDlg *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}
} // namespace

void DropDownBoxTest::boxHeightFollowsTheRows_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("content");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("none") << 0 << 32 << 16 << false;
    QTest::newRow("one") << 1 << 72 << 56 << false;
    QTest::newRow("four") << 4 << 192 << 176 << false;
    QTest::newRow("five") << 5 << 216 << 216 << true;
    QTest::newRow("twenty") << 20 << 216 << 816 << true;
}

void DropDownBoxTest::boxHeightFollowsTheRows()
{
    QFETCH(int, count);
    QFETCH(int, height);
    QFETCH(int, content);
    QFETCH(bool, scrolls);
    DropDownBox box;
    box.setContent(accounts(count));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.height(), height);
    QCOMPARE(box.findChild<QWidget *>(QStringLiteral("scrollAreaWidgetContents"))->size(),
             QSize(box.width() - 16, content));
    QCOMPARE(rows(box).size(), count);
    QTRY_COMPARE(box.findChild<QScrollArea *>()->verticalScrollBar()->isVisible(), scrolls);
}

void DropDownBoxTest::deletingAsksFirstAndRemovesTheRow_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("opCode");
    QTest::newRow("all records") << "delete_accinfo_rdb"
                                 << "delete_enter_pb" << 2;
    QTest::newRow("account only") << "only_delete_acc_rdb"
                                  << "delete_enter_pb" << 1;
    QTest::newRow("cancel") << "delete_accinfo_rdb"
                            << "delete_cancel_pb" << 0;
    QTest::newRow("title close") << QString() << "pushButton" << 0;
}

void DropDownBoxTest::deletingAsksFirstAndRemovesTheRow()
{
    QFETCH(QString, radio);
    QFETCH(QString, button);
    QFETCH(int, opCode);
    DropDownBox box;
    box.setContent(accounts(3));
    QSignalSpy deleted(&box, &DropDownBox::deleteAcc);
    bool askedFirst = false;
    QTimer::singleShot(0, this, [&] {
        HintDlg *prompt = openPrompt();
        QVERIFY(prompt);
        askedFirst = deleted.isEmpty();
        if (!radio.isEmpty())
            QTest::mouseClick(prompt->findChild<QRadioButton *>(radio), Qt::LeftButton);
        QTest::mouseClick(prompt->findChild<QPushButton *>(button), Qt::LeftButton);
    });
    QTest::mouseClick(rows(box).at(1)->findChild<QPushButton *>(QStringLiteral("delete_pb")),
                      Qt::LeftButton);
    QVERIFY(askedFirst);
    if (opCode == 0) {
        QVERIFY(deleted.isEmpty());
        QCOMPARE(rows(box).size(), 3);
        QCOMPARE(box.height(), 152);
        return;
    }
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(deleted.at(0).at(0).toInt(), opCode);
    QCOMPARE(deleted.at(0).at(1).toInt(), 1);
    QCOMPARE(box.rowCount(), 2);
    QTRY_COMPARE(rows(box).size(), 2);
    QCOMPARE(rows(box).at(1)->text(), QStringLiteral("shop2"));
    QCOMPARE(box.height(), 96);
    QCOMPARE(box.findChild<QWidget *>(QStringLiteral("scrollAreaWidgetContents"))->height(), 80);
}

void DropDownBoxTest::equalLastRowsDrawNoLine()
{
    DropDownBox box;
    QVector<QStringList> list = accounts(2);
    list << list.constLast();
    box.setContent(list);
    const QList<CustomDisplayWidget *> shown = rows(box);
    QCOMPARE(shown.size(), 3);
    QVERIFY(shown.at(0)->lineShown());
    QVERIFY(!shown.at(1)->lineShown());
    QVERIFY(!shown.at(2)->lineShown());
}

void DropDownBoxTest::choosingARowNamesItsAccount()
{
    DropDownBox box;
    box.setContent(accounts(3));
    QSignalSpy chosen(&box, &DropDownBox::selectedAcc);
    QTest::mouseClick(rows(box).at(2)->findChild<QPushButton *>(QStringLiteral("acc_pb")),
                      Qt::LeftButton);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("shop2"));
}

TORAVI_TEST_CLASS(DropDownBoxTest)
#include "DropDownBoxTest.moc"
