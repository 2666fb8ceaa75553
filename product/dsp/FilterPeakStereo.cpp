/*
 * Copies the five biquad coefficients that PeakCoefficients derives from the band's rate,
 * frequency, quality and gain into the filter's fields.
 */
#include "FilterPeakStereo.h"

#include "PeakCoefficients.h"

void FilterPeakStereo::CalculateCoefficients() {
  const BiquadCoefficients c = PeakCoefficients(mSampleRate, mFrequency, mQuality, mGain);
  mB0 = c.b0;
  mB1 = c.b1;
  mB2 = c.b2;
  mA1 = c.a1;
  mA2 = c.a2;
}
