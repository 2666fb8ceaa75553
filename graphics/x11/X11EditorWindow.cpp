/*
 * The editor thread's X11 window: it opens its own display connection, creates a child of the
 * host's window and marks itself as a mapped XEmbed client, then runs a loop that handles events,
 * draws frames at the engine's rate and presents them. Host threads reach it only through
 * RequestScale and RequestStop, which store an atomic and write a byte to a pipe so the loop's
 * poll wakes. Each pass applies a requested scale, drains events, draws when a frame is due and
 * checks the server for errors. Pointer and key events go, in editor units, to the engine or an
 * open text entry; unused keys go to the parent.
 */
#include "X11EditorWindow.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>

#include "IGraphicsX11.h"
#include "LICE_Bitmap.h"
#include "X11Clock.h"
#include "X11ErrorTrap.h"
#include "X11Presenter.h"
#include "X11TextEntry.h"
#include "X11UiText.h"
#include "graphics/FontCache.h"

namespace {

// Exposure, structure (for destruction), buttons, motion, crossing, keys and focus: every event
// type HandleEvent dispatches on is selected here.
constexpr long kEventMask = ExposureMask | StructureNotifyMask | ButtonPressMask |
                            ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                            LeaveWindowMask | KeyPressMask | KeyReleaseMask | FocusChangeMask;

// An empty side is skipped, so an empty accumulated area simply takes the first real one.
IRECT UnionOf(const IRECT& a, const IRECT& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return IRECT(std::min(a.L, b.L), std::min(a.T, b.T), std::max(a.R, b.R), std::max(a.B, b.B));
}

}  // namespace

X11EditorWindow::X11EditorWindow(IGraphicsX11& graphics, Window parent, int scale)
    : mGraphics(graphics), mParent(parent), mScale(scale) {}

X11EditorWindow::~X11EditorWindow() {
  Teardown();
  if (mWakeRead >= 0) close(mWakeRead);
  if (mWakeWrite >= 0) close(mWakeWrite);
}

void X11EditorWindow::RequestScale(int scale) {
  // Taken by ApplyRequestedScale on the editor thread; the byte only wakes the poll, its value is
  // never read.
  mRequestedScale.store(scale, std::memory_order_release);
  if (mWakeWrite >= 0) {
    const char byte = 1;
    // The pipe is non-blocking: a write that fails because the pipe is full loses nothing, since
    // unread bytes already wake the poll.
    [[maybe_unused]] ssize_t written = write(mWakeWrite, &byte, 1);
  }
}

void X11EditorWindow::RequestStop() {
  // The byte makes the poll in WaitForInput return at once, so the loop sees the stop without
  // waiting out its timeout.
  mStop.store(true, std::memory_order_release);
  if (mWakeWrite >= 0) {
    const char byte = 1;
    [[maybe_unused]] ssize_t written = write(mWakeWrite, &byte, 1);
  }
}

// --- Creation and teardown ----------------------------------------------------------------------

bool X11EditorWindow::Create() {
  // The pipe exists before anything else, so a stop requested during creation can still wake the
  // loop.
  if (!OpenWakePipe()) return false;
  mDisplay = XOpenDisplay(nullptr);
  if (!mDisplay) return false;
  X11ErrorTrap::Adopt(mDisplay);
  {
    X11ErrorTrap trap(mDisplay);
    // If either step fails, Teardown closes the connection, so the thread ends with nothing left
    // open.
    if (!CreateChildWindow(trap) || !ShowWindow(trap)) {
      Teardown();
      return false;
    }
  }
  // Published for host threads, whose GetWindow reads it.
  mGraphics.SetWindowId(mWindow);
  // The whole editor counts as exposed, so the first frame presents every pixel.
  mExposed = IRECT(0, 0, mGraphics.Width(), mGraphics.Height());
  return true;
}

bool X11EditorWindow::OpenWakePipe() {
  int fds[2];
  // Non-blocking keeps RequestStop from ever blocking a host thread and lets WaitForInput's drain
  // loop end when the pipe is empty; close-on-exec keeps both ends out of spawned processes such
  // as xdg-open.
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  mWakeRead = fds[0];
  mWakeWrite = fds[1];
  return true;
}

bool X11EditorWindow::CreateChildWindow(X11ErrorTrap& trap) {
  XWindowAttributes parentAttributes;
  // An invalid parent id shows up as an error in the sync and fails creation.
  if (!XGetWindowAttributes(mDisplay, mParent, &parentAttributes) || trap.Sync()) return false;
  // Our own visual and colormap: the parent may use another depth (a 32-bit ARGB window).
  const int screen = XScreenNumberOfScreen(parentAttributes.screen);
  mVisual = DefaultVisual(mDisplay, screen);
  mDepth = DefaultDepth(mDisplay, screen);
  XSetWindowAttributes attributes{};
  attributes.colormap = DefaultColormap(mDisplay, screen);
  // With no background pixmap the server paints nothing on exposure, so only presented pixels
  // appear.
  attributes.border_pixel = 0;
  attributes.background_pixmap = None;
  attributes.event_mask = kEventMask;
  mWindow = XCreateWindow(mDisplay, mParent, 0, 0, static_cast<unsigned>(PixelWidth()),
                          static_cast<unsigned>(PixelHeight()), 0, mDepth, InputOutput, mVisual,
                          CWColormap | CWBorderPixel | CWBackPixmap | CWEventMask, &attributes);
  // The sync reports errors from creation; on an error the id is dropped so Teardown does not
  // destroy it.
  if (!trap.Sync()) return true;
  mWindow = 0;
  return false;
}

bool X11EditorWindow::ShowWindow(X11ErrorTrap& trap) {
  SetSizeHints(PixelWidth(), PixelHeight());
  const Atom xembedInfo = XInternAtom(mDisplay, "_XEMBED_INFO", False);
  const long xembed[2] = {0, 1};  // version 0, XEMBED_MAPPED
  XChangeProperty(mDisplay, mWindow, xembedInfo, xembedInfo, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(xembed), 2);
  mClipboard = XInternAtom(mDisplay, "CLIPBOARD", False);
  mUtf8String = XInternAtom(mDisplay, "UTF8_STRING", False);
  mTargetProperty = XInternAtom(mDisplay, mGraphics.Options().clipboardProperty.c_str(), False);
  MakePresenter();
  XMapWindow(mDisplay, mWindow);
  // Every request up to the map must succeed and the presenter must be usable, or opening fails.
  return !trap.Sync() && mPresenter->Valid();
}

// Editor size times scale: a 400x300 editor at 2x is 800x600 pixels.
int X11EditorWindow::PixelWidth() const { return mGraphics.Width() * mScale; }

int X11EditorWindow::PixelHeight() const { return mGraphics.Height() * mScale; }

// Remade on every scale change, as its size is in pixels.
void X11EditorWindow::MakePresenter() {
  mPresenter =
      std::make_unique<X11Presenter>(mDisplay, mWindow, mVisual, mDepth, PixelWidth(),
                                     PixelHeight(), mScale, mGraphics.Options().sharedMemory);
}

void X11EditorWindow::SetSizeHints(int width, int height) {
  XSizeHints* hints = XAllocSizeHints();
  if (!hints) return;
  // Equal minimum, maximum and base sizes ask a window manager for a fixed size.
  hints->flags = PMinSize | PMaxSize | PBaseSize;
  hints->min_width = hints->max_width = hints->base_width = width;
  hints->min_height = hints->max_height = hints->base_height = height;
  XSetWMNormalHints(mDisplay, mWindow, hints);
  XFree(hints);
}

void X11EditorWindow::ApplyRequestedScale() {
  // exchange(0) consumes each request once; 0 means none pending, so a wake for another reason
  // changes nothing.
  const int scale = mRequestedScale.exchange(0, std::memory_order_acquire);
  if (scale < 1 || scale == mScale || mWindowGone) return;
  // An open entry is dropped without committing before the size changes.
  if (mEntry) EndTextEntry(false);
  mScale = scale;
  // The same window, resized (an embedding host keeps its socket only as long as the window
  // lives); a host that redirects our resizes grants or replaces this one.
  SetSizeHints(PixelWidth(), PixelHeight());
  XResizeWindow(mDisplay, mWindow, static_cast<unsigned>(PixelWidth()),
                static_cast<unsigned>(PixelHeight()));
  MakePresenter();
  // An unusable presenter is dropped; Present then returns false until a later scale gives a valid
  // one.
  if (!mPresenter->Valid()) mPresenter.reset();
  // Everything is marked exposed, so the next frame presents the whole window at the new scale.
  mExposed = IRECT(0, 0, mGraphics.Width(), mGraphics.Height());
}

void X11EditorWindow::Teardown() {
  // A second call, after Run's teardown, returns here, since the connection is already closed.
  if (!mDisplay) return;
  {
    X11ErrorTrap trap(mDisplay);
    // The entry ends before the presenter and connection go, as ending it needs both.
    if (mEntry) EndTextEntry(false);
    mPresenter.reset();
    // A window already destroyed with its parent is not destroyed again; the trap absorbs errors
    // from the rest.
    if (mWindow && !mWindowGone) XDestroyWindow(mDisplay, mWindow);
    mWindow = 0;
  }
  XCloseDisplay(mDisplay);
  mDisplay = nullptr;
}

// --- The loop -----------------------------------------------------------------------------------

bool X11EditorWindow::WaitForInput(int timeoutMs) {
  if (XQLength(mDisplay) > 0) return true;  // events already read must not wait behind the poll
  pollfd fds[2] = {{ConnectionNumber(mDisplay), POLLIN, 0}, {mWakeRead, POLLIN, 0}};
  // An overdue frame gives a negative timeout; clamping to 0 makes poll return at once instead of
  // blocking without limit.
  poll(fds, 2, std::max(timeoutMs, 0));
  if (fds[1].revents & POLLIN) {
    char buffer[64];
    // Every wake byte is drained, so the next poll does not return at once for an old wake.
    while (read(mWakeRead, buffer, sizeof buffer) > 0) {
    }
  }
  // True only when the X connection has data; a wake alone returns false, and the next pass then
  // skips reading events.
  return fds[0].revents != 0;
}

void X11EditorWindow::Run() {
  // Frame period in milliseconds, with an FPS of 0 counted as 1: 60 fps gives 16 ms, 0 gives 1000
  // ms.
  const int64_t period = 1000 / std::max(mGraphics.FPS(), 1);
  int64_t nextFrame = x11clock::NowMs();
  bool input = true;
  while (!StopRequested()) {
    {
      X11ErrorTrap trap(mDisplay);
      // The request serial before the pass; if it has not moved, nothing was sent and no sync is
      // needed.
      const unsigned long before = NextRequest(mDisplay);
      ApplyRequestedScale();
      // A timer tick with nothing on the connection reads nothing.
      while (input && !StopRequested() && XPending(mDisplay) > 0) {
        XEvent event;
        XNextEvent(mDisplay, &event);
        HandleEvent(event);
      }
      const int64_t now = x11clock::NowMs();
      if (now >= nextFrame && !StopRequested()) {
        Frame();
        // Missed frames are skipped rather than drawn back to back: period 16, nextFrame 100 and
        // now 150 give max(116, 151) = 151.
        nextFrame = std::max(nextFrame + period, now + 1);
      }
      // Requests on a window that is gone mean the server destroyed it with its parent. A pass
      // that sent nothing needs no round trip.
      if (NextRequest(mDisplay) != before && trap.Sync() && trap.ErrorResource() == mWindow) {
        // From here on Frame, Present and the rest send nothing to the window.
        mWindowGone = true;
      }
    }
    // Outside the trap, so any host callback runs with no trap in place.
    mGraphics.DeliverIfHostIsSilent();
    // Sleeps until the next frame is due, X input arrives or a host thread writes to the pipe.
    input = !StopRequested() && WaitForInput(static_cast<int>(nextFrame - x11clock::NowMs()));
  }
  // The connection is closed on the thread that used it.
  Teardown();
}

void X11EditorWindow::Frame() {
  if (mWindowGone) return;
  // The same lock the engine's drawing passes take, held across drawing and presenting.
  std::lock_guard lock(FontCache::DrawLock());
  // The engine presents what it drew (DrawScreen); exposed parts are presented below.
  mGraphics.DrawDirtyAreas();
  if (!mExposed.Empty()) {
    // Copied and cleared first, so regions exposed meanwhile wait for the next frame instead of
    // being lost.
    const IRECT exposed = mExposed;
    mExposed = IRECT();
    Present(exposed);
  }
}

bool X11EditorWindow::Present(IRECT r) {
  if (!mPresenter || mWindowGone) return false;
  std::lock_guard lock(FontCache::DrawLock());
  // The back buffer's region is converted to the window's pixels and the entry is drawn over that
  // copy, so the back buffer never holds the entry.
  mPresenter->Convert(mGraphics.GetDrawBitmap(), r);
  if (mEntry) mEntry->Overlay(*mPresenter, r);
  mPresenter->Send(r);
  return true;
}

void X11EditorWindow::AddExposed(int x, int y, int w, int h) {
  // Window pixels become editor units rounded outward: at 2x, x 3 and width 2 give L 1 and R
  // (3+2+1)/2 = 3.
  const IRECT r(x / mScale, y / mScale, (x + w + mScale - 1) / mScale,
                (y + h + mScale - 1) / mScale);
  mExposed = UnionOf(mExposed, r);
}

// --- Events -------------------------------------------------------------------------------------

void X11EditorWindow::HandleEvent(XEvent& event) {
  using Handler = void (X11EditorWindow::*)(XEvent&);
  static constexpr struct {
    int type;
    Handler handler;
  } kHandlers[] = {
      {Expose, &X11EditorWindow::HandleExpose},
      {DestroyNotify, &X11EditorWindow::HandleDestroy},
      {ButtonPress, &X11EditorWindow::HandleButtonPress},
      {ButtonRelease, &X11EditorWindow::HandleButtonRelease},
      {MotionNotify, &X11EditorWindow::HandleMotion},
      {EnterNotify, &X11EditorWindow::HandleEnter},
      {LeaveNotify, &X11EditorWindow::HandleLeave},
      {KeyPress, &X11EditorWindow::HandleKey},
      {KeyRelease, &X11EditorWindow::HandleKey},
      {FocusOut, &X11EditorWindow::HandleFocusOut},
  };
  // Only events of this window are dispatched; types missing from the table are dropped.
  if (event.xany.window != mWindow) return;
  for (const auto& entry : kHandlers) {
    if (entry.type == event.type) return (this->*entry.handler)(event);
  }
}

void X11EditorWindow::HandleExpose(XEvent& event) {
  const XExposeEvent& expose = event.xexpose;
  AddExposed(expose.x, expose.y, expose.width, expose.height);
}

void X11EditorWindow::HandleDestroy(XEvent& event) {
  if (event.xdestroywindow.window != mWindow) return;
  mWindowGone = true;
  // The published id is cleared only if it still names this window.
  mGraphics.ForgetWindowId(mWindow);
}

void X11EditorWindow::HandleEnter(XEvent& event) {
  mLastX = EditorX(event.xcrossing.x);
  mLastY = EditorY(event.xcrossing.y);
  IMouseMod mod = x11input::MouseMod(event.xcrossing.state, false);
  mGraphics.OnMouseOver(mLastX, mLastY, &mod);
}

void X11EditorWindow::HandleLeave(XEvent& event) {
  // Grab and ungrab crossings are ignored, and a leave while a button is held keeps the hover for
  // the drag.
  if (event.xcrossing.mode == NotifyNormal && !mButtonsDown) mGraphics.OnMouseOut();
}

void X11EditorWindow::HandleFocusOut(XEvent& event) {
  // Focus going elsewhere ends the entry as a click elsewhere would: keeping the text.
  // Pointer details only tell where the pointer is while focus moves about.
  const XFocusChangeEvent& focus = event.xfocus;
  if (mEntry && focus.mode == NotifyNormal && focus.detail <= NotifyNonlinearVirtual &&
      focus.detail != NotifyInferior) {
    // Cleared before ending the entry, so ReturnFocus does not move a focus that has already left.
    mHasFocus = false;
    EndTextEntry(true);
  }
}

void X11EditorWindow::HandleButtonPress(XEvent& xevent) {
  const XButtonEvent& event = xevent.xbutton;
  const int x = EditorX(event.x), y = EditorY(event.y);
  mLastX = x;
  mLastY = y;
  if (mEntry &&
      (event.button == Button4 || event.button == Button5 || !mEntry->Area().Contains(x, y))) {
    EndTextEntry(true);
  } else if (mEntry) {
    return;  // inside the entry
  }
  if (event.button == Button4 || event.button == Button5) {
    IMouseMod mod = x11input::MouseMod(event.state, false);
    mGraphics.OnMouseWheel(x, y, &mod, event.button == Button4 ? 1 : -1);
    return;
  }
  if (event.button != Button1 && event.button != Button3) return;
  const bool right = event.button == Button3;
  // One bit per X button number: Button1 is bit 2, Button3 bit 8.
  const unsigned bit = 1u << event.button;
  mButtonsDown |= bit;
  IMouseMod mod = x11input::MouseMod(event.state, right);
  // Only left presses count toward a double click; the tracker decides from the time and position.
  if (!right && mDoubleClick.Press(static_cast<uint32_t>(event.time), x, y)) {
    mGraphics.OnMouseDblClick(x, y, &mod);
  } else {
    // A right press breaks any pair in progress.
    if (right) mDoubleClick.Reset();
    mGraphics.OnMouseDown(x, y, &mod);
  }
  // A popup menu opened by the press may have taken the button's release.
  if (!(mButtonsDown & bit)) mGraphics.OnMouseUp(mLastX, mLastY, &mod);
}

void X11EditorWindow::HandleButtonRelease(XEvent& xevent) {
  const XButtonEvent& event = xevent.xbutton;
  const unsigned bit = 1u << event.button;
  // A release with no recorded press, such as one a menu already consumed, is ignored, so the
  // engine never gets an unmatched mouse-up.
  if (!(mButtonsDown & bit)) return;
  mButtonsDown &= ~bit;
  mLastX = EditorX(event.x);
  mLastY = EditorY(event.y);
  IMouseMod mod = x11input::MouseMod(event.state, event.button == Button3);
  mGraphics.OnMouseUp(mLastX, mLastY, &mod);
}

void X11EditorWindow::HandleMotion(XEvent& xevent) {
  // Only the latest of moves that follow each other directly matters.
  while (XEventsQueued(mDisplay, QueuedAlready) > 0) {
    XEvent next;
    XPeekEvent(mDisplay, &next);
    if (next.type != MotionNotify || next.xany.window != mWindow) break;
    XNextEvent(mDisplay, &xevent);
  }
  const XMotionEvent& event = xevent.xmotion;
  mLastX = EditorX(event.x);
  mLastY = EditorY(event.y);
  // A drag counts as right-button only while the right button is held without the left.
  const bool right = (mButtonsDown & (1u << Button3)) && !(mButtonsDown & (1u << Button1));
  IMouseMod mod = x11input::MouseMod(event.state, right);
  if (mButtonsDown) {
    mDoubleClick.Reset();  // a press after a drag starts a new pair
    // While an entry is open, drags do not reach the engine.
    if (!mEntry) mGraphics.OnMouseDrag(mLastX, mLastY, &mod);
  } else {
    mGraphics.OnMouseOver(mLastX, mLastY, &mod);
  }
}

void X11EditorWindow::HandleKey(XEvent& xevent) {
  XKeyEvent& event = xevent.xkey;
  // One bit per 8-bit keycode: keycode 38 is word 1, bit 1 << 6.
  const unsigned code = event.keycode & 255;
  const unsigned word = code / 32, bit = 1u << (code % 32);
  if (event.type == KeyRelease) {
    // A release is forwarded only if its press was, so the parent never sees a release without a
    // press.
    if (mForwardedKeys[word] & bit) {
      mForwardedKeys[word] &= ~bit;
      ForwardToParent(event);
    }
    return;
  }
  if (mEntry) {
    // Every press goes to the open entry; Changed repaints only the entry's area.
    switch (mEntry->HandleKey(event, *this)) {
      case X11TextEntry::KeyResult::Commit:
        EndTextEntry(true);
        break;
      case X11TextEntry::KeyResult::Cancel:
        EndTextEntry(false);
        break;
      case X11TextEntry::KeyResult::Changed:
        Present(mEntry->Area());
        break;
      case X11TextEntry::KeyResult::Ignored:
        break;
    }
    return;
  }
  // The unshifted keysym is looked up; a negative engine code means the engine has no such key.
  const int key = x11input::EngineKeyCode(XLookupKeysym(&event, 0));
  if (key >= 0 && mGraphics.OnKeyDown(mLastX, mLastY, key)) return;
  // The press is recorded so its release follows it to the parent.
  mForwardedKeys[word] |= bit;
  ForwardToParent(event);
}

void X11EditorWindow::ForwardToParent(XKeyEvent event) {
  if (mWindowGone) return;
  // Sent as a synthetic event to the parent; propagation lets ancestors receive it when the parent
  // does not select key events.
  event.window = mParent;
  event.subwindow = None;
  event.send_event = True;
  XSendEvent(mDisplay, mParent, True, event.type == KeyPress ? KeyPressMask : KeyReleaseMask,
             reinterpret_cast<XEvent*>(&event));
}
