#include "keyseal/Keyseal.h"
#include "keyseal/formatKey.h"
#include "tests/support/TestSupport.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <map>
#include <memory>

namespace {

struct PkeyFree
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

Pkey generateKey(int bits)
{
    return Pkey(EVP_RSA_gen(static_cast<unsigned int>(bits)));
}

// The key's SubjectPublicKeyInfo as one Base64 line, the form the server hands out.
QString publicBody(EVP_PKEY *key)
{
    unsigned char *der = nullptr;
    const int length = i2d_PUBKEY(key, &der);
    const QByteArray bytes(reinterpret_cast<const char *>(der), length);
    OPENSSL_free(der);
    return QString::fromLatin1(bytes.toBase64());
}

QByteArray decrypt(EVP_PKEY *key, const QString &base64)
{
    const QByteArray cipher = QByteArray::fromBase64(base64.toLatin1());
    const int blockSize = EVP_PKEY_get_size(key);
    if (cipher.isEmpty() || cipher.size() % blockSize != 0)
        return QByteArray("<bad length>");
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new(key, nullptr);
    EVP_PKEY_decrypt_init(ctx);
    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
    QByteArray plain;
    for (int offset = 0; offset < cipher.size(); offset += blockSize) {
        QByteArray out(blockSize, '\0');
        size_t outLength = size_t(out.size());
        const auto *in = reinterpret_cast<const unsigned char *>(cipher.constData() + offset);
        if (EVP_PKEY_decrypt(ctx,
                             reinterpret_cast<unsigned char *>(out.data()),
                             &outLength,
                             in,
                             size_t(blockSize))
            <= 0) {
            EVP_PKEY_CTX_free(ctx);
            return QByteArray("<decrypt failed>");
        }
        plain.append(out.constData(), int(outLength));
    }
    EVP_PKEY_CTX_free(ctx);
    return plain;
}

QString splitEvery64(const QString &body)
{
    QStringList lines;
    for (int i = 0; i < body.size(); i += 64)
        lines.append(body.mid(i, 64));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class KeysealTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void encryptsSoThePrivateKeyRecoversTheText_data();
    void encryptsSoThePrivateKeyRecoversTheText();
    void ciphertextHasOneKeySizedBlockPerChunk_data();
    void ciphertextHasOneKeySizedBlockPerChunk();
    void everyCallUsesFreshPadding();
    void badInputGivesTheEmptyResult_data();
    void badInputGivesTheEmptyResult();
    void keyBodyIsSplitIntoPemLines_data();
    void keyBodyIsSplitIntoPemLines();

private:
    std::map<int, Pkey> m_keys;
};

void KeysealTest::initTestCase()
{
    for (int bits : {1024, 2048, 4096}) {
        m_keys[bits] = generateKey(bits);
        QVERIFY(m_keys[bits]);
    }
}

void KeysealTest::encryptsSoThePrivateKeyRecoversTheText_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("splitKey");

    const QString chinese = QStringLiteral("店铺密码：安全第一");
    const QString longText = QString(600, QLatin1Char('p'));
    for (int bits : {1024, 2048, 4096}) {
        const QByteArray name = QByteArray::number(bits);
        QTest::newRow(name + " password") << bits << QStringLiteral("Passw0rd!") << false;
        QTest::newRow(name + " chinese") << bits << chinese << false;
        QTest::newRow(name + " several blocks") << bits << longText << false;
        QTest::newRow(name + " key with line feeds") << bits << QStringLiteral("secret") << true;
    }
}

void KeysealTest::encryptsSoThePrivateKeyRecoversTheText()
{
    QFETCH(int, bits);
    QFETCH(QString, text);
    QFETCH(bool, splitKey);

    EVP_PKEY *key = m_keys[bits].get();
    const QString body = splitKey ? splitEvery64(publicBody(key)) : publicBody(key);
    const QString result = Keyseal().getPublicEnStr(body, text);
    QVERIFY(!result.isEmpty());
    QCOMPARE(QString::fromUtf8(decrypt(key, result)), text);
}

void KeysealTest::ciphertextHasOneKeySizedBlockPerChunk_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("base64Length");

    QTest::newRow("1024: 117 bytes, one block") << 1024 << QByteArray(117, 'a') << 172;
    QTest::newRow("1024: 118 bytes, two blocks") << 1024 << QByteArray(118, 'a') << 344;
    QTest::newRow("2048: 245 bytes, one block") << 2048 << QByteArray(245, 'a') << 344;
    QTest::newRow("2048: 246 bytes, two blocks") << 2048 << QByteArray(246, 'a') << 684;
    // 40 characters of three UTF-8 bytes each are 120 bytes: two blocks for 1024 bits.
    QTest::newRow("1024: chinese as UTF-8 bytes")
        << 1024 << QString(40, QChar(0x5E97)).toUtf8() << 344;
}

void KeysealTest::ciphertextHasOneKeySizedBlockPerChunk()
{
    QFETCH(int, bits);
    QFETCH(QByteArray, text);
    QFETCH(int, base64Length);

    EVP_PKEY *key = m_keys[bits].get();
    const QString result = Keyseal().getPublicEnStr(publicBody(key), QString::fromUtf8(text));
    QCOMPARE(result.size(), base64Length);
    QVERIFY(!result.contains(QLatin1Char('\n')));
    QCOMPARE(decrypt(key, result), text);
}

void KeysealTest::everyCallUsesFreshPadding()
{
    const QString body = publicBody(m_keys[2048].get());
    QVERIFY(Keyseal().getPublicEnStr(body, QStringLiteral("same"))
            != Keyseal().getPublicEnStr(body, QStringLiteral("same")));
}

void KeysealTest::badInputGivesTheEmptyResult_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty text") << "<valid>"
                                << "";
    QTest::newRow("not base64") << "this is no key at all!"
                                << "secret";
    QTest::newRow("empty key") << ""
                               << "secret";
    QTest::newRow("truncated key") << "<truncated>"
                                   << "secret";
}

void KeysealTest::badInputGivesTheEmptyResult()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    const QString valid = publicBody(m_keys[1024].get());
    if (key == QLatin1String("<valid>"))
        key = valid;
    else if (key == QLatin1String("<truncated>"))
        key = valid.left(valid.size() / 2);
    QCOMPARE(Keyseal().getPublicEnStr(key, text), QString());
}

void KeysealTest::keyBodyIsSplitIntoPemLines_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<int>>("lineLengths");
    QTest::newRow("64: unchanged") << 64 << QList<int> {64};
    QTest::newRow("129: one line feed") << 129 << QList<int> {64, 65};
    QTest::newRow("216: a 1024-bit key") << 216 << QList<int> {64, 64, 64, 24};
}

void KeysealTest::keyBodyIsSplitIntoPemLines()
{
    QFETCH(int, length);
    QFETCH(QList<int>, lineLengths);
    formatKey key(QString(length, QLatin1Char('A')));
    key.addSplitFlag();
    QList<int> lengths;
    const QStringList lines = key.key().split(QLatin1Char('\n'));
    for (const QString &line : lines)
        lengths.append(line.size());
    QCOMPARE(lengths, lineLengths);

    // Already split at 64: left as it is.
    const QString split = splitEvery64(QString(200, QLatin1Char('B')));
    formatKey again(split);
    again.addSplitFlag();
    QCOMPARE(again.key(), split);
}

TORAVI_TEST_CLASS(KeysealTest)
#include "KeysealTest.moc"
