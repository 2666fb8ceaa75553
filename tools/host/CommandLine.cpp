/*
 * Turns the words after each tundrax-host subcommand into that subcommand's options struct,
 * throwing UsageError with a message that names the bad word. Each parser walks its words once
 * through an ArgCursor: an option pulls its value through valueOf, an unknown dash-word is
 * rejected, and every other word collects as a positional. The count of positionals is checked
 * only after the walk, so options may sit before, between or after them. process and screenshot
 * share --program, --preset and --param through parseChoice, and both reject --program given
 * together with --preset.
 */
#include "tools/host/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <cmath>

namespace host {

namespace {

// Walks the words of one subcommand: options with their values, and positional words.
class ArgCursor {
 public:
  // The span is borrowed, so the words must outlive the cursor.
  explicit ArgCursor(std::span<const std::string> args) : mArgs(args) {}

  bool done() const { return mPos >= mArgs.size(); }
  // Callers test done() first; next() itself does not.
  const std::string& next() { return mArgs[mPos++]; }
  // The value following option `name`.
  const std::string& valueOf(const std::string& name) {
    // An option given as the last word fails here, e.g. "--block needs a value".
    if (done()) throw UsageError(name + " needs a value");
    return next();
  }

 private:
  std::span<const std::string> mArgs;
  std::size_t mPos = 0;
};

// A lone "-" is not an option, so it is collected as a positional.
bool isOption(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

int32_t intInRange(const std::string& option, const std::string& text, int64_t lo, int64_t hi) {
  std::optional<int64_t> value = parseInteger(text);
  // The range is checked on the 64-bit value before narrowing, so the cast below cannot wrap;
  // "--block 0" fails against a lower bound of 1.
  if (!value || *value < lo || *value > hi) {
    throw UsageError(option + " expects a whole number from " + std::to_string(lo) + " to " +
                     std::to_string(hi) + ", not '" + text + "'");
  }
  return static_cast<int32_t>(*value);
}

ParamSetting parseParamSetting(const std::string& text) {
  // Splits at the first '='; in "2=0.5=1" the value text is "0.5=1", which fails the end check
  // below.
  std::size_t equals = text.find('=');
  const std::string bad = "--param expects INDEX=VALUE with VALUE from 0 to 1, not '" + text + "'";
  if (equals == std::string::npos) throw UsageError(bad);
  std::optional<int64_t> index = parseInteger(text.substr(0, equals));
  std::string valueText = text.substr(equals + 1);
  float value = 0.0f;
  auto [end, error] = std::from_chars(valueText.data(), valueText.data() + valueText.size(), value);
  // The index may carry a leading '+', as parseInteger allows; "3=" fails on the empty value, and
  // NaN or infinity fails isfinite.
  if (!index || *index < 0 || *index > INT32_MAX || valueText.empty() || error != std::errc() ||
      end != valueText.data() + valueText.size() || !std::isfinite(value) || value < 0.0f ||
      value > 1.0f) {
    throw UsageError(bad);
  }
  return {static_cast<int32_t>(*index), value};
}

// --program N, --preset NAME and --param INDEX=VALUE, as process and screenshot take them;
// false for any other word.
bool parseChoice(const std::string& word, ArgCursor& cursor, std::optional<int32_t>& program,
                 std::optional<std::string>& preset, std::vector<ParamSetting>& params) {
  // A repeated --program or --preset keeps the last value; each --param appends, so repeats are
  // kept in order.
  if (word == "--program") {
    program = intInRange(word, cursor.valueOf(word), 0, INT32_MAX);
  } else if (word == "--preset") {
    preset = cursor.valueOf(word);
  } else if (word == "--param") {
    params.push_back(parseParamSetting(cursor.valueOf(word)));
  } else {
    return false;
  }
  return true;
}

void requirePositionals(const std::vector<std::string>& words, std::size_t count,
                        const char* what) {
  if (words.size() != count) throw UsageError(std::string("expected ") + what);
}

}  // namespace

std::optional<int64_t> parseInteger(const std::string& text) {
  int64_t value = 0;
  const char* begin = text.data();
  // Skips one leading '+', which from_chars does not accept; "+" alone and "++5" still fail, while
  // "-5" parses as negative.
  if (!text.empty() && text[0] == '+') ++begin;
  auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  // The whole text must be consumed, so "12ab" fails, and a value too large for int64 fails with
  // result_out_of_range.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

InfoOptions parseInfoArgs(std::span<const std::string> args) {
  InfoOptions options;
  std::vector<std::string> words;
  for (ArgCursor cursor(args); !cursor.done();) {
    const std::string& word = cursor.next();
    // --json may come before or after the plugin path.
    if (word == "--json") {
      options.json = true;
    } else if (isOption(word)) {
      throw UsageError("info: unknown option " + word);
    } else {
      words.push_back(word);
    }
  }
  requirePositionals(words, 1, "info PLUGIN.so [--json]");
  options.plugin = words[0];
  return options;
}

ProcessOptions parseProcessArgs(std::span<const std::string> args) {
  ProcessOptions options;
  std::vector<std::string> words;
  for (ArgCursor cursor(args); !cursor.done();) {
    const std::string& word = cursor.next();
    // The shared choices are tried first; any other word falls through to the process-only
    // options.
    if (parseChoice(word, cursor, options.program, options.preset, options.params)) continue;
    if (word == "--block") {
      options.blockSize = intInRange(word, cursor.valueOf(word), 1, kMaxBlockSize);
    } else if (word == "--precision") {
      const std::string& value = cursor.valueOf(word);
      if (value != "single" && value != "double") {
        throw UsageError("--precision expects single or double, not '" + value + "'");
      }
      options.precision = value == "double" ? Precision::Double : Precision::Single;
    } else if (word == "--offline") {
      options.offline = true;
    } else if (word == "--compare") {
      // A second --compare replaces the first.
      options.compare = parseParamSetting(cursor.valueOf(word));
    } else if (isOption(word)) {
      throw UsageError("process: unknown option " + word);
    } else {
      words.push_back(word);
    }
  }
  requirePositionals(words, 3, "process PLUGIN.so IN OUT [options]");
  // Checked after the walk, so the order of the two options does not matter.
  if (options.program && options.preset) throw UsageError("give --program or --preset, not both");
  options.plugin = words[0];
  options.input = words[1];
  options.output = words[2];
  return options;
}

StateOptions parseStateArgs(std::span<const std::string> args) {
  StateOptions options;
  std::vector<std::string> words;
  for (ArgCursor cursor(args); !cursor.done();) {
    const std::string& word = cursor.next();
    if (word == "--program") {
      // Repeatable; each --program is appended in order.
      options.programs.push_back(intInRange(word, cursor.valueOf(word), 0, INT32_MAX));
    } else if (isOption(word)) {
      throw UsageError("state: unknown option " + word);
    } else {
      words.push_back(word);
    }
  }
  requirePositionals(words, 3, "state PLUGIN.so save|load FILE");
  options.plugin = words[0];
  // The action is the second positional, so "state P.so --program 1 save F" also parses.
  if (words[1] == "save") {
    options.action = StateOptions::Action::Save;
  } else if (words[1] == "load") {
    options.action = StateOptions::Action::Load;
  } else {
    throw UsageError("state: expected save or load, not '" + words[1] + "'");
  }
  // Checked once the action is known, since --program may come before the action word.
  if (options.action == StateOptions::Action::Load && !options.programs.empty()) {
    throw UsageError("state load takes no --program");
  }
  options.file = words[2];
  return options;
}

ScreenshotOptions parseScreenshotArgs(std::span<const std::string> args) {
  ScreenshotOptions options;
  std::vector<std::string> words;
  for (ArgCursor cursor(args); !cursor.done();) {
    const std::string& word = cursor.next();
    if (parseChoice(word, cursor, options.program, options.preset, options.params)) continue;
    if (word == "--hover") {
      const std::string& value = cursor.valueOf(word);
      // Splits at the first comma; in "3,4,5" the y text is "4,5", which parseInteger rejects.
      const std::size_t comma = value.find(',');
      const std::string bad = "--hover expects X,Y in editor pixels, not '" + value + "'";
      if (comma == std::string::npos) throw UsageError(bad);
      std::optional<int64_t> x = parseInteger(value.substr(0, comma));
      std::optional<int64_t> y = parseInteger(value.substr(comma + 1));
      if (!x || !y || *x < 0 || *y < 0 || *x > INT32_MAX || *y > INT32_MAX) throw UsageError(bad);
      options.hover = {static_cast<int32_t>(*x), static_cast<int32_t>(*y)};
    } else if (word == "--audio") {
      options.audio = cursor.valueOf(word);
    } else if (isOption(word)) {
      throw UsageError("screenshot: unknown option " + word);
    } else {
      words.push_back(word);
    }
  }
  requirePositionals(words, 2, "screenshot PLUGIN.so OUT.png [options]");
  if (options.program && options.preset) throw UsageError("give --program or --preset, not both");
  options.plugin = words[0];
  options.output = words[1];
  return options;
}

namespace {

double secondsIn(const std::string& option, const std::string& text) {
  char* end = nullptr;
  const double value = strtod(text.c_str(), &end);
  // *end catches trailing text such as "5s", and the negated range test also rejects NaN because
  // comparisons with NaN are false.
  if (text.empty() || *end || !(value >= 0.0 && value <= 86400.0)) {
    throw UsageError(option + " expects seconds from 0 to 86400, not '" + text + "'");
  }
  return value;
}

}  // namespace

EditOptions parseEditArgs(std::span<const std::string> args) {
  EditOptions options;
  std::vector<std::string> words;
  for (ArgCursor cursor(args); !cursor.done();) {
    const std::string& word = cursor.next();
    if (word == "--idle-hz") {
      options.idleHz = intInRange(word, cursor.valueOf(word), 1, 1000);
    } else if (word == "--no-idle") {
      // --idle-hz and --no-idle both set idleHz, so whichever comes last wins.
      options.idleHz = 0;
    } else if (word == "--scale") {
      // Only 1 or 2 is accepted, stored as a float.
      options.scale = static_cast<float>(intInRange(word, cursor.valueOf(word), 1, 2));
    } else if (word == "--seconds") {
      options.seconds = secondsIn(word, cursor.valueOf(word));
    } else if (word == "--closed-seconds") {
      options.closedSeconds = secondsIn(word, cursor.valueOf(word));
    } else if (word == "--play") {
      options.play = true;
    } else if (word == "--x-server-pid") {
      options.xServerPid = intInRange(word, cursor.valueOf(word), 1, INT32_MAX);
    } else if (isOption(word)) {
      throw UsageError("edit: unknown option " + word);
    } else {
      words.push_back(word);
    }
  }
  requirePositionals(words, 1, "edit PLUGIN.so");
  options.plugin = words[0];
  return options;
}

// Lists the same subcommands and options as the parsers above.
std::string usageText() {
  return "usage:\n"
         "  tundrax-host --version | --help\n"
         "  tundrax-host info PLUGIN.so [--json]\n"
         "  tundrax-host process PLUGIN.so IN OUT [--program N | --preset NAME]\n"
         "               [--param INDEX=VALUE]... [--block FRAMES] [--precision single|double]\n"
         "               [--offline] [--compare INDEX=VALUE]\n"
         "  tundrax-host state PLUGIN.so save FILE [--program N]...\n"
         "  tundrax-host state PLUGIN.so load FILE\n"
         "  tundrax-host screenshot PLUGIN.so OUT.png [--program N | --preset NAME]\n"
         "               [--param INDEX=VALUE]... [--hover X,Y] [--audio IN.wav]\n"
         "  tundrax-host edit PLUGIN.so [--idle-hz N | --no-idle] [--scale 1|2] [--seconds S]\n"
         "               [--closed-seconds S] [--play] [--x-server-pid PID]\n"
         "  (a state FILE named .fxp or .fxb is a standard VST2 program or bank file)\n";
}

}  // namespace host
