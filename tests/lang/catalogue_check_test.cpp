// Checks the shipped language catalogue against the program: every text key
// the sources use has a text in every offered language, no language lacks a
// key another one has, and the placeholders of a text agree across languages.
// A failure names every offending key, so whoever adds a key to the sources
// learns here which texts to add to data/files/UtilityForLabelLanguage.ini.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/ini_file_access.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

const std::string kCatalogue = std::string(VORN_SOURCE_DIR) + "/data/files/UtilityForLabelLanguage.ini";

// What a text key looks like in the sources: a window text ("Form" + window +
// "_" + control), a shared word or message ("_" + capital) or a "Lang" text.
// A key may end in blanks ("FormGDL_err_Storage "): the lookup trims them as
// the catalogue's reader does, and the check must see such a key too.
const std::regex kTextKey(R"(^(Form[A-Za-z0-9]+_[A-Za-z0-9_]+|_[A-Z][A-Za-z0-9_]*|Lang[A-Za-z0-9_]+) *$)");

// Literals of that shape that are not text keys of a language section. A
// literal ending in "_" is a key prefix completed at run time and is skipped
// by rule (for example "Lang_All_").
const std::set<std::string> kNotTextKeys = {
    "_Caption",         // window prefix + "_Caption" is the title key
    "_Item",            // control key + "_Item" + number is a choice-list item
    "_Version",         // in section [Global], not in a language section
    "LanguageCollect",  // the section of the offered languages
    "Language ",        // the start of a language's name when the system has none for it
    // exports of the optional language plug-in
    "LangInit",
    "LangUnInit",
    "LangSetLanguageID",
    "LangSetLanguageFN_FullName",
    "LangReadIni",
    "LangGet",
};

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// True when the "R" at `at` starts a raw string: it is a word of its own or
// ends an encoding prefix (u8R, uR, UR, LR).
bool StartsRawString(const std::string& source, std::size_t at) {
  if (source[at] != 'R' || at + 1 >= source.size() || source[at + 1] != '"') {
    return false;
  }
  std::size_t start = at;
  while (start > 0 && IsWordCharacter(source[start - 1])) {
    --start;
  }
  const std::string prefix = source.substr(start, at - start);
  return prefix.empty() || prefix == "u8" || prefix == "u" || prefix == "U" || prefix == "L";
}

// The contents of every string literal of a C++ source, comments and
// character literals skipped; raw strings count with their contents.
std::vector<std::string> StringLiterals(const std::string& source) {
  std::vector<std::string> literals;
  std::size_t i = 0;
  const std::size_t n = source.size();
  while (i < n) {
    if (source.compare(i, 2, "//") == 0) {
      i = source.find('\n', i);
      i = i == std::string::npos ? n : i;
    } else if (source.compare(i, 2, "/*") == 0) {
      i = source.find("*/", i + 2);
      i = i == std::string::npos ? n : i + 2;
    } else if (StartsRawString(source, i)) {
      const std::size_t open = source.find('(', i + 2);
      if (open == std::string::npos) {
        break;
      }
      const std::string closing = std::string(")").append(source, i + 2, open - i - 2).append("\"");
      const std::size_t end = source.find(closing, open + 1);
      if (end == std::string::npos) {
        break;
      }
      literals.push_back(source.substr(open + 1, end - open - 1));
      i = end + closing.size();
    } else if (source[i] == '"' || (source[i] == '\'' && (i == 0 || !IsWordCharacter(source[i - 1])))) {
      // A "'" right after a digit or letter is a digit separator (1'000), not a character literal.
      const char quote = source[i];
      std::string text;
      ++i;
      while (i < n && source[i] != quote && source[i] != '\n') {
        if (source[i] == '\\' && i + 1 < n) {
          text += source[i];
          ++i;
        }
        text += source[i];
        ++i;
      }
      ++i;
      if (quote == '"') {
        literals.push_back(text);
      }
    } else {
      ++i;
    }
  }
  return literals;
}

// Every text key used in src/, with the files that use it.
std::map<std::string, std::set<std::string>> SourceTextKeys() {
  std::map<std::string, std::set<std::string>> keys;
  const fs::path root = fs::path(VORN_SOURCE_DIR) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& literal : StringLiterals(source)) {
      if (std::regex_match(literal, kTextKey) && literal.back() != '_' && !kNotTextKeys.contains(literal)) {
        // Kept as written, blanks included, so the check asks for it as the program does.
        keys[literal].insert(entry.path().lexically_relative(root).string());
      }
    }
  }
  return keys;
}

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream stream(text);
  for (std::string item; std::getline(stream, item, ',');) {
    items.push_back(item);
  }
  return items;
}

// The placeholders of a text, sorted: "{n}" of the formatted texts and "%s",
// "%d" of the printf-style ones.
std::vector<std::string> Placeholders(const std::string& text) {
  static const std::regex placeholder(R"(\{[0-9]+\}|%[sd])");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
    found.push_back(it->str());
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) {
    text.append(text.empty() ? "" : " ").append(item);
  }
  return text;
}

class CatalogueCheckTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kCatalogue)) << kCatalogue;
    languages_ = SplitList(files_.ReadIniValue(kCatalogue, "LanguageCollect", "List"));
    ASSERT_FALSE(languages_.empty()) << "[LanguageCollect] List is empty";
  }

  std::string text(const std::string& language, const std::string& key) {
    return files_.ReadIniValue(kCatalogue, language, key);
  }

  IniFiles files_;
  std::vector<std::string> languages_;
};

TEST_F(CatalogueCheckTest, OfferedLanguagesAndDefaultExist) {
  std::string problems;
  for (const std::string& language : languages_) {
    if (files_.ReadSectionKeys(kCatalogue, language).empty()) {
      problems.append("\n  List names [").append(language).append("], which is missing or empty");
    }
  }
  const std::string fallback = files_.ReadIniValue(kCatalogue, "LanguageCollect", "DefaultLanguageID");
  if (std::find(languages_.begin(), languages_.end(), fallback) == languages_.end()) {
    problems.append("\n  DefaultLanguageID '").append(fallback).append("' is not in List");
  }
  if (files_.ReadIniValue(kCatalogue, "LanguageCollect", "DefaultLanguageName").empty()) {
    problems.append("\n  DefaultLanguageName is empty");
  }
  EXPECT_TRUE(problems.empty()) << "UtilityForLabelLanguage.ini:" << problems;
}

TEST_F(CatalogueCheckTest, EveryTextKeyOfTheSourcesHasATextInEveryLanguage) {
  const auto used = SourceTextKeys();
  ASSERT_FALSE(used.empty()) << "no text key found in src/";
  std::string missing;
  for (const auto& [key, users] : used) {
    for (const std::string& language : languages_) {
      if (text(language, key).empty()) {
        missing.append("\n  [").append(language).append("] ").append(key);
        missing.append("  (used in ").append(*users.begin()).append(")");
      }
    }
  }
  EXPECT_TRUE(missing.empty()) << "text keys used in src/ without a text in UtilityForLabelLanguage.ini:" << missing;
}

TEST_F(CatalogueCheckTest, EveryLanguageHasTheSameKeys) {
  std::map<std::string, std::set<std::string>> keysOf;
  std::set<std::string> all;
  for (const std::string& language : languages_) {
    const std::vector<std::string> keys = files_.ReadSectionKeys(kCatalogue, language);
    keysOf[language].insert(keys.begin(), keys.end());
    all.insert(keys.begin(), keys.end());
  }
  std::string missing;
  for (const std::string& key : all) {
    for (const std::string& language : languages_) {
      if (!keysOf[language].contains(key)) {
        missing.append("\n  [").append(language).append("] lacks ").append(key);
      }
    }
  }
  EXPECT_TRUE(missing.empty()) << "keys present in some languages only:" << missing;
}

TEST_F(CatalogueCheckTest, PlaceholdersAgreeAcrossLanguages) {
  const std::string first = languages_.front();
  std::string differing;
  for (const std::string& key : files_.ReadSectionKeys(kCatalogue, first)) {
    const std::vector<std::string> expected = Placeholders(text(first, key));
    for (const std::string& language : languages_) {
      const std::vector<std::string> found = Placeholders(text(language, key));
      if (found != expected) {
        differing.append("\n  ").append(key).append(": [").append(first).append("] {").append(Joined(expected));
        differing.append("} but [").append(language).append("] {").append(Joined(found)).append("}");
      }
    }
  }
  EXPECT_TRUE(differing.empty()) << "placeholders that differ between languages:" << differing;
}

TEST_F(CatalogueCheckTest, FontAndStoredFormsAreUsable) {
  static const std::regex decimal("^[0-9]+$");
  std::string problems;
  for (const std::string& language : languages_) {
    const std::string prefix = std::string("\n  [").append(language).append("] ");
    for (const char* key : {"_FontSize", "_FontCharset"}) {
      const std::string value = text(language, key);
      if (!std::regex_match(value, decimal)) {
        problems.append(prefix).append(key).append(" is not a decimal integer: '").append(value).append("'");
      }
    }
    if (text(language, "_FontName").empty()) {
      problems.append(prefix).append("_FontName is empty");
    }
    // The reader trims values and then drops every "1", so a lone blank must be stored as "1 1".
    if (text(language, "Lang_Word_Space") != "1 1") {
      problems.append(prefix).append("Lang_Word_Space is not stored as '1 1'");
    }
  }
  EXPECT_TRUE(problems.empty()) << "UtilityForLabelLanguage.ini:" << problems;
}

}  // namespace
}  // namespace vorn
