// The serial and TCP transports after a failed write, while every allocation
// changes errno (as an allocator is free to do): the system's error must have
// been kept before the texts that describe it were put together, or the
// result and the text name an error that never happened. Its own program,
// since it replaces the global operator new.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "config/ini_file_access.h"
#include "core/clock.h"
#include "core/file_descriptor.h"
#include "device/com_registry.h"
#include "device/port_string.h"
#include "device/pty_pair.h"
#include "device/result_codes.h"
#include "device/serial_transport.h"
#include "device/tcp_transport.h"
#include "support/temp_dir.h"

namespace {

// While not 0, every allocation sets errno to it.
thread_local int allocationErrno = 0;

}  // namespace

void* operator new(std::size_t size) {
  if (allocationErrno != 0) errno = allocationErrno;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace vorn {
namespace {

// An error no failed write gives: it shows where errno was read too late.
constexpr int kAllocationError = ENOMEM;

// Allocations change errno for as long as this lives.
class AllocationsChangeErrno {
 public:
  AllocationsChangeErrno() { allocationErrno = kAllocationError; }
  ~AllocationsChangeErrno() { allocationErrno = 0; }
  AllocationsChangeErrno(const AllocationsChangeErrno&) = delete;
  AllocationsChangeErrno& operator=(const AllocationsChangeErrno&) = delete;
};

struct WriteEnd {
  int result;
  std::string text;
};

// Writes until a write fails (the first one does once the far end is gone);
// the failing write's result and text.
WriteEnd writeUntilItFails(Transport& transport) {
  const std::vector<std::uint8_t> bytes(64, 'x');
  int result = kPrtOk;
  {
    const AllocationsChangeErrno changing;
    for (int attempt = 0; attempt < 1000 && result == kPrtOk; ++attempt) {
      std::size_t sent = 0;
      result = transport.write(bytes, sent);
    }
  }
  return {result, transport.lastError()};
}

TEST(TransportErrno, TcpWriteAfterTheConnectionWasResetIsADisconnection) {
  FileDescriptor listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  ASSERT_TRUE(listener.valid());
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener.get(), 1), 0);
  ASSERT_EQ(::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &length), 0);

  RealClock clock;
  TcpTransport transport(*ParsePortString("NET,127.0.0.1:" + std::to_string(ntohs(address.sin_port))), clock);
  ASSERT_EQ(transport.open(), kPrtOk) << transport.lastError();
  FileDescriptor accepted(::accept(listener.get(), nullptr, nullptr));
  ASSERT_TRUE(accepted.valid());
  // Closed at once with a reset, as a printer switched off mid-job.
  const linger reset{1, 0};
  ASSERT_EQ(::setsockopt(accepted.get(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset), 0);
  accepted.reset();

  const WriteEnd end = writeUntilItFails(transport);
  EXPECT_EQ(end.result, kPrtDisconnected) << end.text;
  EXPECT_EQ(end.text.find(std::strerror(kAllocationError)), std::string::npos) << end.text;
}

TEST(TransportErrno, SerialWriteAfterTheLineWentAwayIsADisconnection) {
  test::TempDir dir;
  IniFiles ini;
  ComPortRegistry registry(ini, dir.dir() + "ComPorts.ini", dir.dir() + "by-id/");
  test::PtyPair pty;
  const int number = registry.addDevice(pty.slavePath()).value();
  RealClock clock;
  SerialTransport transport(*ParsePortString("COM" + std::to_string(number) + ",BAUDRATE_9600"), registry, clock);
  ASSERT_EQ(transport.open(), kPrtOk) << transport.lastError();
  pty.closeMaster();

  const WriteEnd end = writeUntilItFails(transport);
  EXPECT_EQ(end.result, kPrtDisconnected) << end.text;
  EXPECT_EQ(end.text.find(std::strerror(kAllocationError)), std::string::npos) << end.text;
}

}  // namespace
}  // namespace vorn
