/*
 * Lays out N buttons once, spread along the rectangle with equal gaps. A press in button k picks k
 * / (N - 1). Drawing shows frame 2 for the button nearest the value and frame 1 for the others.
 * The frames are stacked, so each button is the bitmap's width by its height / N.
 */
#include "IRadioButtonsControl.h"

IRadioButtonsControl::IRadioButtonsControl(IPlugBase* plug, IRECT rect, int paramIdx, int nButtons,
                                           IBitmap* bitmap, int direction, bool reverse)
    : IControl(plug, rect, paramIdx), mBitmap(*bitmap) {
  // With fewer than one button no rectangles exist: Draw shows nothing, and presses push the value
  // unchanged.
  if (nButtons < 1) return;
  const int w = mBitmap.W;
  const int h = mBitmap.H / mBitmap.N;
  const int n = nButtons;
  // One button has no gap to share.
  const int room = direction == kVertical ? rect.H() - h * n : rect.W() - w * n;
  // Height 100, buttons 20 high and n = 3 give room 40 and gap 20, so the tops sit at T, T + 40
  // and T + 80.
  const int gap = n > 1 ? room / (n - 1) : 0;
  for (int k = 0; k < n; ++k) {
    if (direction == kVertical) {
      const int y = reverse ? rect.B - gap - h - k * (h + gap) : rect.T + k * (h + gap);
      mRECTs.emplace_back(rect.L, y, rect.L + w, y + h);
    } else {
      const int x = reverse ? rect.R - w - gap - k * (w + gap) : rect.L + k * (w + gap);
      mRECTs.emplace_back(x, rect.T, x + w, rect.T + h);
    }
  }
}

void IRadioButtonsControl::OnMouseDown(int x, int y, IMouseMod* mod) {
  if (mod && mod->R) {
    PromptUserInput();
    return;
  }
  // A press outside every button keeps the value but still pushes it.
  const int n = static_cast<int>(mRECTs.size());
  for (int k = 0; k < n; ++k) {
    if (mRECTs[k].Contains(x, y)) {
      mValue.store(n > 1 ? static_cast<double>(k) / (n - 1) : 0.0, std::memory_order_relaxed);
      break;
    }
  }
  SetDirtyAndPushToPlug();
}

bool IRadioButtonsControl::Draw(IGraphics* graphics) {
  const int n = static_cast<int>(mRECTs.size());
  if (n == 0) return true;
  // Rounds to the nearest button: n = 3 and value 0.6 give 1.7, which picks button 1. The check
  // below also sends a value that is not a number to button 0.
  double s = static_cast<double>(n - 1) * GetValue() + 0.5;
  if (!(s >= 0.0)) s = 0.0;
  const int selected = s >= n ? n - 1 : static_cast<int>(s);
  const IChannelBlend blend = GetBlend();
  bool ok = true;
  for (int k = 0; k < n; ++k) {
    ok &= graphics->DrawBitmap(&mBitmap, &mRECTs[k], k == selected ? 2 : 1, &blend);
  }
  return ok;
}
