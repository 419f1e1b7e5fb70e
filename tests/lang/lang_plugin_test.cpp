/*
 * Runs LangPlugin against test plug-in libraries copied beside the program under
 * LangPlugin::kRelativePath. A loaded plug-in answers reads in two ways: directly through
 * LangReadIni and ReadLangTextDll, or through a LanguageHook added to the fixture's FilesIni. The
 * library's exported TestCalls log is read through a second handle and shows which calls reached
 * it and in what order. Missing files, non-library files and libraries without exports must all
 * leave a plug-in that skips every call, so reads fall back to the catalogue.
 */
#include "lang/lang_plugin.h"

#include <gtest/gtest.h>

#include "lang/lang_fixture.h"
#include "lang/lang_text.h"
#include "lang/language_hook.h"

namespace vorn {
namespace {

// The Korean section holds its own text and a charset of 129, which lets the tests tell plug-in
// answers from catalogue answers.
const std::string kCatalogue =
    "[LanguageCollect]\nList=2052,1033\n"
    "[1033]\nFormMain_Label_btnQuit=Quit\n"
    "[1042]\nFormMain_Label_btnQuit=file text\n_FontCharset=129\n";

// The recorded calls of the test plug-in, read through a second handle on the
// same library (the loader shares one copy per path).
std::string PluginCalls(const std::string& path) {
  std::string error;
  const auto library = SharedLibrary::Load(path, &error);
  // A load failure comes back as text, so the caller's find() fails with the loader's error shown.
  if (!library) return "not loaded: " + error;
  return library->function<const char*()>("TestCalls")();
}

class LangPluginTest : public ::testing::Test {
 protected:
  // Each test gets its own temporary folder with the catalogue already written.
  LangPluginTest() : fixture(kCatalogue) {}
  std::string pluginPath() const { return fixture.exeDir() + LangPlugin::kRelativePath; }
  test::LangFixture fixture;
};

TEST_F(LangPluginTest, ServesItsLanguagesThroughTheHook) {
  fixture.installPlugin("liblang_korean_plugin.so", LangPlugin::kRelativePath);
  LangPlugin plugin(fixture.exeDir());
  ASSERT_TRUE(plugin.load());
  std::string toolType = "Label", oemCo;
  // The hook reads toolType and oemCo at each call, as the hook tests show, so these locals must
  // live as long as the hook does.
  fixture.files.addHook(std::make_unique<LanguageHook>(toolType, oemCo, &plugin));

  // Korean is answered by the plug-in instead of the catalogue's 'file text', and so is an id the
  // catalogue lacks. The Korean charset reads 1 in place of the file's 129.
  EXPECT_EQ(fixture.files.ReadFilesIni(fixture.kCatalogue, "1042", "FormMain_Label_btnQuit"), "종료");
  EXPECT_EQ(fixture.files.ReadFilesIni(fixture.kCatalogue, "1036", "_OK"), "plugin:_OK");
  EXPECT_EQ(fixture.files.ReadFilesIni(fixture.kCatalogue, "1042", "_FontCharset"), "1");
  // Other languages stay with the catalogue.
  EXPECT_EQ(fixture.files.ReadFilesIni(fixture.kCatalogue, "1033", "FormMain_Label_btnQuit"), "Quit");
  // The log records each read with its file, section and key, which confirms that the Korean read
  // reached the library.
  EXPECT_NE(PluginCalls(pluginPath()).find("read=UtilityForLabelLanguage.ini|1042|FormMain_Label_btnQuit|255;"),
            std::string::npos);
}

TEST_F(LangPluginTest, ReadLangTextDllPrefersThePluginForEveryLanguage) {
  fixture.installPlugin("liblang_korean_plugin.so", LangPlugin::kRelativePath);
  LangPlugin plugin(fixture.exeDir());
  ASSERT_TRUE(plugin.load());
  // Called directly, ReadLangTextDll asks the plug-in whenever one is given, even for English.
  // With nullptr it reads the catalogue.
  EXPECT_EQ(ReadLangTextDll(fixture.files, &plugin, fixture.kCatalogue, "1033", "FormMain_Label_btnQuit"),
            "plugin:FormMain_Label_btnQuit");
  EXPECT_EQ(ReadLangTextDll(fixture.files, nullptr, fixture.kCatalogue, "1033", "FormMain_Label_btnQuit"), "Quit");
}

TEST_F(LangPluginTest, AnOverlongAnswerIsCutAndOverrunsNothing) {
  fixture.installPlugin("liblang_korean_plugin.so", LangPlugin::kRelativePath);
  LangPlugin plugin(fixture.exeDir());
  ASSERT_TRUE(plugin.load());
  const std::optional<std::string> text = plugin.LangReadIni(fixture.kCatalogue, "1042", "_Overlong");
  ASSERT_TRUE(text);
  // The plug-in's overlong answer comes back cut to 254 characters.
  EXPECT_EQ(*text, std::string(254, 'X'));
}

TEST_F(LangPluginTest, CallsArriveInOrderAndUnloadEndsThem) {
  fixture.installPlugin("liblang_korean_plugin.so", LangPlugin::kRelativePath);
  {
    LangPlugin plugin(fixture.exeDir());
    ASSERT_TRUE(plugin.load());
    plugin.LangSetLanguageID("1042");
    plugin.LangSetLanguageFN_FullName("/x/UtilityForLabelLanguage.ini");
    const std::string path = pluginPath();
    // This second handle keeps the library mapped after unload(), so its log can still be read.
    const auto library = SharedLibrary::Load(path, nullptr);
    ASSERT_TRUE(library);
    plugin.unload();
    EXPECT_FALSE(plugin.isLoaded());
    // Loading logs init, the two setters log in call order, and unload logs uninit.
    EXPECT_EQ(std::string(library->function<const char*()>("TestCalls")()),
              "init;id=1042;file=/x/UtilityForLabelLanguage.ini;uninit;");
    library->function<void()>("TestClearCalls")();
    // After unload the setters no longer reach the library, so the cleared log stays empty.
    plugin.LangSetLanguageID("7");
    EXPECT_EQ(std::string(library->function<const char*()>("TestCalls")()), "");
  }
}

struct AbsentCase {
  const char* title;
  const char* library;  // nullptr: no file; "" : a file that is not a library
};

TEST_F(LangPluginTest, MissingBrokenOrBarePluginsSkipEveryCall) {
  // There are three ways a plug-in can be unusable: no file, a file that is not a library, and a
  // library without the expected exports.
  for (const AbsentCase c : {AbsentCase{"NoFile", nullptr}, AbsentCase{"NotALibrary", ""},
                             AbsentCase{"NoExports", "liblang_bare_plugin.so"}}) {
    SCOPED_TRACE(c.title);
    test::LangFixture local(kCatalogue);
    if (c.library && *c.library) local.installPlugin(c.library, LangPlugin::kRelativePath);
    if (c.library && !*c.library) test::WriteFile(local.dir / LangPlugin::kRelativePath, "not a library");
    LangPlugin plugin(local.exeDir());
    // load()'s result is not checked, because every later call must be harmless whichever way
    // loading failed.
    plugin.load();
    plugin.LangSetLanguageID("1042");
    EXPECT_FALSE(plugin.hasLangReadIni());
    EXPECT_FALSE(plugin.LangReadIni(local.kCatalogue, "1042", "FormMain_Label_btnQuit"));
    std::string toolType = "Label", oemCo;
    local.files.addHook(std::make_unique<LanguageHook>(toolType, oemCo, &plugin));
    // With no usable plug-in, the hook leaves Korean reads to the catalogue.
    EXPECT_EQ(local.files.ReadFilesIni(local.kCatalogue, "1042", "FormMain_Label_btnQuit"), "file text");
    plugin.unload();
  }
}

}  // namespace
}  // namespace vorn
