// The modules link libstdc++ statically, and its random_device comes along (the library's
// exception classes pull it in) with a reference to arc4random, which glibc has only since
// 2.36. This definition, hidden in the module, takes that reference, so a module needs no
// newer glibc than its own code does. It draws from the kernel, as glibc's does.
#include <sys/random.h>

#include <cerrno>
#include <cstdint>

extern "C" __attribute__((visibility("hidden"))) uint32_t arc4random() noexcept {
  uint32_t value = 0;
  ssize_t got = 0;
  do {
    got = getrandom(&value, sizeof value, 0);
  } while (got < 0 && errno == EINTR);
  // Up to 256 bytes come whole once the kernel has entropy; glibc's arc4random too gives up
  // the process when the kernel cannot give any.
  if (got != static_cast<ssize_t>(sizeof value)) __builtin_trap();
  return value;
}
