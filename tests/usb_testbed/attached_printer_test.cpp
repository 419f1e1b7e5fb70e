// Run inside vorn-usb-testbed: the checks that need the program's own USB
// enumeration to find the emulated printer. Outside a test bed they skip.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/usb_identity_check.h"
#include "core/clock.h"
#include "demo/demo_usb.h"
#include "models/ftn_objects.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

TEST(AttachedUsbPrinter, IdentityCheckResolvesTheModelAndRecordsIt) {
  // The model the test bed emulates, and the name the check should give it.
  const std::string model = environment("VORN_USB_TESTBED_MODEL");
  const std::string resolved = environment("VORN_USB_RESOLVED_MODEL");
  if (model.empty() || resolved.empty()) {
    GTEST_SKIP() << "runs inside vorn-usb-testbed";
  }
  const std::string identity = demo::DemoUsbIdentity(model);
  ASSERT_FALSE(identity.empty()) << model << " is not told apart by its USB identity";

  const std::vector<std::string> attached = AttachedUsbIdentities();
  ASSERT_EQ(attached, std::vector<std::string>{identity});

  test::TempDir dir;
  IniFiles ini;
  VirtualClock clock;
  const std::unique_ptr<TFtnABase> ftn = CreateFtnObject(model);
  const UsbIdentityCheckContext context{
      .ini = ini,
      .pgmOrCdrDir = dir.dir(),
      .ftnObject = *ftn,
      .clock = clock,
      .listDevices = AttachedUsbIdentities,
      .mismatchMessage = "mismatch",
      .log = {},
  };
  const UsbIdentityCheckResult result = CheckUsbIdentity(model, context);
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.matched);
  EXPECT_EQ(result.name, resolved);
  EXPECT_EQ(result.identity, identity);
  EXPECT_TRUE(result.recordProblem.empty()) << result.recordProblem;

  const std::string record = dir.dir() + model + "/" + kUsbCheckRecordFileName;
  EXPECT_EQ(ini.ReadIniValue(record, kUsbCheckRecordSection, kUsbCheckKeyNo), "1");
  EXPECT_EQ(ini.ReadIniValue(record, kUsbCheckRecordSection, kUsbCheckKeyPrtName), model);
  EXPECT_NE(ini.ReadIniValue(record, kUsbCheckRecordSection, kUsbCheckKeyStr).find(identity), std::string::npos);
}

}  // namespace
}  // namespace vorn
