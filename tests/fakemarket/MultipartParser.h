#ifndef MULTIPARTPARSER_H
#define MULTIPARTPARSER_H

#include "FakePart.h"

#include <QByteArray>
#include <QList>

// Splits a multipart/form-data body into its parts, in the order they were sent.
class MultipartParser
{
public:
    // The boundary comes from the Content-Type value; without one there are no parts.
    static QList<FakePart> parse(const QByteArray &contentType, const QByteArray &body);
    static QByteArray boundary(const QByteArray &contentType);

private:
    static bool parseHeaders(const QByteArray &block, FakePart &part);
    static void parseDisposition(const QByteArray &value, FakePart &part);
};

#endif // MULTIPARTPARSER_H
