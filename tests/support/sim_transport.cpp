/*
 * Connects in-process transports to a shared virtual printer engine. A factory and every transport
 * it makes share one set of counts: creates, opens, and transports open now. A write feeds bytes
 * to the engine and then queues the engine's answers as chunks. Reads drain that queue, and a
 * close or a dropped connection discards it.
 */
#include "support/sim_transport.h"

#include <algorithm>

#include "device/result_codes.h"

namespace vorn::test {

SimTransport::SimTransport(sim::PrinterEngine& engine, std::string portName, std::shared_ptr<SimTransportCounts> counts)
    : engine_(engine),
      portName_(std::move(portName)),
      counts_(counts ? std::move(counts) : std::make_shared<SimTransportCounts>()) {}

int SimTransport::fail(int result, const std::string& what) {
  lastError_ = portName_ + " (virtual printer): " + what;
  return result;
}

int SimTransport::open() {
  // Closing first lets a reopen release its own open count before the exclusive check, so only
  // another transport can make the port busy.
  close();
  lastError_.clear();
  if (counts_->exclusive && counts_->open > 0) return fail(kPrtPortBusy, "the port is held by another opener");
  ++counts_->open;
  ++counts_->opens;
  engine_.connect();
  open_ = true;
  return kPrtOk;
}

void SimTransport::close() {
  if (open_) {
    engine_.disconnected();
    --counts_->open;
  }
  open_ = false;
  // Answers left unread are discarded, so a new connection never reads the old one's replies.
  waiting_.clear();
}

int SimTransport::write(std::span<const std::uint8_t> bytes, std::size_t& sent) {
  sent = 0;
  if (!open_) {
    return fail(kPrtNotOpen, "the port is not open");
  }
  if (engine_.connectionDropped()) {
    return fail(kPrtDisconnected, "the printer closed the connection");
  }
  sent = engine_.receive(bytes);
  collectAnswers();
  // Fewer bytes taken than given is reported as a disconnect, with sent holding how many the
  // engine took.
  if (sent < bytes.size()) {
    return fail(kPrtDisconnected, "the printer closed the connection after " + std::to_string(sent) + " of " +
                                      std::to_string(bytes.size()) + " bytes");
  }
  return kPrtOk;
}

void SimTransport::collectAnswers() {
  if (engine_.connectionDropped()) {
    waiting_.clear();
    return;
  }
  for (auto& answer : engine_.takeAnswers()) {
    for (std::size_t i = 0; i < answer.parts.size(); ++i) {
      // Every part after an answer's first is marked as following a pause, so it begins a later
      // read.
      waiting_.push_back({std::move(answer.parts[i].bytes), i > 0});
    }
  }
}

int SimTransport::read(std::span<std::uint8_t> buffer, std::size_t& received, const ReadTiming&,
                       std::optional<std::uint8_t> endByte) {
  received = 0;
  if (!open_) {
    return fail(kPrtNotOpen, "the port is not open");
  }
  if (engine_.connectionDropped()) {
    return fail(kPrtDisconnected, "the printer closed the connection");
  }
  if (buffer.empty()) {
    return fail(kPrtBadArgument, "a read into an empty buffer");
  }
  bool ended = false;
  // A paused chunk is taken only when this read has nothing yet. For an answer split into "A" and
  // "B", the first read returns A and the second returns B.
  while (!ended && received < buffer.size() && !waiting_.empty() && (received == 0 || !waiting_.front().afterPause)) {
    Bytes& bytes = waiting_.front().bytes;
    // As a port read does, the whole chunk that arrived is taken; the end
    // byte in it ends the read after the chunk, not at the byte.
    const std::size_t count = std::min(bytes.size(), buffer.size() - received);
    if (endByte) {
      ended = std::find(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count), *endByte) !=
              bytes.begin() + static_cast<std::ptrdiff_t>(count);
    }
    std::copy_n(bytes.begin(), count, buffer.begin() + static_cast<std::ptrdiff_t>(received));
    received += count;
    // A chunk larger than the room left is split, and its rest stays queued for the next read.
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
    if (bytes.empty()) {
      waiting_.pop_front();
    }
  }
  return kPrtOk;
}

SimTransportFactory::SimTransportFactory(sim::PrinterEngine& engine)
    : engine_(engine), counts_(std::make_shared<SimTransportCounts>()) {}

std::unique_ptr<Transport> SimTransportFactory::create(const PortSpec& port) {
  ++counts_->creates;
  // An empty port text names the transport "SIM" in its error messages.
  return std::make_unique<SimTransport>(engine_, port.text.empty() ? "SIM" : port.text, counts_);
}

}  // namespace vorn::test
