#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "device/transport.h"

namespace vorn {

// A printer object's handle; 0 means no printer object.
using PrinterHandle = std::uint32_t;

// One printer library: printer objects behind handles, each with at most one
// open port. Three instances serve the TSPL, CPCL and ESC back-ends. Results
// are PrinterResult codes; 0 is success.
//
// Lifecycle decisions:
//  - Creating a printer object releases the library's earlier objects (and
//    closes their ports): the back-end keeps only the newest handle, and a
//    forgotten object must not keep a serial or USB port busy.
//  - Destroying an object closes its port but keeps the handle usable: a later
//    open with the same handle opens the port again. Dialogs rely on this after
//    a key command has destroyed the object.
class PrinterLibrary {
 public:
  explicit PrinterLibrary(TransportFactory& transports);

  [[nodiscard]] int PrinterCreator(PrinterHandle& handle, const std::string& model);
  int PrinterDestroy(PrinterHandle& handle);
  // 0 when open; 5 when this object's port is already open (the port stays as
  // it is); kPrtBadPortString for a port string of no known form.
  [[nodiscard]] int PortOpen(PrinterHandle handle, const std::string& port);
  int PortClose(PrinterHandle handle);
  // True while the object of `handle` has its port open.
  [[nodiscard]] bool PortIsOpen(PrinterHandle handle) const;
  // 0 when every byte was sent.
  [[nodiscard]] int WriteData(PrinterHandle handle, std::span<const std::uint8_t> bytes);
  // Whatever arrives within the port read timing, at most the buffer's size.
  [[nodiscard]] int ReadData(PrinterHandle handle, std::span<std::uint8_t> buffer, std::size_t& count);
  // Reads `capacity` bytes at most into `buffer` from `offset` on, returning as
  // soon as `endByte` has arrived. `mode` is always 0.
  [[nodiscard]] int ReadDataEOF(PrinterHandle handle, std::span<std::uint8_t> buffer, std::size_t offset,
                                std::size_t capacity, std::uint8_t mode, std::uint8_t endByte, std::size_t& count);

  // What the last failing call of this library found, naming the port; empty
  // after a success.
  const std::string& lastError() const { return lastError_; }

 private:
  struct PrinterObject {
    std::string model;
    std::string portString;
    std::unique_ptr<Transport> transport;  // set while the port is open
  };

  PrinterObject* find(PrinterHandle handle);
  [[nodiscard]] int read(PrinterHandle handle, std::span<std::uint8_t> buffer, std::optional<std::uint8_t> endByte,
                         std::size_t& count);
  [[nodiscard]] int fail(int result, std::string text);
  [[nodiscard]] int succeed();

  TransportFactory& transports_;
  std::map<PrinterHandle, PrinterObject> objects_;
  PrinterHandle nextHandle_ = 1;
  std::string lastError_;
};

}  // namespace vorn
