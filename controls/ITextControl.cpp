/*
 * A text control draws a string with its IText, and SetTextFromPlug marks it dirty only when the
 * string changes. ICaptionControl rebuilds its string on every draw from the bound parameter's
 * display text, plus the label when asked. It therefore always shows the value the control holds.
 */
#include "ITextControl.h"

#include <mutex>

#include "core/IParam.h"
#include "core/IPlugBase.h"

ITextControl::ITextControl(IPlugBase* plug, IRECT rect, const IText& text, const char* str)
    : IControl(plug, rect), mStr(str ? str : "") {
  mText = text;
}

void ITextControl::SetTextFromPlug(const char* str) {
  if (!str) str = "";
  if (mStr == str) return;
  SetDirty();
  mStr = str;
}

bool ITextControl::Draw(IGraphics* graphics) {
  if (mStr.empty()) return true;
  IRECT r = mRECT;
  return graphics->DrawIText(&mText, mStr.c_str(), &r);
}

ICaptionControl::ICaptionControl(IPlugBase* plug, IRECT rect, int paramIdx, const IText& text,
                                 bool showParamLabel)
    : ITextControl(plug, rect, text), mShowParamLabel(showParamLabel) {
  // The parameter index is set here because the ITextControl constructor leaves the control
  // unbound.
  mParamIdx = paramIdx;
}

void ICaptionControl::OnMouseDown(int, int, IMouseMod* mod) {
  // Either button asks for the prompt, but PromptUserInput does nothing while prompting is
  // disabled, which is IControl's default.
  if (mod && (mod->L || mod->R)) PromptUserInput();
}

bool ICaptionControl::Draw(IGraphics* graphics) {
  mStr = ParamDisplayText();
  if (mShowParamLabel) {
    if (const IParam* param = GetParam()) {
      mStr += ' ';
      mStr += param->GetLabelForHost(param->GetNonNormalized(GetValue()));
    }
  }
  return ITextControl::Draw(graphics);
}
