/*
 * Implements the host objects declared alongside. Messages are the only objects deleted: each
 * starts with one reference and deletes itself when the count reaches zero. MemoryStream keeps a
 * position that seek may place past the end, and read and write work from it. ParamChanges keeps
 * one queue per parameter id, in the order the ids were first added.
 */
#include "HostObjects.h"

#include <algorithm>
#include <cstring>

namespace vst3host {

tresult HostApplication::getName(char16* name) {
  const char16 text[] = u"Tundrax test host";
  // Copies the terminating zero too, 18 units in all, so name must have room for them.
  std::copy(std::begin(text), std::end(text), name);
  return kResultOk;
}

// Both ids must name IMessage. The new Message already holds one reference, which passes to the
// caller without an addRef.
tresult HostApplication::createInstance(char* cid, char* iid, void** obj) {
  if (!obj) return kInvalidArgument;
  *obj = nullptr;
  if (!IMessage::kIid.Matches(cid) || !IMessage::kIid.Matches(iid)) return kResultFalse;
  *obj = static_cast<IMessage*>(new Message);
  return kResultOk;
}

tresult AttributeList::setInt(const char* key, int64_t value) {
  if (!key) return kInvalidArgument;
  mInts[key] = value;
  return kResultOk;
}

tresult AttributeList::getInt(const char* key, int64_t& value) {
  // A null key is treated as a missing one.
  const auto found = key ? mInts.find(key) : mInts.end();
  if (found == mInts.end()) return kResultFalse;
  value = found->second;
  return kResultOk;
}

tresult Message::queryInterface(const char* iid, void** obj) {
  if (!obj) return kInvalidArgument;
  *obj = nullptr;
  if (!FUnknown::kIid.Matches(iid) && !IMessage::kIid.Matches(iid)) return kNoInterface;
  *obj = static_cast<IMessage*>(this);
  addRef();
  return kResultOk;
}

// left is read before the delete, so the returned count never touches the freed object.
uint32_t Message::release() {
  const int left = --mRefs;
  if (left == 0) delete this;
  return static_cast<uint32_t>(left);
}

tresult ConnectionProxy::notify(IMessage* message) {
  // Without a peer the message is refused rather than dropped silently.
  return mPeer ? mPeer->notify(message) : kResultFalse;
}

// --- Streams ------------------------------------------------------------------------------------

tresult MemoryStream::read(void* buffer, int32_t numBytes, int32_t* numBytesRead) {
  if (numBytes < 0 || !buffer) return kInvalidArgument;
  // Clamped at zero because seek may place the position past the end.
  const int64_t left = std::max<int64_t>(0, static_cast<int64_t>(mBytes.size()) - mPosition);
  // The smallest of the request, what is left and the per-read limit: at position 48 with a limit
  // of 7, a read of 100 delivers 7.
  const auto n = static_cast<int32_t>(std::min<int64_t>({numBytes, left, mMaxPerRead}));
  if (n > 0) std::memcpy(buffer, mBytes.data() + mPosition, static_cast<size_t>(n));
  mPosition += n;
  if (numBytesRead) *numBytesRead = n;
  // Only a short read that reached the end answers kResultFalse, and only in False mode: with 10
  // bytes left, a limit of 7 and a request of 20, the first read delivers 7 with kResultOk and the
  // next delivers 3 with kResultFalse.
  return n < numBytes && n == left && mPastEnd == PastEnd::False ? kResultFalse : kResultOk;
}

tresult MemoryStream::write(void* buffer, int32_t numBytes, int32_t* numBytesWritten) {
  if (numBytes < 0 || !buffer) return kInvalidArgument;
  // Writing past the end grows the buffer; any gap before the position is zero-filled by resize.
  const auto end = static_cast<size_t>(mPosition + numBytes);
  if (end > mBytes.size()) mBytes.resize(end);
  std::memcpy(mBytes.data() + mPosition, buffer, static_cast<size_t>(numBytes));
  mPosition += numBytes;
  if (numBytesWritten) *numBytesWritten = numBytes;
  return kResultOk;
}

tresult MemoryStream::seek(int64_t pos, int32_t mode, int64_t* result) {
  // Any mode other than set or current counts from the end.
  const int64_t base = mode == kSeekSet   ? 0
                       : mode == kSeekCur ? mPosition
                                          : static_cast<int64_t>(mBytes.size());
  // Negative positions are refused; positions past the end are allowed.
  if (base + pos < 0) return kInvalidArgument;
  mPosition = base + pos;
  if (result) *result = mPosition;
  return kResultOk;
}

tresult MemoryStream::tell(int64_t* pos) {
  if (!pos) return kInvalidArgument;
  *pos = mPosition;
  return kResultOk;
}

tresult MemoryStream::getStreamSize(int64_t& size) {
  size = static_cast<int64_t>(mBytes.size());
  return kResultOk;
}

tresult MemoryStream::setStreamSize(int64_t size) {
  if (size < 0) return kInvalidArgument;
  // The position is left alone, so shrinking can leave it past the end.
  mBytes.resize(static_cast<size_t>(size));
  return kResultOk;
}

// --- Parameter changes --------------------------------------------------------------------------

tresult ParamQueue::getPoint(int32_t index, int32_t& sampleOffset, ParamValue& value) {
  if (index < 0 || index >= getPointCount()) return kInvalidArgument;
  sampleOffset = mPoints[index].first;
  value = mPoints[index].second;
  return kResultOk;
}

tresult ParamQueue::addPoint(int32_t sampleOffset, ParamValue value, int32_t& index) {
  // The index is not set on refusal.
  if (mPoints.size() >= 64) return kResultFalse;  // as much as Ardour reserves
  index = getPointCount();
  mPoints.emplace_back(sampleOffset, value);
  return kResultOk;
}

void ParamChanges::Add(ParamID id, ParamValue value, int32_t offset) {
  int32_t index = 0;
  // The result of addPoint is ignored, so a point beyond the 64-point limit is dropped without
  // notice.
  addParameterData(id, index)->addPoint(offset, value, index);
}

IParamValueQueue* ParamChanges::getParameterData(int32_t index) {
  return index >= 0 && index < getParameterCount() ? mQueues[index].get() : nullptr;
}

// A repeated id reuses its queue, so its points accumulate in one queue rather than forming a
// second one.
IParamValueQueue* ParamChanges::addParameterData(const ParamID& id, int32_t& index) {
  for (size_t i = 0; i < mQueues.size(); ++i) {
    if (mQueues[i]->getParameterId() == id) {
      index = static_cast<int32_t>(i);
      return mQueues[i].get();
    }
  }
  index = getParameterCount();
  mQueues.push_back(std::make_unique<ParamQueue>(id));
  return mQueues.back().get();
}

}  // namespace vst3host
