// What a plug-in declares about itself when it is constructed: its parameter, preset and
// channel counts, its names and its identity. Written with designated initializers, so each
// plug-in names what it sets; what it leaves out keeps the default here.
#pragma once

struct IPlugConfig {
  int nParams = 0;
  // The channel combinations it accepts, as "in-out" pairs separated by single spaces:
  // "1-1 2-2" takes mono in and out, or stereo in and out. Required.
  const char* channelIO = nullptr;
  int nPresets = 0;
  const char* effectName = "";
  const char* productName = "";
  const char* mfrName = "";
  // Major in the high 16 bits, minor in bits 8..15, patch in bits 0..7.
  int version = 0;
  int uniqueID = 0;
  int mfrID = 0;
  int latency = 0;
  bool doesMidi = false;
  bool doesChunks = false;
  bool isInst = false;
};
