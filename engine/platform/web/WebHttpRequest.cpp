/*
 * Runs one GET as an asynchronous function in the page, with C++ holding nothing but a number for
 * it. start() has the page check the address and register an entry; the fetch then fills that
 * entry between frames. poll() reads the entry's state and, at the end, moves status, error and
 * bytes into the HttpResponse and drops the entry. The destructor drops it instead when no outcome
 * was taken. Ids count from 1, so 0 can stand for a refused start and for a request already
 * finished.
 */
#include "engine/platform/web/WebHttpRequest.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

namespace engine {

namespace {

// The page's side. An entry's state is 0 while the transfer runs, 1 once the whole body is in
// (its chunks kept), 2 once it failed (its error kept, the transfer aborted), 3 once the
// request was destroyed. Every callback of the transfer looks at its entry's state first and
// stops when the entry has moved on: a reply that comes late changes nothing.
// clang-format off
EM_JS(int, coatworkFetchStart, (const char* url, const char* host, int secure, double maxBytes, double timeoutMs,
                                char** why), {
  const fetches = Module.coatworkFetches || (Module.coatworkFetches = {next : 1, entries : new Map()});
  const refuse = (reason) => {
    HEAPU32[why >> 2] = allocateUTF8(reason);
    return 0;
  };
  let address;
  try {
    // Without a base address the URL constructor throws on relative text, so nothing is resolved
    // against the page's own address.
    address = new URL(UTF8ToString(url));
  } catch (e) {
    return refuse("the browser cannot read the address: " + e);
  }
  if (address.protocol !== (secure ? "https:" : "http:") || address.hostname.toLowerCase() !== UTF8ToString(host) ||
      address.username !== "" || address.password !== "") {
    // Only the browser's side is lowercased, so the host passed in must already be lower case:
    // "Example.com" from C++ would not match "example.com" here.
    return refuse("the browser reads the address differently; refused");
  }
  if (typeof fetch !== "function" || typeof AbortController !== "function") return refuse("this browser has no fetch");
  const id = fetches.next++;
  const controller = new AbortController();
  const entry = {state : 0, status : 0, error : "", chunks : [], size : 0, controller : controller, timer : 0};
  const end = (state, error) => {
    if (entry.state !== 0) return;
    entry.state = state;
    entry.error = error;
    clearTimeout(entry.timer);
    if (state !== 1) {
      entry.chunks = [];
      // The abort makes a pending fetch or read reject, which reaches run().catch; the state is no
      // longer 0 by then, so the first error is the one kept.
      controller.abort();
    }
  };
  const tooLarge = "the reply is larger than " + maxBytes + " bytes; refused";
  entry.timer = setTimeout(() => end(2, "no complete reply within " + timeoutMs / 1000 + " s"),
                           Math.min(timeoutMs, 2147483647));
  fetches.entries.set(id, entry);
  const run = async () => {
    const response = await fetch(address.href, {method : "GET", credentials : "omit", redirect : "manual",
                                                cache : "no-store", referrerPolicy : "no-referrer",
                                                signal : controller.signal});
    if (entry.state !== 0) return;
    if (response.type === "opaqueredirect") return end(2, "the server answered with a redirect (not followed)");
    if (response.status < 200 || response.status > 299) {
      // Set before end() so that the caller sees, say, 404 beside the error. The other failures
      // leave the status at 0, even a 200 whose body proves too large.
      entry.status = response.status;
      return end(2, "the server answered with status " + response.status);
    }
    const announced = response.headers.get("content-length");
    if (announced !== null && Number(announced) > maxBytes) return end(2, tooLarge);
    if (response.body) {
      // A reply without a body stream, such as a 204, skips the loop and ends well with size 0.
      const reader = response.body.getReader();
      for (;;) {
        const chunk = await reader.read();
        // The timeout or the request's destruction may have come during the await.
        if (entry.state !== 0) return;
        if (chunk.done) break;
        // Checked before the chunk is kept, so the stored bytes never pass the limit: with
        // maxBytes 1000 and 900 in, a chunk of 100 is taken and one of 101 ends the request.
        if (entry.size + chunk.value.length > maxBytes) return end(2, tooLarge);
        entry.chunks.push(chunk.value);
        entry.size += chunk.value.length;
      }
    }
    entry.status = response.status;
    end(1, "");
  };
  run().catch((e) => end(2, "the browser's fetch failed (no connection, a certificate that does not verify, " +
                            "or a server that does not let this page read its reply): " + e));
  return id;
});

// 0 while the transfer runs; 1 when the body is in (*size bytes); 2 when it failed (*error
// freed by the caller).
EM_JS(int, coatworkFetchPoll, (int id, int* status, unsigned* size, char** error), {
  const entry = Module.coatworkFetches.entries.get(id);
  if (!entry) {
    // HEAPU32 counts in 4-byte cells, hence the shift: byte address 1000 is cell 250. Status and
    // size are not written on this path, so the caller must set them beforehand.
    HEAPU32[error >> 2] = allocateUTF8("the page lost the request");
    return 2;
  }
  if (entry.state === 0) return 0;
  HEAP32[status >> 2] = entry.status;
  HEAPU32[size >> 2] = entry.size;
  if (entry.state !== 1) HEAPU32[error >> 2] = allocateUTF8(entry.error);
  return entry.state === 1 ? 1 : 2;
});

// Needs a live entry and room for its whole size at `into`, so it belongs between a poll that gave
// 1 and coatworkFetchEnd.
EM_JS(void, coatworkFetchCopy, (int id, char* into), {
  let at = into;
  for (const chunk of Module.coatworkFetches.entries.get(id).chunks) {
    HEAPU8.set(chunk, at);
    // Chunks of 5 and 3 bytes land at offsets 0 and 5.
    at += chunk.length;
  }
});

EM_JS(void, coatworkFetchEnd, (int id), {
  const entry = Module.coatworkFetches.entries.get(id);
  if (!entry) return;
  Module.coatworkFetches.entries.delete(id);
  clearTimeout(entry.timer);
  if (entry.state === 0) {
    // With the state moved on, the rejection that the abort causes changes nothing in the entry.
    entry.state = 3;
    entry.controller.abort();
  }
  entry.chunks = [];
});
// clang-format on

std::string taken(char* text) {
  // Takes over a buffer from allocateUTF8, which is on the C heap and so goes back through free().
  // Null, meaning no error, gives an empty string.
  std::string s = text ? text : "";
  std::free(text);
  return s;
}

}  // namespace

std::unique_ptr<HttpRequest> WebHttpRequest::start(const HttpAddress& address, const HttpClient::Limits& limits) {
  char* why = nullptr;
  // The page turns both strings into its own before this call returns, so the pointers need not
  // outlive it. Seconds become milliseconds: 30 is passed as 30000.
  const int id = coatworkFetchStart(address.text().c_str(), address.host().c_str(), address.secure() ? 1 : 0,
                                    static_cast<double>(limits.maxBytes), limits.timeoutSeconds * 1000.0, &why);
  if (id == 0) return HttpRequest::failed(taken(why));
  // The constructor is private, which std::make_unique could not reach.
  return std::unique_ptr<HttpRequest>(new WebHttpRequest(id));
}

WebHttpRequest::~WebHttpRequest() {
  if (id_) coatworkFetchEnd(id_);
}

bool WebHttpRequest::poll(HttpResponse& out) {
  int status = 0;
  unsigned size = 0;
  char* error = nullptr;
  const int state = coatworkFetchPoll(id_, &status, &size, &error);
  if (state == 0) return false;
  out.status = status;
  out.ok = state == 1;
  out.error = taken(error);
  if (out.ok) {
    // The body must have its full size before the page writes into it. After a failure out.body is
    // left as the caller passed it.
    out.body.resize(size);
    coatworkFetchCopy(id_, out.body.data());
  }
  coatworkFetchEnd(id_);
  // Keeps the destructor from ending the entry a second time.
  id_ = 0;
  return true;
}

}  // namespace engine
