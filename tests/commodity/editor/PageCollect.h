#ifndef PAGECOLLECT_H
#define PAGECOLLECT_H

#include "commodity/editor/CMBasicWidget.h"
#include "tests/support/TestSupport.h"

#include <QJsonObject>

#include <memory>

// A page's save collection run to its answer.
struct PageCollected
{
    bool answered = false;
    int result = 0;
    QJsonObject out;
};

// Starts the page's collection; the answer lands in the returned record when it comes.
inline std::shared_ptr<PageCollected> startCollect(CMBasicWidget &page,
                                                   const QJsonObject &in = QJsonObject())
{
    auto collected = std::make_shared<PageCollected>();
    page.collectSaveData(in, [collected](int result, const QJsonObject &out) {
        collected->answered = true;
        collected->result = result;
        collected->out = out;
    });
    return collected;
}

// The collection waited for until the page answered (answered false when it did not in time).
inline PageCollected
collect(CMBasicWidget &page, const QJsonObject &in = QJsonObject(), int timeoutMs = 15000)
{
    const std::shared_ptr<PageCollected> collected = startCollect(page, in);
    TestSupport::waitUntil([collected] { return collected->answered; }, timeoutMs);
    return *collected;
}

#endif // PAGECOLLECT_H
