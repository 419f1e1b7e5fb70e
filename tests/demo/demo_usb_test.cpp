#include "demo/demo_usb.h"

#include <gtest/gtest.h>

namespace vorn::demo {
namespace {

struct IdentityCase {
  const char* model;
  const char* identity;
};

// A checked model shows the identity under which it keeps its name; a model
// every identity renames shows the first that fits; others show none.
TEST(DemoUsbIdentity, IsTheIdentityThatKeepsTheModel) {
  const IdentityCase cases[] = {
      {"Cypress", "VID_2E7C&PID_2501"},
      {"Cypress Lite", ""},  // not checked: it is what Cypress resolves to
      {"Cedar", "VID_2E7C&PID_1403"},
      {"Cedar-BT", "VID_2E7C&PID_1503"},
      {"Magnolia", "VID_2E7C&PID_1301"},
      {"Sequoia", "VID_2E7C&PID_1703"},
      {"Hawthorn", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DemoUsbIdentity(c.model), c.identity) << c.model;
}

}  // namespace
}  // namespace vorn::demo
