/*
 * Opens libcurl with dlopen and fills a table of function pointers, so callers reach curl through
 * the table instead of linked symbols. The first call to get() does all the work under a
 * once_flag, and later calls only read the outcome it left in function-local statics. A failure at
 * any step is final for the process, since the work is not tried again. loaded() reads a separate
 * atomic flag and starts nothing.
 */
#include "engine/platform/curl/CurlLibrary.hpp"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace engine {

namespace {

std::atomic<bool> loadedOnce{false};

// The soname of libcurl 7.x and 8.x (Debian's libcurl4).
constexpr const char* kLibraryName = "libcurl.so.4";

// Keeps only the first missing name: why is written while it is still empty, so a library lacking
// both curl_multi_poll and curl_multi_wakeup is reported for curl_multi_poll.
template <class F>
bool find(void* handle, const char* name, F& out, std::string& why) {
  out = reinterpret_cast<F>(dlsym(handle, name));
  if (!out && why.empty()) why = std::string(kLibraryName) + " has no " + name;
  return out != nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::get(std::string* why) {
  static std::once_flag once;
  static CurlLibrary lib;
  static bool usable = false;
  static std::string problem;
  std::call_once(once, [] {
    void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* error = dlerror();
      problem = std::string("libcurl cannot be loaded (") + (error ? error : kLibraryName) + ")";
      return;
    }
    // Set as soon as dlopen succeeds, so loaded() can be true while get() still returns nullptr
    // over a missing function or a failed initialisation.
    loadedOnce.store(true);
    bool all = true;
    all &= find(handle, "curl_global_init", lib.global_init, problem);
    all &= find(handle, "curl_easy_init", lib.easy_init, problem);
    all &= find(handle, "curl_easy_setopt", lib.easy_setopt, problem);
    all &= find(handle, "curl_easy_getinfo", lib.easy_getinfo, problem);
    all &= find(handle, "curl_easy_strerror", lib.easy_strerror, problem);
    all &= find(handle, "curl_easy_cleanup", lib.easy_cleanup, problem);
    all &= find(handle, "curl_multi_init", lib.multi_init, problem);
    all &= find(handle, "curl_multi_add_handle", lib.multi_add_handle, problem);
    all &= find(handle, "curl_multi_remove_handle", lib.multi_remove_handle, problem);
    all &= find(handle, "curl_multi_perform", lib.multi_perform, problem);
    all &= find(handle, "curl_multi_info_read", lib.multi_info_read, problem);
    all &= find(handle, "curl_multi_poll", lib.multi_poll, problem);
    all &= find(handle, "curl_multi_wakeup", lib.multi_wakeup, problem);
    all &= find(handle, "curl_multi_cleanup", lib.multi_cleanup, problem);
    all &= find(handle, "curl_url", lib.url, problem);
    all &= find(handle, "curl_url_set", lib.url_set, problem);
    all &= find(handle, "curl_url_get", lib.url_get, problem);
    all &= find(handle, "curl_url_cleanup", lib.url_cleanup, problem);
    all &= find(handle, "curl_free", lib.free, problem);
    // Initialisation goes through the table itself, so it must wait until no pointer in it is
    // null.
    if (!all) return;
    // Never cleaned up: a request given up near the exit may still be ending on its thread.
    if (lib.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      problem = "libcurl does not initialise";
      return;
    }
    usable = true;
  });
  if (!usable && why) *why = problem;
  return usable ? &lib : nullptr;
}

bool CurlLibrary::loaded() { return loadedOnce.load(); }

}  // namespace engine
