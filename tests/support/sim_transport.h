#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/bytes.h"
#include "device/port_string.h"
#include "device/transport.h"
#include "sim/printer_engine.h"

namespace vorn::test {

// How often the transports of one factory were made and opened.
struct SimTransportCounts {
  int creates = 0;
  int opens = 0;
  // Transports open now.
  int open = 0;
  // One opener at a time, as a USB printer or a serial line: an open while
  // another transport is open fails with kPrtPortBusy.
  bool exclusive = false;
};

// A transport wired straight to a virtual printer engine in the same process.
// Writes go to the engine; reads return its answers at once, honouring its
// faults: no answer reads as 0 bytes (kPrtOk), a split answer needs two reads
// (the first returns only the first part), a dropped connection fails writes
// and reads with kPrtDisconnected until the next open, and delays are ignored.
class SimTransport : public Transport {
 public:
  explicit SimTransport(sim::PrinterEngine& engine, std::string portName = "SIM",
                        std::shared_ptr<SimTransportCounts> counts = nullptr);
  // A transport let go ends its connection, as a closed socket does.
  ~SimTransport() override { close(); }

  // Connects afresh (a transport that is open is closed first), as a new TCP
  // connection does: the engine drops any unfinished command.
  int open() override;
  void close() override;
  int write(std::span<const std::uint8_t> bytes, std::size_t& sent) override;
  int read(std::span<std::uint8_t> buffer, std::size_t& received, const ReadTiming& timing,
           std::optional<std::uint8_t> endByte) override;
  std::string lastError() const override { return lastError_; }

 private:
  // Answer bytes waiting to be read. A chunk that follows a pause (the second
  // part of a split answer) starts a new read.
  struct Chunk {
    Bytes bytes;
    bool afterPause = false;
  };

  int fail(int result, const std::string& what);
  void collectAnswers();

  sim::PrinterEngine& engine_;
  std::string portName_;
  std::shared_ptr<SimTransportCounts> counts_;
  std::deque<Chunk> waiting_;
  bool open_ = false;
  std::string lastError_;
};

// Makes SimTransports on one shared engine for every port string, and counts
// what was made and opened, so a test can prove no port was touched.
class SimTransportFactory : public TransportFactory {
 public:
  explicit SimTransportFactory(sim::PrinterEngine& engine);

  std::unique_ptr<Transport> create(const PortSpec& port) override;

  int creates() const { return counts_->creates; }
  int opens() const { return counts_->opens; }
  // Lets one transport be open at a time (see SimTransportCounts::exclusive).
  void setExclusive(bool exclusive) { counts_->exclusive = exclusive; }

 private:
  sim::PrinterEngine& engine_;
  std::shared_ptr<SimTransportCounts> counts_;
};

}  // namespace vorn::test
