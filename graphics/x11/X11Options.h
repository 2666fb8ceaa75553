// What the product tells the X11 view about its environment: the view reads no environment
// variables of its own, the product decides where these come from.
#pragma once

#include <string>

struct X11Options {
  // A presentation scale the user asked for ("1" or "2"; anything else: none). The host's
  // announced scale comes first, the X resource Xft.dpi after (x11scale).
  std::string scale;
  // The back buffer reaches the server through MIT-SHM where it can; false: plain requests.
  bool sharedMemory = true;
  // The property on the editor window that pasted text is converted into.
  std::string clipboardProperty = "EDITOR_SELECTION";
};
