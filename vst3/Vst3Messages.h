// Messages between the plug-in's halves, sent through the host (IConnectionPoint): created with
// the host's IHostApplication, handed to the peer, released. Only on the host's user-interface
// thread, holding no lock of ours.
#pragma once

#include <cstdint>

#include "vst3/abi/Vst3Controller.h"

namespace vst3 {

// Sends message id to peer, with an integer attribute when key is not null; false when the host
// makes no messages or the peer is missing.
bool SendMessage(FUnknown* hostContext, IConnectionPoint* peer, const char* id,
                 const char* key = nullptr, int64_t value = 0);
// Whether the message has this id.
bool MessageIs(IMessage* message, const char* id);

}  // namespace vst3
