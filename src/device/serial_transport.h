#pragma once

#include <string>

#include "core/clock.h"
#include "core/file_descriptor.h"
#include "device/com_registry.h"
#include "device/port_string.h"
#include "device/transport.h"

namespace vorn {

// A serial port ("COMn,BAUDRATE_b"): the device the COM registry keeps for n,
// at b baud, 8 data bits, no parity, 1 stop bit, no flow control.
//
// The line is opened and set up with termios rather than through
// libserialport: libserialport opens only devices it finds in sysfs, which
// leaves out pseudo-terminals, and a pseudo-terminal is how the virtual printer
// and serial-over-network tools offer a serial line. libserialport still
// provides the list of the machine's serial ports (ComPortRegistry).
//
// While open, the device is locked (flock) and set exclusive (TIOCEXCL), so a
// second program cannot interleave its bytes with ours.
class SerialTransport : public Transport {
 public:
  // `port` is a COM port (anything else is a programming error); `registry`
  // and `clock` (through which reads and writes wait) must outlive the transport.
  SerialTransport(const PortSpec& port, ComPortRegistry& registry, Clock& clock);
  ~SerialTransport() override;
  SerialTransport(const SerialTransport&) = delete;
  SerialTransport& operator=(const SerialTransport&) = delete;

  [[nodiscard]] int open() override;
  void close() override;
  [[nodiscard]] int write(std::span<const std::uint8_t> bytes, std::size_t& sent) override;
  [[nodiscard]] int read(std::span<std::uint8_t> buffer, std::size_t& received, const ReadTiming& timing,
                         std::optional<std::uint8_t> endByte) override;
  std::string lastError() const override { return lastError_; }

 private:
  [[nodiscard]] int fail(int result, const std::string& what);
  [[nodiscard]] int openFailure(int error, const std::string& devicePath);
  [[nodiscard]] int failIo(int error, const std::string& what);
  [[nodiscard]] int configure();

  ComPortRegistry& registry_;
  Clock& clock_;
  const int number_;
  const int baudRate_;
  std::string name_;  // "COM3 (/dev/ttyUSB0)", as the texts name the port
  FileDescriptor fd_;
  std::string lastError_;
};

}  // namespace vorn
