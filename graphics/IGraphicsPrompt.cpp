// Typing or picking a parameter value: a popup menu of the display texts, or a text entry
// prefilled with the current display string, and the reading of what was typed.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "IGraphics.h"
#include "core/IParam.h"
#include "core/IPlugBase.h"

namespace {
// Every enum parameter gets a menu, a bool only when it has display texts; any other parameter
// gets a text entry.
bool UsesMenu(const IParam& param) {
  return param.Type() == IParam::kTypeEnum ||
         (param.Type() == IParam::kTypeBool && param.GetNDisplayTexts() > 0);
}

}  // namespace

void IGraphics::PromptUserInput(IGraphicsControl* control, IParam* param, IRECT* area) {
  if (!control || !param || !area) return;
  if (!UsesMenu(*param)) {
    char display[IParam::kDisplayBufSize];
    const double value = param->Value();
    param->GetDisplayForHost(value, false, display, false);
    // The minus sign is left off for zero, so a negated display never shows "-0": a value of 12.5
    // shown as "12.5" becomes "-12.5".
    const std::string initial =
        (control->DisplayIsNegated() && value != 0.0 ? "-" : "") + std::string(display);
    PromptUserInput(control, control->GetText(), area, initial.c_str(), param);
    return;
  }
  // Each display text is paired with the value stored at its index; PromptMenu checks the entry
  // whose value equals the current one.
  std::vector<std::pair<std::string, double>> entries;
  for (int i = 0; i < param->GetNDisplayTexts(); ++i) {
    int value = 0;
    const char* text = param->GetDisplayTextAtIdx(i, &value);
    entries.emplace_back(text, value);
  }
  PromptMenu(control, param, entries, area);
}

void IGraphics::PromptValueMenu(IGraphicsControl* control, IParam* param,
                                const std::vector<std::string>& names, IRECT* area) {
  if (!control || !param || !area) return;
  double lo = 0.0, hi = 0.0;
  param->GetBounds(&lo, &hi);
  std::vector<std::pair<std::string, double>> entries;
  // Names take consecutive values from the lower bound and stop at the upper one: bounds 0..2 with
  // four names give entries 0, 1 and 2.
  for (size_t i = 0; i < names.size() && lo + static_cast<double>(i) <= hi; ++i) {
    entries.emplace_back(names[i], lo + static_cast<double>(i));
  }
  PromptMenu(control, param, entries, area);
}

void IGraphics::PromptMenu(IGraphicsControl* control, IParam* param,
                           const std::vector<std::pair<std::string, double>>& entries,
                           IRECT* area) {
  const double current = param->Value();
  IPopupMenu menu;
  for (const auto& [text, value] : entries) {
    // Compared with ==, so an entry is checked only when its value matches the current value
    // exactly.
    menu.AddItem(text.c_str(),
                 value == current ? IPopupMenuItem::kChecked : IPopupMenuItem::kNoFlags);
  }
  IPopupMenu* chosen = CreateIPopupMenu(&menu, area);
  if (!chosen) return;
  const int idx = chosen->GetChosenItemIdx();
  // No menu result, or an index outside the entries (nothing chosen), leaves the value as it was.
  if (idx < 0 || idx >= static_cast<int>(entries.size())) return;
  SetValueFromPrompt(control, param->GetNormalized(entries[idx].second));
}

bool IGraphics::SetFromStringAfterPrompt(IGraphicsControl* control, IParam* param,
                                         const char* text) {
  if (!control || !param) return false;
  double v = 0.0;
  // Read negated only when exactly one of the parameter and the control negates; two negations
  // cancel out.
  const bool negated = param->DisplayIsNegated() != control->DisplayIsNegated();
  if (!param->ReadText(text, negated, &v)) return false;
  double lo = 0.0, hi = 0.0;
  param->GetBounds(&lo, &hi);
  // Values beyond the bounds are clamped before normalising: "200" on a 0..100 parameter sets 100.
  SetValueFromPrompt(control, param->GetNormalized(std::clamp(v, lo, hi)));
  return true;
}

void IGraphics::SetValueFromPrompt(IGraphicsControl* control, double normalizedValue) {
  const int paramIdx = control->ParamIdx();
  // A menu answers within the press that opened it, whose gesture is still open: the value
  // belongs to it. A typed value arrives after that press has ended.
  if (paramIdx < 0 || !mPlug || mGestureParam == paramIdx) {
    // No parameter, no plug-in, or a gesture already open on this parameter: no extra begin and
    // end are sent.
    control->SetValueFromUserInput(normalizedValue);
    return;
  }
  // Any other open gesture is ended first, and this change gets its own begin and end so the host
  // sees one complete edit.
  EndGesture();
  mPlug->BeginInformHostOfParamChange(paramIdx);
  control->SetValueFromUserInput(normalizedValue);
  mPlug->EndInformHostOfParamChange(paramIdx);
}
