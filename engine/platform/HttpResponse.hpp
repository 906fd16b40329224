#pragma once
// What an HTTP request ended with. `ok` only for a complete reply with a 2xx status within
// the size limit; anything else (no connection, a certificate that does not verify, a
// redirect, a 4xx or 5xx status, a reply too large, a refused address) has ok = false, an
// empty body and the reason in `error`.

#include <string>

namespace engine {

struct HttpResponse {
  bool ok = false;
  long status = 0;  // the HTTP status, 0 when no reply came
  std::string body;
  std::string error;
};

}  // namespace engine
