#ifndef RSAKEYPAIR_H
#define RSAKEYPAIR_H

#include <QByteArray>
#include <QString>

#include <memory>

typedef struct evp_pkey_st EVP_PKEY;

// The marketplace's RSA key: the program encrypts with the public half, the fake decrypts.
class RsaKeyPair
{
public:
    explicit RsaKeyPair(int bits = 2048);
    ~RsaKeyPair();
    RsaKeyPair(const RsaKeyPair &) = delete;
    RsaKeyPair &operator=(const RsaKeyPair &) = delete;

    bool isValid() const { return m_key != nullptr; }
    int bits() const;
    // Base64 of the DER SubjectPublicKeyInfo, without PEM lines or line breaks.
    QString publicKeyBody() const;
    // Decrypts Base64 ciphertext made of PKCS#1 v1.5 blocks of key size each; an empty text
    // when it is no such ciphertext.
    QString decrypt(const QString &base64) const;

private:
    struct KeyDeleter
    {
        void operator()(EVP_PKEY *key) const;
    };
    std::unique_ptr<EVP_PKEY, KeyDeleter> m_key;
    QString m_publicKeyBody;
};

#endif // RSAKEYPAIR_H
