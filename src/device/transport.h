#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace vorn {

// How long a read waits. A read returns as soon as bytes have arrived and the
// line has then been quiet for `quietGapMs` (or the buffer is full, or the end
// byte arrived); with nothing arriving it returns 0 bytes after `timeoutMs`.
struct ReadTiming {
  int timeoutMs;
  int quietGapMs;
};

// The read timing of every printer port: half a second covers a printer that
// is busy finishing a line before it answers, and 30 ms of silence ends an
// answer that arrives in pieces (serial, USB packets) without waiting longer.
inline constexpr ReadTiming kPortReadTiming{500, 30};

// A write that cannot go on for this long (the printer stopped taking data:
// out of paper, off-line, a full buffer that does not drain) fails, with the
// count of bytes already sent.
inline constexpr int kPortWriteStallTimeoutMs = 5000;

// One way of moving bytes to and from a printer. Results are PrinterResult
// codes; a failure leaves a text for the operator in lastError().
class Transport {
 public:
  virtual ~Transport() = default;

  [[nodiscard]] virtual int open() = 0;
  virtual void close() = 0;
  // Sends all bytes. `sent` tells how many left even when the write fails part
  // way, so nothing is sent twice.
  [[nodiscard]] virtual int write(std::span<const std::uint8_t> bytes, std::size_t& sent) = 0;
  // Reads what arrives (see ReadTiming). With `endByte`, the read also returns
  // as soon as that byte has arrived.
  [[nodiscard]] virtual int read(std::span<std::uint8_t> buffer, std::size_t& received, const ReadTiming& timing,
                                 std::optional<std::uint8_t> endByte) = 0;

  // What failed last, naming the port, in plain words; empty when nothing failed.
  virtual std::string lastError() const = 0;
};

struct PortSpec;

// Makes the transport for a port string's parsed form.
class TransportFactory {
 public:
  virtual ~TransportFactory() = default;
  virtual std::unique_ptr<Transport> create(const PortSpec& port) = 0;
};

}  // namespace vorn
