#pragma once

#include <netdb.h>

#include <string>

namespace vorn::test {

// A name that fails in the resolver itself (an empty label), so no name
// server is asked.
inline constexpr const char* kUnresolvableHost = "printer..invalid";

// The resolver's message for kUnresolvableHost; empty if it resolved after all.
inline std::string UnresolvableHostMessage() {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const int lookup = ::getaddrinfo(kUnresolvableHost, "9100", &hints, &found);
  if (lookup == 0) {
    freeaddrinfo(found);
    return {};
  }
  return gai_strerror(lookup);
}

}  // namespace vorn::test
