#include "login/LogAccountInfoInstance.h"
#include "tests/support/TestSupport.h"

#include <QSignalSpy>

namespace {

QVector<account_data> accounts(const QStringList &names)
{
    QVector<account_data> list;
    for (const QString &name : names)
        list.append(account_data {name, QString(), QPixmap()});
    return list;
}

QStringList namesOf(const QVector<account_data> &list)
{
    QStringList names;
    for (const account_data &entry : list)
        names.append(entry.account);
    return names;
}

} // namespace

class LogAccountInfoTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void listsAreTakenUpToFive_data();
    void listsAreTakenUpToFive();
    void emptyListKeepsTheMainAccount();
    void removeTakesOnlyTheFirstMatch();
    void signalsByKind();
};

void LogAccountInfoTest::init()
{
    LogAccountInfoInstance *info = LogAccountInfoInstance::getInstance();
    info->setLogAccountInfo({});
    info->setMainLogPageAccount(QStringLiteral("before"));
    info->setLogAccountInfo(accounts({"before"}));
}

void LogAccountInfoTest::listsAreTakenUpToFive_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("taken");
    QTest::newRow("one") << QStringList {"a"} << true;
    QTest::newRow("five") << QStringList {"a", "b", "c", "d", "e"} << true;
    QTest::newRow("six") << QStringList {"a", "b", "c", "d", "e", "f"} << false;
}

void LogAccountInfoTest::listsAreTakenUpToFive()
{
    QFETCH(QStringList, names);
    QFETCH(bool, taken);
    LogAccountInfoInstance *info = LogAccountInfoInstance::getInstance();
    QSignalSpy updated(info, &LogAccountInfoInstance::sig_update_all_account);
    QCOMPARE(info->setLogAccountInfo(accounts(names)), taken);
    QCOMPARE(namesOf(info->getAccountInfo()), taken ? names : QStringList {"before"});
    QCOMPARE(info->getMainLogPageAccount(), taken ? names.first() : QStringLiteral("before"));
    QCOMPARE(updated.count(), taken ? 1 : 0);
}

void LogAccountInfoTest::emptyListKeepsTheMainAccount()
{
    LogAccountInfoInstance *info = LogAccountInfoInstance::getInstance();
    QSignalSpy updated(info, &LogAccountInfoInstance::sig_update_all_account);
    QVERIFY(info->setLogAccountInfo({}));
    QVERIFY(info->getAccountInfo().isEmpty());
    QCOMPARE(info->getMainLogPageAccount(), QStringLiteral("before"));
    QCOMPARE(updated.count(), 0);
}

void LogAccountInfoTest::removeTakesOnlyTheFirstMatch()
{
    LogAccountInfoInstance *info = LogAccountInfoInstance::getInstance();
    info->setLogAccountInfo(accounts({"main", "twice", "other", "twice"}));
    QSignalSpy removed(info, &LogAccountInfoInstance::sig_remove_account);
    QVERIFY(!info->removeAccount(QStringLiteral("absent")));
    QVERIFY(!info->removeAccount(QStringLiteral("Twice")));
    QVERIFY(info->removeAccount(QStringLiteral("twice")));
    QCOMPARE(namesOf(info->getAccountInfo()), (QStringList {"main", "other", "twice"}));
    QVERIFY(info->removeAccount(QStringLiteral("main")));
    QCOMPARE(info->getMainLogPageAccount(), QStringLiteral("main"));
    QCOMPARE(removed.count(), 0);
}

void LogAccountInfoTest::signalsByKind()
{
    LogAccountInfoInstance *info = LogAccountInfoInstance::getInstance();
    QSignalSpy added(info, &LogAccountInfoInstance::sig_add_account);
    QSignalSpy selected(info, &LogAccountInfoInstance::sig_select_account);
    QSignalSpy removed(info, &LogAccountInfoInstance::sig_remove_account);
    for (int kind : {0, 1, 2, 3, -1})
        info->sendSignal(kind, QStringLiteral("shop:1"));
    QCOMPARE(added.count(), 1);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().first().toString(), QStringLiteral("shop:1"));
}

TORAVI_TEST_CLASS(LogAccountInfoTest)
#include "LogAccountInfoTest.moc"
