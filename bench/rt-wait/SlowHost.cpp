/*
 * Delays and counts host notifications with one process-wide counter, shared by the VST2 callback
 * and the LV2 UI callbacks. Callers read the counter before and after a phase to get that phase's
 * count.
 */
#include "bench/rt-wait/SlowHost.h"

#include <atomic>
#include <thread>

#include "tools/host/HostCallback.h"

namespace rtwait {
namespace {

std::atomic<int64_t> gNotifications{0};

}  // namespace

void SlowNotification() {
  // The count is taken before the sleep, so a notification still sleeping is already included.
  gNotifications.fetch_add(1);
  std::this_thread::sleep_for(kNotificationDelay);
}

int64_t SlowNotifications() { return gNotifications.load(); }

intptr_t SlowHostCallback(vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                          void* ptr, float opt) {
  switch (opcode) {
    case vst2::audioMasterAutomate:
    case vst2::audioMasterBeginEdit:
    case vst2::audioMasterEndEdit:
      SlowNotification();
      break;
    default:
      break;
  }
  // The delay is added on top of the normal callback, so return values are unchanged.
  return host::hostCallback(effect, opcode, index, value, ptr, opt);
}

}  // namespace rtwait
