#ifndef DRIPREPLY_H
#define DRIPREPLY_H

#include "FakeReply.h"

// A server that answers 50 bytes a second without end: 1.5 KiB in every 30 s, above the
// low-speed limit, so only the whole-answer limit can end it. Of a type the fake never
// compresses: its compressor would hold the pieces back, and the drip would be a silence.
inline FakeReply dripReply(const QByteArray &contentType = "application/octet-stream")
{
    FakeReply reply = FakeReply::endlessBody(QByteArray(50, ' '), contentType);
    reply.chunkDelayMs = 1000;
    return reply;
}

// The same drip under a head that declares a length of declared bytes, which never come: only
// the bytes that arrive may earn the answer more time.
inline FakeReply dripUnderLength(qint64 declared,
                                 const QByteArray &contentType = "application/octet-stream")
{
    FakeReply reply = FakeReply::raw(QByteArray(int(declared), ' '), contentType);
    reply.chunkBytes = 50;
    reply.chunkDelayMs = 1000;
    return reply;
}

// What a head of the marketplace declared and never sent in a case seen: 60 MB.
constexpr qint64 kLyingLength = 60000000;

#endif // DRIPREPLY_H
