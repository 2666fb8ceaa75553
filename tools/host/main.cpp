// tundrax-host: a small command-line VST2 host. See CommandLine.cpp for the usage.
#include <cstdio>
#include <string>
#include <vector>

#include "TundraxVersion.h"
#include "tools/host/Commands.h"

int main(int argc, char** argv) {
  // words drops the program name, so words[0] is the command and the rest are its arguments.
  std::vector<std::string> words(argv + 1, argv + argc);
  // With no arguments, the usage text goes to stderr and the exit status is 2; an explicit help
  // request prints it to stdout and exits 0.
  if (words.empty() || words[0] == "--help" || words[0] == "-h") {
    std::fputs(host::usageText().c_str(), words.empty() ? stderr : stdout);
    return words.empty() ? 2 : 0;
  }
  if (words[0] == "--version") {
    std::printf("tundrax-host %s\n", kTundraxVersionText);
    return 0;
  }
  const std::string command = words[0];
  std::span<const std::string> args(words.begin() + 1, words.end());
  // Each command parses its own arguments and returns its exit status. A UsageError, from parsing
  // or from an unknown command, exits 2 with the usage text; a HostError exits 1 with its message
  // only.
  try {
    if (command == "info") return host::runInfo(host::parseInfoArgs(args));
    if (command == "process") return host::runProcess(host::parseProcessArgs(args));
    if (command == "state") return host::runState(host::parseStateArgs(args));
    if (command == "screenshot") return host::runScreenshot(host::parseScreenshotArgs(args));
    if (command == "edit") return host::runEdit(host::parseEditArgs(args));
    throw host::UsageError("unknown command '" + command + "'");
  } catch (const host::UsageError& error) {
    std::fprintf(stderr, "tundrax-host: %s\n%s", error.what(), host::usageText().c_str());
    return 2;
  } catch (const host::HostError& error) {
    std::fprintf(stderr, "tundrax-host: %s\n", error.what());
    return 1;
  }
}
