#pragma once
// The bell band's coefficients as a pure function of its settings: the filter computes its
// coefficients with it, and the editor draws the band's response from the same numbers without
// touching the filter the audio thread runs. Any thread; no state.

// A second-order section's coefficients, already divided by a0:
// H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
struct BiquadCoefficients {
  double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

// The peaking filter that boosts or cuts by gainDb around frequency (Hz) with the quality as
// the reciprocal of the bandwidth in octaves, at sampleRate (Hz).
//
// Settings for which the equations give no sound filter give the identity (b0 = 1, all other
// coefficients 0), which passes the signal unchanged:
// - a centre frequency at or above half the sample rate: at exactly half the rate the
//   equations collapse to numerator = denominator with a double pole on the unit circle
//   (an identity in exact arithmetic, fragile in practice), and above it the bell would
//   turn its bandwidth negative, putting the poles outside the unit circle;
// - a centre frequency of 0 or below (a double pole at DC);
// - a quality of 0 or below (division by zero, or a negative bandwidth);
// - a sample rate of 0 or below (no frequency axis at all);
// - any setting that is infinite or not a number.
// Every setting inside the valid range gets the equations exactly as written.
BiquadCoefficients PeakCoefficients(double sampleRate, double frequency, double quality,
                                    double gainDb);
