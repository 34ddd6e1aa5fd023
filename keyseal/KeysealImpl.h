#ifndef KEYSEALIMPL_H
#define KEYSEALIMPL_H

#include <QString>

#include <memory>

class formatKey;
typedef struct evp_pkey_st EVP_PKEY;

// The worker of one encryption call.
class KeysealImpl
{
public:
    // Takes ownership of the key formatter.
    KeysealImpl(const QString &text, formatKey *key);
    ~KeysealImpl();

    QString encodeKey();
    int createRsa(const QString &pem);
    int rsaEncrypt(EVP_PKEY *key);

private:
    QString m_text;
    QString m_result;
    std::unique_ptr<formatKey> m_key;
};

#endif // KEYSEALIMPL_H
