// A plug-in base with the host-facing operations answered locally, for testing the core alone.
#pragma once

#include <utility>
#include <vector>

#include "core/IPlugBase.h"

// Answers every host-facing call locally, so the core can be tested without a host.
class TestPlug : public IPlugBase {
 public:
  // The name, maker, version and IDs are fixed; tests choose only the parameter count, channel
  // layout and preset count.
  explicit TestPlug(int nParams, const char* channelIO = "2-2", int nPresets = 0)
      : IPlugBase({.nParams = nParams,
                   .channelIO = channelIO,
                   .nPresets = nPresets,
                   .effectName = "Test",
                   .mfrName = "Maker",
                   .version = 0x10002,
                   .uniqueID = 1,
                   .mfrID = 2}) {}

  void SendHostNotification(const HostNotification& n) override {
    // Records only Automate notifications, as (index, value) pairs in arrival order; all other
    // kinds are dropped.
    if (n.kind == HostNotification::Kind::Automate) automated.emplace_back(n.paramIdx, n.value);
  }
  void InformHostOfProgramChange() override {}
  // The time queries give fixed answers: position 0, tempo 0, and outputs left unset.
  int GetSamplePos() override { return 0; }
  double GetTempo() override { return 0.0; }
  void GetTimeSig(int*, int*) override {}
  void GetTime(ITimeInfo*) override {}
  bool SendMidiMsg(IMidiMsg*) override { return false; }
  // Appends every change, repeats included, so tests can check both order and count.
  void OnParamChange(int idx) override { changed.push_back(idx); }

  std::vector<std::pair<int, double>> automated;
  std::vector<int> changed;
};
