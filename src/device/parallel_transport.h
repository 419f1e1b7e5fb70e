#pragma once

#include <string>
#include <vector>

#include "core/clock.h"
#include "core/file_descriptor.h"
#include "device/port_string.h"
#include "device/transport.h"

namespace vorn {

// A parallel port present on the machine.
struct ParallelPort {
  int number = 0;          // n of "LPTn"
  std::string devicePath;  // e.g. /dev/lp0 or /dev/usb/lp0
};

// The parallel ports whose device nodes are in `deviceDir` (a folder ending
// with "/"), by number.
//
// Numbering: the kernel's parallel ports lpN are LPT(N+1), so LPT1 is lp0 as
// printer lists have always meant it. USB-to-parallel adapters (and USB
// printers the kernel driver serves) appear as usb/lpK and are numbered after
// them: LPT(M+2+K), M being the highest N of the lpN present (-1 when there
// is none). A machine with only an adapter thus has it as LPT1.
std::vector<ParallelPort> ListParallelPorts(const std::string& deviceDir = "/dev/");

// A parallel port ("LPTn"), see ListParallelPorts for which device n is.
//
// Many parallel ports cannot send anything back (no reverse channel, or a
// driver that does not read): their reads give 0 bytes, not an error. Some
// cannot report when they are ready either (poll always answers "ready"), so
// waits for them ask again every kRetryMs.
class ParallelTransport : public Transport {
 public:
  static constexpr int kRetryMs = 10;

  // `port` is an LPT port (anything else is a programming error); reads and
  // writes wait through `clock`, which must outlive the transport; `deviceDir`
  // is where the device nodes are.
  ParallelTransport(const PortSpec& port, Clock& clock, std::string deviceDir = "/dev/");
  ~ParallelTransport() override;
  ParallelTransport(const ParallelTransport&) = delete;
  ParallelTransport& operator=(const ParallelTransport&) = delete;

  [[nodiscard]] int open() override;
  void close() override;
  [[nodiscard]] int write(std::span<const std::uint8_t> bytes, std::size_t& sent) override;
  [[nodiscard]] int read(std::span<std::uint8_t> buffer, std::size_t& received, const ReadTiming& timing,
                         std::optional<std::uint8_t> endByte) override;
  std::string lastError() const override { return lastError_; }

 private:
  [[nodiscard]] int fail(int result, const std::string& what);
  [[nodiscard]] int openFailure(int error);
  [[nodiscard]] int writeFailure(int error, const std::string& progress);
  // Waits before asking a port that cannot report readiness again.
  void pauseBeforeRetry(int leftMs);

  Clock& clock_;

  const int number_;
  const std::string deviceDir_;
  std::string name_;  // "LPT1 (/dev/lp0)", as the texts name the port
  FileDescriptor fd_;
  std::string lastError_;
};

}  // namespace vorn
