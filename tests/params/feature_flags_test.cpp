#include "params/feature_flags.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/shared_library.h"
#include "support/commands_plugin_folder.h"

namespace vorn {
namespace {

// The flags that follow the compiled-in model lists, without a plug-in.
struct ListFlags {
  bool keyAntiStick;
  bool antiStickTo255;
  bool rowanCodePageRow;
  bool alderRows;  // paper type, reprint switch, minimum learning length
  bool oakAntiStickRow;
  int frontLearnConfirmValue;
};

TEST(FeatureFlags, WithoutPluginEveryAnswerIsZeroAndTheListsDecide) {
  test::CommandsPluginFolder bare;
  CommandsPlugin plugin(bare.exeDir());
  plugin.LoadCommandsPlugin();
  struct Case {
    const char* prtDefName;
    const char* prtBasName;
    ListFlags expected;
  };
  const Case cases[] = {
      {"Other", "Other", {false, false, false, false, false, 0}},
      // Anti-stick of the numeric-key dialogs: one listed name never has it,
      // whatever its model; a listed name of the list has it whatever its
      // model; otherwise the model decides.
      {"Alder BT", "Rowan", {false, false, false, false, false, 1}},
      {"Laurel", "Other", {true, false, false, false, false, 0}},
      {"My Alder", "Alder-C", {true, false, false, true, false, 0}},
      // The 255 list goes by the listed name, the code-page row by the model.
      {"Rowan", "Other", {true, true, false, false, false, 0}},
      {"Other", "Rowan", {true, false, false, false, false, 1}},
      {"Laurel", "Laurel", {true, false, true, false, false, 0}},
      {"Mine", "Laurel", {true, false, true, false, false, 0}},
      // The Alder rows for the cutter variant as model only.
      {"Alder-C", "Alder", {true, false, false, false, false, 0}},
      // Oak's anti-stick row for its OEM model.
      {"Mine", "Juniper RT", {false, false, false, false, true, 0}},
  };
  for (const Case& c : cases) {
    const FeatureFlags flags = ComputeFeatureFlags(c.prtDefName, c.prtBasName, plugin);
    const std::string name = std::string(c.prtDefName).append("/").append(c.prtBasName);
    for (std::string_view code : kFeatureFunctionCodes) EXPECT_EQ(flags.value(code), 0) << name << " " << code;
    EXPECT_EQ(flags.keyAntiStick, c.expected.keyAntiStick) << name;
    EXPECT_EQ(flags.antiStickTo255, c.expected.antiStickTo255) << name;
    EXPECT_EQ(flags.rowanCodePageRow, c.expected.rowanCodePageRow) << name;
    EXPECT_EQ(flags.alderPaperTypeRow, c.expected.alderRows) << name;
    EXPECT_EQ(flags.alderReprintRow, c.expected.alderRows) << name;
    EXPECT_EQ(flags.alderMinLearnLengthRow, c.expected.alderRows) << name;
    EXPECT_EQ(flags.oakAntiStickRow, c.expected.oakAntiStickRow) << name;
    EXPECT_EQ(flags.frontLearnConfirmValue, c.expected.frontLearnConfirmValue) << name;
  }
}

// The feature test plug-in and a second handle on it to read the codes asked.
class FeaturePlugin : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plugin.LoadCommandsPlugin());
    std::string error;
    spy = SharedLibrary::Load(folder.pluginPath().string(), &error);
    ASSERT_TRUE(spy) << error;
    askedCodes = spy->function<const char*()>("TestPlugin_AskedCodes");
    ASSERT_NE(askedCodes, nullptr);
  }

  test::CommandsPluginFolder folder{"commands_feature_plugin"};
  CommandsPlugin plugin{folder.exeDir()};
  std::unique_ptr<SharedLibrary> spy;
  const char* (*askedCodes)() = nullptr;
};

TEST_F(FeaturePlugin, AsksEveryCodeOnceAndKeepsEachAnswer) {
  const FeatureFlags flags = ComputeFeatureFlags("Other", "Other", plugin);
  std::string expectedAsked;
  for (std::string_view code : kFeatureFunctionCodes) expectedAsked.append(code).append(";");
  EXPECT_EQ(askedCodes(), expectedAsked);

  EXPECT_EQ(flags.value("0101000001"), 5);
  EXPECT_EQ(flags.value("9999010401"), 7);
  EXPECT_EQ(flags.value("0125000001"), 2);
  EXPECT_EQ(flags.value("0135000001"), 1);
  EXPECT_EQ(flags.value("0135000052"), 0);
  EXPECT_EQ(flags.value("0000000000"), 0) << "a code that is not asked";
  EXPECT_TRUE(flags.supported("9902010002"));
  EXPECT_TRUE(flags.supported("0123000053"));
  EXPECT_FALSE(flags.supported("0101000001")) << "only the answer 1 means supported";
}

TEST_F(FeaturePlugin, PluginAnswersSetTheDialogFlags) {
  const FeatureFlags flags = ComputeFeatureFlags("Other", "Other", plugin);
  EXPECT_TRUE(flags.rowanCodePageRow);
  EXPECT_TRUE(flags.alderPaperTypeRow);
  EXPECT_FALSE(flags.alderReprintRow) << "the answer 2 is not supported";
  EXPECT_TRUE(flags.alderMinLearnLengthRow);
  EXPECT_TRUE(flags.oakAntiStickRow);
  EXPECT_FALSE(flags.antiStickTo255);
  EXPECT_FALSE(flags.keyAntiStick) << "the numeric-key anti-stick flag follows the lists only";
  EXPECT_EQ(flags.frontLearnConfirmValue, 0);

  // The cutter variant has the reprint switch whatever the plug-in answers.
  EXPECT_TRUE(ComputeFeatureFlags("Other", "Alder-C", plugin).alderReprintRow);
}

TEST(FeatureFlags, FullPluginSetsTheCountAndConfirmationValues) {
  test::CommandsPluginFolder folder("commands_full_plugin");
  CommandsPlugin plugin(folder.exeDir());
  ASSERT_TRUE(plugin.LoadCommandsPlugin());
  const FeatureFlags flags = ComputeFeatureFlags("Other", "Other", plugin);
  EXPECT_TRUE(flags.antiStickTo255);
  EXPECT_EQ(flags.frontLearnConfirmValue, 1);
  EXPECT_EQ(flags.value("0301000001"), 2);
  EXPECT_TRUE(flags.supported("0304000001"));
}

TEST(FeatureFlags, CodesAreTenDigitsAndDistinct) {
  const std::set<std::string_view> distinct(kFeatureFunctionCodes.begin(), kFeatureFunctionCodes.end());
  EXPECT_EQ(distinct.size(), kFeatureFunctionCodes.size());
  for (std::string_view code : kFeatureFunctionCodes) {
    EXPECT_EQ(code.size(), 10u) << code;
    EXPECT_EQ(code.find_first_not_of("0123456789"), std::string_view::npos) << code;
  }
}

}  // namespace
}  // namespace vorn
