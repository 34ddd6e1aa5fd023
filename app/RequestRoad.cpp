#include "RequestRoad.h"

#include <atomic>

namespace {
// Read from pool threads (downloads), written once when the client is made.
std::atomic<RequestRoad *> s_current {nullptr};
} // namespace

RequestRoad *RequestRoad::current()
{
    return s_current.load(std::memory_order_acquire);
}

RequestRoad::RequestRoad()
{
    s_current.store(this, std::memory_order_release);
}

RequestRoad::~RequestRoad()
{
    RequestRoad *self = this;
    s_current.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}
