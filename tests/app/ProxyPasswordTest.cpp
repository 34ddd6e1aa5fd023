#include "app/ProxyPasswordStore.h"
#include "platform/CredentialStore.h"
#include "tests/support/TestSupport.h"

#include <QSettings>

class ProxyPasswordTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void passwordLivesOnlyInTheCredentialStore();
    void legacyPlainPasswordMovesIntoTheStore();

private:
    QString m_file;
};

void ProxyPasswordTest::init()
{
    if (!TestSupport::keyringAvailable())
        QSKIP("no Secret Service on this session bus; scripts/test provides one");
    m_file = TestSupport::home() + QStringLiteral("/proxy.lib");
    QFile::remove(m_file);
    CredentialStore::remove(ProxyPasswordStore::credentialKey());
}

void ProxyPasswordTest::passwordLivesOnlyInTheCredentialStore()
{
    QVERIFY(ProxyPasswordStore::write(m_file, QStringLiteral("pr0xy")));
    QCOMPARE(
        QSettings(m_file, QSettings::IniFormat).value(QStringLiteral("Net/password")).toString(),
        QString());
    QCOMPARE(ProxyPasswordStore::read(m_file), QStringLiteral("pr0xy"));
    QVERIFY(!TestSupport::readFile(m_file).contains(QStringLiteral("pr0xy")));
}

void ProxyPasswordTest::legacyPlainPasswordMovesIntoTheStore()
{
    QSettings(m_file, QSettings::IniFormat)
        .setValue(QStringLiteral("Net/password"), QStringLiteral("old-plain"));
    QCOMPARE(ProxyPasswordStore::read(m_file), QStringLiteral("old-plain"));
    QVERIFY(!TestSupport::readFile(m_file).contains(QStringLiteral("old-plain")));
    QCOMPARE(ProxyPasswordStore::read(m_file), QStringLiteral("old-plain"));
}

TORAVI_TEST_CLASS(ProxyPasswordTest)
#include "ProxyPasswordTest.moc"
