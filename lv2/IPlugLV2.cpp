/*
 * Runs the plug-in as an LV2 instance. The constructor reads the block size and URI map from the
 * host's features and sizes the per-port tables. Prepare applies rate, block size and parameters
 * once after construction, and ConnectPort records the host's buffers by port range. Each Run
 * folds changed control inputs into the parameters, processes the cycle in pieces no longer than
 * the block size by pointing offset copies of the audio pointers at each piece, then refreshes the
 * meter outputs. ApplyChangedPorts and AcceptPortValues share mLastPortValue and mPortValueSeen,
 * so a restore and later cycles agree on which port values have been seen.
 */
#include "IPlugLV2.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <lv2/atom/atom.h>

#include "lv2/HostFeatures.h"

IPlugLV2::IPlugLV2(const IPlugInstanceInfo& instanceInfo, const IPlugConfig& config)
    : IPlugLV2Base(config),
      mInitialSampleRate(instanceInfo.mSampleRate),
      mInitialBlockSize(MaxBlockLengthOf(instanceInfo.mFeatures).value_or(kDefaultBlockSize)) {
  // Clamped so that an announced maximum of zero, a negative one or a huge one still gives a
  // usable piece size; with no announcement kDefaultBlockSize is used.
  mInitialBlockSize = std::clamp(mInitialBlockSize, 1, kMaxBlockSize);
  if (const LV2_URID_Map* map = UridMapOf(instanceInfo.mFeatures)) {
    // Without a URI map both URIDs stay 0, which the state interface reads as having no state.
    mStateKeyUrid = map->map(map->handle, (std::string(kPlugURI) + kStateKeySuffix).c_str());
    mChunkTypeUrid = map->map(map->handle, LV2_ATOM__Chunk);
  }
  // Every channel is marked connected up front; Run passes a channel the host left unconnected as
  // a null pointer.
  SetInputChannelConnections(0, NInChannels(), true);
  SetOutputChannelConnections(0, NOutChannels(), true);
  mAudioIn.assign(NInChannels(), nullptr);
  mAudioInAt.assign(NInChannels(), nullptr);
  mAudioOut.assign(NOutChannels(), nullptr);
  mAudioOutAt.assign(NOutChannels(), nullptr);
  const size_t nParams = static_cast<size_t>(NParams());
  mParamPorts.assign(nParams, nullptr);
  // Sized once here by the parameter count, so ApplyChangedPorts never allocates on the audio
  // thread.
  mLastPortValue = std::make_unique<std::atomic<float>[]>(nParams);
  mPortValueSeen = std::make_unique<std::atomic<bool>[]>(nParams);
}

void IPlugLV2::Prepare() {
  // Meter tables are sized here and not in the constructor: NMeterPorts is virtual, and during the
  // base constructor it would only give the base's 0.
  mMeterPorts.assign(NMeterPorts(), nullptr);
  mMeterValues.clear();
  for (int m = 0; m < NMeterPorts(); ++m) {
    mMeterValues.push_back(static_cast<float>(GetMeterPort(m).mDefault));
  }
  OnParamReset();
  auto lock = LockProcessing();
  // A non-finite or non-positive rate from the host is ignored and the rate already set stays.
  if (std::isfinite(mInitialSampleRate) && mInitialSampleRate > 0.0) {
    SetSampleRate(mInitialSampleRate);
  }
  SetBlockSize(mInitialBlockSize);
  Reset();
}

PortLayout IPlugLV2::GetPortLayout() const { return PortLayout::Of(*this, NMeterPorts()); }

void IPlugLV2::ConnectPort(uint32_t port, void* data) {
  const PortLayout layout = GetPortLayout();
  // Each branch subtracts its range's first index: with 2 inputs, 2 outputs and 3 parameters, port
  // 5 is parameter 1 and port 7 is meter 0. A port at or past NPorts is ignored.
  if (port < layout.FirstAudioOut()) {
    mAudioIn[port] = static_cast<float*>(data);
  } else if (port < layout.FirstParam()) {
    mAudioOut[port - layout.FirstAudioOut()] = static_cast<float*>(data);
  } else if (port < layout.FirstMeter()) {
    mParamPorts[port - layout.FirstParam()] = static_cast<const float*>(data);
  } else if (port < layout.NPorts()) {
    mMeterPorts[port - layout.FirstMeter()] = static_cast<float*>(data);
  }
}

void IPlugLV2::Activate() {
  auto lock = LockProcessing();
  OnActivate(true);
}

void IPlugLV2::Deactivate() {
  auto lock = LockProcessing();
  OnActivate(false);
  Reset();
}

void IPlugLV2::ApplyChangedPorts() {
  for (int i = 0; i < NParams(); ++i) {
    if (!mParamPorts[i]) continue;
    const float value = *mParamPorts[i];
    // Compared bit for bit, so an unchanged not-a-number is not applied (and ignored) again.
    const float last = mLastPortValue[i].load(std::memory_order_relaxed);
    // A port is skipped only once it is seen and bitwise unchanged, so its first reading always
    // goes on to the checks below.
    if (mPortValueSeen[i].load(std::memory_order_relaxed) &&
        std::memcmp(&value, &last, sizeof value) == 0) {
      continue;
    }
    // Recorded before the checks below, so a port echoing its parameter's value, or a
    // not-a-number, is not looked at again until it changes.
    mPortValueSeen[i].store(true, std::memory_order_relaxed);
    mLastPortValue[i].store(value, std::memory_order_relaxed);
    if (std::isnan(value) || value == static_cast<float>(PortValueOf(i, GetParam(i)->Value()))) {
      continue;
    }
    SetParameterFromHost(i, GetParam(i)->GetNormalized(ParamValueOfPort(i, value)));
  }
}

void IPlugLV2::AcceptPortValues() {
  for (int i = 0; i < NParams(); ++i) {
    if (!mParamPorts[i] || mPortValueSeen[i].load(std::memory_order_relaxed)) continue;
    mLastPortValue[i].store(*mParamPorts[i], std::memory_order_relaxed);
    mPortValueSeen[i].store(true, std::memory_order_relaxed);
  }
}

void IPlugLV2::Run(uint32_t nFrames) {
  ApplyChangedPorts();
  ProcessingBlock processing(*this);
  // When a change of processing state holds the lock, the cycle writes silence and the last meter
  // values instead of waiting.
  if (!processing.Ready()) {
    SilenceOutputs(mAudioOut.data(), static_cast<int>(mAudioOut.size()),
                   static_cast<int>(std::min<uint32_t>(nFrames, 1u << 30)));
    WriteMeterPorts();
    return;
  }

  // Capped at 2^30 frames so the conversion to int stays positive.
  const int total = static_cast<int>(std::min<uint32_t>(nFrames, 1u << 30));
  const int block = GetBlockSize();
  // With a block of 1024 and 2500 frames the pieces are 1024, 1024 and 452, each starting at
  // offset done within the host's buffers.
  for (int done = 0; done < total; done += block) {
    const int n = std::min(block, total - done);
    for (size_t c = 0; c < mAudioIn.size(); ++c) {
      // An unconnected channel stays null rather than becoming an offset from null.
      mAudioInAt[c] = mAudioIn[c] ? mAudioIn[c] + done : nullptr;
    }
    for (size_t c = 0; c < mAudioOut.size(); ++c) {
      mAudioOutAt[c] = mAudioOut[c] ? mAudioOut[c] + done : nullptr;
    }
    AttachInputBuffers(0, NInChannels(), mAudioInAt.data(), n);
    AttachOutputBuffers(0, NOutChannels(), mAudioOutAt.data());
    ProcessBuffers<float>(n);
  }

  // Meters are read once per cycle, after all pieces; an unconnected meter keeps its stored value.
  for (size_t m = 0; m < mMeterPorts.size(); ++m) {
    if (mMeterPorts[m]) mMeterValues[m] = ReadMeterPort(static_cast<int>(m), nFrames);
  }
  WriteMeterPorts();
}

void IPlugLV2::WriteMeterPorts() {
  for (size_t m = 0; m < mMeterPorts.size(); ++m) {
    if (mMeterPorts[m]) *mMeterPorts[m] = mMeterValues[m];
  }
}
