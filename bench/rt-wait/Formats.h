// One run per plug-in format: the baseline phase (the audio thread alone), then the busy
// phase (the same audio thread while the host's other threads and the user work on the
// instance), each `phase` long.
#pragma once

#include <chrono>

#include "bench/rt-wait/PhaseStats.h"

namespace rtwait {

// Tundrax.so through VSTPluginMain, processReplacing from the audio thread. Busy: getParameter
// and setParameter at 1 kHz, the editor opened and idled from a GUI thread and worked by the
// user, a program chunk or a program set every 300 ms from the main thread, and a host that
// sleeps in every parameter notification.
FormatResult RunVst2(std::chrono::nanoseconds phase);

// Tundrax.lv2/Tundrax.so through lv2_descriptor, run from the audio thread after it wrote the
// control ports. Busy: control port values changed at 1 kHz, TundraxUI.so instantiated and
// idled from a GUI thread and worked by the user, its port writes delivered to the control
// ports, the state saved and restored every 300 ms from the main thread, and a host that
// sleeps in the UI's write function and touch.
FormatResult RunLv2(std::chrono::nanoseconds phase);

}  // namespace rtwait
