/*
 * Opens libcurl at run time and hands out a table of its functions. The first call loads, resolves
 * and initialises; later calls, from any thread, get the same pointer or the same null.
 */
#include "platform/linux/curl_library_linux.h"

#include <dlfcn.h>
#include <glib.h>

#include <mutex>

namespace orvel::platform {
namespace {

// The runtime name of the library the program was built against (libcurl4's soname).
constexpr const char* kCurlSoname = "libcurl.so.4";

template <typename Function>
bool resolve(void* handle, const char* name, Function& function) {
  // The function type comes from the variable passed in, so each name must be paired with the
  // matching member.
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

const CurlLibrary* load() {
  // RTLD_NOW makes missing dependencies fail here rather than in the middle of a transfer.
  void* handle = dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    g_warning("HTTPS is unavailable: %s", dlerror());
    return nullptr;
  }
  static CurlLibrary library{};
  decltype(&curl_global_init) global_init = nullptr;
  const bool complete = resolve(handle, "curl_global_init", global_init) &&
                        resolve(handle, "curl_easy_init", library.easy_init) &&
                        resolve(handle, "curl_easy_setopt", library.easy_setopt) &&
                        resolve(handle, "curl_easy_perform", library.easy_perform) &&
                        resolve(handle, "curl_easy_getinfo", library.easy_getinfo) &&
                        resolve(handle, "curl_easy_cleanup", library.easy_cleanup);
  // The order matters: global_init is called only once every symbol has been found, so it is never
  // null here.
  if (!complete || global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    g_warning("HTTPS is unavailable: %s does not initialise", kCurlSoname);
    dlclose(handle);
    return nullptr;
  }
  return &library;
}

}  // namespace

const CurlLibrary* curl_library() {
  static std::once_flag loaded;
  static const CurlLibrary* library = nullptr;
  // A failed load is remembered too and is not tried again while the program runs.
  std::call_once(loaded, [] { library = load(); });
  return library;
}

}  // namespace orvel::platform
