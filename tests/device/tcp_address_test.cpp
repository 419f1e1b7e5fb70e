/*
 * Checks that a "NET" port string reaches a listener by IPv4 address, by host name and by
 * bracketed IPv6 literal. It also checks that a name the resolver cannot resolve is reported as
 * not found, with the resolver's own message and the name. Open parses a port string and opens a
 * transport on the real clock. A Listener bound to a port the kernel chooses stands in for the
 * printer, and nobody accepts its connections.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "device/port_string.h"
#include "device/result_codes.h"
#include "device/tcp_transport.h"
#include "support/unresolvable_host.h"

namespace vorn {
namespace {

// A listening socket on a loopback address; connections wait in its backlog,
// so an open succeeds without anyone accepting it.
class Listener {
 public:
  // The address is zeroed, so bind gets port 0 and the kernel picks a free port, which getsockname
  // then reads back.
  explicit Listener(int family) {
    fd_ = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_storage address{};
    socklen_t length = 0;
    if (family == AF_INET6) {
      auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
      v6.sin6_family = AF_INET6;
      v6.sin6_addr = in6addr_loopback;
      length = sizeof v6;
    } else {
      auto& v4 = reinterpret_cast<sockaddr_in&>(address);
      v4.sin_family = AF_INET;
      v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      length = sizeof v4;
    }
    // If any step fails, port_ stays 0, which the tests read as not listening; the destructor
    // still closes a socket that was opened.
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    // The port comes back in network byte order and is read from the field of the family that was
    // bound.
    port_ = ntohs(family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(address).sin6_port
                                     : reinterpret_cast<sockaddr_in&>(address).sin_port);
  }
  ~Listener() {
    if (fd_ >= 0) ::close(fd_);
  }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  // 0 when the address could not be listened on.
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A string the parser rejects gives kPrtBadPortString with no transport made. Otherwise the result
// is the open's, and lastError is copied out before the transport goes away.
int Open(const std::string& portString, std::string& error) {
  const auto port = ParsePortString(portString);
  if (!port) {
    error = "not a port string";
    return kPrtBadPortString;
  }
  RealClock clock;
  TcpTransport transport(*port, clock);
  const int result = transport.open();
  error = transport.lastError();
  return result;
}

struct AddressCase {
  const char* prefix;  // the port string before the listener's port
  bool ipv6;
};

TEST(TcpTransport, ReachesAddressesHostNamesAndBracketedIpv6Literals) {
  const Listener v4(AF_INET);
  const Listener v6(AF_INET6);
  ASSERT_NE(v4.port(), 0);
  // A missing IPv4 loopback fails the test, while a missing IPv6 one only skips it.
  if (v6.port() == 0) GTEST_SKIP() << "this machine has no IPv6 loopback";
  for (const AddressCase& c :
       {AddressCase{"NET,127.0.0.1:", false}, AddressCase{"NET,localhost:", false}, AddressCase{"NET,[::1]:", true}}) {
    const std::string portString = c.prefix + std::to_string(c.ipv6 ? v6.port() : v4.port());
    std::string error;
    EXPECT_EQ(Open(portString, error), kPrtOk) << portString << ": " << error;
  }
}

TEST(TcpTransport, AnUnresolvableNameIsReportedWithTheResolversMessage) {
  const char* name = test::kUnresolvableHost;
  const std::string resolverMessage = test::UnresolvableHostMessage();
  ASSERT_FALSE(resolverMessage.empty());
  std::string error;
  EXPECT_EQ(Open(std::string("NET,") + name, error), kPrtPortNotFound);
  EXPECT_NE(error.find(resolverMessage), std::string::npos) << error;
  // The error must carry both the resolver's text and the host name that failed.
  EXPECT_NE(error.find(name), std::string::npos) << error;
}

}  // namespace
}  // namespace vorn
