#pragma once
// What a response display shows of one equaliser band: its filter for the current settings and
// the filters its other steps would give, all at the current sample rate. The plug-in computes
// them from its parameter values with the coefficient code its processing uses, never from the
// filters the audio thread runs.
//
// Threads: GetResponse is called on the editor thread once per frame; implementations read
// parameter values (atomics) and never wait.
#include "BiquadResponse.h"

struct BandResponse {
  static constexpr int kMaxGhosts = 4;

  double sampleRate = 44100.0;
  bool bypassed = false;
  Biquad curve;
  // The band's other steps, drawn faintly: where its selector can go.
  int nGhosts = 0;
  Biquad ghosts[kMaxGhosts];

  bool operator==(const BandResponse&) const = default;
};

class IResponseSource {
 public:
  virtual ~IResponseSource() = default;
  virtual BandResponse GetResponse() const = 0;
};
