// Scoped catching of X protocol errors on our own connections, without ever touching the
// process's error handler.
//
// Xlib has one error handler per process, its default one exits, and it belongs to the host:
// a toolkit that swaps it while we swap it too can be left holding a pointer into our module
// after it unloads, or find its own errors swallowed by ours. So we never call
// XSetErrorHandler. Instead each connection we open is adopted: it gets an extension record
// of its own (XAddExtension), which carries hooks that Xlib calls for errors on that Display
// only, before the process's handler:
// - the extension error hook (XESetError) sees the errors Xlib reads while it waits for a
//   reply (XSync, XGetWindowAttributes...); returning nonzero marks the error handled;
// - the error conversion hook (XESetWireToError, set for every error code) sees the errors
//   Xlib reads along with events (XPending, XNextEvent), which the first hook never gets;
//   returning False drops the error.
// Both record the error in the innermost trap open on the connection, or count it when none
// is open; none goes further. The close hook (XESetCloseDisplay) drops the connection's
// bookkeeping when it closes, so a later connection at the same address starts afresh. Errors
// on any other connection (the host's) meet none of our hooks and go to the host's handler.
//
// Why not XCB's checked requests: our windowing code is Xlib, and the per-display hooks keep
// every existing request path unchanged; a trap only marks where errors are looked at.
//
// Every request our editor thread makes runs inside a trap, and the trap synchronises with the
// server before it closes, so an error caused by a window that vanished under us (a host that
// destroys its parent window first) is seen by the trap that made the request.
//
// Threads: each connection of ours is used by one thread, and its hooks run on that thread;
// the bookkeeping of all connections is shared and guarded by a mutex.
#pragma once

#include <X11/Xlib.h>

class X11ErrorTrap {
 public:
  // Makes a connection ours until it closes: no error on it reaches the process's handler
  // from here on. Done once per connection (again is harmless); opening a trap does it too.
  static void Adopt(Display* display);
  // Errors on an adopted connection that arrived while no trap was open on it.
  static int UntrappedErrors(Display* display);

  explicit X11ErrorTrap(Display* display);
  // Synchronises with the server when requests were sent since the trap opened or last
  // synchronised (so their errors are still caught here), then closes the trap. An error it
  // caught also marks the trap it was opened in, if any (nesting).
  ~X11ErrorTrap();
  X11ErrorTrap(const X11ErrorTrap&) = delete;
  X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

  // Waits for the server to answer everything sent so far; returns whether any error arrived
  // since the trap opened (or since the last Clear).
  bool Sync();
  bool HadError() const { return mErrorCode != 0; }
  int ErrorCode() const { return mErrorCode; }
  // The resource id of the last failed request.
  XID ErrorResource() const { return mErrorResource; }
  void Clear() { mErrorCode = 0; }

 private:
  struct Hooks;  // the procedures Xlib calls, in the .cpp

  Display* mDisplay;
  unsigned long mSyncedRequest;  // the next request number when last synchronised
  int mErrorCode = 0;
  XID mErrorResource = 0;
};
