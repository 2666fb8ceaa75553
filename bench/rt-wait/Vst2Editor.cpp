/*
 * Opens the plug-in's editor inside a host parent window sized from effEditGetRect, idles it and
 * closes it. Window reports the editor's child window only once it is mapped, and returns 0 until
 * then.
 */
#include "bench/rt-wait/Vst2Editor.h"

#include <cstdint>

namespace rtwait {

bool Vst2Editor::Open() {
  vst2::ERect* rect = nullptr;
  if (mPlug.dispatch(vst2::effEditGetRect, 0, 0, &rect) != 1 || rect == nullptr) return false;
  mParent = std::make_unique<host::HostParentWindow>(rect->right - rect->left,
                                                     rect->bottom - rect->top, "rt-wait");
  if (mPlug.dispatch(vst2::effEditOpen, 0, reinterpret_cast<intptr_t>(mParent->display()),
                     reinterpret_cast<void*>(static_cast<uintptr_t>(mParent->id()))) != 1) {
    // If the open fails, the parent window is destroyed again.
    mParent.reset();
    return false;
  }
  return true;
}

unsigned long Vst2Editor::Window() {
  bool mapped = false;
  const unsigned long child = mParent ? mParent->firstChild(&mapped) : 0;
  // Until the editor has mapped its child window this returns 0, so no gesture target exists
  // before the editor is visible.
  return mapped ? child : 0;
}

void Vst2Editor::Idle() {
  mPlug.dispatch(vst2::effEditIdle);
  mParent->pump();
}

void Vst2Editor::Close() {
  mPlug.dispatch(vst2::effEditClose);
  mParent.reset();
}

}  // namespace rtwait
