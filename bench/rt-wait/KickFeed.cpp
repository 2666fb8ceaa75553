/*
 * Loops the kick buffer into stereo blocks, wrapping the read position at its end so that
 * consecutive Fill calls continue without a gap.
 */
#include "bench/rt-wait/KickFeed.h"

#include "bench/rt-wait/AudioThread.h"
#include "tools/kickgen/KickSynth.h"

namespace rtwait {

KickFeed::KickFeed() {
  for (double sample : kickgen::synthesizeKicks(kSampleRate, 2.0)) {
    mSamples.push_back(static_cast<float>(sample));
  }
}

void KickFeed::Fill(float* left, float* right, int frames) {
  for (int i = 0; i < frames; ++i) {
    left[i] = mSamples[mPosition];
    right[i] = 0.94f * mSamples[mPosition];
    if (++mPosition == mSamples.size()) mPosition = 0;
  }
}

}  // namespace rtwait
