#include "SpectrumAnalyser.h"

#include <dlfcn.h>
#include <fftw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

namespace {

// FFTW's planner keeps global state: every instance in the process plans under this lock.
std::mutex& PlannerLock() {
  static std::mutex lock;
  return lock;
}

// FFTW keeps its planner for the whole process once anything was planned; only fftwf_cleanup
// frees it, which would pull the plans from under any other user of FFTW in the host. So from
// the first plan on the library stays loaded: a plug-in unloaded and loaded again finds it and
// its planner, rather than leaving them orphaned each time. Planner lock held.
void KeepFftwLoaded() {
  static bool kept = false;
  Dl_info info{};
  if (kept || !dladdr(reinterpret_cast<void*>(&fftwf_execute), &info) || !info.dli_fname) return;
  kept = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}

constexpr int kMinWindow = 1024;
constexpr int kMaxWindow = 16384;

}  // namespace

struct SpectrumAnalyser::Transform {
  explicit Transform(int n) : length(n) {
    std::lock_guard lock(PlannerLock());
    KeepFftwLoaded();
    input = fftwf_alloc_real(static_cast<size_t>(n));
    output = fftwf_alloc_complex(static_cast<size_t>(n / 2 + 1));
    if (input && output) plan = fftwf_plan_dft_r2c_1d(n, input, output, FFTW_ESTIMATE);
  }
  ~Transform() {
    std::lock_guard lock(PlannerLock());
    if (plan) fftwf_destroy_plan(plan);
    fftwf_free(output);
    fftwf_free(input);
  }
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  int length;
  float* input = nullptr;
  fftwf_complex* output = nullptr;
  fftwf_plan plan = nullptr;
};

SpectrumAnalyser::SpectrumAnalyser(const ISpectrumSource* source) : mSource(source) {}

SpectrumAnalyser::~SpectrumAnalyser() = default;

int SpectrumAnalyser::WindowLength(double sampleRate) {
  if (!(sampleRate > 0.0) || !std::isfinite(sampleRate)) return 4096;
  const double octaves = std::round(std::log2(sampleRate / 44100.0));
  return static_cast<int>(
      std::clamp(4096.0 * std::exp2(octaves), double(kMinWindow), double(kMaxWindow)));
}

bool SpectrumAnalyser::Refresh() {
  using namespace std::chrono;
  return Refresh(duration<double>(steady_clock::now().time_since_epoch()).count());
}

bool SpectrumAnalyser::Refresh(double now) {
  if (mRefreshed && now - mLastRefresh < kMinInterval) return false;
  const double elapsed = mRefreshed ? now - mLastRefresh : INFINITY;
  mRefreshed = true;
  mLastRefresh = now;
  return Analyse(elapsed);
}

bool SpectrumAnalyser::Analyse(double seconds) {
  const uint64_t written = mSource->Written();
  const uint64_t before = mLastWritten;
  const bool arrived = written != before;
  mLastWritten = written;
  if (!arrived && !mHasSignal) return false;  // nothing to show, nothing new

  const double rate = mSource->SampleRate();
  const int n = WindowLength(rate);
  if (!mTransform || mTransform->length != n) {
    mTransform = std::make_unique<Transform>(n);
    mWindow.resize(static_cast<size_t>(n));
    // Periodic Hann; 4 / n makes a sine's peak bin its amplitude (the window's mean is 1/2,
    // and a real sine splits between positive and negative frequencies).
    const double scale = 4.0 / n;
    for (int i = 0; i < n; ++i) {
      mWindow[i] = static_cast<float>(scale * (0.5 - 0.5 * std::cos(2.0 * M_PI * i / n)));
    }
    mAmplitudes.assign(static_cast<size_t>(n / 2 + 1), 0.0f);
    mHasSignal = false;
  }
  mBinHz = rate > 0.0 ? rate / n : 0.0;
  if (!mTransform->plan) return false;

  float* input = mTransform->input;
  float peak = 0.0f;
  if (arrived) {
    if (!mSource->ReadNewest(input, n)) {
      mLastWritten = before;  // overtaken: try again at the next frame
      return false;
    }
    const float sampleScale = static_cast<float>(mSource->Scale());
    for (int i = 0; i < n; ++i) {
      const float x = std::isfinite(input[i]) ? input[i] * sampleScale : 0.0f;
      peak = std::max(peak, std::fabs(x));
      input[i] = x * mWindow[i];
    }
  }
  const bool sound = peak > 0.0f;
  if (sound) fftwf_execute(mTransform->plan);

  // A one-pole fall towards the new amplitude; a rise shows at once.
  const float keep = static_cast<float>(std::exp(-seconds / kReleaseSeconds));
  const float floor = static_cast<float>(kFloor);
  const fftwf_complex* bins = mTransform->output;
  bool changed = false, any = false;
  for (size_t k = 0; k < mAmplitudes.size(); ++k) {
    const float fresh = sound ? std::sqrt(bins[k][0] * bins[k][0] + bins[k][1] * bins[k][1]) : 0.0f;
    float& level = mAmplitudes[k];
    float next = fresh >= level ? fresh : fresh + (level - fresh) * keep;
    if (next < floor) next = 0.0f;
    changed = changed || next != level;
    any = any || next > 0.0f;
    level = next;
  }
  mHasSignal = any;
  if (changed) ++mRevision;
  return changed;
}

double SpectrumAnalyser::AmplitudeAt(double hz) const {
  if (mAmplitudes.empty() || !(mBinHz > 0.0)) return 0.0;
  const double position = std::clamp(hz / mBinHz, 0.0, double(mAmplitudes.size() - 1));
  const size_t k = static_cast<size_t>(position);
  if (k + 1 >= mAmplitudes.size()) return mAmplitudes.back();
  const double t = position - double(k);
  return mAmplitudes[k] + (mAmplitudes[k + 1] - mAmplitudes[k]) * t;
}

double SpectrumAnalyser::AmplitudeOver(double lowHz, double highHz) const {
  double loudest = std::max(AmplitudeAt(lowHz), AmplitudeAt(highHz));
  if (mAmplitudes.empty() || !(mBinHz > 0.0)) return loudest;
  const double last = double(mAmplitudes.size() - 1);
  const size_t first = static_cast<size_t>(std::clamp(std::ceil(lowHz / mBinHz), 0.0, last + 1));
  const size_t end =
      static_cast<size_t>(std::clamp(std::floor(highHz / mBinHz) + 1, 0.0, last + 1));
  for (size_t k = first; k < end; ++k) loudest = std::max(loudest, double(mAmplitudes[k]));
  return loudest;
}
