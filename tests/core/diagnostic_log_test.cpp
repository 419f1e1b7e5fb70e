/*
 * Tests the diagnostic log through an AppFixture. Debug mode depends on both the debug marker and
 * the exe marker being present when App is built. Once it is on, it stays on for the App's
 * lifetime. Each line starts with the local time to the millisecond and goes to one file per local
 * day under LogFolder(). The tool type picks the base folder, and a day file that cannot be opened
 * drops its line without throwing. The three time formatters are checked directly at the end.
 */
#include "core/diagnostic_log.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "core/time_format.h"
#include "support/app_fixture.h"

namespace vorn {
namespace {

using test::AppFixture;

// Builds a WallTime from local calendar fields, so the expected texts hold in any time zone; the
// result has whole seconds, and callers add milliseconds themselves.
WallTime localTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // -1 lets mktime decide whether daylight saving applies, so the hour given is the hour formatted
  // back rather than one shifted by an hour.
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// Only the debug marker exists, so the mode stays off and DebugLog creates no log folder at all.
TEST(DiagnosticLog, OffWithoutBothMarkersAndNothingIsWritten) {
  AppFixture fixture;
  fixture.createDebugMarker();
  App& app = fixture.app();
  EXPECT_FALSE(app.log.IsDebugMode());
  app.log.DebugLog("hidden");
  EXPECT_EQ(app.log.LogFolder(), "x/x\\x");
  EXPECT_FALSE(std::filesystem::exists(fixture.dir / "root" / kMarkerFolderName / kLabelLogBase));
}

TEST(DiagnosticLog, BothMarkersSwitchDebugModeOnForGood) {
  AppFixture fixture;
  fixture.createDebugMarker();
  fixture.createExeMarker();
  App& app = fixture.app();
  EXPECT_TRUE(app.log.IsDebugMode());
  // Removing the exe marker after App is built does not turn the mode off: it is decided once.
  std::filesystem::remove(app.markers.ExeMarkerFile);
  EXPECT_TRUE(app.log.IsDebugMode());
}

TEST(DiagnosticLog, LinesCarryTheTimeAndGoToOneFilePerDay) {
  AppFixture fixture;
  fixture.createDebugMarker();
  fixture.createExeMarker();
  App& app = fixture.app();
  // A quarter second past the last second of a day; advancing by one second crosses midnight, so
  // each line must pick its day file from its own time, giving two files with one line each.
  fixture.clock.set(localTime(2026, 12, 13, 23, 59, 59) + std::chrono::milliseconds(250));
  app.log.DebugLog("first");
  fixture.clock.advance(std::chrono::seconds(1));
  // Non-ASCII text is written byte for byte, as the expected file content shows.
  app.log.DebugLog("打印机 second");

  const std::string folder = app.log.LogFolder();
  EXPECT_EQ(folder, fixture.dir.dir() + "root/xx57316429451726/Base_Label_20200117_160501/Log/DebugLog/");
  EXPECT_EQ(test::ReadFile(folder + "logfile20261213.log"), "2026-12-13 23:59:59.250:first\n");
  EXPECT_EQ(test::ReadFile(folder + "logfile20261214.log"), "2026-12-14 00:00:00.250:打印机 second\n");
}

TEST(DiagnosticLog, MobileToolTypeWritesUnderTheMobileBase) {
  AppFixture fixture;
  fixture.createDebugMarker();
  fixture.createExeMarker();
  App& app = fixture.app();
  // The tool type is changed after App is built and still redirects the next line to the Mobile
  // base, leaving the Label base empty.
  app.log.setToolType("Mobile");
  app.log.DebugLog("line");
  EXPECT_EQ(fixture.logLines(kMobileLogBase).size(), 1u);
  EXPECT_TRUE(fixture.logLines(kLabelLogBase).empty());
}

TEST(DiagnosticLog, AnUnwritableLogFileLosesTheLineButNotTheCaller) {
  AppFixture fixture;
  fixture.createDebugMarker();
  fixture.createExeMarker();
  App& app = fixture.app();
  fixture.clock.set(localTime(2026, 3, 4, 5, 6, 7));
  // A folder where the day's file should be: the file cannot be opened.
  const std::string dayFile = app.log.LogFolder() + "logfile20260304.log";
  // create_directories makes a directory at the file's path, so opening it as a file fails.
  std::filesystem::create_directories(dayFile);
  EXPECT_NO_THROW(app.log.DebugLog("lost"));
  // The directory stays empty: the failed line was not written anywhere inside it.
  EXPECT_TRUE(std::filesystem::is_empty(dayFile));

  // The log is not left stuck: once the file can be written, the next line
  // arrives alone, without the lost one.
  std::filesystem::remove(dayFile);
  app.log.DebugLog("next");
  // The clock was set to whole seconds, so the milliseconds read 000.
  EXPECT_EQ(test::ReadFile(dayFile), "2026-03-04 05:06:07.000:next\n");
}

// The millisecond part is zero-padded to three digits (7 becomes 007); only the separator before
// it differs between the start-time and log-time formats, and the day format has no separators.
TEST(StartTime, FormatsWithADashBeforeTheMilliseconds) {
  const WallTime time = localTime(2026, 1, 2, 3, 4, 5) + std::chrono::milliseconds(7);
  EXPECT_EQ(FormatStartTime(time), "2026-01-02 03:04:05-007");
  EXPECT_EQ(FormatLogTime(time), "2026-01-02 03:04:05.007");
  EXPECT_EQ(FormatLogDay(time), "20260102");
}

}  // namespace
}  // namespace vorn
