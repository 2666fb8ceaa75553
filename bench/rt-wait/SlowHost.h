// A host that takes its time over parameter notifications, as a host that writes automation
// to disk or redraws its own controls may: it sleeps 5 ms inside each one. For VST2 these are
// audioMasterAutomate, audioMasterBeginEdit and audioMasterEndEdit (SlowHostCallback hands
// every call to the host library's callback afterwards); for an LV2 UI, the write function
// and ui:touch. A plug-in that makes them while its audio callback waits for it shows here.
#pragma once

#include <chrono>
#include <cstdint>

#include "vst2/VstAbi.h"

namespace rtwait {

constexpr std::chrono::milliseconds kNotificationDelay{5};

// Sleeps kNotificationDelay and counts the notification; any thread.
void SlowNotification();
// Notifications so far, all threads and instances.
int64_t SlowNotifications();

intptr_t SlowHostCallback(vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                          void* ptr, float opt);

}  // namespace rtwait
