/*
 * Tests how a local file name becomes its stored name for each stored file kind and command
 * language, which class name each kind maps to, and how a printer's answer becomes an
 * auto-template name and item.
 */
#include "app/stored_names.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

struct NameCase {
  StoredFileKind kind;
  const char* file;
  const char* language;
  const char* stored;
};

// Images lose their last extension and get ".GRF" whatever the language. Templates lose theirs and
// get the language in lower case plus ".prn", e.g. "a.prn" with "TSPL" becomes "a.tspl.prn".
TEST(StoredNames, FollowTheKindAndTheCommandLanguage) {
  const NameCase cases[] = {
      {StoredFileKind::kImage, "logo.bmp", "ZPL", "logo.GRF"},
      {StoredFileKind::kImage, "LOGO.BMP", "", "LOGO.GRF"},
      {StoredFileKind::kTemplate, "tag.prn", "ZPL", "tag.zpl.prn"},
      {StoredFileKind::kTemplate, "a.prn", "TSPL", "a.tspl.prn"},
      {StoredFileKind::kAutoTemplate, "auto.prn", "DPL", "auto.dpl.prn"},
      // The whole extension goes, whatever its length; points before it stay.
      {StoredFileKind::kImage, "photo.jpeg", "", "photo.GRF"},
      {StoredFileKind::kImage, "scan.png", "", "scan.GRF"},
      {StoredFileKind::kImage, "my.logo.jpeg", "", "my.logo.GRF"},
      {StoredFileKind::kImage, "a.gif", "", "a.GRF"},
      {StoredFileKind::kTemplate, "label.prnx", "EPL", "label.epl.prn"},
      // A name without an extension keeps all of it.
      {StoredFileKind::kImage, "ab", "", "ab.GRF"},
      {StoredFileKind::kTemplate, "tag", "ZPL", "tag.zpl.prn"},
  };
  for (const auto& c : cases) EXPECT_EQ(StoredNameOf(c.kind, c.file, c.language), c.stored) << c.file;
  EXPECT_EQ(StoredFileClass(StoredFileKind::kImage), "bitmaps");
  EXPECT_EQ(StoredFileClass(StoredFileKind::kTemplate), "labels");
  EXPECT_EQ(StoredFileClass(StoredFileKind::kAutoTemplate), "autoform");
}

struct AutoCase {
  const char* answer;
  const char* name;
  const char* item;
};

// The name drops the last character of a non-empty answer ("abc?" gives "abc", "" stays ""), and
// the item is traced from that name: "E_auto.zpl.prn" gives "E_auto.prn", "12345678" gives "5678",
// "abc" stays "abc".
TEST(StoredNames, TheAutoTemplateItemDropsTheMiddleOfItsName) {
  const AutoCase cases[] = {
      {"E_auto.zpl.prn;", "E_auto.zpl.prn", "E_auto.prn"},
      {"12345678X", "12345678", "5678"},
      {"abc?", "abc", "abc"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AutoTemplateName(c.answer), c.name) << c.answer;
    EXPECT_EQ(AutoTemplateItem(c.name), c.item) << c.answer;
  }
}

}  // namespace
}  // namespace vorn
