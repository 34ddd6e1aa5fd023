#ifndef FORMATKEY_H
#define FORMATKEY_H

#include <QString>

// Turns a bare Base64 key body into PEM text in place.
class formatKey
{
public:
    explicit formatKey(const QString &key);

    int addSplitFlag();
    int addStEndFlag();
    QString formatedKey();
    QString key() const { return m_key; }

private:
    QString m_key;
};

#endif // FORMATKEY_H
