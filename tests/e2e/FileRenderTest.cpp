// Rendering a file as tundrax-host does: its listeners hear the blocks in order, a short last
// one included, and then the end (what the rendered file holds is checked through the command
// line and against other hosts' renders).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "tests/e2e/TundraxPlugin.h"
#include "tools/host/AudioFile.h"
#include "tools/host/BlockProcessor.h"
#include "tools/host/FileRenderer.h"

namespace {

struct BlockRecorder : host::BlockListener {
  void onBlock(const host::RenderedBlock& block) override {
    EXPECT_EQ(block.index, static_cast<int64_t>(sizes.size()));
    EXPECT_EQ(block.startFrame, next);
    next += block.frames;
    sizes.push_back(block.frames);
  }
  void onFinish() override { finished = true; }
  std::vector<int32_t> sizes;
  int64_t next = 0;
  bool finished = false;
};

TEST(FileRender, ListenersHearEveryBlockInOrderAndTheEnd) {
  const std::string in = (std::filesystem::temp_directory_path() /
                          ("tundrax-render-" + std::to_string(::getpid()) + ".wav"))
                             .string();
  {
    host::AudioWriter writer(in, 48000, 1);
    const std::vector<double> silence(10 * 512 + 123);
    writer.write(silence.data(), static_cast<int64_t>(silence.size()));
  }
  auto plugin = e2e::openTundrax();
  ASSERT_TRUE(plugin->setSpeakerArrangement(1, 1));
  plugin->resume();
  host::BlockProcessor processor(*plugin, 1, 512, host::Precision::Double);
  host::AudioReader reader(in);
  BlockRecorder recorder;
  host::BlockListener* listeners[] = {&recorder};
  EXPECT_EQ(host::renderFile(reader, nullptr, processor, listeners), 10 * 512 + 123);
  EXPECT_TRUE(recorder.finished);
  ASSERT_EQ(recorder.sizes.size(), 11u);
  EXPECT_EQ(recorder.sizes.back(), 123);
  std::filesystem::remove(in);
}

}  // namespace
