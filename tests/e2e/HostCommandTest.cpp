// tundrax-host run as a user runs it: reports on stdout, clear messages and a non-zero exit
// status for every mistake; state in its own files and in .fxp and .fxb files (saved in the
// parameter forms, as Tundrax announces no chunks; the chunk forms are read too), refusing
// another plug-in's, a truncated or an oversized file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/e2e/TundraxPlugin.h"
#include "tools/host/AudioFile.h"
#include "tools/host/PresetFile.h"
#include "tools/kickgen/KickSynth.h"

namespace {

namespace fs = std::filesystem;

// The outcome of one tundrax-host run. The status is -1 when the command could not be started or
// did not exit normally.
struct Result {
  int status;
  std::string output;  // stdout and stderr together

  // Tests look for a message fragment anywhere in the combined output, so it does not matter
  // whether tundrax-host wrote it to stdout or stderr.
  bool has(const std::string& part) const { return output.find(part) != std::string::npos; }
};

Result runHost(const std::string& args) {
  // The host path is single-quoted for the shell, and 2>&1 sends stderr into the same pipe so that
  // one read loop collects both streams in order.
  std::string command = std::string("'" TUNDRAX_HOST_PATH "' ") + args + " 2>&1";
  Result result{-1, ""};
  std::FILE* pipe = popen(command.c_str(), "r");
  // If popen fails, status stays -1 with empty output, so a test expecting status 0 fails and
  // shows the empty output.
  if (pipe == nullptr) return result;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) result.output += buffer;
  int status = pclose(pipe);
  // pclose returns a wait status. A run killed by a signal becomes -1, so a crash never passes as
  // exit 0, 1 or 2.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Each test gets its own folder, named with the process ID so that test processes run side by side
// do not share files. SetUp writes a one-second stereo kick at 44100 Hz that the process,
// screenshot and mistake cases read, and TearDown removes the folder with everything the tests
// wrote into it.
class HostCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    mDir = fs::temp_directory_path() / ("tundrax-hostcmd-" + std::to_string(::getpid()));
    fs::create_directories(mDir);
    std::vector<double> kick = kickgen::synthesizeKicks(44100, 1.0);
    std::vector<double> stereo;
    // Each mono sample is duplicated into a left and a right sample. write is given the frame
    // count, kick.size(), not the sample count, so the file holds 44100 two-channel frames, as
    // ProcessWritesTheFileAndReportsLevels expects of the output.
    for (double x : kick) stereo.insert(stereo.end(), {x, x});
    host::AudioWriter writer((mDir / "kick.wav").string(), 44100, 2);
    writer.write(stereo.data(), static_cast<int64_t>(kick.size()));
    writer.close();
  }
  void TearDown() override { fs::remove_all(mDir); }
  // A file in the test's folder, quoted for the shell.
  std::string path(const std::string& name) const { return "'" + (mDir / name).string() + "'"; }
  // Unquoted, for this process's own file calls, while path() is for command lines.
  std::string file(const std::string& name) const { return (mDir / name).string(); }
  Result state(const std::string& args) { return runHost("state " + mPlugin + " " + args); }

  fs::path mDir;
  // The path is quoted by joining string literals at compile time.
  const std::string mPlugin = "'" TUNDRAX_PLUGIN_PATH "'";
};

TEST_F(HostCommand, InfoDescribesThePlugin) {
  Result text = runHost("info " + mPlugin);
  EXPECT_EQ(text.status, 0) << text.output;
  // The plug-in ID appears as four characters, in decimal and in hex; PresetFileTest shows the
  // same bytes "zoor" in a file header.
  for (const char* expected : {"'zoor' 2054123378 (0x7a6f6f72)", "flags            0x1019",
                               "Orvalline", "Trance Kick 2", "Threshold", "receiveVstTimeInfo"}) {
    EXPECT_TRUE(text.has(expected)) << expected << "\n" << text.output;
  }
  Result json = runHost("info " + mPlugin + " --json");
  EXPECT_EQ(json.status, 0);
  EXPECT_TRUE(json.has("\"uniqueID\": \"zoor\"")) << json.output;
  EXPECT_TRUE(json.has("\"numParams\": 17"));
}

TEST_F(HostCommand, ProcessWritesTheFileAndReportsLevels) {
  Result result = runHost("process " + mPlugin + " " + path("kick.wav") + " " + path("out.flac") +
                          " --preset '808 Kick' --param 13=0.25 --block 128 --compare 13=0");
  ASSERT_EQ(result.status, 0) << result.output;
  EXPECT_TRUE(result.has("program 4 \"808 Kick\"")) << result.output;
  EXPECT_TRUE(result.has("channel 2"));
  EXPECT_TRUE(result.has("Threshold                12.0 dB")) << result.output;
  // The threshold of 12 dB reduces the first hit, 50 ms in, against a render without it.
  std::smatch compared;
  ASSERT_TRUE(
      std::regex_search(result.output, compared,
                        std::regex("against Threshold = 0.0 dB: ([0-9.]+) dB at ([0-9.]+) s")))
      << result.output;
  // The first capture is the level difference in dB and the second the time in seconds, both
  // parsed from the matched text.
  EXPECT_GT(std::stod(compared[1]), 1.0);
  EXPECT_GT(std::stod(compared[2]), 0.05);
  EXPECT_LT(std::stod(compared[2]), 0.5);
  host::AudioReader out((mDir / "out.flac").string());
  EXPECT_EQ(out.frames(), 44100);
  EXPECT_EQ(out.sampleRate(), 44100);
  EXPECT_EQ(out.channels(), 2);
}

// Only a non-zero status and a message fragment are required here; other tests pin 2 for a
// malformed argument and 1 for a failure while running.
TEST_F(HostCommand, MistakesExitNonZeroWithAMessage) {
  const std::string in = path("kick.wav"), out = path("out.wav");
  struct Case {
    std::string args;
    const char* message;
  };
  for (const Case& c : {
           Case{"process " + mPlugin + " " + path("none.wav") + " " + out, "no such audio file"},
           Case{"process " + path("none.so") + " " + in + " " + out, "no such plug-in file"},
           Case{"process " + mPlugin + " " + in + " " + out + " --preset 'Nope'",
                "no preset named 'Nope'"},
           Case{"process " + mPlugin + " " + in + " " + out + " --program 11",
                "program 11 does not exist"},
           Case{"process " + mPlugin + " " + in + " " + out + " --param 17=0.5",
                "parameter 17 does not exist"},
           Case{"process " + mPlugin + " " + in + " " + path("out.xyz"),
                "cannot tell the audio format"},
           Case{"process " + mPlugin + " " + in + " " + out + " --param 3=2", "--param expects"},
           Case{"process " + mPlugin + " " + in + " " + out + " --block 0", "--block expects"},
           Case{"process " + mPlugin + " " + in + " " + out + " --precision half",
                "--precision expects"},
           Case{"process " + mPlugin + " " + in + " " + out + " --program 2x", "--program expects"},
           Case{"process " + mPlugin + " " + in, "expected process"},
           Case{"state " + mPlugin + " load " + path("none.txst"), "cannot read"},
           Case{"frobnicate", "unknown command"},
       }) {
    Result result = runHost(c.args);
    EXPECT_NE(result.status, 0) << c.args;
    EXPECT_TRUE(result.has(c.message)) << c.args << "\n" << result.output;
  }
}

TEST_F(HostCommand, StateRoundTrip) {
  // --program is given twice, and the report shows the last one, 7, as current. The chunk sizes in
  // the expected line change with any change to the plug-in's chunk layout.
  Result saved = state("save " + path("s.txst") + " --program 3 --program 7");
  ASSERT_EQ(saved.status, 0) << saved.output;
  EXPECT_TRUE(saved.has("bank chunk 1691 bytes, program chunk 144 bytes, current program 7"))
      << saved.output;
  Result loaded = state("load " + path("s.txst"));
  ASSERT_EQ(loaded.status, 0) << loaded.output;
  EXPECT_TRUE(loaded.has("programs (current 7)")) << loaded.output;
  EXPECT_TRUE(loaded.has("Warmth gain              2")) << loaded.output;

  // A state whose bank the plug-in refuses is reported as an error.
  std::fstream stored(file("s.txst"), std::ios::in | std::ios::out | std::ios::binary);
  stored.seekp(24 + 8);  // the first program's name length, inside the bank chunk
  const char huge[4] = {'\x7f', '\x7f', '\x7f', '\x7f'};
  // Overwriting the name length with 0x7F7F7F7F makes it reach far past the chunk, so the plug-in
  // refuses the bank and tundrax-host exits with 1.
  stored.write(huge, 4);
  stored.close();
  Result refused = state("load " + path("s.txst"));
  EXPECT_EQ(refused.status, 1) << refused.output;
  EXPECT_TRUE(refused.has("rejected the bank chunk")) << refused.output;
}

TEST_F(HostCommand, ScreenshotWritesTheEditorAndRefusesWhatItCannotDo) {
  Result shot = runHost("screenshot " + mPlugin + " " + path("editor.png") +
                        " --preset '808 Kick' --hover 270,500 --audio " + path("kick.wav"));
  EXPECT_EQ(shot.status, 0) << shot.output;
  std::ifstream png(mDir / "editor.png", std::ios::binary);
  char header[24] = {};
  png.read(header, sizeof header);
  // The PNG signature starts with one non-text byte, so "PNG" is read from offset 1.
  EXPECT_EQ(std::string(header + 1, 3), "PNG");
  // Width and height, big-endian, after the signature and the IHDR chunk's length and type.
  auto be32 = [&](int at) {
    // Each byte is cast to uint8_t first, so a byte of 0x80 or more is not sign-extended from
    // char.
    return (uint8_t(header[at]) << 24) | (uint8_t(header[at + 1]) << 16) |
           (uint8_t(header[at + 2]) << 8) | uint8_t(header[at + 3]);
  };
  // Offset 16 is 8 signature bytes plus 4 length bytes plus 4 type bytes; the height follows at
  // 20.
  EXPECT_EQ(be32(16), 900);
  EXPECT_EQ(be32(20), 620);

  Result badHover = runHost("screenshot " + mPlugin + " " + path("x.png") + " --hover 3");
  EXPECT_EQ(badHover.status, 2);
  EXPECT_TRUE(badHover.has("--hover expects X,Y")) << badHover.output;
  Result noFolder = runHost("screenshot " + mPlugin + " " + path("missing/x.png"));
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_TRUE(noFolder.has("cannot write")) << noFolder.output;
}

TEST_F(HostCommand, FxpAndFxbRoundTripThroughTheParameterForms) {
  const std::string fxp = file("p.fxp"), fxb = file("b.FXB");
  EXPECT_TRUE(state("save " + path("p.fxp") + " --program 4").has("as parameter values"));
  // The extension is upper case, yet it is saved and decoded below as a bank.
  EXPECT_EQ(state("save " + path("b.FXB") + " --program 7").status, 0);

  const auto program = host::decodeProgramFile(host::readPresetFile(fxp));
  EXPECT_FALSE(program.program.isChunk);
  EXPECT_EQ(program.program.name, "808 Kick");
  EXPECT_EQ(program.uniqueID, 0x7a6f6f72);
  ASSERT_EQ(program.program.params.size(), 17u);
  EXPECT_EQ(program.program.params[3], 1.0f);  // warmth frequency step 2 of 0..2

  const auto bank = host::decodeBankFile(host::readPresetFile(fxb));
  ASSERT_EQ(bank.programs.size(), 11u);
  EXPECT_EQ(bank.currentProgram, 7);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(bank.programs[i].name, e2e::kProgramNames[i]);

  const Result loaded = state("load " + path("b.FXB"));
  EXPECT_EQ(loaded.status, 0);
  EXPECT_TRUE(loaded.has("programs (current 7)")) << loaded.output;
  // A single-program file loads as program 0, under its own name.
  EXPECT_TRUE(state("load " + path("p.fxp")).has("0  808 Kick"));
}

// tundrax-host saves only the parameter forms, so the chunk-form files are built here from the
// plug-in's own program and bank chunks. Parameter 13 at 0.5 is 24 dB.
TEST_F(HostCommand, FxpAndFxbInTheChunkForms) {
  auto plugin = e2e::openTundrax();
  plugin->setProgram(5);
  plugin->setParameter(13, 0.5f);
  host::FxProgramFile program;
  program.uniqueID = plugin->effect().uniqueID;
  program.numParams = 17;
  // A chunk program carries no parameter values, only the chunk bytes.
  program.program = {"Edited", true, {}, plugin->getChunk(host::ChunkKind::Program)};
  host::writePresetFile(file("c.fxp"), host::encodeProgramFile(program));
  host::FxBankFile bank;
  bank.uniqueID = program.uniqueID;
  bank.numPrograms = 11;
  bank.currentProgram = 5;
  bank.isChunk = true;
  bank.chunk = plugin->getChunk(host::ChunkKind::Bank);
  host::writePresetFile(file("c.fxb"), host::encodeBankFile(bank));
  plugin->close();

  const Result loaded = state("load " + path("c.fxp"));
  EXPECT_TRUE(loaded.has("Threshold                24.0 dB")) << loaded.output;
  EXPECT_TRUE(loaded.has("0  Edited")) << loaded.output;
  const Result loadedBank = state("load " + path("c.fxb"));
  EXPECT_TRUE(loadedBank.has("programs (current 5)")) << loadedBank.output;
  EXPECT_TRUE(loadedBank.has("Threshold                24.0 dB")) << loadedBank.output;
}

TEST_F(HostCommand, RefusesForeignTruncatedAndOversizedPresetFiles) {
  state("save " + path("p.fxp"));
  std::vector<uint8_t> bytes = host::readPresetFile(file("p.fxp"));
  std::vector<uint8_t> foreign = bytes;
  // Bytes 16..19 hold the plug-in ID, so this turns 'zoor' into 'Xoor'.
  foreign[16] = 'X';
  host::writePresetFile(file("foreign.fxp"), foreign);
  // Dropping the last byte leaves the header's size field one byte larger than the data.
  host::writePresetFile(file("short.fxp"), {bytes.begin(), bytes.end() - 1});
  // This runs after both copies have been taken from the valid file, and it grows p.fxp itself to
  // one byte over the limit.
  fs::resize_file(file("p.fxp"), host::kMaxPresetFileSize + 1);
  struct Case {
    const char* name;
    const char* message;
  };
  for (Case c : {Case{"foreign.fxp", "a preset of plug-in 'Xoor', not of 'zoor'"},
                 Case{"short.fxp", "size field"}, Case{"p.fxp", "more than any preset file"}}) {
    const Result out = state("load " + path(c.name));
    EXPECT_TRUE(out.has(c.message)) << out.output;
    EXPECT_EQ(out.status, 1) << c.name;
  }
}

}  // namespace
