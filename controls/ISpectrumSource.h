#pragma once
// What a spectrum display reads: the newest audio the plug-in's processing hands the editor.
// The processing owns the samples; the display's analyser holds a plain pointer.
//
// Threads: called on the editor thread while the audio thread writes, so implementations read
// without waiting (a lock-free ring) and report a copy that the writer overtook.
#include <cstdint>

class ISpectrumSource {
 public:
  virtual ~ISpectrumSource() = default;
  // The rate the samples were taken at, in Hz.
  virtual double SampleRate() const = 0;
  // Samples written so far: a display sees from it whether anything arrived since it looked.
  virtual uint64_t Written() const = 0;
  // Copies the newest n samples, oldest first; false when they could not be copied whole.
  virtual bool ReadNewest(float* out, int n) const = 0;
  // The factor that makes a sample full-scale: 1 for a sample of one channel, 0.5 for the sum
  // of two.
  virtual double Scale() const { return 1.0; }
};
