/*
 * Base of a plug-in: it holds the parameters, presets, channel routing, version numbers and the
 * editor it owns. Host and editor changes write the IParam value and set a bit in atomic words. At
 * the start of a processing block, ApplyParamChanges takes those bits, copies every value into
 * mProcessingValues unless a ParamBatch is open, and calls OnParamChange for each marked index.
 * For channels, each input and output has a slot in mInData or mOutData that points at either a
 * host buffer or a scratch buffer sized by SetBlockSize. The Attach calls set these slots per
 * call, and ProcessBuffers then runs ProcessDoubleReplacing over them.
 */
#include "IPlugBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "TextUtil.h"
#include "core/IPlugEditor.h"

namespace {

// Parses "1-1 2-2": tokens of input count, hyphen, output count, separated by single spaces.
// A missing number counts as 0.
std::vector<ChannelIO> ParseChannelIO(const char* text) {
  std::vector<ChannelIO> result;
  // "1-1 2-2" gives {1,1} and {2,2}. A null text gives no entries.
  for (const char* cursor = text; cursor;) {
    int in = 0, out = 0;
    sscanf(cursor, "%d-%d", &in, &out);
    result.push_back({in, out});
    cursor = strchr(cursor, ' ');
    if (cursor) ++cursor;
  }
  return result;
}

}  // namespace

IPlugBase::IPlugBase(const IPlugConfig& config)
    : mLatency(config.latency),
      mUniqueID(config.uniqueID),
      mMfrID(config.mfrID),
      mVersion(config.version),
      mStateChunks(config.doesChunks),
      mIsInst(config.isInst),
      mDoesMidi(config.doesMidi) {
  for (int i = 0; i < config.nParams; ++i) mParams.push_back(std::make_unique<IParam>());
  // One bit per parameter: 70 parameters take 2 words.
  mNChangedWords = (std::max(0, config.nParams) + 63) / 64;
  mChangedParams = std::make_unique<std::atomic<uint64_t>[]>(static_cast<size_t>(mNChangedWords));
  mProcessingValues.assign(mParams.size(), 0.0);
  mSnapshot.assign(mParams.size(), 0.0);
  mTakenChanges.assign(static_cast<size_t>(mNChangedWords), 0);
  mPresets.resize(static_cast<size_t>(std::max(0, config.nPresets)));
  CopyText(mEffectName, config.effectName, sizeof mEffectName);
  CopyText(mProductName, config.productName, sizeof mProductName);
  CopyText(mMfrName, config.mfrName, sizeof mMfrName);

  mChannelIO = ParseChannelIO(config.channelIO);
  int nInputs = 0, nOutputs = 0;
  // The slot counts are the largest of any configuration: "1-1 2-2" gives 2 inputs and 2 outputs.
  for (const ChannelIO& io : mChannelIO) {
    nInputs = std::max(nInputs, io.mIn);
    nOutputs = std::max(nOutputs, io.mOut);
  }
  mInData.assign(static_cast<size_t>(nInputs), nullptr);
  mOutData.assign(static_cast<size_t>(nOutputs), nullptr);
  mInChannels.resize(mInData.size());
  mOutChannels.resize(mOutData.size());
  // The channels hold pointers into mInData and mOutData, so those vectors must never be resized
  // after this point.
  for (size_t i = 0; i < mInData.size(); ++i) mInChannels[i].mSrc = &mInData[i];
  for (size_t i = 0; i < mOutData.size(); ++i) mOutChannels[i].mDest = &mOutData[i];
}

IPlugBase::~IPlugBase() { delete mGraphics; }

namespace {

// Input i to output i; outputs without an input get silence.
template <typename Sample>
void PassThrough(Sample** inputs, Sample** outputs, int nIn, int nOut, int nFrames) {
  for (int i = 0; i < nOut; ++i) {
    if (i < nIn) {
      // memmove is used because a host may pass the same buffer as both input and output.
      memmove(outputs[i], inputs[i], sizeof(Sample) * static_cast<size_t>(nFrames));
    } else {
      std::fill_n(outputs[i], nFrames, Sample{0});
    }
  }
}

}  // namespace

void IPlugBase::ProcessDoubleReplacing(double** inputs, double** outputs, int nFrames) {
  PassThrough(inputs, outputs, NInChannels(), NOutChannels(), nFrames);
}

void IPlugBase::ProcessSingleReplacing(float** inputs, float** outputs, int nFrames) {
  PassThrough(inputs, outputs, NInChannels(), NOutChannels(), nFrames);
}

bool IPlugBase::MidiNoteName(int, char* name) {
  if (name) *name = '\0';
  return false;
}

bool IPlugBase::CompareState(const double* data, int startPos) {
  for (int i = 0; i < NParams(); ++i) {
    const float current = static_cast<float>(GetParam(i)->Value());
    const float stored = static_cast<float>(data[startPos + i]);
    // The comparison is made in float precision, with a tolerance of 1e-5. data must hold NParams
    // values from startPos on.
    if (std::fabs(current - stored) >= 1e-5f) return false;
  }
  return true;
}

// --- Parameter changes --------------------------------------------------------------------------

void IPlugBase::ParamChanged(int idx) {
  // idx 70 sets bit 6 of word 1. The release store pairs with the acquire exchange in
  // ApplyParamChanges, so the value written before this is seen there.
  mChangedParams[idx / 64].fetch_or(uint64_t{1} << (idx % 64), std::memory_order_release);
  OnParamValueChanged(idx);
}

void IPlugBase::SetParameterFromHost(int idx, double normalizedValue) {
  if (idx < 0 || idx >= NParams() || std::isnan(normalizedValue)) return;
  // The editor is told first, then the value is stored, then the change is marked for the audio
  // thread.
  const double normalized = std::clamp(normalizedValue, 0.0, 1.0);
  if (mGraphics) mGraphics->SetParameterFromPlug(idx, normalized);
  GetParam(idx)->SetNormalized(normalized);
  ParamChanged(idx);
}

void IPlugBase::SetParameterValueFromHost(int idx, double value) {
  if (idx < 0 || idx >= NParams() || std::isnan(value)) return;
  if (mGraphics) mGraphics->SetParameterValueFromPlug(idx, value);
  GetParam(idx)->Set(value);
  ParamChanged(idx);
}

void IPlugBase::SetParameterFromGUI(int idx, double normalizedValue) {
  if (idx < 0 || idx >= NParams() || std::isnan(normalizedValue)) return;
  // No clamping happens here. SetNormalized enforces only the upper bound.
  GetParam(idx)->SetNormalized(normalizedValue);
  InformHostOfParamChange(idx, normalizedValue);
  ParamChanged(idx);
}

void IPlugBase::OnParamReset() {
  // Marks every parameter, so the next block reapplies them all.
  for (int i = 0; i < NParams(); ++i) ParamChanged(i);
}

// --- Processing and its lock --------------------------------------------------------------------

IPlugBase::ProcessingBlock::ProcessingBlock(IPlugBase& plug)
    : mLock(plug.mProcessLock, std::try_to_lock) {
  // The audio thread never waits here. While another thread holds the lock, the changes stay
  // marked for a later block.
  if (mLock.owns_lock()) plug.ApplyParamChanges();
}

std::unique_lock<std::mutex> IPlugBase::LockProcessing() {
  std::unique_lock lock(mProcessLock);
  // Pending changes are applied before the lock is returned, so the holder sees current processing
  // values.
  ApplyParamChanges();
  return lock;
}

IPlugBase::ParamBatch::ParamBatch(IPlugBase& plug) : mPlug(plug) {
  // Odd: being written. Acquire keeps the batch's stores after it.
  if (mPlug.mBatchDepth++ == 0) mPlug.mBatchSequence.fetch_add(1, std::memory_order_acq_rel);
}

IPlugBase::ParamBatch::~ParamBatch() {
  // Only the outermost of nested batches completes the sequence.
  if (--mPlug.mBatchDepth == 0) {
    mPlug.mBatchSequence.fetch_add(1, std::memory_order_release);  // even: complete
  }
}

void IPlugBase::ApplyParamChanges() {
  const uint32_t before = mBatchSequence.load(std::memory_order_acquire);
  // The marks stay set, so these changes are taken at a later block.
  if (before & 1u) return;  // a batch is being written: keep the present settings
  bool any = false;
  for (int w = 0; w < mNChangedWords; ++w) {
    mTakenChanges[w] = mChangedParams[w].exchange(0, std::memory_order_acquire);
    any = any || mTakenChanges[w];
  }
  if (!any) return;
  // Every value is copied, not only the marked ones, so one swap replaces the whole set at once.
  for (int i = 0; i < NParams(); ++i) mSnapshot[i] = GetParam(i)->Value();
  // A read that writes nothing, as a release, so the values are read before it.
  if (mBatchSequence.fetch_add(0, std::memory_order_acq_rel) != before) {
    // A batch began while the values were read: hand the marks back for a later block.
    for (int w = 0; w < mNChangedWords; ++w) {
      // A batch that began and also ended during the read still fails the check: 4 before and 6
      // now do not match.
      mChangedParams[w].fetch_or(mTakenChanges[w], std::memory_order_relaxed);
    }
    return;
  }
  // OnParamChange runs only after the swap, so the handlers read the new set.
  mProcessingValues.swap(mSnapshot);
  for (int i = 0; i < NParams(); ++i) {
    if (mTakenChanges[i / 64] & (uint64_t{1} << (i % 64))) OnParamChange(i);
  }
}

// --- Gesture notifications ----------------------------------------------------------------------

namespace {
void Notify(IPlugBase& plug, IPlugEditor* editor, const HostNotification& notification) {
  // An editor that returns true has taken the notification to send later.
  if (editor && editor->DeferHostNotification(notification)) return;
  plug.SendHostNotification(notification);
}
}  // namespace

void IPlugBase::BeginInformHostOfParamChange(int idx) {
  Notify(*this, mGraphics, {HostNotification::Kind::BeginEdit, idx, 0.0});
}

void IPlugBase::InformHostOfParamChange(int idx, double normalizedValue) {
  Notify(*this, mGraphics, {HostNotification::Kind::Automate, idx, normalizedValue});
}

void IPlugBase::EndInformHostOfParamChange(int idx) {
  Notify(*this, mGraphics, {HostNotification::Kind::EndEdit, idx, 0.0});
}

void IPlugBase::AttachGraphics(IPlugEditor* graphics) {
  if (!graphics) return;
  std::lock_guard lock(mMutex);
  for (int i = 0; i < NParams(); ++i) {
    graphics->SetParameterFromPlug(i, GetParam(i)->GetNormalized());
  }
  graphics->PrepDraw();
  // The plug-in owns the editor. Attaching the same editor again pushes the values again without
  // deleting it.
  if (mGraphics != graphics) delete mGraphics;
  mGraphics = graphics;
}

void IPlugBase::RedrawParamControls() {
  if (!mGraphics) return;
  for (int i = 0; i < NParams(); ++i) {
    // Real values are sent here, while AttachGraphics sends normalized ones.
    mGraphics->SetParameterValueFromPlug(i, GetParam(i)->Value());
  }
}

void IPlugBase::SetBlockSize(int blockSize) {
  // A block size of 0 or less leaves the scratch buffers empty and the slots null.
  if (blockSize == mBlockSize) return;
  const size_t size = static_cast<size_t>(std::max(0, blockSize));
  for (InChannel& ch : mInChannels) ch.mScratch.assign(size, 0.0);
  for (OutChannel& ch : mOutChannels) ch.mScratch.assign(size, 0.0);
  mBlockSize = blockSize;
  // The scratch buffers moved: no slot may keep pointing at the old ones. Disconnected channels
  // read and write the new buffers from now on; connected ones are attached anew per call.
  for (InChannel& ch : mInChannels) *ch.mSrc = ch.mScratch.empty() ? nullptr : ch.mScratch.data();
  for (OutChannel& ch : mOutChannels) {
    *ch.mDest = ch.mScratch.empty() ? nullptr : ch.mScratch.data();
  }
}

// --- Versions and host --------------------------------------------------------------------------

namespace {

int PackedToDecimal(int packed) {
  // Bits 16-31 hold the major number, 8-15 the minor and 0-7 the patch: 0x010203 gives 10000 + 200
  // + 3 = 10203.
  return ((packed >> 16) & 0xFFFF) * 10000 + ((packed >> 8) & 0xFF) * 100 + (packed & 0xFF);
}

void PackedToText(int packed, char* out) {
  // out must hold 32 bytes. 0x010203 gives "v1.2.3".
  snprintf(out, 32, "v%d.%d.%d", (packed >> 16) & 0xFFFF, (packed >> 8) & 0xFF, packed & 0xFF);
}

}  // namespace

int IPlugBase::GetEffectVersion(bool decimal) const {
  return decimal ? PackedToDecimal(mVersion) : mVersion;
}

void IPlugBase::GetEffectVersionStr(char* out) const { PackedToText(mVersion, out); }

int IPlugBase::GetHostVersion(bool decimal) {
  GetHost();
  return decimal ? PackedToDecimal(mHostVersion) : mHostVersion;
}

void IPlugBase::GetHostVersionStr(char* out) {
  GetHost();
  PackedToText(mHostVersion, out);
}

void IPlugBase::SetHost(const char* hostName, int version) {
  mHost = LookUpHost(hostName);
  mHostVersion = version;
}

// --- Channels -----------------------------------------------------------------------------------

bool IPlugBase::LegalIO(int nIn, int nOut) const {
  for (const ChannelIO& io : mChannelIO) {
    if (nIn >= 0 && nOut >= 0) {
      // A negative count matches anything. With "1-1 2-2", (2, -1) and (-1, -1) are legal, while
      // (1, 2) is not.
      if (io.mIn == nIn && io.mOut == nOut) return true;
    } else if (nIn < 0) {
      if (nOut < 0 || io.mOut == nOut) return true;
    } else if (io.mIn == nIn) {
      return true;
    }
  }
  return false;
}

void IPlugBase::SetInputChannelConnections(int idx, int n, bool connected) {
  // The range is clipped to the existing channels, and a negative idx starts at 0.
  const int end = std::min(idx + n, NInChannels());
  for (int i = std::max(0, idx); i < end; ++i) {
    InChannel& ch = mInChannels[i];
    ch.mConnected = connected;
    if (!connected) {
      // Whatever a connected channel left in the scratch buffer must not be heard.
      std::fill(ch.mScratch.begin(), ch.mScratch.end(), 0.0);
      *ch.mSrc = ch.mScratch.empty() ? nullptr : ch.mScratch.data();
    }
  }
}

void IPlugBase::SetOutputChannelConnections(int idx, int n, bool connected) {
  const int end = std::min(idx + n, NOutChannels());
  for (int i = std::max(0, idx); i < end; ++i) {
    OutChannel& ch = mOutChannels[i];
    ch.mConnected = connected;
    // A disconnected output is written into scratch, where nothing reads it.
    if (!connected) *ch.mDest = ch.mScratch.empty() ? nullptr : ch.mScratch.data();
  }
}

void IPlugBase::LimitToStereoIO() {
  // Inputs from index 2 on are disconnected, so they read silence.
  if (NInChannels() > 2) SetInputChannelConnections(2, NInChannels() - 2, false);
  if (NOutChannels() > 2) SetOutputChannelConnections(2, NOutChannels() - 2, true);
}

bool IPlugBase::IsInChannelConnected(int idx) const {
  return idx >= 0 && idx < NInChannels() && mInChannels[idx].mConnected;
}

bool IPlugBase::IsOutChannelConnected(int idx) const {
  return idx >= 0 && idx < NOutChannels() && mOutChannels[idx].mConnected;
}

// --- Buffers and processing ---------------------------------------------------------------------

void IPlugBase::AttachInputBuffers(int idx, int n, double** pp, int nFrames) {
  const int end = std::min(idx + n, NInChannels());
  for (int i = std::max(0, idx); i < end; ++i) {
    InChannel& ch = mInChannels[i];
    if (!ch.mConnected) continue;
    // pp lists only connected channels, in order, so it advances only for them.
    double* host = *pp++;
    if (!host) {
      // nFrames must not exceed the block size, because the zeros are written into scratch.
      std::fill_n(ch.mScratch.begin(), std::max(0, nFrames), 0.0);
      host = ch.mScratch.data();
    }
    *ch.mSrc = host;
  }
}

void IPlugBase::AttachInputBuffers(int idx, int n, float** pp, int nFrames) {
  const int end = std::min(idx + n, NInChannels());
  for (int i = std::max(0, idx); i < end; ++i) {
    InChannel& ch = mInChannels[i];
    if (!ch.mConnected) continue;
    const float* host = *pp++;
    if (host) {
      // Float input is widened into the double scratch, which limits nFrames to the block size.
      std::copy_n(host, std::max(0, nFrames), ch.mScratch.begin());
    } else {
      std::fill_n(ch.mScratch.begin(), std::max(0, nFrames), 0.0);
    }
    *ch.mSrc = ch.mScratch.data();
  }
}

void IPlugBase::AttachOutputBuffers(int idx, int n, double** pp) {
  const int end = std::min(idx + n, NOutChannels());
  for (int i = std::max(0, idx); i < end; ++i) {
    OutChannel& ch = mOutChannels[i];
    if (!ch.mConnected) continue;
    double* host = *pp++;
    *ch.mDest = host ? host : ch.mScratch.data();
  }
}

void IPlugBase::AttachOutputBuffers(int idx, int n, float** pp) {
  const int end = std::min(idx + n, NOutChannels());
  for (int i = std::max(0, idx); i < end; ++i) {
    OutChannel& ch = mOutChannels[i];
    if (!ch.mConnected) continue;
    *ch.mDest = ch.mScratch.data();
    // Processing writes doubles into scratch, and ProcessBuffers<float> converts them into mFDest
    // afterwards.
    ch.mFDest = *pp++;
  }
}

template <typename Sample>
void IPlugBase::ProcessBuffers(int nFrames) {
  ProcessDoubleReplacing(mInData.data(), mOutData.data(), nFrames);
  // On the double path the slots are the host buffers themselves, so nothing is left to convert.
  if constexpr (std::is_same_v<Sample, float>) {
    for (OutChannel& ch : mOutChannels) {
      if (!ch.mConnected || !ch.mFDest) continue;
      for (int s = 0; s < nFrames; ++s) ch.mFDest[s] = static_cast<float>(ch.mScratch[s]);
    }
  }
}

// The template is defined in this file, so both sample types are instantiated here for callers
// elsewhere.
template void IPlugBase::ProcessBuffers<float>(int);
template void IPlugBase::ProcessBuffers<double>(int);

void IPlugBase::ProcessBuffersAccumulating(int nFrames) {
  ProcessDoubleReplacing(mInData.data(), mOutData.data(), nFrames);
  for (OutChannel& ch : mOutChannels) {
    if (!ch.mConnected || !ch.mFDest) continue;
    // Adds to what the host buffer already holds. This needs the float Attach calls, which set
    // mFDest.
    for (int s = 0; s < nFrames; ++s) ch.mFDest[s] += static_cast<float>(ch.mScratch[s]);
  }
}
