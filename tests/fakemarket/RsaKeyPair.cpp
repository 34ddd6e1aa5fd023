/*
 * Creates an RSA key with OpenSSL, keeps its public half ready as Base64 text and decrypts with
 * the private half. If generation or export fails the key stays null, and the other methods then
 * answer with zero or an empty text.
 */
#include "RsaKeyPair.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

void RsaKeyPair::KeyDeleter::operator()(EVP_PKEY *key) const
{
    EVP_PKEY_free(key);
}

RsaKeyPair::RsaKeyPair(int bits)
    : m_key(EVP_RSA_gen(static_cast<unsigned int>(bits)))
{
    if (!m_key)
        return;
    // A null pointer makes i2d_PUBKEY allocate the buffer itself, which is why it is released with
    // OPENSSL_free once its bytes are copied.
    unsigned char *der = nullptr;
    const int length = i2d_PUBKEY(m_key.get(), &der);
    if (length <= 0) {
        m_key.reset();
        return;
    }
    m_publicKeyBody
        = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(der), length).toBase64());
    OPENSSL_free(der);
}

RsaKeyPair::~RsaKeyPair() = default;

int RsaKeyPair::bits() const
{
    return m_key ? EVP_PKEY_get_bits(m_key.get()) : 0;
}

QString RsaKeyPair::publicKeyBody() const
{
    return m_publicKeyBody;
}

QString RsaKeyPair::decrypt(const QString &base64) const
{
    if (!m_key)
        return QString();
    const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const int blockSize = EVP_PKEY_get_size(m_key.get());
    // A 2048-bit key has blocks of 256 bytes: 512 bytes are two blocks, while 300 bytes are
    // refused.
    if (!decoded || (*decoded).isEmpty() || blockSize <= 0 || (*decoded).size() % blockSize != 0)
        return QString();

    std::unique_ptr<EVP_PKEY_CTX, void (*)(EVP_PKEY_CTX *)> context(
        EVP_PKEY_CTX_new(m_key.get(), nullptr), EVP_PKEY_CTX_free);
    if (!context || EVP_PKEY_decrypt_init(context.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0)
        return QString();

    const QByteArray &cipher = *decoded;
    QByteArray plain;
    QByteArray block(blockSize, Qt::Uninitialized);
    for (int offset = 0; offset < cipher.size(); offset += blockSize) {
        // In and out value: the buffer's room before the call, the plaintext's size after it. It
        // must be reset for each block, as the previous one left a smaller number.
        size_t length = static_cast<size_t>(block.size());
        if (EVP_PKEY_decrypt(context.get(),
                             reinterpret_cast<unsigned char *>(block.data()),
                             &length,
                             reinterpret_cast<const unsigned char *>(cipher.constData()) + offset,
                             static_cast<size_t>(blockSize))
            <= 0)
            return QString();
        plain.append(block.constData(), static_cast<int>(length));
    }
    // Converted only once all blocks are joined, because a multi-byte character may be split
    // between two of them.
    return QString::fromUtf8(plain);
}
