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

#endif // DRIPREPLY_H
