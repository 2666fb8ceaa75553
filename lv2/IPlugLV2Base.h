// What the two LV2 bindings (the plug-in and its UI) answer alike: an LV2 host offers neither
// a transport to ask, a MIDI output nor a program list to refresh through these calls, so the
// base's operations for them answer "nothing". Both also read a parameter's control port in
// the same units: its real value, or minus it where the product says so.
#pragma once

#include "core/IPlugBase.h"

class IPlugLV2Base : public IPlugBase {
 public:
  explicit IPlugLV2Base(const IPlugConfig& config) : IPlugBase(config) {}

  void InformHostOfProgramChange() override {}
  int GetSamplePos() override { return 0; }
  double GetTempo() override { return 0.0; }
  void GetTimeSig(int* num, int* denom) override { *num = *denom = 0; }
  void GetTime(ITimeInfo*) override {}
  bool SendMidiMsg(IMidiMsg*) override { return false; }

  // --- Control port units, supplied by the product -----------------------------------------------

  // Whether parameter idx's control port carries minus its value: a parameter kept as a depth
  // below 0 dB that hosts should show as the level it stands for, as the editor does. Its port's
  // range, default and scale points are negated with it. Must answer the same for the plug-in
  // and its UI, and never change.
  virtual bool PortIsNegated(int) const { return false; }
  // Parameter idx's value as its port carries it, and back; never -0 for a negated 0.
  double PortValueOf(int idx, double paramValue) const {
    return PortIsNegated(idx) ? 0.0 - paramValue : paramValue;
  }
  double ParamValueOfPort(int idx, double portValue) const { return PortValueOf(idx, portValue); }
};
