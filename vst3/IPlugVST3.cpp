/*
 * Implements the VST 3 plug-in base's runtime side. Meter values pass from the processor's
 * instance to the controller's through shared meter blocks, with the controller's choice of block
 * guarded by a mutex. A table of factory program values lets the audio thread switch programs
 * without a lock. ProcessFromHost runs inside one ProcessingBlock: it first applies pending reset
 * and peak-reset requests, then processes the host's call in pieces no longer than the block size,
 * then publishes the meters. The host's process context is copied once per block, and each time
 * getter checks its validity flags before using a value.
 */
#include "IPlugVST3.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

// All channels start connected and the block size at 1024; the four pointer vectors get one slot
// per channel here, so ProcessFromHost only rewrites their entries.
IPlugVST3::IPlugVST3(const IPlugInstanceInfo&, const IPlugConfig& config)
    : IPlugBase(config), mOwnMeters(Vst3MeterBlock::Create()) {
  SetInputChannelConnections(0, NInChannels(), true);
  SetOutputChannelConnections(0, NOutChannels(), true);
  SetBlockSize(1024);
  mFloatIn.resize(mInChannels.size());
  mDoubleIn.resize(mInChannels.size());
  mFloatOut.resize(mOutChannels.size());
  mDoubleOut.resize(mOutChannels.size());
}

// --- Meters -------------------------------------------------------------------------------------

float IPlugVST3::ShownMeterValue(int idx) const {
  std::lock_guard lock(mShownMetersMutex);
  // Until some block has written the meters, or when no block is shown, the product's rest value
  // is given.
  if (!mShownMeters || !mShownMeters->Written()) return MeterRestValue(idx);
  return mShownMeters->Load(idx);
}

void IPlugVST3::RequestMeterPeakReset(int idx) {
  std::lock_guard lock(mShownMetersMutex);
  if (mShownMeters) mShownMeters->RequestReset(idx);
}

void IPlugVST3::ShowMeters(int64_t blockId) {
  // The lookup runs before the lock is taken, and an id of 0 skips it and stores null.
  std::shared_ptr<Vst3MeterBlock> block = blockId ? Vst3MeterBlock::Find(blockId) : nullptr;
  std::lock_guard lock(mShownMetersMutex);
  mShownMeters.swap(block);
  // The previous block goes (if it was the last reference) outside the lock.
}

// --- Programs -----------------------------------------------------------------------------------

void IPlugVST3::CaptureProgramTable() {
  // The current values are saved, each preset is restored in turn to record its values, and then
  // the saved values are written back.
  std::vector<double> current(static_cast<size_t>(NParams()));
  for (int i = 0; i < NParams(); ++i) current[i] = GetParam(i)->Value();
  const int currentPreset = GetCurrentPresetIdx();
  mProgramValues.assign(static_cast<size_t>(NPresets()), {});
  for (int p = 0; p < NPresets(); ++p) {
    RestorePreset(p);
    for (int i = 0; i < NParams(); ++i) mProgramValues[p].push_back(GetParam(i)->Value());
  }
  // Set directly, because the RestorePreset calls above leave the last preset as current.
  mCurrentPresetIdx = currentPreset;
  for (int i = 0; i < NParams(); ++i) SetParameterValueFromHost(i, current[i]);
  mProgram.store(currentPreset, std::memory_order_relaxed);
}

bool IPlugVST3::ApplyProgram(int idx) {
  // Checked against the captured table, so before CaptureProgramTable every index fails.
  if (idx < 0 || idx >= static_cast<int>(mProgramValues.size())) return false;
  const std::vector<double>& values = mProgramValues[idx];
  for (int i = 0; i < NParams(); ++i) SetParameterValueFromHost(i, values[i]);
  mProgram.store(idx, std::memory_order_relaxed);
  return true;
}

// --- Processing ---------------------------------------------------------------------------------

template <typename Sample>
std::vector<Sample*>& IPlugVST3::ChannelsAt(bool input) {
  if constexpr (std::is_same_v<Sample, float>) {
    return input ? mFloatIn : mFloatOut;
  } else {
    return input ? mDoubleIn : mDoubleOut;
  }
}

template <typename Sample>
void IPlugVST3::ProcessFromHost(Sample** inputs, int nIn, Sample** outputs, int nOut, int nFrames) {
  ProcessingBlock processing(*this);
  if (!processing.Ready()) {
    SilenceOutputs(outputs, nOut, nFrames);
    return;
  }
  // exchange clears the flag as it reads it, so one request causes one Reset, and a request made
  // during this block waits for the next.
  if (mResetRequested.exchange(false, std::memory_order_acquire)) Reset();
  // Each set bit m asks for meter m's peak reset, counting only meters below both NMeters() and
  // kMaxMeters: bits 0b101 with two meters reset meter 0 only.
  if (const uint32_t resets = mOwnMeters->TakeResetRequests()) {
    for (int m = 0; m < std::min(NMeters(), kMaxMeters); ++m) {
      if (resets & (1u << m)) ResetMeterPeak(m);
    }
  }
  // Our channel arrays hold one pointer per channel of ours: the host's, or null (silence in,
  // nowhere out) for channels its bus does not have.
  std::vector<Sample*>& in = ChannelsAt<Sample>(true);
  std::vector<Sample*>& out = ChannelsAt<Sample>(false);
  const int block = GetBlockSize();
  // A 2500-frame call with a block size of 1024 runs pieces of 1024, 1024 and 452 frames, with
  // each host pointer moved forward by done.
  for (int done = 0; done < nFrames; done += block) {
    const int n = std::min(block, nFrames - done);
    for (size_t c = 0; c < in.size(); ++c) {
      // Host channels beyond nIn, and null host pointers, become null entries.
      Sample* host = static_cast<int>(c) < nIn ? inputs[c] : nullptr;
      in[c] = host ? host + done : nullptr;
    }
    for (size_t c = 0; c < out.size(); ++c) {
      Sample* host = static_cast<int>(c) < nOut ? outputs[c] : nullptr;
      out[c] = host ? host + done : nullptr;
    }
    AttachInputBuffers(0, NInChannels(), in.data(), n);
    AttachOutputBuffers(0, NOutChannels(), out.data());
    ProcessBuffers<Sample>(n);
  }
  const int nMeters = std::min(NMeters(), kMaxMeters);
  // Meters are published once per host call, after all pieces; MarkWritten runs only when there is
  // at least one meter, so otherwise ShownMeterValue keeps giving rest values.
  for (int m = 0; m < nMeters; ++m) mOwnMeters->Store(m, ReadMeter(m));
  if (nMeters > 0) mOwnMeters->MarkWritten();
}

// Explicit instantiations, because the template is defined in this file and not in the header.
template void IPlugVST3::ProcessFromHost<float>(float**, int, float**, int, int);
template void IPlugVST3::ProcessFromHost<double>(double**, int, double**, int, int);

void IPlugVST3::SetProcessContext(const vst3::ProcessContext* context) {
  // A null context clears mHasContext, so the getters fall back for that block and never read the
  // old copy in mContext.
  mHasContext = context != nullptr;
  if (context) mContext = *context;
}

int IPlugVST3::GetSamplePos() {
  // Negative positions give 0, and large ones are capped at INT32_MAX.
  return mHasContext && mContext.projectTimeSamples >= 0
             ? static_cast<int>(std::min<int64_t>(mContext.projectTimeSamples, INT32_MAX))
             : 0;
}

double IPlugVST3::GetTempo() {
  return mHasContext && (mContext.state & vst3::ProcessContext::kTempoValid) &&
                 mContext.tempo >= 0.0
             ? mContext.tempo
             : 0.0;
}

void IPlugVST3::GetTimeSig(int* num, int* denom) {
  *num = *denom = 0;
  if (mHasContext && (mContext.state & vst3::ProcessContext::kTimeSigValid) &&
      mContext.timeSigNumerator > 0 && mContext.timeSigDenominator > 0) {
    *num = mContext.timeSigNumerator;
    *denom = mContext.timeSigDenominator;
  }
}

void IPlugVST3::GetTime(ITimeInfo* info) {
  // Without a context, info is left as it was. With one, each musical field is written only when
  // its flag is set and its value is in range, while the sample position and both transport flags
  // are always written.
  if (!mHasContext) return;
  const vst3::ProcessContext& c = mContext;
  info->mSamplePos = static_cast<double>(c.projectTimeSamples);
  if ((c.state & c.kProjectTimeMusicValid) && c.projectTimeMusic >= 0.0) {
    info->mPPQPos = c.projectTimeMusic;
  }
  if ((c.state & c.kTempoValid) && c.tempo > 0.0) info->mTempo = c.tempo;
  if ((c.state & c.kBarPositionValid) && c.barPositionMusic >= 0.0) {
    info->mLastBar = c.barPositionMusic;
  }
  if ((c.state & c.kCycleValid) && c.cycleStartMusic >= 0.0 && c.cycleEndMusic >= 0.0) {
    info->mCycleStart = c.cycleStartMusic;
    info->mCycleEnd = c.cycleEndMusic;
  }
  int num = 0, denom = 0;
  GetTimeSig(&num, &denom);
  if (num > 0) {
    info->mNumerator = num;
    info->mDenominator = denom;
  }
  info->mTransportIsRunning = c.state & c.kPlaying;
  info->mTransportLoopEnabled = c.state & c.kCycleActive;
}

// --- Notifications ------------------------------------------------------------------------------

void IPlugVST3::SendHostNotification(const HostNotification& notification) {
  // The sink is read atomically; when none is set, the notification is dropped.
  if (IVst3EditSink* sink = mEditSink.load()) sink->SendEdit(notification);
}
