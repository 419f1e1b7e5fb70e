#include "device/sdk_library.h"

#include <gtest/gtest.h>

#include <vector>

#include "device/result_codes.h"

namespace vorn {
namespace {

// A port that takes only part of what it is given but calls the write a
// success, as a driver with a short write would.
class ShortWritePort : public Transport {
 public:
  int open() override { return kPrtOk; }
  void close() override {}
  int write(std::span<const std::uint8_t> bytes, std::size_t& sent) override {
    sent = bytes.size() / 2;
    return kPrtOk;
  }
  int read(std::span<std::uint8_t>, std::size_t& received, const ReadTiming&, std::optional<std::uint8_t>) override {
    received = 0;
    return kPrtOk;
  }
  std::string lastError() const override { return {}; }
};

class ShortWritePorts : public TransportFactory {
 public:
  std::unique_ptr<Transport> create(const PortSpec&) override { return std::make_unique<ShortWritePort>(); }
};

// The library's write succeeds only when every byte went: a short count from
// the port is lost data, and says how much went.
TEST(PrinterLibraryWrite, AShortCountIsAFailure) {
  ShortWritePorts ports;
  PrinterLibrary library(ports);
  PrinterHandle handle{};
  ASSERT_EQ(library.PrinterCreator(handle, "Chestnut"), kPrtOk);
  ASSERT_EQ(library.PortOpen(handle, "NET,127.0.0.1:9100"), kPrtOk);

  const std::vector<std::uint8_t> bytes(10, 0x41);
  EXPECT_EQ(library.WriteData(handle, bytes), kPrtIoError);
  EXPECT_NE(library.lastError().find("took 5 of 10 bytes"), std::string::npos) << library.lastError();
  EXPECT_EQ(library.WriteData(handle, {}), kPrtOk) << "nothing to send is every byte sent";
}

}  // namespace
}  // namespace vorn
