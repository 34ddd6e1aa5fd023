#ifndef FAKEPART_H
#define FAKEPART_H

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// One part of a multipart/form-data body as it arrived.
struct FakePart
{
    QString name;
    QString fileName;
    bool hasFileName = false;
    QByteArray contentType;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray data;
};

#endif // FAKEPART_H
