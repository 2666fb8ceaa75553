// Each format's shared object as a host's loader sees it: only its entry points exported, no
// symbol of unique binding that would keep it mapped after dlclose, and for the LV2 plug-in,
// whose editor lives in a UI binary of its own, no windowing or image library needed.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "RunCommand.h"

namespace {

struct Module {
  const char* path;
  std::set<std::string> exports;
  bool windowless;
};

TEST(Exports, OnlyTheEntryPointsOfEachFormat) {
  const Module modules[] = {
      {TUNDRAX_PLUGIN_PATH, {"VSTPluginMain", "main"}, false},
#ifdef TUNDRAX_VST3_BINARY
      {TUNDRAX_VST3_BINARY, {"GetPluginFactory", "ModuleEntry", "ModuleExit"}, false},
#endif
#ifdef TUNDRAX_LV2_BINARY
      {TUNDRAX_LV2_BINARY, {"lv2_descriptor"}, true},
#endif
  };
  for (const Module& module : modules) {
    SCOPED_TRACE(module.path);
    const std::string path = std::string("'") + module.path + "'";
    const std::string symbols = runCommand("nm -D --defined-only " + path);
    std::set<std::string> names;
    std::istringstream lines(symbols);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream fields(line);
      std::string address, type, name;
      fields >> address >> type >> name;
      names.insert(name);
    }
    EXPECT_EQ(names, module.exports) << symbols;
    EXPECT_EQ(runCommand("readelf --dyn-syms -W " + path + " | grep -c UNIQUE"), "0\n");
    if (!module.windowless) continue;
    const std::string needed = runCommand("ldd " + path);
    for (const char* library : {"libX11", "libpng", "libfreetype", "libfontconfig"}) {
      EXPECT_EQ(needed.find(library), std::string::npos) << library << " in\n" << needed;
    }
  }
}

}  // namespace
