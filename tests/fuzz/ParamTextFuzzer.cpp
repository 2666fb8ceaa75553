// Typed text for every parameter, as a host's effString2Parameter and as the editor's value
// entry read it: both take the same texts, never set a value that is not a number or lies
// outside the parameter's range, and agree on the value where neither rounds nor negates.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzVst2Instance.h"
#include "core/IParam.h"
#include "graphics/IGraphics.h"
#include "vst2/IPlugVST.h"

namespace {

IGraphicsControl* ControlOf(IGraphics& editor, int paramIdx) {
  for (int c = 0; c < editor.NControls(); ++c) {
    if (editor.GetControl(c)->ParamIdx() == paramIdx) return editor.GetControl(c);
  }
  return nullptr;
}

bool InRange(const IParam& param) {
  double lo = 0.0, hi = 0.0;
  param.GetBounds(&lo, &hi);
  const double v = param.Value();
  return std::isfinite(v) && v >= lo && v <= hi;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::Vst2Instance plugin;
  IPlugVST& plug = plugin.Plug();
  auto& editor = *static_cast<IGraphics*>(plug.GetGUI());
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (int i = 0; i < plug.NParams(); ++i) {
    IParam& param = *plug.GetParam(i);
    IGraphicsControl* control = ControlOf(editor, i);
    if (!control) __builtin_trap();
    std::string hostText = text.c_str();  // a host hands a terminated string
    const bool hostTook = plugin.Dispatch(vst2::effString2Parameter, i, 0, hostText.data()) == 1;
    const double hostValue = param.Value();
    if (!InRange(param)) __builtin_trap();
    const bool editorTook = editor.SetFromStringAfterPrompt(control, &param, text.c_str());
    if (!InRange(param) || hostTook != editorTook) __builtin_trap();
    const bool comparable = param.Type() == IParam::kTypeDouble && !control->DisplayIsNegated();
    if (hostTook && comparable && std::fabs(param.Value() - hostValue) > 1e-9) __builtin_trap();
  }
  return 0;
}
