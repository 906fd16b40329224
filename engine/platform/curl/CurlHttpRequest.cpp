/*
 * Runs one HTTP transfer on a detached thread and hands its outcome to the polling side. start()
 * creates the Shared state and launches run(), which sets up the libcurl handles, drives the
 * transfer and stores an HttpResponse for poll() to move out. The request and the thread each own
 * a reference to that state, so either may go first. The mutex covers the handover of the result
 * and the multi handle, while the stop flag is atomic so that the transfer can check it without
 * locking.
 */
#include "engine/platform/curl/CurlHttpRequest.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/platform/curl/CurlLibrary.hpp"

namespace engine {

struct CurlHttpRequest::Shared {
  std::mutex mutex;
  CURLM* multi = nullptr;  // while the thread runs; guarded by mutex, so a wake never meets a freed handle
  bool finished = false;   // guarded by mutex
  HttpResponse response;   // guarded by mutex; complete once finished
  std::atomic<bool> stop{false};
  // Set before the thread starts and only read afterwards, so it needs no lock.
  std::size_t maxBytes = 0;
  std::string body;       // the thread's alone until finished
  bool tooLarge = false;  // the thread's alone
};

namespace {

// Loaded by the client before it starts the first request.
const CurlLibrary& api() { return *CurlLibrary::get(); }

// Keeps what arrives up to the limit and ends the transfer at the first byte past it: this
// libcurl stops a reply over CURLOPT_MAXFILESIZE only when the server announces its length.
std::size_t keep(char* data, std::size_t size, std::size_t count, void* user) {
  auto* s = static_cast<CurlHttpRequest::Shared*>(user);
  const std::size_t n = size * count;
  // With a limit of 100 and 90 bytes kept, a chunk of 20 is refused whole, while a chunk of 10
  // still fits. tooLarge lets run() tell this from other write errors; a stop is not counted as
  // one.
  if (s->stop.load() || s->body.size() + n > s->maxBytes) {
    if (!s->stop.load()) s->tooLarge = true;
    return CURL_WRITEFUNC_ERROR;
  }
  s->body.append(data, n);
  return n;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The host libcurl itself reads from the address must be the one the address check saw.
bool sameHost(CURLU* url, const HttpAddress& address) {
  // libcurl allocates this string, so it goes back through libcurl's own free. Only this side is
  // lowered, so address.host() must already be lower case to match.
  char* host = nullptr;
  if (api().url_get(url, CURLUPART_HOST, &host, 0) != CURLUE_OK || !host) return false;
  const bool same = lower(host) == address.host();
  api().free(host);
  return same;
}

// The arguments are copies because the detached thread can outlive the caller of start().
void run(std::shared_ptr<CurlHttpRequest::Shared> s, HttpAddress address, HttpClient::Limits limits) {
  HttpResponse r;
  CURLU* url = api().url();
  CURL* easy = api().easy_init();
  CURLM* multi = api().multi_init();
  // The multi pointer is withdrawn under the lock before anything is freed, so the destructor
  // cannot wake a dead handle. The cleanup runs unlocked, and the response and the finished flag
  // are then set together, so poll() never sees one without the other.
  const auto finish = [&] {
    {
      std::lock_guard lock(s->mutex);
      s->multi = nullptr;
    }
    if (multi && easy) api().multi_remove_handle(multi, easy);
    if (easy) api().easy_cleanup(easy);
    if (multi) api().multi_cleanup(multi);
    if (url) api().url_cleanup(url);
    if (!r.ok) r.body.clear();
    std::lock_guard lock(s->mutex);
    s->response = std::move(r);
    s->finished = true;
  };
  if (!url || !easy || !multi) {
    r.error = "libcurl cannot make a request";
    finish();
    return;
  }
  if (api().url_set(url, CURLUPART_URL, address.text().c_str(), 0) != CURLUE_OK || !sameHost(url, address)) {
    r.error = "libcurl reads the address differently; refused";
    finish();
    return;
  }
  const char* scheme = address.secure() ? "https" : "http";
  // The handle gets the parsed address instead of its text, so the host just compared is the one
  // used.
  api().easy_setopt(easy, CURLOPT_CURLU, url);
  api().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, scheme);
  // A redirect is not followed; its 3xx status ends as an error below.
  api().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  api().easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  api().easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  api().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // At least 1 ms: 0 would be no limit at all to libcurl.
  const double timeoutMs = std::clamp(std::ceil(limits.timeoutSeconds * 1000.0), 1.0, 1e12);
  api().easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
  api().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  api().easy_setopt(easy, CURLOPT_WRITEFUNCTION, keep);
  api().easy_setopt(easy, CURLOPT_WRITEDATA, s.get());
  api().easy_setopt(easy, CURLOPT_USERAGENT, "coatwork/" COATWORK_VERSION);
  api().multi_add_handle(multi, easy);
  {
    // If the request is destroyed before this, there is nothing to wake yet, but the stop flag is
    // already set and the loop ends at its first check.
    std::lock_guard lock(s->mutex);
    s->multi = multi;
  }

  CURLcode result = CURLE_OK;
  bool ended = false;
  while (!s->stop.load()) {
    int running = 0;
    if (api().multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      ended = true;
      break;
    }
    int left = 0;
    while (CURLMsg* m = api().multi_info_read(multi, &left)) {
      if (m->msg == CURLMSG_DONE) {
        result = m->data.result;
        ended = true;
      }
    }
    // No running transfer and no DONE message leaves ended false, which gets its own error below.
    if (ended || running == 0) break;
    // Waits for socket activity or a wakeup, at most a second. A wakeup sent just before the call
    // still makes it return at once.
    api().multi_poll(multi, nullptr, 0, 1000, nullptr);
  }

  // Checked first, because a stop also makes keep() fail the transfer, which would otherwise be
  // reported as a write error.
  if (s->stop.load()) {
    r.error = "ended before the reply came";
  } else if (!ended) {
    r.error = "the transfer ended without a result";
  } else if (result != CURLE_OK) {
    // keep() catches a reply whose length was not announced; libcurl's own code covers one that
    // was.
    r.error = s->tooLarge || result == CURLE_FILESIZE_EXCEEDED
                  ? "the reply is larger than " + std::to_string(s->maxBytes) + " bytes; refused"
                  : std::string(api().easy_strerror(result));
  } else {
    long status = 0;
    api().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = status;
    if (status >= 200 && status < 300) {
      r.ok = true;
      r.body = std::move(s->body);
    } else {
      r.error = "the server answered with status " + std::to_string(status);
    }
  }
  finish();
}

}  // namespace

std::unique_ptr<HttpRequest> CurlHttpRequest::start(const HttpAddress& address, const HttpClient::Limits& limits) {
  auto shared = std::make_shared<Shared>();
  shared->maxBytes = limits.maxBytes;
  // Creating a thread can throw when the system has none to give; the caller then gets a failed
  // request instead of an exception.
  try {
    std::thread(run, shared, address, limits).detach();
  } catch (const std::system_error& e) {
    return HttpRequest::failed(std::string("cannot start the request's thread: ") + e.what());
  }
  return std::unique_ptr<HttpRequest>(new CurlHttpRequest(std::move(shared)));
}

CurlHttpRequest::~CurlHttpRequest() {
  // The flag is set before the wakeup so that the woken thread finds it. Holding the lock keeps
  // finish() from freeing the handle meanwhile.
  shared_->stop.store(true);
  std::lock_guard lock(shared_->mutex);
  if (shared_->multi) api().multi_wakeup(shared_->multi);
}

bool CurlHttpRequest::poll(HttpResponse& out) {
  std::lock_guard lock(shared_->mutex);
  if (!shared_->finished) return false;
  // The response is moved out while finished stays set, so only the first successful call delivers
  // it.
  out = std::move(shared_->response);
  return true;
}

}  // namespace engine
