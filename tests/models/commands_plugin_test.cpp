/*
 * Tests the program-side wrapper for an optional commands plug-in library in four setups: no
 * library in the folder, a file that is not a library, a test library exporting only the alias
 * lookup, and a full test library. Each test builds a CommandsPluginFolder, constructs
 * CommandsPlugin on its exe directory and calls LoadCommandsPlugin before asking anything. When an
 * export is absent or the library is unloaded, function values come back 0 and translations come
 * back as kNotFound. The FullPlugin fixture opens a second SharedLibrary handle on the same file
 * and reads TestPlugin_CallLog, a semicolon-separated record of calls. From that record it checks
 * that CmdsInit comes first, that setters keep their order and arguments, and that CmdsUnInit runs
 * once on unload or destruction.
 */
#include "models/commands_plugin.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/commands_plugin_folder.h"

namespace vorn {
namespace {

// Every function code the program asks the plug-in about.
const char* const kFunctionCodes[] = {
    "0101000001", "0102010001", "0102020001", "0102090001", "0103130002", "0103160002", "0103230002",
    "0103250002", "0103510001", "0103510004", "0121000001", "0121000002", "0121000050", "0121000052",
    "0122000050", "0123000053", "0125000001", "0127000050", "0127000051", "0127000053", "0128000050",
    "0128000051", "0135000001", "0135000051", "0135000052", "0140000001", "0142020002", "0142030002",
    "0142031001", "0142031002", "0142031003", "0142031004", "0142031005", "0142031006", "0301000001",
    "0302000001", "0303000004", "0304000001", "9902010002", "9999010201", "9999010301", "9999010401",
};

// The pair a translation gives when nothing answers it: found flag false and empty text.
const std::pair<bool, std::string> kNotFound{false, ""};

// Runs every call the program makes, so a missing export shows as a crash or a
// wrong answer rather than passing unnoticed.
void callEverySetter(const CommandsPlugin& plugin) {
  plugin.Cmds_SetIsDebug(true);
  plugin.Cmds_SetBaseDbgPath("/var/log/vorn/");
  plugin.Cmds_SetLogFile("/var/log/vorn/20240102.log");
  plugin.Cmds_SetToolType("Label");
  plugin.Cmds_SetOemCo("标签");
  plugin.Cmds_TrySetAppToReady();
  static_cast<void>(plugin.Cmds_GetAppIsReady());  // a question, asked here only to reach its export
  plugin.Cmds_SetPrinterDefName("VL-300 (Lager)");
  plugin.Cmds_SetPrinterBasName("VL-300");
  plugin.Cmds_DoAfterInitPara_SetPermission();
}

// Checks every call except PluginTransformName, which the alias-only library does answer, so
// callers check that one themselves.
void expectEverythingSkippedButAliases(const CommandsPlugin& plugin) {
  // Each failing code is streamed into the message, so the report names which of the 42 codes gave
  // a non-zero value.
  for (const char* code : kFunctionCodes) EXPECT_EQ(plugin.GetFunctionValue(code), 0) << code;
  EXPECT_EQ(plugin.PluginMapModel("VL-300"), kNotFound);
  EXPECT_FALSE(plugin.Cmds_GetAppIsReady());
  // The setters run after the reads; in the unload test the call log is compared again afterwards,
  // which shows they reached nothing.
  callEverySetter(plugin);
}

TEST(CommandsPlugin, WithoutThePluginNothingIsFoundAndEveryValueIsZero) {
  // Built without a library name, the folder holds no plug-in file, so loading fails without any
  // error text (compare the non-empty loadError after a bad file).
  test::CommandsPluginFolder folder;
  CommandsPlugin plugin(folder.exeDir());
  EXPECT_FALSE(plugin.LoadCommandsPlugin());
  EXPECT_FALSE(plugin.isLoaded());
  EXPECT_EQ(plugin.loadError(), "");
  expectEverythingSkippedButAliases(plugin);
  EXPECT_EQ(plugin.PluginTransformName("VL-300"), kNotFound);
  plugin.UnloadCommandsPlugin();
}

TEST(CommandsPlugin, AFileThatIsNotALibraryIsSkippedSilently) {
  test::CommandsPluginFolder folder;
  // A file now sits at the plug-in path, so the loader finds it but cannot open it as a shared
  // library.
  test::WriteFile(folder.pluginPath(), "MZ this is not a shared library");
  CommandsPlugin plugin(folder.exeDir());
  // Both streams are captured so the test can prove that the failed load and the later calls print
  // nothing.
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  EXPECT_FALSE(plugin.LoadCommandsPlugin());
  expectEverythingSkippedButAliases(plugin);
  EXPECT_EQ(plugin.PluginTransformName("VL-300"), kNotFound);
  plugin.UnloadCommandsPlugin();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(plugin.isLoaded());
  // The failure text is still readable after UnloadCommandsPlugin.
  EXPECT_NE(plugin.loadError(), "");
}

TEST(CommandsPlugin, APluginWithOnlyTheAliasExportAppliesAliasesAndSkipsTheRest) {
  // This library exports the alias lookup and nothing else.
  test::CommandsPluginFolder folder("commands_alias_only_plugin");
  CommandsPlugin plugin(folder.exeDir());
  ASSERT_TRUE(plugin.LoadCommandsPlugin());
  EXPECT_EQ(plugin.PluginTransformName("VL-300"), std::make_pair(true, std::string("VL-300 Pro")));
  EXPECT_EQ(plugin.PluginTransformName("VL-200"), kNotFound);
  // Without the map-model export, PluginMapModel answers kNotFound, as the shared helper checks
  // next.
  EXPECT_FALSE(plugin.hasMapModel());
  expectEverythingSkippedButAliases(plugin);
  plugin.UnloadCommandsPlugin();
  EXPECT_FALSE(plugin.isLoaded());
  // After unload even the alias lookup stops answering.
  EXPECT_EQ(plugin.PluginTransformName("VL-300"), kNotFound);
}

// The full test plug-in, plus a second handle on the same loaded library to
// read the calls it recorded (that handle also keeps the library in memory
// after the program unloads it, so the last calls can still be read).
class FullPlugin : public testing::Test {
 protected:
  // The program's own load runs before the spy opens the file, so the log's first entry is the
  // CmdsInit from this load.
  void SetUp() override {
    ASSERT_TRUE(plugin.LoadCommandsPlugin());
    std::string error;
    // A second, independent handle on the same file; the program's unload does not close it.
    spy = SharedLibrary::Load(folder.pluginPath().string(), &error);
    ASSERT_TRUE(spy) << error;
    // Resolves the exported log function by name; a null pointer means the test library lacks it
    // and stops the test.
    callLog = spy->function<const char*()>("TestPlugin_CallLog");
    ASSERT_NE(callLog, nullptr);
  }

  // Copies the log text on each call, so the result covers only the calls made up to that moment.
  std::string calls() const { return callLog(); }

  // Declared before plugin so it is constructed first, and its exeDir exists when plugin's
  // constructor uses it.
  test::CommandsPluginFolder folder{"commands_full_plugin"};
  CommandsPlugin plugin{folder.exeDir()};
  std::unique_ptr<SharedLibrary> spy;
  const char* (*callLog)() = nullptr;
};

// Expected answers of the full test library: 2 for two codes, 1 for four, 0 for all others.
TEST_F(FullPlugin, FunctionValuesAreThePluginsAnswers) {
  for (const char* code : kFunctionCodes) {
    const std::string_view number(code);
    int expected = 0;
    if (number == "0301000001" || number == "0142031002") expected = 2;
    if (number == "0302000001" || number == "0304000001" || number == "0135000052" || number == "0142031006")
      expected = 1;
    EXPECT_EQ(plugin.GetFunctionValue(code), expected) << code;
  }
  // An empty code and a 400-character one must both come back as 0 rather than fail.
  EXPECT_EQ(plugin.GetFunctionValue(""), 0);
  EXPECT_EQ(plugin.GetFunctionValue(std::string(400, '0')), 0);
}

// One translation check; mapModel chooses PluginMapModel over PluginTransformName.
struct TranslationCase {
  const char* what;
  bool mapModel;
  std::string name;
  std::pair<bool, std::string> expected;
};

TEST_F(FullPlugin, TranslationsGiveTheFoundFlagAndTheOutputText) {
  // Worked cut: "Echo" plus 400 x arrives as "Echo" plus 250 x, 254 characters, and the echo
  // mapping returns it unchanged.
  const TranslationCase cases[] = {
      {"alias", false, "VL-300", {true, "VL-300 Pro"}},
      {"alias in Chinese", false, "标签机", {true, "标签机二"}},
      {"no alias", false, "VL-200", kNotFound},
      {"mapping", true, "VL-300", {true, "Pine"}},
      // The mapping's text counts even when the plug-in says not found.
      {"no mapping", true, "VL-200", {false, "Unmapped"}},
      {"echo", true, "Echo VL-300", {true, "Echo VL-300"}},
      // A name longer than the buffer reaches the plug-in cut, with its terminator.
      {"long name", true, "Echo" + std::string(400, 'x'), {true, "Echo" + std::string(250, 'x')}},
      // An answer of 300 characters without terminator is taken up to 254.
      {"long answer", false, "Long", {true, std::string(254, 'L')}},
  };
  for (const auto& c : cases) {
    const auto result = c.mapModel ? plugin.PluginMapModel(c.name) : plugin.PluginTransformName(c.name);
    EXPECT_EQ(result, c.expected) << c.what;
  }
  // True here because the full library exports the map-model function.
  EXPECT_TRUE(plugin.hasMapModel());
}

// The log already starts with the CmdsInit from SetUp, so everything after it comes from this
// test.
TEST_F(FullPlugin, InitFirstThenTheSettersInTheOrderCalledWithTheirArguments) {
  callEverySetter(plugin);
  // This second question shows up as the second Cmds_GetAppIsReady entry in the log.
  EXPECT_TRUE(plugin.Cmds_GetAppIsReady());
  plugin.Cmds_SetIsDebug(false);
  EXPECT_EQ(calls(),
            "CmdsInit;"
            "Cmds_SetIsDebug(1);"
            "Cmds_SetBaseDbgPath(/var/log/vorn/);"
            "Cmds_SetLogFile(/var/log/vorn/20240102.log);"
            "Cmds_SetToolType(Label);"
            "Cmds_SetOemCo(标签);"
            "Cmds_TrySetAppToReady;"
            "Cmds_GetAppIsReady;"
            "Cmds_SetPrinterDefName(VL-300 (Lager));"
            "Cmds_SetPrinterBasName(VL-300);"
            "Cmds_DoAfterInitPara_SetPermission;"
            "Cmds_GetAppIsReady;"
            "Cmds_SetIsDebug(0);");
}

TEST_F(FullPlugin, UnloadCallsUnInitOnceAndLeavesEveryCallSkipped) {
  // A load while already loaded returns true but adds no second CmdsInit to the log.
  EXPECT_TRUE(plugin.LoadCommandsPlugin());
  plugin.UnloadCommandsPlugin();
  // The repeated unload adds nothing, so CmdsUnInit appears exactly once.
  plugin.UnloadCommandsPlugin();
  EXPECT_EQ(calls(), "CmdsInit;CmdsUnInit;");
  EXPECT_FALSE(plugin.isLoaded());
  expectEverythingSkippedButAliases(plugin);
  EXPECT_EQ(plugin.PluginTransformName("VL-300"), kNotFound);
  // Unchanged log: none of the calls made after unload reached the library.
  EXPECT_EQ(calls(), "CmdsInit;CmdsUnInit;");
}

TEST_F(FullPlugin, DestroyingTheProgramSideUnloadsThePlugin) {
  {
    // A second wrapper on the same folder runs its own CmdsInit; leaving the block destroys it and
    // adds the one CmdsUnInit, while the fixture's plugin stays loaded.
    CommandsPlugin second(folder.exeDir());
    ASSERT_TRUE(second.LoadCommandsPlugin());
  }
  EXPECT_EQ(calls(), "CmdsInit;CmdsInit;CmdsUnInit;");
}

}  // namespace
}  // namespace vorn
