// The LV2 state's restore through the plug-in's own state interface, with the fuzzer's bytes as
// the stored property (the first byte picks its type: the chunk type or another). A refused
// state leaves the instance's state as it was; an accepted one, saved and restored into a fresh
// instance, saves the same bytes again.
#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The plug-in's own LV2 entry point is linked into the fuzzer, and only descriptor 0 is used.
extern "C" const LV2_Descriptor* lv2_descriptor(uint32_t index);

namespace {

// One table for the whole process, so the static instance and each fresh one get the same id for
// the same URI.
std::vector<std::string>& Uris() {
  static std::vector<std::string> uris;
  return uris;
}

// Ids are position plus one, so 0 is never given out. The first URI mapped gets 1, the second gets
// 2, and a repeated URI gets its old id back.
LV2_URID Map(LV2_URID_Map_Handle, const char* uri) {
  for (size_t i = 0; i < Uris().size(); ++i) {
    if (Uris()[i] == uri) return static_cast<LV2_URID>(i + 1);
  }
  Uris().emplace_back(uri);
  return static_cast<LV2_URID>(Uris().size());
}

// A single property slot. present separates an empty value from no value at all.
struct Stored {
  std::vector<uint8_t> bytes;
  uint32_t type = 0;
  bool present = false;
};

// Keeps only the last value stored and ignores key and flags. If a save stores several properties,
// only the final one survives.
LV2_State_Status Store(LV2_State_Handle handle, uint32_t, const void* value, size_t size,
                       uint32_t type, uint32_t) {
  auto* stored = static_cast<Stored*>(handle);
  const auto* bytes = static_cast<const uint8_t*>(value);
  stored->bytes.assign(bytes, bytes + size);
  stored->type = type;
  stored->present = true;
  return LV2_STATE_SUCCESS;
}

// Every key is answered from the same slot; with nothing present the data pointer is null.
const void* Retrieve(LV2_State_Handle handle, uint32_t, size_t* size, uint32_t* type,
                     uint32_t* flags) {
  auto* stored = static_cast<Stored*>(handle);
  *size = stored->bytes.size();
  *type = stored->type;
  *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
  return stored->present ? stored->bytes.data() : nullptr;
}

class Instance {
 public:
  Instance() {
    // These are static so the feature pointers stay valid for as long as any instance lives.
    static LV2_URID_Map map{nullptr, &Map};
    static LV2_Feature mapFeature{LV2_URID__map, &map};
    static const LV2_Feature* features[] = {&mapFeature, nullptr};
    mDescriptor = lv2_descriptor(0);
    mHandle = mDescriptor->instantiate(mDescriptor, 48000.0, "", features);
    mState =
        static_cast<const LV2_State_Interface*>(mDescriptor->extension_data(LV2_STATE__interface));
  }
  ~Instance() { mDescriptor->cleanup(mHandle); }
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  Stored Save() {
    Stored stored;
    // A save that fails traps, since saving must succeed from any state the fuzzer reaches.
    if (mState->save(mHandle, &Store, &stored, 0, nullptr) != LV2_STATE_SUCCESS) __builtin_trap();
    return stored;
  }
  // Takes Stored by value, so Retrieve reads this call's own copy.
  bool Restore(Stored stored) {
    return mState->restore(mHandle, &Retrieve, &stored, 0, nullptr) == LV2_STATE_SUCCESS;
  }

 private:
  const LV2_Descriptor* mDescriptor;
  LV2_Handle mHandle;
  const LV2_State_Interface* mState;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // One instance serves all inputs, so each run starts from whatever state earlier inputs left
  // behind.
  static Instance plugin;
  const uint32_t chunkType = Map(nullptr, LV2_ATOM__Chunk);
  // If the first byte's low bit is 1, the bytes are labelled String; if it is 0, they are labelled
  // Chunk. The remaining bytes are the value.
  const Stored given{std::vector<uint8_t>(data + 1, data + size),
                     data[0] & 1 ? Map(nullptr, LV2_ATOM__String) : chunkType, true};
  const std::vector<uint8_t> before = plugin.Save().bytes;
  if (!plugin.Restore(given)) {
    // A refused restore must leave the saved bytes exactly as they were before it.
    if (plugin.Save().bytes != before) __builtin_trap();
    return 0;
  }
  const Stored saved = plugin.Save();
  // A new instance for each accepted input. Restoring the saved state there must succeed and save
  // identical bytes again.
  Instance fresh;
  if (!fresh.Restore(saved) || fresh.Save().bytes != saved.bytes) __builtin_trap();
  return 0;
}
