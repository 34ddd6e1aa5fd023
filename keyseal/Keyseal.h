#ifndef KEYSEAL_H
#define KEYSEAL_H

#include <QString>

#if defined(KEYSEAL_LIBRARY)
#define KEYSEAL_EXPORT __attribute__((visibility("default")))
#else
#define KEYSEAL_EXPORT
#endif

// Encrypts a short text with an RSA public key (PKCS#1 v1.5) and returns Base64.
class KEYSEAL_EXPORT Keyseal
{
public:
    Keyseal();

    // key: the Base64 body of a SubjectPublicKeyInfo, with or without line feeds.
    // Returns the empty text for an unreadable key, a failed block or an empty text.
    QString getPublicEnStr(QString key, QString text);
};

#endif // KEYSEAL_H
