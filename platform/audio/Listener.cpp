/*
 * Stamps each enable from one process-wide counter, so listeners can be ordered by recency.
 */
#include "platform/audio/Listener.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<uint64_t> nextStamp{1};
}

void Listener::OnEnable() { stamp_ = nextStamp++; }

}  // namespace platform
