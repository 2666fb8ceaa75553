// What the host's two objects (Vst3Processor, Vst3Controller) do alike with their product
// instance (IPlugVST3.h): make it when the host initialises them, and move its program chunk
// through the host's state streams. The host's threads, never the audio thread.
#pragma once

#include <memory>

#include "vst3/IPlugVST3.h"
#include "vst3/abi/Vst3Base.h"
#include "vst3/abi/Vst3Stream.h"

namespace vst3 {

// initialize's work: makes the instance through the maker (with or without the editor), with
// its factory programs, lets prepare finish it, keeps it in plug and holds the host's context
// in hostContext. kResultFalse when plug already holds one.
template <typename Prepare>
tresult InitializeInstance(Vst3PlugMaker maker, bool withEditor, FUnknown* context,
                           Prepare&& prepare, std::unique_ptr<IPlugVST3>& plug,
                           FUnknown*& hostContext) {
  if (plug) return kResultFalse;
  try {
    std::unique_ptr<IPlugVST3> made(maker({.mWithEditor = withEditor}));
    if (!made) return kInternalError;
    made->MakeDefaultPreset(nullptr, made->NPresets());
    made->CaptureProgramTable();
    prepare(*made);
    plug = std::move(made);
  } catch (...) {
    return kOutOfMemory;
  }
  if (context) {
    context->addRef();
    hostContext = context;
  }
  return kResultOk;
}

// Writes the instance's program chunk at the stream's position.
tresult SaveProgramChunk(IPlugVST3* plug, IBStream* state);
// Reads a program chunk from the stream's position and loads it; a stream that goes on after
// one is not ours, and changes nothing.
tresult LoadProgramChunk(IPlugVST3* plug, IBStream* state);

}  // namespace vst3
