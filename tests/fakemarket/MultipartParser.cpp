#include "MultipartParser.h"

namespace {
QByteArray unquote(QByteArray value)
{
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.mid(1, value.size() - 2);
    return value;
}

// Splits "a; b=\"x;y\"; c" at the semicolons outside quotes.
QList<QByteArray> splitParameters(const QByteArray &value)
{
    QList<QByteArray> pieces;
    QByteArray current;
    bool quoted = false;
    for (const char c : value) {
        if (c == '"')
            quoted = !quoted;
        if (c == ';' && !quoted) {
            pieces.append(current.trimmed());
            current.clear();
            continue;
        }
        current.append(c);
    }
    pieces.append(current.trimmed());
    return pieces;
}
} // namespace

QByteArray MultipartParser::boundary(const QByteArray &contentType)
{
    const QList<QByteArray> pieces = splitParameters(contentType);
    for (const QByteArray &piece : pieces) {
        const int equals = piece.indexOf('=');
        if (equals < 0)
            continue;
        if (piece.left(equals).trimmed().toLower() == "boundary")
            return unquote(piece.mid(equals + 1));
    }
    return QByteArray();
}

QList<FakePart> MultipartParser::parse(const QByteArray &contentType, const QByteArray &body)
{
    QList<FakePart> parts;
    const QByteArray mark = boundary(contentType);
    if (mark.isEmpty())
        return parts;

    const QByteArray delimiter = "--" + mark;
    int pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break; // closing delimiter
        if (body.mid(pos, 2) == "\r\n")
            pos += 2;
        const int headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0)
            break;
        const int next = body.indexOf("\r\n" + delimiter, headerEnd + 4);
        if (next < 0)
            break; // truncated body: keep what was complete
        FakePart part;
        if (parseHeaders(body.mid(pos, headerEnd - pos), part)) {
            part.data = body.mid(headerEnd + 4, next - headerEnd - 4);
            parts.append(part);
        }
        pos = next + 2;
    }
    return parts;
}

bool MultipartParser::parseHeaders(const QByteArray &block, FakePart &part)
{
    const QList<QByteArray> lines = block.split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const int colon = line.indexOf(':');
        if (colon <= 0)
            return false;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        part.headers.append({name, value});
        if (qstricmp(name.constData(), "Content-Disposition") == 0)
            parseDisposition(value, part);
        else if (qstricmp(name.constData(), "Content-Type") == 0)
            part.contentType = value;
    }
    return true;
}

void MultipartParser::parseDisposition(const QByteArray &value, FakePart &part)
{
    const QList<QByteArray> pieces = splitParameters(value);
    for (const QByteArray &piece : pieces) {
        const int equals = piece.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = piece.left(equals).trimmed().toLower();
        if (key == "name") {
            part.name = QString::fromUtf8(unquote(piece.mid(equals + 1)));
        } else if (key == "filename") {
            part.fileName = QString::fromUtf8(unquote(piece.mid(equals + 1)));
            part.hasFileName = true;
        }
    }
}
