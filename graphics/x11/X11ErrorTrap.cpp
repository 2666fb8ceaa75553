#include "X11ErrorTrap.h"

#include <algorithm>
#include <mutex>
#include <vector>

// The extension hooks (XAddExtension, XESet*) and the wire format of errors.
#include <X11/Xlibint.h>

namespace {

// One adopted connection: its open traps, innermost last, and the errors no trap took.
struct Connection {
  Display* display;
  std::vector<X11ErrorTrap*> traps;
  int untrappedErrors = 0;
};

struct Registry {
  std::mutex mutex;
  std::vector<Connection> connections;

  // With the mutex held.
  Connection* Find(Display* display) {
    auto it = std::ranges::find(connections, display, &Connection::display);
    return it == connections.end() ? nullptr : &*it;
  }
};

Registry& Connections() {
  static Registry registry;
  return registry;
}

}  // namespace

struct X11ErrorTrap::Hooks {
  static void Record(Display* display, int code, XID resource) {
    Registry& registry = Connections();
    std::lock_guard lock(registry.mutex);
    // Errors of the last requests of a connection that is closing arrive after its
    // bookkeeping went: they are dropped all the same.
    Connection* connection = registry.Find(display);
    if (!connection) return;
    if (connection->traps.empty()) {
      ++connection->untrappedErrors;
      return;
    }
    X11ErrorTrap* trap = connection->traps.back();
    trap->mErrorCode = code;
    trap->mErrorResource = resource;
  }

  // Errors read while waiting for a reply.
  static int OnError(Display* display, xError* error, XExtCodes*, int* status) {
    Record(display, error->errorCode, error->resourceID);
    *status = 0;  // the request that waited for its reply failed
    return 1;
  }

  // Errors read along with events (XPending, XNextEvent), which never meet the hook above.
  static Bool OnWireError(Display* display, XErrorEvent* error, xError*) {
    Record(display, error->error_code, error->resourceid);
    return False;
  }

  static int OnClose(Display* display, XExtCodes*) {
    Registry& registry = Connections();
    std::lock_guard lock(registry.mutex);
    std::erase_if(registry.connections,
                  [display](const Connection& c) { return c.display == display; });
    return 0;
  }
};

void X11ErrorTrap::Adopt(Display* display) {
  {
    Registry& registry = Connections();
    std::lock_guard lock(registry.mutex);
    if (registry.Find(display)) return;
    registry.connections.push_back(Connection{.display = display, .traps = {}});
  }
  // Only this thread uses the connection, so nothing reads from it until the hooks are set.
  // Xlib takes the display's lock in these calls; our mutex is never held around them.
  XExtCodes* codes = XAddExtension(display);
  if (!codes) {
    Hooks::OnClose(display, nullptr);
    return;
  }
  XESetCloseDisplay(display, codes->extension, &Hooks::OnClose);
  XESetError(display, codes->extension, &Hooks::OnError);
  // The extensions we use (MIT-SHM, XKB) set no conversions that would take our place.
  for (int code = 1; code < 256; ++code) XESetWireToError(display, code, &Hooks::OnWireError);
}

int X11ErrorTrap::UntrappedErrors(Display* display) {
  Registry& registry = Connections();
  std::lock_guard lock(registry.mutex);
  const Connection* connection = registry.Find(display);
  return connection ? connection->untrappedErrors : 0;
}

X11ErrorTrap::X11ErrorTrap(Display* display)
    : mDisplay(display), mSyncedRequest(NextRequest(display)) {
  Adopt(display);
  Registry& registry = Connections();
  std::lock_guard lock(registry.mutex);
  if (Connection* connection = registry.Find(display)) connection->traps.push_back(this);
}

X11ErrorTrap::~X11ErrorTrap() {
  if (NextRequest(mDisplay) != mSyncedRequest) XSync(mDisplay, False);
  Registry& registry = Connections();
  std::lock_guard lock(registry.mutex);
  Connection* connection = registry.Find(mDisplay);
  if (!connection) return;
  std::erase(connection->traps, this);
  // An error that arrived for an inner trap is also an error of the outer one.
  if (mErrorCode && !connection->traps.empty()) {
    X11ErrorTrap* outer = connection->traps.back();
    outer->mErrorCode = mErrorCode;
    outer->mErrorResource = mErrorResource;
  }
}

bool X11ErrorTrap::Sync() {
  XSync(mDisplay, False);
  mSyncedRequest = NextRequest(mDisplay);
  return HadError();
}
