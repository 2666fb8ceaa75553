// The host's side of the VST 3 interface, as a test host needs it: the host context
// (IHostApplication, making messages), messages and their attributes, a connection proxy that
// forwards messages between the halves as hosts do, memory streams with the read behaviours
// of real hosts, parameter change lists and an empty event list.
//
// Objects the host owns count references but are never deleted by a release; messages the
// plug-in asks for are deleted at their last release. One thread at a time, except where said.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vst3/abi/Vst3Controller.h"
#include "vst3/abi/Vst3Processor.h"

namespace vst3host {

using namespace vst3;

// Reference counting without deletion, for objects the test owns; queryInterface answers I...
// and FUnknown.
template <typename First, typename... Rest>
class Owned : public First, public Rest... {
 public:
  tresult queryInterface(const char* iid, void** obj) override {
    if (!obj) return kInvalidArgument;
    *obj = nullptr;
    if (FUnknown::kIid.Matches(iid) || First::kIid.Matches(iid)) {
      *obj = static_cast<First*>(this);
    } else {
      ((Rest::kIid.Matches(iid) ? void(*obj = static_cast<Rest*>(this)) : void()), ...);
    }
    if (!*obj) return kNoInterface;
    addRef();
    return kResultOk;
  }
  uint32_t addRef() override { return ++mRefs; }
  uint32_t release() override { return --mRefs; }

 private:
  std::atomic<int> mRefs{0};
};

class HostApplication final : public Owned<IHostApplication> {
 public:
  tresult getName(char16* name) override;
  // Makes IMessage objects only, as Ardour mostly does.
  tresult createInstance(char* cid, char* iid, void** obj) override;
};

class AttributeList final : public Owned<IAttributeList> {
 public:
  tresult setInt(const char* key, int64_t value) override;
  tresult getInt(const char* key, int64_t& value) override;
  tresult setFloat(const char*, double) override { return kNotImplemented; }
  tresult getFloat(const char*, double&) override { return kNotImplemented; }
  tresult setString(const char*, const char16*) override { return kNotImplemented; }
  tresult getString(const char*, char16*, uint32_t) override { return kNotImplemented; }
  tresult setBinary(const char*, const void*, uint32_t) override { return kNotImplemented; }
  tresult getBinary(const char*, const void*&, uint32_t&) override { return kNotImplemented; }

 private:
  std::map<std::string, int64_t> mInts;
};

class Message final : public IMessage {
 public:
  tresult queryInterface(const char* iid, void** obj) override;
  uint32_t addRef() override { return ++mRefs; }
  uint32_t release() override;
  FIDString getMessageID() override { return mId.c_str(); }
  void setMessageID(FIDString id) override { mId = id ? id : ""; }
  IAttributeList* getAttributes() override { return &mAttributes; }

 private:
  std::atomic<int> mRefs{1};
  std::string mId;
  AttributeList mAttributes;
};

// Stands between the halves as Ardour's proxies do: the plug-in connects to the proxy, and
// messages to it go to the peer.
class ConnectionProxy final : public Owned<IConnectionPoint> {
 public:
  explicit ConnectionProxy(IConnectionPoint* peer) : mPeer(peer) {}
  tresult connect(IConnectionPoint*) override { return kResultOk; }
  tresult disconnect(IConnectionPoint*) override { return kResultOk; }
  tresult notify(IMessage* message) override;

 private:
  IConnectionPoint* mPeer;
};

// A stream over bytes in memory. A read past the end delivers what is left, answered kResultOk
// (Ardour) or kResultFalse (Cubase); maxPerRead limits what one read delivers.
class MemoryStream final : public Owned<IBStream, ISizeableStream> {
 public:
  enum class PastEnd { Ok, False };
  explicit MemoryStream(std::vector<uint8_t> bytes = {}, PastEnd pastEnd = PastEnd::Ok,
                        int maxPerRead = 1 << 30)
      : mBytes(std::move(bytes)), mPastEnd(pastEnd), mMaxPerRead(maxPerRead) {}

  tresult read(void* buffer, int32_t numBytes, int32_t* numBytesRead) override;
  tresult write(void* buffer, int32_t numBytes, int32_t* numBytesWritten) override;
  tresult seek(int64_t pos, int32_t mode, int64_t* result) override;
  tresult tell(int64_t* pos) override;
  tresult getStreamSize(int64_t& size) override;
  tresult setStreamSize(int64_t size) override;

  const std::vector<uint8_t>& Bytes() const { return mBytes; }

 private:
  std::vector<uint8_t> mBytes;
  int64_t mPosition = 0;
  PastEnd mPastEnd;
  int mMaxPerRead;
};

class ParamQueue final : public Owned<IParamValueQueue> {
 public:
  explicit ParamQueue(ParamID id) : mId(id) {}
  ParamID getParameterId() override { return mId; }
  int32_t getPointCount() override { return static_cast<int32_t>(mPoints.size()); }
  tresult getPoint(int32_t index, int32_t& sampleOffset, ParamValue& value) override;
  tresult addPoint(int32_t sampleOffset, ParamValue value, int32_t& index) override;

 private:
  ParamID mId;
  std::vector<std::pair<int32_t, ParamValue>> mPoints;
};

// Input changes for one block, or the list a plug-in writes its output changes into.
class ParamChanges final : public Owned<IParameterChanges> {
 public:
  // Adds a point to id's queue (made on first use).
  void Add(ParamID id, ParamValue value, int32_t offset = 0);
  void Clear() { mQueues.clear(); }

  int32_t getParameterCount() override { return static_cast<int32_t>(mQueues.size()); }
  IParamValueQueue* getParameterData(int32_t index) override;
  IParamValueQueue* addParameterData(const ParamID& id, int32_t& index) override;

 private:
  std::vector<std::unique_ptr<ParamQueue>> mQueues;
};

class EventList final : public Owned<IEventList> {
 public:
  int32_t getEventCount() override { return 0; }
  tresult getEvent(int32_t, Event&) override { return kInvalidArgument; }
  tresult addEvent(Event&) override { return kResultOk; }
};

}  // namespace vst3host
