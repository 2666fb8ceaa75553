// Ardour 7 as a VST3 host. Its scanner lists the bundle with our identity; then its Lua
// session tool (dummy backend) puts Tundrax on a track and:
// - bounces the generated kick through it with programs 0, 4 and 7 and with the threshold set
//   in real units, each bit for bit what tundrax-host renders through the VST2 library;
// - lists the factory programs, saves a session and reopens it with the state intact (the
//   VST2 library's chunk for the same settings);
// - loads a preset file holding a chunk the VST2 library saved, and one Ardour wrote itself.
// The kick enters through a bounced region whose files are overwritten with it, since the
// session tool cannot import audio. Caches, configuration and presets live in a scratch home.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "TundraxVersion.h"
#include "core/Base64.h"
#include "tests/e2e/RunCommand.h"
#include "tests/e2e/TundraxPlugin.h"
#include "tools/host/AudioFile.h"

namespace {

namespace fs = std::filesystem;

// Fixed install paths; SetUp skips the fixture when either is absent, or fails it when CI is set.
constexpr const char* kArdourLua = "/usr/bin/ardour7-lua";
constexpr const char* kScanner = "/usr/lib/ardour7/ardour-vst3-scanner";
// The class id handed to the session tool as PLUGIN_UID, written into preset-file headers and
// expected as the uid attribute of the scanner's cache.
constexpr const char* kUid = "E6E2486ACB374B998D7E7356CA22F718";
// Both the Lua bounces and the length checks use this count, and the session is created at 48000
// Hz.
constexpr int kFrames = 96000;  // 2 s at 48 kHz

// The session tool's script takes everything from the environment (SESSION_DIR, FRAMES,
// PLUGIN_UID, KICK_1, KICK_2) and reports on stdout lines the test parses: "render <name> <left>
// <right>", "programs <count>", then "reopened", "vst2" and "ardour" each followed by the 17
// values of parameters 0 to 16. The input region is bounced, saved and the session closed before
// its two source files are overwritten from their end with the raw kick, so the reopened session
// reads the kick. Parameter 13 is set in real units, so 18 here pairs with the reference's
// normalised 0.375.
constexpr const char* kScript = R"lua(
AudioEngine:set_backend("None (Dummy)", "", "")
AudioEngine:start()
local dir, frames = os.getenv("SESSION_DIR"), tonumber(os.getenv("FRAMES"))
local track, proc, plug
-- Objects of a session kept alive in Lua while it closes hang the closing.
local function close()
  track, proc, plug = nil, nil, nil
  collectgarbage()
  close_session()
end
local function open()
  Session = load_session(dir, "kick")
  track = Session:route_by_name("kick"):to_track()
  proc = track:nth_plugin(0)
  plug = proc:to_insert():plugin(0)
end

Session = create_session(dir, "kick", 48000)
track = Session:new_audio_track(2, 2, nil, 1, "kick", ARDOUR.PresentationInfo.max_order,
                                ARDOUR.TrackMode.Normal, true):front()
proc = ARDOUR.LuaAPI.new_plugin(Session, os.getenv("PLUGIN_UID"), ARDOUR.PluginType.VST3, "")
assert(not proc:isnil(), "plug-in not found")
assert(track:add_processor_by_index(proc, 0, nil, true))
local sources = {}
do
  local region = track:bounce_range(0, frames, ARDOUR.InterThreadInfo(), track:main_outs(), false,
                                    "in")
  region:to_audioregion():set_fade_in_active(false)
  region:to_audioregion():set_fade_out_active(false)
  track:playlist():add_region(region, Temporal.timepos_t(0), 1, false, 0, 0, false)
  sources = {region:source(0):to_filesource():path(), region:source(1):to_filesource():path()}
end
Session:save_state("", false, false, false, false, false)
close()
for c = 1, 2 do
  local data = io.open(os.getenv("KICK_" .. c), "rb"):read("a")
  local file = io.open(sources[c], "r+b")
  file:seek("set", file:seek("end") - #data)
  file:write(data)
  file:close()
end

local function load(label)
  assert(plug:load_preset(plug:preset_by_label(label)), label)
  ARDOUR.LuaAPI.usleep(100000)
end
local function show(what)
  local values = {}
  for i = 0, 16 do
    values[#values + 1] = string.format("%g", ARDOUR.LuaAPI.get_processor_param(proc, i, true))
  end
  print(what, table.concat(values, " "))
end
local function render(name, program, threshold)
  load(program)
  if threshold then ARDOUR.LuaAPI.set_processor_param(proc, 13, threshold) end
  ARDOUR.LuaAPI.usleep(100000)
  proc:deactivate()
  proc:activate()
  ARDOUR.LuaAPI.usleep(100000)
  local out = track:bounce_range(0, frames, ARDOUR.InterThreadInfo(), track:main_outs(), false,
                                 name)
  print("render", name, out:source(0):to_filesource():path(), out:source(1):to_filesource():path())
end

open()
render("p0", "Default")
render("p4", "808 Kick")
render("p7", "Dub Kick")
render("t18", "Default", 18)
local found = 0
for _, name in ipairs({"Default", "Acoustic Kick 1", "Acoustic Kick 2", "Acoustic Kick 3",
                       "808 Kick", "HipHop Kick 1", "HipHop Kick 2", "Dub Kick", "Electro Kick",
                       "Trance Kick 1", "Trance Kick 2"}) do
  if plug:preset_by_label(name) then found = found + 1 end
end
print("programs", found)
load("Dub Kick")
ARDOUR.LuaAPI.set_processor_param(proc, 13, 18)
ARDOUR.LuaAPI.usleep(100000)
Session:save_state("", false, false, false, false, false)
close()

open()
ARDOUR.LuaAPI.usleep(100000)
show("reopened")
Session:save_state("reopened", false, false, false, false, false)
load("From VST2")
show("vst2")
plug:save_preset("Ardour wrote")
load("Default")
load("Ardour wrote")
show("ardour")
close()
)lua";

// Each test gets a scratch directory named after the process id, and an environment prefix that
// keeps Ardour's home, cache and configuration inside it; TearDown deletes the whole directory.
class ArdourVst3 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kArdourLua) || !fs::exists(kScanner)) {
      if (std::getenv("CI") != nullptr) FAIL() << "Ardour is missing (install ardour)";
      GTEST_SKIP() << "Ardour is missing (install ardour to run this test)";
    }
    // remove_all clears anything left under the same name by an earlier process with the same id
    // before the home is created.
    mDir = fs::temp_directory_path() / ("tundrax-ardour-vst3-" + std::to_string(::getpid()));
    fs::remove_all(mDir);
    fs::create_directories(mDir / "home");
    // The prefix ends with a space so a command can follow it directly; VST3_PATH is the bundle's
    // parent directory, and the XDG variables put the scanner cache and presets under the scratch
    // home.
    mEnv = "HOME='" + Home() + "' XDG_CACHE_HOME='" + Home() + "/.cache' XDG_CONFIG_HOME='" +
           Home() + "/.config' VST3_PATH='" + fs::path(TUNDRAX_VST3_BUNDLE).parent_path().string() +
           "' ";
  }
  void TearDown() override { fs::remove_all(mDir); }

  std::string Home() const { return (mDir / "home").string(); }
  // stderr is merged into the captured text so the "Found Plugin" line is seen whichever stream
  // carries it; LD_LIBRARY_PATH points at Ardour's own libraries.
  std::string Scan() {
    return runCommand(mEnv + "LD_LIBRARY_PATH=/usr/lib/ardour7 " + kScanner + " -f -v '" +
                      TUNDRAX_VST3_BUNDLE + "' 2>&1");
  }

  fs::path mDir;
  std::string mEnv;
};

// Reads the whole file as bytes; a file that does not open gives an empty string.
std::string ReadFile(const fs::path& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// The samples of a mono or interleaved file.
std::vector<double> Samples(const std::string& path) {
  host::AudioReader reader(path);
  // Frames times channels, so a stereo file yields interleaved left and right samples.
  std::vector<double> samples(static_cast<size_t>(reader.frames() * reader.channels()));
  reader.read(samples.data(), reader.frames());
  return samples;
}

// A preset file as Ardour reads them: header, our chunk, an empty controller chunk, the list.
void WritePresetFile(const fs::path& path, const std::vector<uint8_t>& chunk) {
  // The header is "VST3", the version as four bytes, then the 32-character class id: 40 bytes,
  // followed by the 8-byte list offset, so the chunk starts at byte 48.
  std::string file = std::string("VST3") + std::string("\1\0\0\0", 4) + kUid;
  // Writes in host byte order, little-endian on the x86_64 build this bundle targets.
  const auto put64 = [&](int64_t v) { file.append(reinterpret_cast<const char*>(&v), 8); };
  // For a 100-byte chunk the list starts at 148; the Cont entry points there with size 0.
  const int64_t listAt = 48 + static_cast<int64_t>(chunk.size());
  put64(listAt);
  file.append(chunk.begin(), chunk.end());
  // "List", an entry count of 2, then entries of 20 bytes each: a 4-byte id, an 8-byte offset and
  // an 8-byte size.
  file += std::string("List") + std::string("\2\0\0\0", 4);
  file += "Comp";
  put64(48);
  put64(static_cast<int64_t>(chunk.size()));
  file += "Cont";
  put64(listAt);
  put64(0);
  // Presets go under the scratch home's .vst3 folder, so the script finds this one by its file
  // name as the label "From VST2".
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << file;
}

// The processor's chunk inside the preset-file form Ardour keeps in its session.
std::vector<uint8_t> ComponentChunk(const std::string& session) {
  std::smatch match;
  // Only the first chunk element in the session is used; without one the result is empty.
  if (!std::regex_search(session, match, std::regex("<chunk>([A-Za-z0-9+/=]+)</chunk>"))) return {};
  const std::string text = match[1];
  const std::vector<unsigned char> file =
      Base64Decode(text.c_str(), static_cast<int>(text.size() * 3 / 4));
  int64_t listAt = 0;
  // The list offset sits at byte 40, right after the 40-byte header laid out as in
  // WritePresetFile.
  std::memcpy(&listAt, file.data() + 40, 8);
  // Entries start 8 bytes past the list offset, skipping "List" and the count; the first Comp
  // entry wins and its bytes are returned.
  for (size_t entry = static_cast<size_t>(listAt) + 8; entry + 20 <= file.size(); entry += 20) {
    if (std::memcmp(file.data() + entry, "Comp", 4) != 0) continue;
    int64_t at = 0, size = 0;
    std::memcpy(&at, file.data() + entry + 4, 8);
    std::memcpy(&size, file.data() + entry + 12, 8);
    return {file.begin() + at, file.begin() + at + size};
  }
  return {};
}

// Matches only a key at the start of a line after a newline, so text on the output's very first
// line is never found; a missing key gives an empty string, and "\nprograms 11" gives "11".
std::string Line(const std::string& output, const std::string& key) {
  std::smatch match;
  std::regex_search(output, match, std::regex("\n" + key + " ([^\n]*)"));
  return match.empty() ? "" : match[1].str();
}

TEST_F(ArdourVst3, TheScannerListsTheBundle) {
  const std::string output = Scan();
  EXPECT_NE(output.find("Found Plugin: Tundrax"), std::string::npos) << output;
  std::string cache;
  // The scanner writes its cache under the scratch XDG cache; if several .v3i files exist the last
  // one iterated is checked.
  for (const auto& entry : fs::recursive_directory_iterator(mDir)) {
    if (entry.path().extension() == ".v3i") cache = ReadFile(entry.path());
  }
  for (const std::string& attribute :
       {std::string("uid=\"") + kUid + "\"", std::string("name=\"Tundrax\""),
        std::string("vendor=\"Orvalline\""), std::string("category=\"Fx|Dynamics\""),
        std::string("version=\"") + kTundraxVersionText + "\"", std::string("n_inputs=\"2\""),
        std::string("n_outputs=\"2\"")}) {
    EXPECT_NE(cache.find(attribute), std::string::npos) << attribute << " in\n" << cache;
  }
}

TEST_F(ArdourVst3, RendersKeepsStateAndLoadsVst2Chunks) {
  // Scanning first fills the scratch cache before the session tool runs.
  ASSERT_NE(Scan().find("Found Plugin: Tundrax"), std::string::npos);
  const std::string kick = (mDir / "kick.wav").string();
  runCommand(std::string(TUNDRAX_KICKGEN_PATH) + " '" + kick + "' --seconds 2");
  const std::vector<double> input = Samples(kick);
  // The generator writes a stereo file, so two samples per frame.
  ASSERT_EQ(input.size(), 2u * kFrames);
  // Each channel goes to its own file of native 32-bit floats, KICK_1 and KICK_2, which the script
  // writes over the end of the bounced sources.
  for (int c = 0; c < 2; ++c) {
    std::ofstream raw(mDir / ("kick" + std::to_string(c + 1)), std::ios::binary);
    for (int i = 0; i < kFrames; ++i) {
      const auto sample = static_cast<float>(input[2 * i + c]);
      raw.write(reinterpret_cast<const char*>(&sample), sizeof sample);
    }
  }
  // A chunk the VST2 library saved: "808 Kick" with a threshold of -24 dBFS.
  auto vst2 = e2e::openTundrax();
  // Program 4 is "808 Kick" in the script's list, and the threshold is set to 24 through its
  // normalised value.
  vst2->setProgram(4);
  vst2->setParameter(13, e2e::normalisedFor(13, 24.0));
  WritePresetFile(fs::path(Home()) / ".vst3/presets/Orvalline/Tundrax/From VST2.vstpreset",
                  vst2->getChunk(host::ChunkKind::Program));

  { std::ofstream(mDir / "session.lua") << kScript; }
  const std::string output =
      runCommand(mEnv + "SESSION_DIR='" + (mDir / "session").string() +
                 "' FRAMES=" + std::to_string(kFrames) + " PLUGIN_UID=" + kUid + " KICK_1='" +
                 (mDir / "kick1").string() + "' KICK_2='" + (mDir / "kick2").string() + "' " +
                 kArdourLua + " '" + (mDir / "session.lua").string() + "' 2>&1");

  // The references rendered by tundrax-host for the script's four bounces; t18 sets the threshold
  // as a normalised value instead of the script's real 18.
  const std::pair<const char*, std::string> renders[] = {{"p0", "--program 0"},
                                                         {"p4", "--program 4"},
                                                         {"p7", "--program 7"},
                                                         {"t18", "--param 13=0.375"}};
  for (const auto& [name, options] : renders) {
    SCOPED_TRACE(name);
    const std::string expected = (mDir / (std::string(name) + ".wav")).string();
    // The comparison is exact, so the reference is rendered with --precision single.
    runCommand(std::string(TUNDRAX_HOST_PATH) + " process '" + TUNDRAX_PLUGIN_PATH + "' '" + kick +
               "' '" + expected + "' --precision single " + options);
    const std::vector<double> want = Samples(expected);
    std::smatch files;
    // The second path takes the rest of the line, so it may hold spaces while the first may not.
    ASSERT_TRUE(std::regex_search(output, files,
                                  std::regex(std::string("render ") + name + " ([^ ]+) ([^\n]+)")))
        << output;
    // Ardour's bounce writes one mono file per channel, compared with the even and odd samples of
    // the interleaved reference.
    const std::vector<double> left = Samples(files[1]), right = Samples(files[2]);
    ASSERT_EQ(left.size(), static_cast<size_t>(kFrames));
    ASSERT_EQ(right.size(), static_cast<size_t>(kFrames));
    int differing = 0;
    for (int i = 0; i < kFrames; ++i) {
      // Counts frames where either channel differs by any amount.
      differing += left[i] != want[2 * i] || right[i] != want[2 * i + 1];
    }
    EXPECT_EQ(differing, 0);
  }

  // Eleven labels are looked up in the script, so all factory programs must be found by name.
  EXPECT_EQ(Line(output, "programs"), "11") << output;
  // Dub Kick's steps and a threshold of 18 dB; then "808 Kick" at 24 dB, from VST2 and back.
  EXPECT_EQ(Line(output, "reopened"), "0 0 0 0 2 0 2 1 0 0 2 2 2 18 10 50 0") << output;
  EXPECT_EQ(Line(output, "vst2"), "0 0 0 2 1 2 2 1 1 0 2 0 2 24 10 50 0") << output;
  // Ardour's own preset, reloaded after "Default", must restore exactly what the VST2 chunk did.
  EXPECT_EQ(Line(output, "ardour"), Line(output, "vst2")) << output;
  // The same settings the script saved before closing: program 7, "Dub Kick", with a threshold of
  // 18, whose chunk must equal the one kept in the reopened snapshot.
  vst2->setProgram(7);
  vst2->setParameter(13, e2e::normalisedFor(13, 18.0));
  EXPECT_EQ(ComponentChunk(ReadFile(mDir / "session/reopened.ardour")),
            vst2->getChunk(host::ChunkKind::Program));
}

}  // namespace
