#include "sim/model_profile.h"

#include <gtest/gtest.h>

#include <set>

#include "core/text_helpers.h"

namespace vorn::sim {
namespace {

TEST(SimModelProfiles, EachBuiltInProfileIsOneAPrinterCouldBe) {
  const std::set<int> protocolCodes = {kProtocolEsc, kProtocolTspl, kProtocolCpcl, kProtocolZpl, kProtocolEpl};
  std::set<std::string> names;
  for (const auto& profile : BuiltInProfiles()) {
    EXPECT_TRUE(names.insert(AsciiLower(profile.name)).second) << profile.name << " twice";
    EXPECT_TRUE(protocolCodes.contains(profile.protocolCode)) << profile.name;
    EXPECT_TRUE(profile.version.size() == 3 || profile.version.size() == 4) << profile.name;
    EXPECT_EQ(profile.values.at("version"), VersionText(profile.version)) << profile.name;
    EXPECT_FALSE(profile.values.at("serial_no").empty()) << profile.name;
    EXPECT_EQ(FindProfile(profile.name), &profile);
  }
}

TEST(SimModelProfiles, CoverEachKindOfAnswerTheUtilityReads) {
  auto has = [](int protocol, std::size_t versionLength) {
    for (const auto& profile : BuiltInProfiles()) {
      if (profile.protocolCode == protocol && profile.version.size() == versionLength) {
        return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(has(kProtocolTspl, 3));
  EXPECT_TRUE(has(kProtocolTspl, 4));
  EXPECT_TRUE(has(kProtocolCpcl, 3));
  EXPECT_TRUE(has(kProtocolEsc, 3));
}

TEST(SimModelProfiles, FindsModelsWithoutRegardToCase) {
  ASSERT_NE(FindProfile("hornbeam"), nullptr);
  EXPECT_EQ(FindProfile("hornbeam")->name, "Hornbeam");
  EXPECT_EQ(FindProfile("Hornbeam "), nullptr);
  EXPECT_EQ(FindProfile(""), nullptr);
  EXPECT_EQ(&DefaultProfile(), FindProfile(DefaultProfile().name));
}

TEST(SimModelProfiles, NamesProtocolsAndVersions) {
  EXPECT_EQ(ProtocolName(kProtocolEsc), "ESC");
  EXPECT_EQ(ProtocolName(kProtocolEpl), "EPL");
  EXPECT_EQ(ProtocolName(2), "2");
  EXPECT_EQ(VersionText({1, 2, 7}), "1.02.7");
  EXPECT_EQ(VersionText({1, 0, 4}), "1.00.4");
  EXPECT_EQ(VersionText({2, 0, 3, 0}), "2.00.3");
  EXPECT_EQ(VersionText({2, 0, 3, 1}), "2.00.3 beta 1");
}

}  // namespace
}  // namespace vorn::sim
