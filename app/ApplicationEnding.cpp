#include "ApplicationEnding.h"

#include <QCoreApplication>

#include <atomic>

namespace {
std::atomic<bool> s_ending {false};

void markEnding()
{
    s_ending = true;
}
} // namespace

void ApplicationEnding::watch()
{
    static const bool watching = [] {
        qAddPostRoutine(markEnding);
        return true;
    }();
    Q_UNUSED(watching)
}

void ApplicationEnding::begin()
{
    markEnding();
}

bool ApplicationEnding::isEnding()
{
    return s_ending;
}
