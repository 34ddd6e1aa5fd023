#ifndef REPLYABORT_H
#define REPLYABORT_H

#include <QNetworkReply>
#include <QString>

// Ends a reply at once so that it finishes through finished() with code and text instead of
// OperationCanceledError, which roads read as a cancel of their own.
void abortReplyAs(QNetworkReply *reply, QNetworkReply::NetworkError code, const QString &text);

#endif // REPLYABORT_H
