#pragma once
// FilterPeakStereo: the bell (peaking) band of the kick processor. It boosts or cuts the
// region around the centre frequency by the gain in dB; the quality is the reciprocal of the
// bandwidth in octaves. The product holds three of these by value ("Warmth", "Boxiness",
// "Click") and drives them from its reset and parameter handlers; see FilterBaseStereo for
// threads and processing.

#include "FilterBaseStereo.h"

class FilterPeakStereo final : public FilterBaseStereo {
 public:
  // The coefficients of PeakCoefficients (PeakCoefficients.h) for the current settings: an
  // identity for settings that give no sound filter.
  void CalculateCoefficients() override;
};
