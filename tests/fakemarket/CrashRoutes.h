#ifndef CRASHROUTES_H
#define CRASHROUTES_H

#include "FakePart.h"
#include "FakeReply.h"
#include "FakeRequest.h"

#include <QList>
#include <QMap>
#include <QString>

class FakeMarket;

// The crash-report endpoints: crash information and zipped crash files as multipart forms,
// answered with a contract reply. Answers can be scripted per endpoint; every upload is
// kept with all of its parts.
class CrashRoutes
{
public:
    explicit CrashRoutes(FakeMarket &market);

    void install();

    static const QString reportPath;
    static const QString reportFilePath;

    enum Answer {
        Yes, // "returnFlag" "Y"
        No, // "returnFlag" "N" with a reason
        Garbage, // an HTML page
        ServerError, // status 500, with a body that says "Y"
        Slow, // "Y" after slowMs
        Dropped, // the connection closes without an answer
    };
    static const int slowMs = 8000;
    static FakeReply reply(Answer answer);

    // The next `times` requests to path get that answer; then the usual "Y" again.
    void setAnswer(const QString &path, Answer answer, int times = 1);
    void setAlwaysAnswer(const QString &path, Answer answer);

    struct Upload
    {
        QString path;
        QMap<QString, QString> fields; // the parts without a file name
        QString fileName; // of the file part, when there is one
        bool hasFile = false;
        QByteArray file;
        QList<FakePart> parts; // every part, in the order sent
        FakeRequest request;
    };
    // Uploads to path (both endpoints when empty), oldest first.
    QList<Upload> uploads(const QString &path = QString()) const;

private:
    FakeReply answer(const FakeRequest &request) const;

    FakeMarket &m_market;
};

#endif // CRASHROUTES_H
