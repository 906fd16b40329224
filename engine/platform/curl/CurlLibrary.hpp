#pragma once
// libcurl, loaded when the first request starts instead of with the program. Linked, it and
// the TLS, name-lookup and authentication libraries it brings (some thirty of them) took about
// 6 MB of resident memory in every process, and initialising it 2 MB more, also in the many
// that never send a request (a headless run, a game with no configuration address).
//
// The functions are libcurl's own, called through pointers; curl.h still gives their types.
// Loaded and initialised once per process, on the main thread, before any request's thread
// runs; never unloaded (a request given up near the exit may still be ending on its thread).

#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlLibrary {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_url) url = nullptr;
  decltype(&curl_url_set) url_set = nullptr;
  decltype(&curl_url_get) url_get = nullptr;
  decltype(&curl_url_cleanup) url_cleanup = nullptr;
  decltype(&curl_free) free = nullptr;

  // The library, loaded and initialised on the first call; nullptr when it cannot be (the
  // reason, the same on every call, in `why`).
  static const CurlLibrary* get(std::string* why = nullptr);
  // Whether this process has loaded it yet (for the tests and the memory benchmark).
  static bool loaded();
};

}  // namespace engine
