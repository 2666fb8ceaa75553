// A small plug-in on the real VST2 binding with two of the real controls, for driving the X11
// view the way a host and a user do: a bypass switch and a gain knob with a hover value box.
// Images are strips made here: every frame its own colours.
#pragma once

#include <memory>
#include <vector>

#include "graphics/IGraphicsStructs.h"
#include "raster/LICE_Bitmap.h"
#include "vst2/IPlugVST.h"

class IGraphics;

class X11TestPlug : public IPlugVST {
 public:
  enum Params { kBypass, kGain, kNumParams };
  static constexpr int kWidth = 300, kHeight = 200;

  // Where each control sits (editor pixels).
  inline static const IRECT kBypassRect{10, 10, 40, 40};
  inline static const IRECT kGainRect{10, 60, 85, 151};  // 16-pixel label strip, then the knob

  explicit X11TestPlug(const IPlugInstanceInfo& info);
  ~X11TestPlug() override;

 private:
  IBitmap MakeStrip(int w, int frameH, int nFrames);
  void Layout(IGraphics* editor);

  std::vector<std::unique_ptr<LICE_MemBitmap>> mStrips;
  IGraphics* mEditor = nullptr;  // owned by the plug-in base
};
