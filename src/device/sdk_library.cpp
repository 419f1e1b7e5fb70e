/*
 * Implements one printer library as a map from handles to printer objects, each owning at most one
 * open Transport. Opening a port goes through ParsePortString, then TransportFactory::create, then
 * Transport::open, and the transport is kept only when open returns 0. Writes and reads go
 * straight to that transport, and both read entry points go through the private read. Each call
 * that returns a result sets lastError_ through fail or succeed, so the text describes that call.
 */
#include "device/sdk_library.h"

#include "device/port_string.h"
#include "device/result_codes.h"

namespace vorn {

PrinterLibrary::PrinterLibrary(TransportFactory& transports) : transports_(transports) {}

PrinterLibrary::PrinterObject* PrinterLibrary::find(PrinterHandle handle) {
  const auto found = objects_.find(handle);
  return found == objects_.end() ? nullptr : &found->second;
}

int PrinterLibrary::fail(int result, std::string text) {
  lastError_ = std::move(text);
  return result;
}

int PrinterLibrary::succeed() {
  lastError_.clear();
  return kPrtOk;
}

// Clearing objects_ destroys every earlier object and its transport, which closes those ports.
// Handles keep counting up, so an old handle finds nothing: creating twice gives 1, then 2, and
// handle 1 no longer matches.
int PrinterLibrary::PrinterCreator(PrinterHandle& handle, const std::string& model) {
  handle = 0;
  objects_.clear();
  handle = nextHandle_++;
  objects_[handle].model = model;
  return succeed();
}

// Only the transport is released. The entry stays in objects_, so the same handle can open a port
// again later.
int PrinterLibrary::PrinterDestroy(PrinterHandle& handle) {
  PrinterObject* object = find(handle);
  if (object == nullptr) {
    return fail(kPrtNoPrinterObject, "no printer object");
  }
  object->transport.reset();
  return succeed();
}

int PrinterLibrary::PortOpen(PrinterHandle handle, const std::string& port) {
  PrinterObject* object = find(handle);
  if (object == nullptr) {
    return fail(kPrtNoPrinterObject, "no printer object");
  }
  // A port already open on this object is left as it is and reported as 5, with the text naming
  // the port that is open, not the one asked for.
  if (object->transport) {
    return fail(kPrtPortStillHeld, object->portString + ": the port is still open");
  }
  const auto parsed = ParsePortString(port);
  if (!parsed) {
    return fail(kPrtBadPortString, "'" + port + "' is not a port (use USB, COMn,BAUDRATE_b, LPTn or NET,address)");
  }
  // The transport is built for the parsed kind. On failure its error text is copied before it is
  // dropped at the end of this call.
  auto transport = transports_.create(*parsed);
  const int result = transport->open();
  if (result != kPrtOk) {
    return fail(result, transport->lastError());
  }
  object->transport = std::move(transport);
  object->portString = port;
  return succeed();
}

int PrinterLibrary::PortClose(PrinterHandle handle) {
  PrinterObject* object = find(handle);
  if (object == nullptr) {
    return fail(kPrtNoPrinterObject, "no printer object");
  }
  object->transport.reset();
  return succeed();
}

bool PrinterLibrary::PortIsOpen(PrinterHandle handle) const {
  const auto object = objects_.find(handle);
  return object != objects_.end() && object->second.transport != nullptr;
}

int PrinterLibrary::WriteData(PrinterHandle handle, std::span<const std::uint8_t> bytes) {
  PrinterObject* object = find(handle);
  if (object == nullptr) {
    return fail(kPrtNoPrinterObject, "no printer object");
  }
  if (!object->transport) {
    return fail(kPrtNotOpen, "the port is not open");
  }
  std::size_t sent = 0;
  const int result = object->transport->write(bytes, sent);
  if (result != kPrtOk) {
    return fail(result, object->transport->lastError());
  }
  // Success means every byte went: a port that says otherwise lost data.
  if (sent != bytes.size()) {
    return fail(kPrtIoError,
                "the port took " + std::to_string(sent) + " of " + std::to_string(bytes.size()) + " bytes");
  }
  return succeed();
}

int PrinterLibrary::ReadData(PrinterHandle handle, std::span<std::uint8_t> buffer, std::size_t& count) {
  return read(handle, buffer, std::nullopt, count);
}

int PrinterLibrary::ReadDataEOF(PrinterHandle handle, std::span<std::uint8_t> buffer, std::size_t offset,
                                std::size_t capacity, std::uint8_t /*mode*/, std::uint8_t endByte, std::size_t& count) {
  count = 0;
  // mode is ignored. The subtraction runs only after offset is known to fit, so it cannot wrap:
  // with a buffer of 64, offset 60 and capacity 8, the test 8 > 4 fails the call.
  if (offset > buffer.size() || capacity > buffer.size() - offset) {
    return fail(kPrtBadArgument, "the read does not fit its buffer");
  }
  return read(handle, buffer.subspan(offset, capacity), endByte, count);
}

int PrinterLibrary::read(PrinterHandle handle, std::span<std::uint8_t> buffer, std::optional<std::uint8_t> endByte,
                         std::size_t& count) {
  count = 0;
  PrinterObject* object = find(handle);
  if (object == nullptr) {
    return fail(kPrtNoPrinterObject, "no printer object");
  }
  if (!object->transport) {
    return fail(kPrtNotOpen, "the port is not open");
  }
  // An empty buffer succeeds with count 0 without touching the port.
  if (buffer.empty()) {
    return succeed();
  }
  // Every read uses the fixed kPortReadTiming; endByte is set only when the call came through
  // ReadDataEOF.
  const int result = object->transport->read(buffer, count, kPortReadTiming, endByte);
  return result == kPrtOk ? succeed() : fail(result, object->transport->lastError());
}

}  // namespace vorn
