// Dirty collection and the drawing pass: strict (every visible control overlapping the paint
// area) or non-strict (each dirty control with whatever overlaps it), and a window's frame that
// draws apart what changed apart.
#include "FontCache.h"
#include "IGraphics.h"
#include "LICE_Bitmap.h"

bool IGraphics::IsDirty(IRECT* r) {
  if (!r) return false;
  bool dirty = false;
  for (auto& control : mControls) {
    if (control->IsDirty()) {
      *r = r->Union(control->GetRECT());
      dirty = true;
    }
  }
  return dirty;
}

bool IGraphics::Draw(IRECT* r) {
  if (!r || mControls.empty()) return true;
  std::lock_guard lock(FontCache::DrawLock());
  if (!PrepBackBuffer()) return false;
  if (mStrict) {
    mDrawRECT = *r;
    for (auto& control : mControls) {
      if (!control->IsHidden() && r->Intersects(control->GetRECT())) control->Draw(this);
      control->SetClean();
    }
  } else if (mControls.front()->IsDirty()) {
    // A dirty background repaints everything over it.
    mDrawRECT = mControls.front()->GetRECT();
    for (size_t j = 0; j < mControls.size(); ++j) {
      if (j == 0 || !mControls[j]->IsHidden()) mControls[j]->Draw(this);
      mControls[j]->SetClean();
    }
  } else {
    for (size_t i = 1; i < mControls.size(); ++i) {
      IGraphicsControl* dirty = mControls[i].get();
      if (!dirty->IsDirty()) continue;
      mDrawRECT = dirty->GetRECT();
      for (size_t j = 0; j < mControls.size(); ++j) {
        IGraphicsControl* control = mControls[j].get();
        if (control->IsHidden()) continue;
        if (j == i || control->GetRECT().Intersects(mDrawRECT)) control->Draw(this);
      }
      dirty->SetClean();
    }
  }
  return DrawScreen(r);
}

namespace {

// Dirty rectangles closer than this join one area: drawing the pixels between them costs less
// than another pass.
constexpr int kJoinDistance = 16;

bool Near(const IRECT& a, const IRECT& b) {
  return a.L - kJoinDistance < b.R && b.L - kJoinDistance < a.R && a.T - kJoinDistance < b.B &&
         b.T - kJoinDistance < a.B;
}

}  // namespace

bool IGraphics::DrawDirtyAreas() {
  std::vector<IRECT> areas;
  for (auto& control : mControls) {
    if (control->IsDirty()) areas.push_back(control->GetRECT());
  }
  if (areas.empty()) return false;
  if (!mStrict) {
    IRECT all;
    for (const IRECT& a : areas) all = all.Union(a);
    Draw(&all);
    return true;
  }
  // Join near areas until none is near another.
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < areas.size() && !joined; ++i) {
      for (size_t j = i + 1; j < areas.size() && !joined; ++j) {
        if (!Near(areas[i], areas[j])) continue;
        areas[i] = areas[i].Union(areas[j]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
      }
    }
  }
  std::lock_guard lock(FontCache::DrawLock());
  if (!PrepBackBuffer()) return true;
  for (IRECT& area : areas) {
    mDrawRECT = area;
    for (auto& control : mControls) {
      if (!control->IsHidden() && area.Intersects(control->GetRECT())) control->Draw(this);
    }
    DrawScreen(&area);
  }
  for (auto& control : mControls) control->SetClean();
  return true;
}
