// The editor-building section of the product's constructor: the graphics object, the
// background, the 22 controls of the layout bound to their parameters, in drawing order, and
// the three band charts.
#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Tundrax.h"
#include "TundraxLayout.h"
#include "TundraxParams.h"
#include "TundraxSteps.h"
#include "controls/ControlKnobHover.h"
#include "controls/ControlPeakMeter.h"
#include "controls/ControlQSwitch.h"
#include "controls/ControlResponseDisplay.h"
#include "controls/ControlStepSelector.h"
#include "controls/IBitmapControl.h"
#include "controls/ISwitchControls.h"
#include "core/IPlugEditor.h"
#include "graphics/x11/IGraphicsX11.h"
#include "product/EmbeddedImages.h"

namespace layout = tundrax::layout;

namespace {

// resources/img/ beside the plug-in module: images there replace the compiled-in ones.
std::string OverrideFolder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&GetEmbeddedImages), &info) || !info.dli_fname) return {};
  std::string path = info.dli_fname;
  const std::size_t slash = path.rfind('/');
  path = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  return path + layout::kResourceFolder;
}

// A right-click (or Ctrl-click) on a control bound to a parameter asks for its value: a text
// entry on the knobs, a menu of the steps ("50 Hz", "90 Hz", "130 Hz") on the selectors and of
// off and on on the bypass switches.
void EnablePrompt(IControl* control, const layout::Control& c) {
  if (c.param < 0) return;
  control->DisablePrompt(false);
  if (c.kind != layout::ControlKind::kStepSelector && c.kind != layout::ControlKind::kQSwitch) {
    return;
  }
  std::vector<std::string> names;
  for (int step = 0; !TundraxStepLabel(c.param, step).empty(); ++step) {
    names.push_back(TundraxStepLabel(c.param, step));
  }
  control->SetValueNames(std::move(names));
}

// The user's settings for the editor's window: TUNDRAX_SCALE ("1" or "2") picks the
// presentation scale when the host announces none, TUNDRAX_NO_SHM turns off the shared-memory
// transfer to the X server.
X11Options WindowOptions() {
  X11Options options;
  if (const char* scale = std::getenv("TUNDRAX_SCALE")) options.scale = scale;
  options.sharedMemory = std::getenv("TUNDRAX_NO_SHM") == nullptr;
  options.clipboardProperty = "TUNDRAX_SELECTION";
  return options;
}

ChartAxes AxesOf(const layout::Chart& chart) {
  ChartAxes axes;
  axes.plot = IRECT(chart.x + layout::kChartInset, chart.y + layout::kChartInset,
                    chart.right - layout::kChartInset, chart.bottom - layout::kChartInset);
  axes.lowHz = layout::kChartLowHz;
  axes.highHz = layout::kChartHighHz;
  axes.rangeDb = layout::kChartRangeDb;
  axes.spectrumTopDb = layout::kSpectrumTopDb;
  axes.spectrumBottomDb = layout::kSpectrumBottomDb;
  return axes;
}

// The compressor knobs' value box: across the top of the label strip, blue on black.
HoverKnobStyle KnobStyle(const layout::Control& c) {
  HoverKnobStyle style;
  style.labelHeight = c.labelHeight;
  style.boxSide = 20;
  style.boxTop = 0;
  style.boxHeight = 14;
  style.box = {IColor(225, 0, 0, 0), IText(12, IColor(225, 20, 178, 224), "Monaco")};
  return style;
}

ControlResponseDisplay::Style ChartStyle(const layout::Chart& chart) {
  ControlResponseDisplay::Style style;
  style.curve = IColor::FromPixel(layout::kBandColours[chart.band]);
  style.boxFace = "DejaVu Sans";
  return style;
}

std::string ResourcePath(const layout::Resource* resource) {
  return std::string(layout::kResourceFolder) + resource->file;
}

IBitmap LoadLayoutBitmap(IGraphics* graphics, int id) {
  const layout::Resource* resource = layout::FindResource(id);
  return graphics->LoadIBitmap(resource->id, ResourcePath(resource).c_str(), resource->frames);
}

// The control of a layout entry, drawn with the bitmap; a meter shows the given source.
IControl* MakeControl(IPlugBase* plug, const layout::Control& c, IBitmap* bitmap,
                      IMeterSource* meter) {
  switch (c.kind) {
    case layout::ControlKind::kSwitch:
      return new ISwitchControl(plug, c.x, c.y, c.param, bitmap);
    case layout::ControlKind::kStepSelector:
      return new ControlStepSelector(plug, c.x, c.y, c.param, bitmap, layout::kSelectorClickWidth);
    case layout::ControlKind::kQSwitch:
      return new ControlQSwitch(plug, c.x, c.y, c.param, bitmap);
    case layout::ControlKind::kIcon:
      return new IBitmapControl(plug, c.x, c.y, bitmap);
    case layout::ControlKind::kHoverKnob:
      return new ControlKnobHover(plug, IRECT(c.x, c.y, c.right, c.bottom), c.param, bitmap,
                                  KnobStyle(c), c.negateDisplay);
    case layout::ControlKind::kPeakMeter:
      return new ControlPeakMeter(
          plug, IRECT(c.x, c.y, c.x + bitmap->FrameW(), c.y + bitmap->FrameH()), bitmap, meter);
  }
  return nullptr;
}

}  // namespace

void Tundrax::GrayOutBand(int band, bool bypassed) {
  IPlugEditor* graphics = GetGUI();
  if (!graphics) return;
  // A bypassed band's frequency, gain and quality controls and its Q icon are drawn greyed out.
  for (int p = kWarmthFrequency + 3 * band; p < kWarmthFrequency + 3 * band + 3; ++p) {
    graphics->GrayOutControl(p, bypassed);
  }
  if (mQIcons[band]) mQIcons[band]->GrayOut(bypassed);
}

void Tundrax::BuildEditor(IMeterSource* gainReductionMeter, IMeterSource* outputMeter) {
  // The editor opens inside the host's X11 window; without a window (the host's screenshot
  // command) the engine draws the same picture into its back buffer.
  using EditorView = IGraphicsX11;
  auto* graphics = new EditorView(this, layout::kEditorWidth, layout::kEditorHeight, 0,
                                  ImageResources::FromList(GetEmbeddedImages(), OverrideFolder()),
                                  WindowOptions());
  // The compressor knobs show their value while the pointer rests on them.
  graphics->HandleMouseOver(true);
  const layout::Resource* background = layout::FindResource(layout::kBackgroundImage);
  graphics->AttachBackground(background->id, ResourcePath(background).c_str());

  for (int i = 0; i < layout::kControlCount; ++i) {
    const layout::Control& c = layout::kControls[i];
    IBitmap bitmap = LoadLayoutBitmap(graphics, c.resource);
    IMeterSource* meter =
        i == layout::kGainReductionMeterControl ? gainReductionMeter : outputMeter;
    IControl* control = MakeControl(this, c, &bitmap, meter);
    EnablePrompt(control, c);
    for (int band = 0; band < 3; ++band) {
      if (i == layout::kQIconControls[band]) mQIcons[band] = control;
    }
    graphics->AttachControl(control);
  }
  // One analyser for the three charts: they show the same spectrum.
  auto spectrum = std::make_shared<SpectrumAnalyser>(&mSpectrumSource);
  for (const layout::Chart& chart : layout::kCharts) {
    graphics->AttachControl(new ControlResponseDisplay(
        this, IRECT(chart.x, chart.y, chart.right, chart.bottom), AxesOf(chart),
        &mResponseSources[chart.band], spectrum, ChartStyle(chart)));
  }
  AttachGraphics(graphics);
}
