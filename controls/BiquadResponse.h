#pragma once
// The magnitude response of a second-order section, for drawing a filter's curve. Any thread;
// no state.

// Coefficients already divided by a0: H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
// The default is the identity.
struct Biquad {
  double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
  bool operator==(const Biquad&) const = default;
};

// |H| in dB at hz for sampleRate, from |H|^2 written with cos(w) and cos(2w). A zero of the
// numerator gives a very large negative number, never infinity or not-a-number for finite
// coefficients.
double BiquadMagnitudeDb(const Biquad& c, double hz, double sampleRate);
