// The plug-in's identity towards VST 3 hosts: the class IDs of its two halves (generated once,
// never to change: hosts store them in sessions and presets), the messages between the halves,
// and what the factory says about the classes.
#pragma once

#include "vst3/abi/Vst3Base.h"

namespace vst3ids {

constexpr vst3::Uid kProcessorClassId =
    vst3::MakeUid(0xE6E2486A, 0xCB374B99, 0x8D7E7356, 0xCA22F718);
constexpr vst3::Uid kControllerClassId =
    vst3::MakeUid(0x8208FD9E, 0xF76E4B5F, 0xB580714A, 0xC040F680);

constexpr const char* kSubCategories = "Fx|Dynamics";
constexpr const char* kUrl = "";
constexpr const char* kEmail = "";
constexpr const char* kSdkVersion = "VST 3.7.14";

// Processor to controller: attribute kMeterBlockKey carries the processor's meter block number
// (Vst3Meters.h). Controller to processor: asks for that message again.
constexpr const char* kMeterBlockMessage = "TundraxMeterBlock";
constexpr const char* kMeterBlockRequest = "TundraxMeterBlockRequest";
constexpr const char* kMeterBlockKey = "block";

}  // namespace vst3ids
