// The packet updater and the package download against the virtual printer,
// which checks every packet and section by its own reading of the format and
// puts the image together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "firmware/firmware_crc.h"
#include "firmware/ota_updater.h"
#include "firmware/package_sender.h"
#include "firmware/update_tool.h"
#include "firmware_fixture.h"

namespace vorn {
namespace {

using test::FaultsFrom;
using test::FirmwareBytes;
using test::FirmwareRecorder;
using test::FirmwareSim;
using test::PackageSection;
using test::WriteBytesFile;

// The call that returns something other than kContinue is counted too, so the result is the number
// of tick() calls including the last one.
int tickToEnd(OtaUpdater& updater) {
  int ticks = 1;
  while (updater.tick() == OtaUpdater::Tick::kContinue) ++ticks;
  return ticks;
}

// The package sender is counted the same way.
int tickToEnd(PackageSender& sender) {
  int ticks = 1;
  while (sender.tick() == PackageSender::Tick::kContinue) ++ticks;
  return ticks;
}

TEST(OtaUpdaterSimTest, EachModeSwitchDeliversTheWholeImage) {
  // A short last packet ends the image at once; after a full one the printer
  // takes the image as whole when the updater lets the port go.
  const std::pair<OtaModeSwitch, std::size_t> cases[] = {
      {OtaModeSwitch::kEnterOtaCommand, 3 * sim::kSimPacketSize + 5},
      {OtaModeSwitch::kModeBytes, 3 * sim::kSimPacketSize + 5},
      {OtaModeSwitch::kModeBytes, 4 * sim::kSimPacketSize},
  };
  // Three full packets plus 5 bytes and exactly four full packets both make 4 packets, so each
  // case expects 4 ticks and four 10 ms waits.
  for (const auto& [modeSwitch, size] : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(modeSwitch)) + " " + std::to_string(size));
    test::TempDir dir;
    const Bytes image = FirmwareBytes(size);
    FirmwareSim printer;
    FirmwareRecorder recorder;
    OtaUpdater updater(printer.channel, recorder);
    // start() does the mode switch and the packet-size exchange, and after it the engine is in
    // packet mode.
    ASSERT_TRUE(updater.start(WriteBytesFile(dir, "fw.bin", image), modeSwitch));
    EXPECT_EQ(printer.engine.updateMode(), sim::UpdateMode::kPackets);
    EXPECT_EQ(updater.packetSize(), sim::kSimPacketSize);
    EXPECT_EQ(updater.packetCount(), 4u);
    // The mode-switch waits from start() are cleared so that only the waits per packet are
    // compared below.
    printer.clock.clearSleeps();
    EXPECT_EQ(tickToEnd(updater), 4);

    ASSERT_TRUE(recorder.failures_.empty());
    ASSERT_EQ(recorder.successes_.size(), 1u);
    EXPECT_EQ(printer.engine.packets().image(), image);
    const auto recorded = printer.entries(sim::CommandKind::FirmwareImage);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].size, size);
    char crc[9];
    // %08X gives eight uppercase hex digits, the form in which the engine records the CRC of the
    // image it put together.
    std::snprintf(crc, sizeof crc, "%08X", FirmwareCrc32(image));
    EXPECT_EQ(recorded[0].value, crc) << "the printer's CRC of what it put together is the file's";
    // 10 ms after each packet; every acknowledgement was there at the first read.
    EXPECT_EQ(printer.clock.sleeps(), (std::vector<int>{10, 10, 10, 10}));
    ASSERT_EQ(recorder.progress_.size(), 4u);
    // (size + 1023) / 1024 rounds up, so 1025 bytes count as 2 kilobytes; the last progress report
    // matches the total.
    EXPECT_EQ(recorder.progress_.back().kilobytesSent, (size + 1023) / 1024);
    EXPECT_EQ(updater.kilobytesTotal(), (size + 1023) / 1024);
    // A successful update shows no message box.
    EXPECT_TRUE(printer.boxes.shown().empty());
  }
}

TEST(OtaUpdaterSimTest, ModeSwitchWaitsAsMandated) {
  test::TempDir dir;
  const std::string path = WriteBytesFile(dir, "fw.bin", FirmwareBytes(10));
  {
    FirmwareSim printer;
    FirmwareRecorder recorder;
    OtaUpdater updater(printer.channel, recorder);
    // Through the command switch, start() waits 1000 ms and then 50 ms; through mode bytes it
    // waits 4000 ms and then 50 ms.
    ASSERT_TRUE(updater.start(path, OtaModeSwitch::kEnterOtaCommand));
    // One second before the port opens again, then 50 ms for the size answer.
    EXPECT_EQ(printer.clock.sleeps(), (std::vector<int>{1000, 50}));
  }
  {
    FirmwareSim printer;
    FirmwareRecorder recorder;
    OtaUpdater updater(printer.channel, recorder);
    ASSERT_TRUE(updater.start(path, OtaModeSwitch::kModeBytes));
    EXPECT_EQ(printer.clock.sleeps(), (std::vector<int>{4000, 50}));
  }
}

TEST(OtaUpdaterSimTest, FaultsEndTheUpdateOnceWithTheIoText) {
  struct Case {
    const char* fault;
    FirmwareStep step;
    FirmwareFault kind;
    std::uint32_t packet;
    std::uint32_t packetsWritten;
  };
  // Packet numbers count from 0. Refusing packet 1 stops after 2 writes, and leaving packet 2
  // unanswered stops after 3. A zero packet size fails inside start(), before any packet is
  // written.
  const Case cases[] = {
      {"ota-bad-crc=1", FirmwareStep::kReadAck, FirmwareFault::kAckRefused, 1, 2},
      {"ota-no-ack=2", FirmwareStep::kReadAck, FirmwareFault::kAckMissing, 2, 3},
      {"pack-length-zero", FirmwareStep::kPacketSize, FirmwareFault::kPacketSizeZero, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    test::TempDir dir;
    FirmwareSim printer(FaultsFrom(c.fault));
    FirmwareRecorder recorder;
    OtaUpdater updater(printer.channel, recorder);
    // When start() fails, only its reported failure is checked, because no ticks run.
    if (updater.start(WriteBytesFile(dir, "fw.bin", FirmwareBytes(4 * sim::kSimPacketSize)),
                      OtaModeSwitch::kModeBytes)) {
      EXPECT_EQ(tickToEnd(updater), static_cast<int>(c.packetsWritten));
      // The updater is still active after the tick that ended the loop; the next tick returns
      // kEnded.
      EXPECT_TRUE(updater.active());
      EXPECT_EQ(updater.tick(), OtaUpdater::Tick::kEnded);
    }
    // Whatever the step, exactly one failure is reported, always with the IO error text.
    ASSERT_EQ(recorder.failures_.size(), 1u);
    const FirmwareFailure& failure = recorder.failures_[0];
    EXPECT_EQ(failure.textKey, "FormDownloadFont_ErrIO");
    EXPECT_EQ(failure.titleKey, "_MSG_Title_Error");
    EXPECT_EQ(failure.step, c.step);
    EXPECT_EQ(failure.fault, c.kind);
    EXPECT_EQ(failure.unit, c.packet);
    EXPECT_TRUE(recorder.successes_.empty());
    // Accepted, refused and unanswered entries add up to the packets written, so nothing is sent
    // past the failure.
    const std::size_t packets = printer.entries(sim::CommandKind::PacketAccepted).size() +
                                printer.entries(sim::CommandKind::PacketRefused).size() +
                                printer.entries(sim::CommandKind::PacketUnanswered).size();
    EXPECT_EQ(packets, c.packetsWritten);
  }
}

TEST(OtaUpdaterSimTest, BadFilesNeverTouchThePrinter) {
  test::TempDir dir;
  FirmwareSim printer;
  FirmwareRecorder recorder;
  OtaUpdater updater(printer.channel, recorder);
  // A missing file and an empty file are each refused in start() with their own text, and the
  // transport is never opened.
  EXPECT_FALSE(updater.start((dir / "none.bin").string(), OtaModeSwitch::kModeBytes));
  EXPECT_FALSE(updater.start(WriteBytesFile(dir, "empty.bin", {}), OtaModeSwitch::kModeBytes));
  ASSERT_EQ(recorder.failures_.size(), 2u);
  EXPECT_EQ(recorder.failures_[0].textKey, "_Err_FileNotExist");
  EXPECT_EQ(recorder.failures_[1].textKey, "FormDFU_Alder_ErrFileSize");
  EXPECT_EQ(printer.transports.opens(), 0);
}

TEST(OtaUpdaterSimTest, StopClosesThePortAndTheNextStartBeginsAgain) {
  test::TempDir dir;
  const Bytes image = FirmwareBytes(3 * sim::kSimPacketSize);
  const std::string path = WriteBytesFile(dir, "fw.bin", image);
  FirmwareSim printer;
  FirmwareRecorder recorder;
  OtaUpdater updater(printer.channel, recorder);
  ASSERT_TRUE(updater.start(path, OtaModeSwitch::kModeBytes));
  ASSERT_EQ(updater.tick(), OtaUpdater::Tick::kContinue);
  // stop() after one packet leaves the updater inactive, and a later tick just returns kEnded.
  updater.stop();
  EXPECT_FALSE(updater.active());
  EXPECT_EQ(updater.tick(), OtaUpdater::Tick::kEnded);

  ASSERT_TRUE(updater.start(path, OtaModeSwitch::kModeBytes));
  // The new start begins from the first packet: three ticks deliver the whole image.
  EXPECT_EQ(tickToEnd(updater), 3);
  EXPECT_EQ(printer.engine.packets().image(), image);
  EXPECT_TRUE(recorder.failures_.empty());
}

// Two sections laid end to end give this package its six steps. In the refusal test, the first
// section accounts for 176 bytes and a header for 76.
Bytes twoSectionPackage() {
  Bytes package = PackageSection(100, "boot.bin", 2);
  const Bytes second = PackageSection(3000, "app.bin");
  package.insert(package.end(), second.begin(), second.end());
  return package;
}

TEST(PackageSenderSimTest, SendsEverySectionAndReadsTheFinalStatus) {
  // The same package is sent with and without the restart request; the restart adds the "msgRP"
  // note to the success.
  for (const bool restart : {false, true}) {
    SCOPED_TRACE(restart);
    test::TempDir dir;
    const Bytes package = twoSectionPackage();
    FirmwareSim printer;
    FirmwareRecorder recorder;
    PackageSender sender(printer.channel, recorder);
    ASSERT_TRUE(sender.start(WriteBytesFile(dir, "fw.pkg", package), restart));
    EXPECT_EQ(sender.stepCount(), 6u);
    // The waits made during start() are dropped, leaving only the 100 ms wait after each section
    // header.
    printer.clock.clearSleeps();
    // 6 steps, the tick at the first section's end, the final status.
    EXPECT_EQ(tickToEnd(sender), 6 + 1 + 1);

    ASSERT_TRUE(recorder.failures_.empty());
    ASSERT_EQ(recorder.successes_.size(), 1u);
    EXPECT_EQ(recorder.successes_[0].textKey, "_DownloadSuccess");
    EXPECT_EQ(recorder.successes_[0].noteKey, restart ? "msgRP" : "");
    EXPECT_EQ(printer.engine.package().received(), package);
    EXPECT_EQ(printer.entries(sim::CommandKind::PackageStored).size(), 1u);
    EXPECT_EQ(printer.entries(sim::CommandKind::SectionStored).size(), 2u);
    // 100 ms after each header.
    EXPECT_EQ(printer.clock.sleeps(), (std::vector<int>{100, 100}));
    ASSERT_FALSE(recorder.progress_.empty());
    EXPECT_EQ(recorder.progress_.back().framesSent, 6u);
    // After the final status the engine leaves update mode.
    EXPECT_EQ(printer.engine.updateMode(), sim::UpdateMode::kNone);
  }
}

TEST(PackageSenderSimTest, RefusedSectionStopsEverything) {
  test::TempDir dir;
  // Section units count from 0, so unit 1 is the second section; its refusal is reported with code
  // 3 and the CRC text.
  FirmwareSim printer(FaultsFrom("section-crc=1"));
  FirmwareRecorder recorder;
  PackageSender sender(printer.channel, recorder);
  ASSERT_TRUE(sender.start(WriteBytesFile(dir, "fw.pkg", twoSectionPackage()), false));
  tickToEnd(sender);
  ASSERT_EQ(recorder.failures_.size(), 1u);
  EXPECT_EQ(recorder.failures_[0].textKey, "FormGDL_err_Crc");
  EXPECT_EQ(recorder.failures_[0].unit, 1u);
  EXPECT_EQ(recorder.failures_[0].code, 3);
  // The first section and the refused header, nothing after it.
  EXPECT_EQ(printer.engine.package().received().size(), 176u + 76u);
  // Once the send has failed, every further tick returns kEnded.
  EXPECT_EQ(sender.tick(), PackageSender::Tick::kEnded);
}

TEST(PackageSenderSimTest, BadPackageIsRefusedBeforeTheModeSwitch) {
  test::TempDir dir;
  Bytes cut = twoSectionPackage();
  // Dropping the last byte cuts the second section short. start() refuses the package before any
  // port opens, so the printer never enters update mode.
  cut.pop_back();
  FirmwareSim printer;
  FirmwareRecorder recorder;
  PackageSender sender(printer.channel, recorder);
  EXPECT_FALSE(sender.start(WriteBytesFile(dir, "cut.pkg", cut), false));
  ASSERT_EQ(recorder.failures_.size(), 1u);
  EXPECT_EQ(recorder.failures_[0].textKey, "FormGDL_ErrDataCut");
  EXPECT_EQ(recorder.failures_[0].argument, "2");
  EXPECT_EQ(printer.transports.opens(), 0);
  EXPECT_EQ(printer.engine.updateMode(), sim::UpdateMode::kNone);
}

TEST(PackageSenderSimTest, OpenAfterTheDestroyedPrinterObjectSucceeds) {
  test::TempDir dir;
  FirmwareSim printer;
  FirmwareRecorder recorder;
  PackageSender sender(printer.channel, recorder);
  // "do" "dfu" closes the port and destroys the printer object; the open that
  // follows uses the same handle.
  ASSERT_TRUE(sender.start(WriteBytesFile(dir, "fw.pkg", PackageSection(10, "a")), false));
  // The "dfu" action is sent once, and reopening the port on the same handle shows no message box.
  EXPECT_EQ(printer.engine.journal().actions(), (std::vector<std::string>{"dfu"}));
  EXPECT_TRUE(printer.boxes.shown().empty());
  tickToEnd(sender);
  EXPECT_EQ(recorder.successes_.size(), 1u);
}

TEST(UpdateToolTest, MissingToolLeavesThePrinterAlone) {
  test::TempDir dir;
  FirmwareSim printer;
  const std::string notExecutable = WriteBytesFile(dir, "tool", TextBytes("#!/bin/sh\n"));
  // Three unusable paths are tried: a missing file, a script without execute permission and a
  // directory.
  for (const std::string& path : {(dir / "missing").string(), notExecutable, dir.path().string()}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(UpdateToolReady(path));
    EXPECT_EQ(StartExternalUpdate(printer.channel, DfuModeCommand::kText, path), ExternalUpdateResult::kToolMissing);
  }
  EXPECT_EQ(printer.transports.opens(), 0);
  // An empty override gives the tool under FWUpdate in the install directory; a non-empty override
  // is used as given.
  EXPECT_EQ(UpdateToolPath("/opt/vorn/", ""), "/opt/vorn/FWUpdate/dfu-update-tool");
  EXPECT_EQ(UpdateToolPath("/opt/vorn/", "/usr/bin/tool"), "/usr/bin/tool");
}

TEST(UpdateMethodSimTest, AnswerPreselectsAKindOrNone) {
  struct Case {
    const char* answer;
    std::optional<std::string> kind;
  };
  const Case cases[] = {
      {"bin", kFirmwareKindBin}, {"DFU", kFirmwareKindDfu}, {"usb", std::nullopt}, {"", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    FirmwareSim printer;
    printer.engine.setValue("update_method", c.answer);
    // AskUpdateMethod returns the raw answer after a single 200 ms wait. Only "bin" and "DFU"
    // preselect a kind, and "usb" or an empty answer preselect none.
    const std::optional<std::string> answer = AskUpdateMethod(printer.channel);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, c.answer);
    EXPECT_EQ(ReportedFirmwareKind(*answer), c.kind);
    EXPECT_EQ(printer.clock.sleeps(), std::vector<int>{200});
  }
}

TEST(UpdateToolTest, StartTellsWhetherTheToolRan) {
  test::TempDir dir;
  const std::string broken = WriteBytesFile(dir, "broken", TextBytes("not a program"));
  // owner_all gives execute permission, so UpdateToolReady accepts the file. StartUpdateTool still
  // reports false for content the system cannot run, and true for /bin/true.
  std::filesystem::permissions(broken, std::filesystem::perms::owner_all);
  ASSERT_TRUE(UpdateToolReady(broken));
  EXPECT_FALSE(StartUpdateTool(broken)) << "a file the system cannot run";
  EXPECT_TRUE(StartUpdateTool("/bin/true"));
}

}  // namespace
}  // namespace vorn
