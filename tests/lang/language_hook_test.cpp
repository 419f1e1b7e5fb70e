/*
 * Checks how LanguageHook rewrites reads of the label catalogue through FilesIni when no plug-in
 * is given. The edition string decides whether a variant key is read and whether the List gains
 * the Korean id. A 'Mobile' tool type reads the plain key even under that edition. The
 * font-charset key is replaced for some languages. Each case adds a hook to the fixture's reader
 * and reads one section and key through ReadFilesIni.
 */
#include "lang/language_hook.h"

#include <gtest/gtest.h>

#include "lang/lang_fixture.h"

namespace vorn {
namespace {

// The sections are chosen so each rule has a case: a variant key only under 1033, an empty charset
// under 1036, and a file charset of 129 under 1042.
const std::string kCatalogue =
    "[LanguageCollect]\nList=2052,1033\n"
    "[1033]\nFormMain_Label_btnQuit=Quit\n"
    "(英语)________________(未知)________________{LWR999} - FormMain_Label_btnQuit=Leave\n"
    "_FontCharset=0\n"
    "[2052]\nFormMain_Label_btnQuit=退出\n"
    "[1036]\nFormMain_Label_btnQuit=Quitter\n_FontCharset=\n"
    "[1040]\n_FontCharset=0\n"
    "[1042]\n_FontCharset=129\nFormMain_Label_btnQuit=file text\n";

struct HookCase {
  const char* title;
  std::string toolType;
  std::string oemCo;
  std::string section;
  std::string key;
  std::string value;
  friend void PrintTo(const HookCase& c, std::ostream* out) { *out << c.title; }
};

class Hook : public ::testing::TestWithParam<HookCase> {};

TEST_P(Hook, ReadsWithoutPlugin) {
  const HookCase& c = GetParam();
  test::LangFixture fixture(kCatalogue);
  // The hook reads these strings at each call, as EditionIsReadAtEachCall shows, so they are
  // copied into locals that outlive it.
  std::string toolType = c.toolType;
  std::string oemCo = c.oemCo;
  fixture.files.addHook(std::make_unique<LanguageHook>(toolType, oemCo, nullptr));
  EXPECT_EQ(fixture.files.ReadFilesIni(fixture.kCatalogue, c.section, c.key), c.value);
}

// With edition 'Label_Rho' and tool type 'Label', 1033 takes the variant key and List gains 1042.
// The Korean charset reads 1 even though the file says 129, and an empty French charset also reads
// 1. Italian and English keep their file values.
INSTANTIATE_TEST_SUITE_P(
    Cases, Hook,
    ::testing::Values(
        HookCase{"RhoReadsTheVariantKey", "Label", "Label_Rho", "1033", "FormMain_Label_btnQuit", "Leave"},
        HookCase{"RhoWithoutVariantReadsThePlainKey", "Label", "Label_Rho", "2052", "FormMain_Label_btnQuit", "退出"},
        HookCase{"OtherEditionIgnoresTheVariant", "Label", "Label_Alpha", "1033", "FormMain_Label_btnQuit", "Quit"},
        HookCase{"MobileRhoIgnoresTheVariant", "Mobile", "Label_Rho", "1033", "FormMain_Label_btnQuit", "Quit"},
        HookCase{"RhoListGainsKorean", "Label", "Label_Rho", "LanguageCollect", "List", "2052,1033,1042"},
        HookCase{"OtherListUnchanged", "Label", "", "LanguageCollect", "List", "2052,1033"},
        HookCase{"FrenchWithoutPluginReadsTheFile", "Label", "", "1036", "FormMain_Label_btnQuit", "Quitter"},
        HookCase{"EmptyFrenchCharsetDefaultsToOne", "Label", "", "1036", "_FontCharset", "1"},
        HookCase{"ItalianCharsetKeepsItsValue", "Label", "", "1040", "_FontCharset", "0"},
        HookCase{"KoreanCharsetIsAlwaysOne", "Label", "", "1042", "_FontCharset", "1"},
        HookCase{"KoreanWithoutPluginReadsTheFile", "Label", "", "1042", "FormMain_Label_btnQuit", "file text"},
        HookCase{"EnglishCharsetUntouched", "Label", "", "1033", "_FontCharset", "0"}),
    [](const auto& test) { return std::string(test.param.title); });

TEST(Hook, AppliesOnlyToTheLanguageCatalogues) {
  test::LangFixture fixture;
  test::WriteFile(fixture.dir / "files" / "Other.ini", "[LanguageCollect]\nList=1033\n");
  std::string toolType = "Label";
  std::string oemCo = "Label_Rho";
  fixture.files.addHook(std::make_unique<LanguageHook>(toolType, oemCo, nullptr));
  // Another file keeps its List even under the Rho edition, so the rewriting is limited to the
  // language catalogue.
  EXPECT_EQ(fixture.files.ReadFilesIni("Other.ini", "LanguageCollect", "List"), "1033");
}

TEST(Hook, EditionIsReadAtEachCall) {
  test::LangFixture fixture(kCatalogue);
  std::string toolType = "Label";
  std::string oemCo;
  fixture.files.addHook(std::make_unique<LanguageHook>(toolType, oemCo, nullptr));
  EXPECT_EQ(fixture.files.ReadFilesIni(fixture.kCatalogue, "1033", "FormMain_Label_btnQuit"), "Quit");
  // Changing the caller's string after addHook changes the very next read.
  oemCo = "Label_Rho";
  EXPECT_EQ(fixture.files.ReadFilesIni(fixture.kCatalogue, "1033", "FormMain_Label_btnQuit"), "Leave");
}

}  // namespace
}  // namespace vorn
