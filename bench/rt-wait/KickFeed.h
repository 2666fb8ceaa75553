// The audio thread's input: the generated kick (tools/kickgen) at 48 kHz, two seconds of it
// played in a loop, the right channel at 0.94 of the left.
#pragma once

#include <cstddef>
#include <vector>

namespace rtwait {

class KickFeed {
 public:
  KickFeed();
  // The next `frames` samples of each channel.
  void Fill(float* left, float* right, int frames);

 private:
  std::vector<float> mSamples;
  std::size_t mPosition = 0;
};

}  // namespace rtwait
