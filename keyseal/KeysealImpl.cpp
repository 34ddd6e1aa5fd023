#include "KeysealImpl.h"

#include "formatKey.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <QByteArray>

#include <cstdio>

namespace {

// PKCS#1 v1.5 padding takes 11 bytes of every block.
constexpr int kPaddingOverhead = 11;

void printFirstError(const char *prefix)
{
    char buffer[512] = {};
    ERR_error_string_n(ERR_get_error(), buffer, sizeof(buffer));
    std::printf("%s%s\n", prefix, buffer);
    std::fflush(stdout);
}

} // namespace

KeysealImpl::KeysealImpl(const QString &text, formatKey *key)
    : m_text(text)
    , m_key(key)
{ }

KeysealImpl::~KeysealImpl() = default;

QString KeysealImpl::encodeKey()
{
    m_key->addSplitFlag();
    m_key->addStEndFlag();
    createRsa(m_key->key());
    return m_result;
}

int KeysealImpl::createRsa(const QString &pem)
{
    // The reader gets exactly the key text, however long the key is.
    const QByteArray pemBytes = pem.toUtf8();
    BIO *bio = BIO_new_mem_buf(pemBytes.constData(), pemBytes.size());
    if (!bio) {
        std::printf("BIO_new_mem_buf failed\n");
        std::fflush(stdout);
        return -1;
    }
    EVP_PKEY *key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    if (!key || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
        if (key)
            EVP_PKEY_free(key);
        printFirstError("fail to load public key, err: ");
        BIO_free(bio);
        return -1;
    }
    rsaEncrypt(key);
    EVP_PKEY_free(key);
    BIO_free(bio);
    return 0;
}

int KeysealImpl::rsaEncrypt(EVP_PKEY *key)
{
    const QByteArray plain = m_text.toUtf8();
    if (plain.isEmpty())
        return 0;

    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new(key, nullptr);
    if (!ctx || EVP_PKEY_encrypt_init(ctx) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) <= 0) {
        printFirstError("");
        EVP_PKEY_CTX_free(ctx);
        return 0;
    }

    // Blocks are sized from the key, so 2048- and 4096-bit keys work as 1024-bit ones do.
    const int keySize = EVP_PKEY_get_size(key);
    const int capacity = keySize - kPaddingOverhead;
    QByteArray cipher;
    QByteArray out(keySize, '\0');
    for (int offset = 0; offset < plain.size(); offset += capacity) {
        const int blockLength = qMin(capacity, plain.size() - offset);
        size_t outLength = out.size();
        out.fill('\0');
        const auto *block = reinterpret_cast<const unsigned char *>(plain.constData() + offset);
        if (EVP_PKEY_encrypt(
                ctx, reinterpret_cast<unsigned char *>(out.data()), &outLength, block, blockLength)
            <= 0) {
            printFirstError("");
            EVP_PKEY_CTX_free(ctx);
            return 0;
        }
        cipher.append(out.constData(), keySize);
    }
    EVP_PKEY_CTX_free(ctx);
    m_result = QString::fromLatin1(cipher.toBase64());
    return 0;
}
