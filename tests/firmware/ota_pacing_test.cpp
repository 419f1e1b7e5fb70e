// The packet updater's waits against ports scripted read by read: the reopen
// after "enter_ota", tried each second until 15 s have passed, and the longer
// wait for the last packet's acknowledgement.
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

TEST(OtaPacingTest, TheLastAcknowledgementIsGivenLonger) {
  test::TempDir dir;
  const Bytes ack = {0x1B, 0x1C, 0x26, 0, 0, 0, 0, 0};
  // The packet size (16), the first packet's acknowledgement at once, the
  // last one's after three reads that find nothing.
  test::ScriptedChannel printer({{0x10, 0, 0, 0}, ack, {}, {}, {}, ack});
  printer.parts.selected.CurPortString = "NET,192.0.2.1";
  test::FirmwareRecorder recorder;
  OtaUpdater updater(printer.channel, recorder);
  const Bytes image = test::FirmwareBytes(20);
  ASSERT_TRUE(updater.start(test::WriteBytesFile(dir, "fw.bin", image), OtaModeSwitch::kModeBytes));
  EXPECT_EQ(printer.parts.clock.sleeps(), (std::vector<int>{4000, 50}));
  printer.parts.clock.clearSleeps();
  EXPECT_EQ(updater.tick(), OtaUpdater::Tick::kContinue);
  EXPECT_EQ(updater.tick(), OtaUpdater::Tick::kEnded);

  EXPECT_EQ(printer.parts.clock.sleeps(), (std::vector<int>{10, 10, 500, 500, 500}));
  EXPECT_EQ(recorder.successes_.size(), 1u);
  const std::vector<Bytes> expected = {{0x1D, 0x75, 0x55, 0xAA},
                                       test::KeyLine("getval \"pack_length\"\r\n"),
                                       BuildOtaPacket(image, 0, 16),
                                       BuildOtaPacket(image, 1, 16)};
  EXPECT_EQ(printer.script.writes, expected);
}

}  // namespace
}  // namespace vorn
