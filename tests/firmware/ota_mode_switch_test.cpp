// The packet updater's way into the update mode when the printer does not
// come back: the reopen is tried each second until 15 s have passed, then the
// I/O error text is shown once and no packet size is asked.
#include <gtest/gtest.h>

#include <memory>

#include "firmware/ota_updater.h"
#include "firmware_fixture.h"
#include "protocol/channel_fixture.h"

namespace vorn {
namespace {

// A port that opens the first `goodOpens` times and is gone afterwards, as a
// printer that never returns from its restart.
struct VanishingPort {
  int goodOpens = 1;
  int opens = 0;
  std::vector<Bytes> writes;
};

class VanishingTransport : public Transport {
 public:
  explicit VanishingTransport(std::shared_ptr<VanishingPort> port) : port_(std::move(port)) {}
  int open() override { return ++port_->opens <= port_->goodOpens ? kPrtOk : kPrtPortNotFound; }
  void close() override {}
  int write(std::span<const std::uint8_t> bytes, std::size_t& sent) override {
    port_->writes.emplace_back(bytes.begin(), bytes.end());
    sent = bytes.size();
    return kPrtOk;
  }
  int read(std::span<std::uint8_t>, std::size_t& received, const ReadTiming&, std::optional<std::uint8_t>) override {
    received = 0;
    return kPrtOk;
  }
  std::string lastError() const override { return "vanishing"; }

 private:
  std::shared_ptr<VanishingPort> port_;
};

class VanishingFactory : public TransportFactory {
 public:
  std::unique_ptr<Transport> create(const PortSpec&) override { return std::make_unique<VanishingTransport>(port); }
  std::shared_ptr<VanishingPort> port = std::make_shared<VanishingPort>();
};

TEST(OtaModeSwitchTest, APrinterThatNeverReturnsIsGivenFifteenSeconds) {
  test::TempDir dir;
  VanishingFactory transports;
  test::ChannelParts parts(transports);
  parts.selected.CurPortString = "NET,192.0.2.1";
  test::FirmwareRecorder recorder;
  OtaUpdater updater(parts.channel, recorder);
  EXPECT_FALSE(
      updater.start(test::WriteBytesFile(dir, "fw.bin", test::FirmwareBytes(10)), OtaModeSwitch::kEnterOtaCommand));

  // A reopen after each second until more than 15 s have passed: 16 tries.
  EXPECT_EQ(parts.clock.sleeps(), std::vector<int>(16, 1000));
  EXPECT_EQ(transports.port->opens, 1 + 16);
  ASSERT_EQ(recorder.failures_.size(), 1u);
  EXPECT_EQ(recorder.failures_[0].textKey, "FormDownloadFont_ErrIO");
  EXPECT_EQ(recorder.failures_[0].step, FirmwareStep::kSwitchMode);
  // Only "do" "enter_ota" was sent.
  ASSERT_EQ(transports.port->writes.size(), 1u);
  EXPECT_EQ(transports.port->writes[0], test::KeyLine("do \"enter_ota\"\r\n"));
  EXPECT_FALSE(updater.active());
}

}  // namespace
}  // namespace vorn
