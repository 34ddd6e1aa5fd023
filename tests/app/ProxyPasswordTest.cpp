/*
 * Checks where a proxy password ends up: written through ProxyPasswordStore it must be readable
 * again but absent from the settings file, and a plain-text value found in that file must be moved
 * out by the first read. The last test separates an empty answer that means no password from one
 * that means a lost password. init() runs before each test and clears both the file and the
 * credential entry, so the tests share only the path in m_file.
 */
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
    void aKeyringThatLostThePasswordIsToldAsSuch();

private:
    QString m_file;
};

void ProxyPasswordTest::init()
{
    if (!TestSupport::keyringAvailable())
        QSKIP("no Secret Service on this session bus; scripts/test provides one");
    m_file = TestSupport::home() + QStringLiteral("/proxy.lib");
    QFile::remove(m_file);
    // The credential entry is kept apart from the file, so deleting the file alone would leave the
    // previous test's password readable.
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
    // The file no longer holds the text, so this second answer has to come from the credential
    // store.
    QCOMPARE(ProxyPasswordStore::read(m_file), QStringLiteral("old-plain"));
}

// A keyring emptied or made anew answers without the password kept in it: that is no password
// the merchant chose, and the login must not blame the proxy for refusing it.
void ProxyPasswordTest::aKeyringThatLostThePasswordIsToldAsSuch()
{
    // Starts as true so that the check below proves read() clears the flag instead of leaving it
    // alone.
    bool unreadable = true;
    QCOMPARE(ProxyPasswordStore::read(m_file, &unreadable), QString());
    QVERIFY(!unreadable);

    QVERIFY(ProxyPasswordStore::write(m_file, QStringLiteral("kept")));
    QVERIFY(CredentialStore::remove(ProxyPasswordStore::credentialKey()));
    QCOMPARE(ProxyPasswordStore::read(m_file, &unreadable), QString());
    QVERIFY(unreadable);
    // The store itself still answers, so the loss is not confused with a keyring that cannot be
    // opened.
    QCOMPARE(CredentialStore::state(), CredentialStore::State::Open);
    QCOMPARE(ProxyPasswordStore::unreadText(), ProxyPasswordTexts::notFound());

    // A password taken away in 代理设置 is no loss.
    QVERIFY(ProxyPasswordStore::write(m_file, QStringLiteral("kept")));
    QVERIFY(ProxyPasswordStore::write(m_file, QString()));
    QCOMPARE(ProxyPasswordStore::read(m_file, &unreadable), QString());
    QVERIFY(!unreadable);
}

TORAVI_TEST_CLASS(ProxyPasswordTest)
#include "ProxyPasswordTest.moc"
