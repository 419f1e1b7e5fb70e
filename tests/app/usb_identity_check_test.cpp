/*
 * Tests the USB identity check, which lists the connected USB devices, resolves the selected model
 * name to the variant a device matches, and writes each outcome to a record file below PgmOrCdr.
 * The fixture hands the check a context of the test's own ini access, folder, clock, device list
 * and log sink, so each test can script the devices and then read back the result, the record, the
 * number of enumerations and the logged lines. A last test runs the App overload to show where the
 * record goes inside the program.
 */
#include "app/usb_identity_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "models/usb_identity.h"
#include "support/app_fixture.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

// Two identities the cases use as devices that no table or model rule matches.
constexpr const char* kHub = "VID_1D6B&PID_0002";
constexpr const char* kMouse = "VID_046D&PID_C077";
// Handed to the check in the context; a refused check returns exactly this text as its message.
constexpr const char* kMismatch = "The connected USB printer does not match the selected model.";

// A check over a temporary PgmOrCdr folder, a scripted device list and a
// virtual clock.
class UsbIdentityCheckTest : public ::testing::Test {
 protected:
  // Runs the check for what it writes in the record, whatever it decides.
  void checkForTheRecord(const std::string& name, std::vector<std::string> devices) {
    // The result is cast to void because these tests read only the record file.
    static_cast<void>(check(name, std::move(devices)));
  }
  // Each call builds a new ftn object for the name and a context that refers to the test's
  // members; the device list lambda counts its calls, so tests can require one enumeration or
  // none.
  UsbIdentityCheckResult check(const std::string& name, std::vector<std::string> devices) {
    ftn_ = CreateFtnObject(name);
    const UsbIdentityCheckContext context{
        .ini = ini_,
        .pgmOrCdrDir = pgmOrCdrDir_,
        .ftnObject = *ftn_,
        .clock = clock_,
        .listDevices =
            [this, devices] {
              ++enumerations_;
              return devices;
            },
        .mismatchMessage = kMismatch,
        .log = [this](const std::string& line) { logLines_.push_back(line); },
    };
    return CheckUsbIdentity(name, context);
  }

  // One record file per model name, in a subfolder named after it.
  std::string recordPath(const std::string& name) const { return pgmOrCdrDir_ + name + "/UsbVidPidCheck_Res.ini"; }
  std::string recorded(const std::string& name, const char* key) {
    return ini_.ReadIniValue(recordPath(name), kUsbCheckRecordSection, key);
  }

  test::TempDir dir_;
  // Initialised from dir_, which is declared before it; a test may point it elsewhere before
  // calling check.
  std::string pgmOrCdrDir_ = dir_.dir() + "PgmOrCdr/";
  IniFiles ini_;
  VirtualClock clock_;
  std::unique_ptr<TFtnABase> ftn_;
  int enumerations_ = 0;
  std::vector<std::string> logLines_;
};

// One device scenario: the selected name, the listed devices, and the expected result and record
// values.
struct DeviceCase {
  const char* title;
  const char* name;
  std::vector<std::string> devices;
  bool matched;
  const char* resolved;
  const char* identity;   // shown after "VPID:"
  const char* recordStr;  // the record's identity
  const char* recordNo;
  friend void PrintTo(const DeviceCase& c, std::ostream* out) { *out << c.title; }
};

class UsbIdentityDevices : public UsbIdentityCheckTest, public ::testing::WithParamInterface<DeviceCase> {};

// For every row, ok equals matched, the record stores the selected name under PrtName, no record
// problem is reported, and the devices are listed exactly once.
TEST_P(UsbIdentityDevices, ResolvesAndRecords) {
  const DeviceCase& c = GetParam();
  const UsbIdentityCheckResult result = check(c.name, c.devices);

  EXPECT_EQ(result.matched, c.matched);
  EXPECT_EQ(result.ok, c.matched);
  EXPECT_EQ(result.message, c.matched ? "" : kMismatch);
  EXPECT_EQ(result.name, c.resolved);
  EXPECT_EQ(result.identity, c.identity);
  EXPECT_EQ(recorded(c.name, kUsbCheckKeyStr), c.recordStr);
  EXPECT_EQ(recorded(c.name, kUsbCheckKeyNo), c.recordNo);
  EXPECT_EQ(recorded(c.name, kUsbCheckKeyPrtName), c.name);
  EXPECT_EQ(result.recordProblem, "");
  EXPECT_EQ(enumerations_, 1);
}

// String copies of the identity constants, used inside the device vectors of the rows below.
const std::string kMagnoliaG2(kUsbIdMagnoliaG2);
const std::string kSycamoreG2(kUsbIdSycamoreG2);

// Traced rows: Magnolia with a hub and then G2 matches the second device and records its identity
// plus ",PrtName:Magnolia-G2". A table rule that keeps the name, or a model rule, records only the
// identity. Sycamore with two unmatched devices falls back to Sycamore-G1 on the last one, with an
// empty identity and No "1". When nothing fits, No is "0" and Str is kUsbCheckNoMatchText.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsbIdentityDevices,
    ::testing::Values(
        DeviceCase{"table rule: only the second device fits",
                   "Magnolia",
                   {kHub, kMagnoliaG2},
                   true,
                   "Magnolia-G2",
                   "VID_2E7C&PID_1302",
                   "VID_2E7C&PID_1302 ,PrtName:Magnolia-G2",
                   "1"},
        DeviceCase{"table rule that keeps the name",
                   "Cypress",
                   {std::string(kUsbIdCypress)},
                   true,
                   "Cypress",
                   "VID_2E7C&PID_2501",
                   "VID_2E7C&PID_2501",
                   "1"},
        DeviceCase{"table rule, second variant",
                   "Cypress",
                   {kMouse, std::string(kUsbIdCypressLite)},
                   true,
                   "Cypress Lite",
                   "VID_2E7C&PID_2502",
                   "VID_2E7C&PID_2502 ,PrtName:Cypress Lite",
                   "1"},
        // The fallback is for the last device only: the first must not end the search.
        DeviceCase{"model rule: only the second device fits",
                   "Sycamore",
                   {kHub, kSycamoreG2},
                   true,
                   "Sycamore-G2",
                   "VID_2E7C&PID_1202",
                   "VID_2E7C&PID_1202",
                   "1"},
        DeviceCase{"model fallback on the last device", "Sycamore", {kHub, kMouse}, true, "Sycamore-G1", "", "", "1"},
        DeviceCase{"none fits",
                   "Magnolia",
                   {kHub, std::string(kUsbIdCypress)},
                   false,
                   "Magnolia",
                   "",
                   kUsbCheckNoMatchText,
                   "0"},
        DeviceCase{"no USB device at all", "Magnolia", {}, false, "Magnolia", "", kUsbCheckNoMatchText, "0"},
        DeviceCase{
            "no USB device: no fallback either", "Sycamore", {}, false, "Sycamore", "", kUsbCheckNoMatchText, "0"}));

// Names the check does not handle pass as ok but unmatched with their name kept; the device list
// is never read, and the PgmOrCdr folder is not even created.
TEST_F(UsbIdentityCheckTest, UncheckedNameIsLeftAloneWithoutEnumerationOrRecord) {
  for (const char* name : {"Hawthorn", "Spruce", "Rowan"}) {
    const UsbIdentityCheckResult result = check(name, {kHub, "VID_2E7C&PID_9001"});
    EXPECT_TRUE(result.ok) << name;
    EXPECT_FALSE(result.matched) << name;
    EXPECT_EQ(result.name, name);
    EXPECT_EQ(result.identity, "");
  }
  EXPECT_EQ(enumerations_, 0);
  EXPECT_FALSE(std::filesystem::exists(pgmOrCdrDir_));
}

// An identity with the 2E7C vendor and a product ID starting with 9 takes the Rowan dialog even
// inside a longer string; another vendor or an empty string does not.
TEST(SpruceDialogByIdentity, MakerUpdatePrefixTakesTheRowanDialog) {
  struct Case {
    const char* vidPid;
    bool rowan;
  };
  for (const Case& c : {Case{"VID_2E7C&PID_9001", true}, Case{"USB VID_2E7C&PID_9ABC rev 2", true},
                        Case{"VID_2E7C&PID_1001", false}, Case{"VID_1D6B&PID_9001", false}, Case{"", false}}) {
    EXPECT_EQ(SpruceTakesRowanDialog(c.vidPid), c.rowan) << c.vidPid;
  }
}

// For a name with pair rules the record also holds both pair identities, and the time has the form
// "YYYY-MM-DD hh:mm:ss-mmm".
TEST_F(UsbIdentityCheckTest, RecordHoldsPairIdentitiesAndTime) {
  checkForTheRecord("Magnolia", {std::string(kUsbIdMagnoliaG1)});

  EXPECT_EQ(recorded("Magnolia", kUsbCheckKeyVpid1), "VID_2E7C&PID_1301 ,PrtName:Magnolia-G1");
  EXPECT_EQ(recorded("Magnolia", kUsbCheckKeyVpid2), "VID_2E7C&PID_1302 ,PrtName:Magnolia-G2");
  EXPECT_TRUE(
      std::regex_match(recorded("Magnolia", kUsbCheckKeyTime), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d-\d{3})")));
  // A name that no pair rule lists has no pair identities.
  checkForTheRecord("Sycamore", {kSycamoreG2});
  EXPECT_EQ(recorded("Sycamore", kUsbCheckKeyVpid1), "");
  // Vpid1 reads as empty and the Vpid2 key is required not to exist at all for a name without pair
  // rules.
  EXPECT_FALSE(ini_.IniKeyExists(recordPath("Sycamore"), kUsbCheckRecordSection, kUsbCheckKeyVpid2));
}

// The second check writes its own No and Str, so the earlier "0" and no-match text do not remain.
TEST_F(UsbIdentityCheckTest, PassingCheckReplacesAnEarlierFailureInTheRecord) {
  checkForTheRecord("Sycamore", {});
  ASSERT_EQ(recorded("Sycamore", kUsbCheckKeyNo), "0");

  checkForTheRecord("Sycamore", {kHub});  // the fallback passes

  EXPECT_EQ(recorded("Sycamore", kUsbCheckKeyNo), "1");
  EXPECT_EQ(recorded("Sycamore", kUsbCheckKeyStr), "");
}

// Nothing can be created below a plain file, so every record write fails; the checks still decide
// as usual and return a problem text, and each problem is passed to the log, two lines for two
// checks.
TEST_F(UsbIdentityCheckTest, UnwritableRecordFolderDoesNotStopTheCheck) {
  // A file where the folder should be: no user, root included, can create it.
  test::WriteFile(dir_ / "blocked", "");
  pgmOrCdrDir_ = dir_.dir() + "blocked/";

  const UsbIdentityCheckResult matched = check("Magnolia", {kHub, kMagnoliaG2});
  EXPECT_TRUE(matched.ok);
  EXPECT_EQ(matched.name, "Magnolia-G2");
  EXPECT_NE(matched.recordProblem.find("cannot create"), std::string::npos) << matched.recordProblem;

  const UsbIdentityCheckResult refused = check("Magnolia", {kHub});
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.message, kMismatch);
  EXPECT_NE(refused.recordProblem, "");
  ASSERT_EQ(logLines_.size(), 2u);
  EXPECT_EQ(logLines_[0], matched.recordProblem);
}

// The App overload takes its ini access and record folder from the App and its mismatch message
// from the language catalogue.
TEST(UsbIdentityCheckInApp, RecordGoesBelowTheProgramsRecordFolder) {
  test::AppFixture fixture;
  // Appends a 1033 entry to the fixture catalogue so that the refused check returns "No fit".
  fixture.writeCatalogue(std::string(test::AppFixture::kCatalogue) + "[1033]\nLang_All_00210272_11=No fit\n");
  App& app = fixture.start();
  const auto ftn = CreateFtnObject("Magnolia");

  const UsbIdentityCheckResult result =
      CheckUsbIdentity(app, *ftn, "Magnolia", [] { return std::vector<std::string>{kHub}; });

  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "No fit");
  EXPECT_EQ(
      app.ini.ReadIniValue(app.PgmOrCdrDir + "Magnolia/UsbVidPidCheck_Res.ini", kUsbCheckRecordSection, kUsbCheckKeyNo),
      "0");
}

}  // namespace
}  // namespace vorn
