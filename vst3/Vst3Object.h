// What every host-facing object of the binding shares: an atomic reference count that starts
// at 1 (the creator's reference) and deletes the object at 0, and queryInterface answered from
// a list of the interfaces it offers.
//
// Hosts add and release references from any thread; the count is atomic and the object goes
// with the last release, on whichever thread makes it.
#pragma once

#include <atomic>
#include <initializer_list>

#include "vst3/abi/Vst3Base.h"

namespace vst3 {

// One interface an object offers: its identifier and the object's address as that interface.
struct OfferedInterface {
  const Uid* iid;
  FUnknown* pointer;
};

// The entry for interface I of self, reached through Via where I is an ambiguous base (FUnknown
// of an object with several interfaces).
template <typename I, typename Via = I, typename Self>
OfferedInterface Offer(Self* self) {
  return {&I::kIid, static_cast<I*>(static_cast<Via*>(self))};
}

// queryInterface's answer: the matching entry with a new reference, or kNoInterface.
inline tresult AnswerQuery(const char* iid, void** obj,
                           std::initializer_list<OfferedInterface> offered) {
  if (!obj) return kInvalidArgument;
  for (const OfferedInterface& entry : offered) {
    if (entry.iid->Matches(iid)) {
      entry.pointer->addRef();
      *obj = entry.pointer;
      return kResultOk;
    }
  }
  *obj = nullptr;
  return kNoInterface;
}

template <typename... Interfaces>
class Vst3Object : public Interfaces... {
 public:
  Vst3Object() = default;
  Vst3Object(const Vst3Object&) = delete;
  Vst3Object& operator=(const Vst3Object&) = delete;

  uint32_t addRef() override { return mRefs.fetch_add(1, std::memory_order_relaxed) + 1; }
  uint32_t release() override {
    const uint32_t left = mRefs.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~Vst3Object() = default;

 private:
  std::atomic<uint32_t> mRefs{1};
};

// Releases a host interface pointer held beyond the call that handed it over.
template <typename I>
void ReleaseHeld(I*& held) {
  if (held) held->release();
  held = nullptr;
}

// Asks the host object for interface I; null when it has none (some hosts answer kResultOk or
// kResultFalse with a null pointer).
template <typename I>
I* QueryHost(FUnknown* object) {
  if (!object) return nullptr;
  void* obj = nullptr;
  if (object->queryInterface(I::kIid.bytes, &obj) != kResultOk) return nullptr;
  return static_cast<I*>(obj);
}

}  // namespace vst3
