#include "CrashRoutes.h"

#include "FakeMarket.h"

const QString CrashRoutes::reportPath = QStringLiteral("/zorpweb/contract/crash/report.action");
const QString CrashRoutes::reportFilePath
    = QStringLiteral("/zorpweb/contract/crash/reportFile.action");

CrashRoutes::CrashRoutes(FakeMarket &market)
    : m_market(market)
{ }

void CrashRoutes::install()
{
    for (const QString &path : {reportPath, reportFilePath}) {
        m_market.setHandler(
            "POST", path, [this](const FakeRequest &request) { return answer(request); });
    }
}

FakeReply CrashRoutes::answer(const FakeRequest &request) const
{
    const FakePart type = request.part(QStringLiteral("typeCode"));
    if (type.data != "upload_crash")
        return FakeReply::contractError(QStringLiteral("crash.invalid-parameter:typeCode"),
                                        QStringLiteral("缺少上报类型"));
    if (request.path == reportFilePath) {
        bool hasFile = false;
        for (const FakePart &part : request.parts)
            hasFile = hasFile || part.hasFileName;
        if (!hasFile)
            return FakeReply::contractError(QStringLiteral("crash.invalid-parameter:file"),
                                            QStringLiteral("缺少崩溃文件"));
    }
    return FakeReply::contractOk();
}

FakeReply CrashRoutes::reply(Answer answer)
{
    switch (answer) {
    case Yes:
        return FakeReply::contractOk();
    case No:
        return FakeReply::contractError(QStringLiteral("crash.refused"),
                                        QStringLiteral("上报过于频繁"));
    case Garbage:
        return FakeReply::raw("<html><body>gateway</body></html>", "text/html");
    case ServerError: {
        FakeReply reply = FakeReply::contractOk();
        reply.status = 500;
        return reply;
    }
    case Slow:
        return FakeReply::contractOk().withDelay(slowMs);
    case Dropped:
        return FakeReply::dropped();
    }
    return FakeReply::asUsual();
}

void CrashRoutes::setAnswer(const QString &path, Answer answer, int times)
{
    // Qt sends a request again when the connection closes before any answer: a drop is
    // queued three times so the client sees it.
    m_market.queueReply(path, reply(answer), answer == Dropped ? times * 3 : times);
}

void CrashRoutes::setAlwaysAnswer(const QString &path, Answer answer)
{
    m_market.setAlwaysReply(path, reply(answer));
}

QList<CrashRoutes::Upload> CrashRoutes::uploads(const QString &path) const
{
    QList<Upload> result;
    const QList<FakeRequest> requests = m_market.requests();
    for (const FakeRequest &request : requests) {
        const bool crash = request.path == reportPath || request.path == reportFilePath;
        if (!crash || (!path.isEmpty() && request.path != path))
            continue;
        Upload upload;
        upload.path = request.path;
        upload.parts = request.parts;
        upload.request = request;
        for (const FakePart &part : request.parts) {
            if (part.hasFileName) {
                upload.hasFile = true;
                upload.fileName = part.fileName;
                upload.file = part.data;
            } else if (!part.name.isEmpty()) {
                upload.fields.insert(part.name, QString::fromUtf8(part.data));
            }
        }
        result.append(upload);
    }
    return result;
}
