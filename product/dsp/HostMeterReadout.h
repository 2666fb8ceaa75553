// The output meter as a host reads it once per processing cycle (LV2 meter ports, VST3 meter
// parameters): its displayed level, with the held peak let go every kPeakHoldMs so the host's
// meter keeps moving as the editor's does. Audio thread only; a plain value.
#pragma once

#include "MeterBallistics.h"

class HostMeterReadout {
 public:
  static constexpr double kPeakHoldMs = 100.0;

  // The meter's level in dB after a cycle of nFrames at the sample rate.
  double Read(MeterBallistics& meter, double sampleRate, double nFrames) {
    const double level = meter.GetDisplayedLevel();
    mFramesSincePeakReset += nFrames;
    if (mFramesSincePeakReset >= sampleRate * kPeakHoldMs / 1000.0) {
      meter.ResetHeldPeak();
      mFramesSincePeakReset = 0.0;
    }
    return level;
  }

 private:
  double mFramesSincePeakReset = 0.0;
};
