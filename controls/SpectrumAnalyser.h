#pragma once
// SpectrumAnalyser: the spectrum of the newest audio an ISpectrumSource holds, as a display
// draws it. Each analysis copies the newest window (WindowLength samples for the source's
// rate), applies a Hann window, transforms it with FFTW in single precision and smooths every
// bin's amplitude: a louder bin shows at once, a quieter one falls back towards its new level
// with a time constant of kReleaseSeconds. Amplitudes are in full-scale units (a full-scale
// sine centred on a bin reads 1).
//
// One analyser serves every display of an editor; each display asks it to Refresh once per
// frame, and refreshes closer together than kMinInterval reuse the last analysis.
//
// Threads: the editor thread only. FFTW's planner is not thread-safe, so plans are made and
// destroyed under a process-wide lock: once per window length the analyser meets (the first
// analysis, a change of sample rate), never on the audio thread. Running a plan needs no lock.
#include <cstdint>
#include <memory>
#include <vector>

#include "ISpectrumSource.h"

class SpectrumAnalyser {
 public:
  static constexpr double kReleaseSeconds = 0.3;
  // Smoothed amplitudes below this (-100 dBFS) become 0: nothing to draw.
  static constexpr double kFloor = 1e-5;
  static constexpr double kMinInterval = 0.01;  // seconds

  // The source must outlive the analyser.
  explicit SpectrumAnalyser(const ISpectrumSource* source);
  ~SpectrumAnalyser();
  SpectrumAnalyser(const SpectrumAnalyser&) = delete;
  SpectrumAnalyser& operator=(const SpectrumAnalyser&) = delete;

  // 4096 at 44.1 and 48 kHz, doubling or halving with every octave of the rate (rounded), from
  // 1024 to InputTap's largest read, 16384; 4096 for a rate that is not a positive number.
  static int WindowLength(double sampleRate);

  // Analyses the newest window, unless the previous analysis was less than kMinInterval before
  // now (seconds on a steady clock). Without new samples since the previous analysis the input
  // counts as silence, and with nothing left to show it does no work at all. True when the
  // amplitudes changed. The overload without a time reads the steady clock.
  bool Refresh(double now);
  bool Refresh();

  // Smoothed amplitudes of bins 0 .. WindowLength / 2, BinHz apart; empty before the first
  // analysis.
  const std::vector<float>& Amplitudes() const { return mAmplitudes; }
  double BinHz() const { return mBinHz; }
  // Counts the changes of the amplitudes.
  uint64_t Revision() const { return mRevision; }
  // Whether any amplitude is above 0.
  bool HasSignal() const { return mHasSignal; }
  // The amplitude at hz, interpolated between the two nearest bins.
  double AmplitudeAt(double hz) const;
  // The loudest of the bins from lowHz to highHz and the amplitudes at both ends: what one
  // pixel column of a display covering that band shows.
  double AmplitudeOver(double lowHz, double highHz) const;

 private:
  struct Transform;  // an FFTW plan with its buffers

  bool Analyse(double seconds);

  const ISpectrumSource* mSource;
  std::unique_ptr<Transform> mTransform;
  std::vector<float> mWindow;  // Hann, scaled for full-scale amplitudes
  std::vector<float> mAmplitudes;
  double mBinHz = 0.0;
  double mLastRefresh = 0.0;
  bool mRefreshed = false;
  uint64_t mLastWritten = 0;
  uint64_t mRevision = 0;
  bool mHasSignal = false;
};
