/*
 * Builds the test plug-in: the constructor sets up both parameters and a default preset, then
 * creates the X11 editor, lets Layout attach the controls, and hands the editor to the base.
 * Layout gets every control image from MakeStrip, which keeps the pixel memory in mStrips so it
 * lives as long as the plug-in. The destructor shuts the editor down first because mStrips is
 * destroyed before the base deletes the editor.
 */
#include "X11TestPlug.h"

#include "controls/ControlKnobHover.h"
#include "controls/ISwitchControls.h"
#include "graphics/x11/IGraphicsX11.h"

namespace {

// Stands in for a host callback: it answers the version query with 2400 and every other opcode
// with 0, so the plug-in can be built with no host at all.
intptr_t NoHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return opcode == vst2::audioMasterVersion ? 2400 : 0;
}

}  // namespace

// When info has no host callback, the base gets a fresh info holding only NoHost, and the rest of
// the given info is not passed on.
X11TestPlug::X11TestPlug(const IPlugInstanceInfo& info)
    : IPlugVST(info.mHostCallback ? info : IPlugInstanceInfo{.mHostCallback = &NoHost},
               {.nParams = kNumParams,
                .channelIO = "2-2",
                .nPresets = 1,
                .effectName = "X11Test",
                .productName = "X11Test",
                .mfrName = "Tests",
                .version = 0x10000,
                .uniqueID = 0x58313154,
                .mfrID = 0x54657374}) {
  GetParam(kBypass)->InitBool("Bypass", false);
  GetParam(kGain)->InitDouble("Gain", 0.0, -24.0, 24.0, 0.1, "dB");
  MakeDefaultPreset("Default", 1);

  // Layout fills the editor before AttachGraphics hands it to the base, which owns it from then
  // on.
  mEditor = new IGraphicsX11(this, kWidth, kHeight);
  Layout(mEditor);
  AttachGraphics(mEditor);
}

X11TestPlug::~X11TestPlug() {
  // The strips die before the base deletes the editor: no thread may draw with them then.
  mEditor->Shutdown();
}

// Makes one vertical image of nFrames frames, each frameH rows tall, where row y belongs to frame
// y / frameH. For frameH 75, row 160 is row 10 of frame 2. Red rises by 37 per frame and blue
// falls by 11 per frame, and both are masked to 0..255.
IBitmap X11TestPlug::MakeStrip(int w, int frameH, int nFrames) {
  auto pixels = std::make_unique<LICE_MemBitmap>(w, frameH * nFrames);
  LICE_pixel* bits = pixels->getBits();
  const int span = pixels->getRowSpan();
  for (int y = 0; y < frameH * nFrames; ++y) {
    const int frame = y / frameH, row = y % frameH;
    for (int x = 0; x < w; ++x) {
      // A frame-dependent colour with a diagonal stripe, so positions and frames both show.
      const bool stripe = ((x + row + frame * 3) / 6) % 2 == 0;
      bits[y * span + x] =
          LICE_ARGB(255, (frame * 37) & 255, stripe ? 200 : 90, (255 - frame * 11) & 255);
    }
  }
  // The move into mStrips does not change pixels.get(), so the bitmap's pixels stay valid after
  // this returns.
  IBitmap bitmap(pixels.get(), w, frameH * nFrames, nFrames);
  mStrips.push_back(std::move(pixels));
  return bitmap;
}

void X11TestPlug::Layout(IGraphics* editor) {
  static const IColor kPanel(255, 50, 56, 64);
  editor->AttachPanelBackground(&kPanel);
  editor->HandleMouseOver(true);

  IBitmap bypass = MakeStrip(kBypassRect.W(), kBypassRect.H(), 2);
  editor->AttachControl(new ISwitchControl(this, kBypassRect.L, kBypassRect.T, kBypass, &bypass));
  // The knob strip is 75 wide like kGainRect, whose 91 rows are a 16-row label strip over 75 knob
  // rows.
  IBitmap knob = MakeStrip(75, 75, 101);
  // The value box across the top of a 16-row label strip.
  const HoverKnobStyle gainStyle{
      16, 20, 0, 14, {IColor(225, 0, 0, 0), IText(12, IColor(225, 20, 178, 224))}};
  editor->AttachControl(new ControlKnobHover(this, kGainRect, kGain, &knob, gainStyle, false));
}
