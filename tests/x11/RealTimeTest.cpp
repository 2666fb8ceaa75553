// The product's audio and parameter callbacks never wait for another thread of the host: they
// complete while a gesture's notification is held inside the host (delivered from effEditIdle),
// while effEditOpen waits on an X server that never answers, and all through a loop of chunk
// and program changes, after which the state is the last one set.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EditorSession.h"
#include "XServer.h"
#include "product/TundraxLayout.h"
#include "product/TundraxParams.h"
#include "tests/e2e/Blocking.h"
#include "tests/e2e/TundraxPlugin.h"
#include "tools/host/BlockProcessor.h"

namespace x11test {
namespace {

using e2e::Attempt;
using e2e::Latch;
using host::ChunkKind;
using Kind = host::HostEvent::Kind;
using namespace std::chrono_literals;

constexpr int32_t kBlock = 512;
// effVendorSpecific message with the host's scale in opt.
constexpr int32_t kScaleIndex = 0x50726553;
constexpr intptr_t kScaleValue = 0x41654373;

// Where the host's begin-edit, automate and end-edit calls wait while a test holds them.
std::atomic<Latch*> gEditLatch{nullptr};

intptr_t HoldingHost(vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                     void* ptr, float opt) {
  if (opcode == vst2::audioMasterAutomate || opcode == vst2::audioMasterBeginEdit ||
      opcode == vst2::audioMasterEndEdit) {
    if (Latch* latch = gEditLatch.load()) latch->Pass();
  }
  return host::hostCallback(effect, opcode, index, value, ptr, opt);
}

// Holds the host's edit calls for its lifetime (or until released).
struct HeldEdits {
  HeldEdits() { gEditLatch = &latch; }
  ~HeldEdits() {
    latch.Release();
    gEditLatch = nullptr;
  }
  Latch latch;
};

void StartPlaying(host::PluginInstance& plug) {
  plug.resume();
  plug.startProcess();
}

// A host's audio thread: pairs of blocks of a sine, one through processReplacing and one
// through processDoubleReplacing, while more(pairs done so far) says so.
void Play(host::PluginInstance& plug, const std::function<bool(int)>& more) {
  host::BlockProcessor single(plug, 2, kBlock, host::Precision::Single);
  host::BlockProcessor twice(plug, 2, kBlock, host::Precision::Double);
  for (host::BlockProcessor* p : {&single, &twice}) {
    for (int c = 0; c < 2; ++c) {
      for (int i = 0; i < kBlock; ++i) p->input(c)[i] = 0.5 * std::sin(0.05 * i);
    }
  }
  for (int pairs = 0; more(pairs); ++pairs) {
    single.process(kBlock);
    twice.process(kBlock);
  }
}

// Audio through both process callbacks, getParameter and setParameter each complete, on threads
// of their own, within the deadline while the test holds another thread; `release` lets that
// thread go.
void ExpectAudioAndParametersComplete(host::PluginInstance& plug,
                                      const std::function<void()>& release) {
  Attempt audio([&] { Play(plug, [](int pairs) { return pairs < 8; }); }, release);
  Attempt get(
      [&] {
        for (int i = 0; i < e2e::kNumParams; ++i) (void)plug.getParameter(i);
      },
      release);
  Attempt set([&] { plug.setParameter(kThreshold, 0.25f); }, release);
  EXPECT_TRUE(audio.Completed()) << "processReplacing and processDoubleReplacing waited";
  EXPECT_TRUE(get.Completed()) << "getParameter waited";
  EXPECT_TRUE(set.Completed()) << "setParameter waited";
}

TEST(RealTime, AudioAndParametersGoOnWhileTheHostHoldsAGestureFromEditIdle) {
  XDo("mousemove 2000 1500");  // pointer away from the editor
  HeldEdits held;
  EditorSession session(e2e::loadTundraxKeptMapped(), 1.0f, &HoldingHost);
  StartPlaying(session.Plug());
  session.Open();
  const auto release = [&] { held.latch.Release(); };
  {
    // The host's GUI thread idles the editor, which hands it the gesture's notifications.
    Attempt gui(
        [&] {
          while (!held.latch.Released()) {
            session.Idle();
            std::this_thread::sleep_for(10ms);
          }
        },
        release);
    const auto& ratio = tundrax::layout::kControls[15];
    ASSERT_EQ(ratio.param, kRatio);
    session.Drag((ratio.x + ratio.right) / 2, (ratio.y + ratio.labelHeight + ratio.bottom) / 2,
                 -40);
    ASSERT_TRUE(held.latch.Reached()) << "the drag told the host nothing";
    ExpectAudioAndParametersComplete(session.Plug(), release);
  }
  // Let go, the host hears the whole gesture and the editor closes as usual.
  auto& events = session.Plug().host().events();
  ASSERT_TRUE(session.WaitFor([&] { return events.count(Kind::EndEdit) > 0; }));
  const std::vector<host::HostEvent> heard = events.take();
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard.front(), (host::HostEvent{Kind::BeginEdit, kRatio, 0.0f}));
  EXPECT_EQ(heard.back(), (host::HostEvent{Kind::EndEdit, kRatio, 0.0f}));
  for (size_t i = 1; i + 1 < heard.size(); ++i) {
    EXPECT_EQ(heard[i].kind, Kind::Automate);
    EXPECT_EQ(heard[i].index, kRatio);
  }
  session.Close();
  EXPECT_EQ(TestDisplayErrors(), 0);
}

// An X server that takes connections and never answers, on the abstract socket of a display
// number no server here uses: a client's XOpenDisplay waits until the sockets close.
class SilentXServer {
 public:
  SilentXServer() {
    for (int n = 900; n < 1000 && mName.empty(); ++n) {
      const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
      if (access(path.c_str(), F_OK) == 0) continue;
      mListener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::memcpy(address.sun_path + 1, path.data(), path.size());
      const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
      if (bind(mListener, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
          listen(mListener, 8) == 0) {
        mName = ":" + std::to_string(n);
      } else {
        Close();
      }
    }
  }
  ~SilentXServer() { Close(); }

  // What DISPLAY names it; empty when no display number was free.
  const std::string& Name() const { return mName; }
  // Takes a client that connected within the timeout.
  bool Accept(std::chrono::milliseconds timeout) {
    pollfd waiting{mListener, POLLIN, 0};
    if (poll(&waiting, 1, static_cast<int>(timeout.count())) != 1) return false;
    const int client = accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return false;
    mClients.push_back(client);
    return true;
  }
  // The clients see their connections end (and those not yet taken, refused).
  void Close() {
    for (int client : mClients) close(client);
    mClients.clear();
    if (mListener >= 0) close(mListener);
    mListener = -1;
  }

 private:
  int mListener = -1;
  std::vector<int> mClients;
  std::string mName;
};

// DISPLAY names another server for the object's lifetime.
class DisplayVariable {
 public:
  explicit DisplayVariable(const std::string& name) {
    if (const char* old = getenv("DISPLAY")) mOld = old;
    setenv("DISPLAY", name.c_str(), 1);
  }
  ~DisplayVariable() {
    if (mOld) {
      setenv("DISPLAY", mOld->c_str(), 1);
    } else {
      unsetenv("DISPLAY");
    }
  }

 private:
  std::optional<std::string> mOld;
};

TEST(RealTime, AudioAndParametersGoOnWhileEditOpenWaitsForTheXServer) {
  // Made while DISPLAY still names the tests' server, which the editor asks for its resources.
  auto plug = e2e::openTundrax(e2e::loadTundraxKeptMapped());
  StartPlaying(*plug);
  SilentXServer server;
  ASSERT_FALSE(server.Name().empty()) << "no free display number";
  DisplayVariable display(server.Name());
  // With the host's scale the editor asks the server nothing before it opens its window.
  ASSERT_EQ(plug->dispatch(vst2::effVendorSpecific, kScaleIndex, kScaleValue, nullptr, 1.0f), 1);
  const auto release = [&] { server.Close(); };
  std::atomic<intptr_t> opened{-1};
  {
    Attempt open(
        [&] {
          vst2::ERect* rect = nullptr;
          plug->dispatch(vst2::effEditGetRect, 0, 0, &rect);
          // A window id the editor never gets to use.
          opened =
              plug->dispatch(vst2::effEditOpen, 0, 0, reinterpret_cast<void*>(uintptr_t{0x400001}));
        },
        release);
    ASSERT_TRUE(server.Accept(e2e::kDeadline)) << "the editor never connected";
    ExpectAudioAndParametersComplete(*plug, release);
  }
  // No server, no editor; a binding that opened one anyway closes it.
  if (opened == 1) plug->dispatch(vst2::effEditClose);
  plug->close();
}

TEST(RealTime, AudioAndParametersGoOnThroughChunkAndProgramChangesThenTheLastChunkHolds) {
  auto library = e2e::loadTundrax();
  auto plug = e2e::openTundrax(library);
  StartPlaying(*plug);
  std::vector<std::vector<uint8_t>> chunks;
  {
    auto scratch = e2e::openTundrax(library);
    for (int program : {2, 5, 9}) {
      scratch->setProgram(program);
      scratch->setParameter(kThreshold, 0.1f * static_cast<float>(program));
      chunks.push_back(scratch->getChunk(ChunkKind::Program));
    }
  }
  // The audio goes on as long as the changes, and the changes as long as the parameter calls,
  // which start after the first change: all overlap, and the last chunk is set after the last
  // parameter.
  constexpr int kChanges = 300, kPairs = 60, kParameterCalls = 2000;
  std::atomic<bool> stop{false};
  std::atomic<int> changes{0}, parameterCalls{0};
  const auto release = [&] { stop = true; };
  {
    Attempt changing(
        [&] {
          for (int i = 0; !stop && (i < kChanges || parameterCalls < kParameterCalls);
               changes = ++i) {
            plug->setChunk(ChunkKind::Program, chunks[i % 2]);
            plug->setProgram(i % e2e::kNumPrograms);
          }
          plug->setChunk(ChunkKind::Program, chunks.back());
        },
        release);
    Attempt audio(
        [&] {
          Play(*plug, [&](int done) { return !stop && (done < kPairs || changes < kChanges); });
        },
        release);
    Attempt parameters(
        [&] {
          while (!stop && changes == 0) std::this_thread::yield();
          for (int i = 0; !stop && i < kParameterCalls; parameterCalls = ++i) {
            const int index = i % e2e::kNumParams;
            plug->setParameter(index, 1.0f - plug->getParameter(index));
          }
        },
        release);
    // Far more than the work needs, even under the thread sanitizer.
    EXPECT_TRUE(audio.Completed(20s)) << "the audio stalled";
    EXPECT_TRUE(parameters.Completed(20s)) << "the parameters stalled";
    EXPECT_TRUE(changing.Completed(20s)) << "the changes stalled";
  }
  // The host goes on playing; the instance keeps the last chunk, as a quiet one given it does.
  Play(*plug, [](int done) { return done < 1; });
  auto reference = e2e::openTundrax(library);
  ASSERT_TRUE(reference->setChunk(ChunkKind::Program, chunks.back()));
  for (int i = 0; i < e2e::kNumParams; ++i) {
    EXPECT_EQ(plug->getParameter(i), reference->getParameter(i)) << i;
  }
  EXPECT_EQ(plug->getChunk(ChunkKind::Program), chunks.back());
}

}  // namespace
}  // namespace x11test
