/*
 * Builds a model's tool-version choices. FillToolVersions turns the version flags into ordered
 * rows; it copies each row's id and name into the choice-box pairs and moves the row into the
 * table. FindToolVersionText later looks up a description by the name the box shows. Every text
 * comes from the catalogue lookup, with a version pattern spliced into one template.
 */
#include "models/tool_versions.h"

namespace vorn {

namespace {

// "Lang_All_00210373_11" with its first "[{0}]" replaced by the pattern.
std::string versionPattern(const TextLookup& commonText, std::string_view pattern) {
  std::string text = commonText("Lang_All_00210373_11");
  constexpr std::string_view kPlaceholder = "[{0}]";
  // Only the first placeholder is replaced; a template without one comes back unchanged, and the
  // pattern is then dropped.
  if (const auto at = text.find(kPlaceholder); at != std::string::npos) {
    text.replace(at, kPlaceholder.size(), pattern);
  }
  return text;
}

TObj_Ult_PrtVerOfToolA patternRow(std::string id, std::string_view pattern, const TextLookup& commonText) {
  const std::string described = versionPattern(commonText, pattern);
  // The name is the id followed by the described pattern in parentheses, e.g. "2(" plus the text
  // plus ")". The description joins two catalogue texts with that same text.
  return {id, std::string(id).append("(").append(described).append(")"),
          commonText("Lang_All_00210351_11").append(commonText("Lang_All_00010002_11")).append(described)};
}

}  // namespace

void TObj_Ult_PrtVerOfToolMg::Clear() {
  while (!versions_.empty()) {
    versions_.pop_back();
  }
}

void FillToolVersions(const ToolVersionFlags& flags, ToolVersionNames& names, TObj_Ult_PrtVerOfToolMg& table,
                      const TextLookup& commonText) {
  names.clear();
  table.Clear();
  std::vector<TObj_Ult_PrtVerOfToolA> rows;
  // Row "0" with an empty name and description always comes first, and row "1" always follows. For
  // version 2, pattern A takes precedence when both pattern flags are set.
  rows.push_back({"0", "", ""});
  rows.push_back(flags.version1Pattern ? patternRow("1", "V1.04.XX", commonText)
                                       : TObj_Ult_PrtVerOfToolA{"1", "1", "1"});
  if (flags.hasVersion2) {
    if (flags.version2PatternA) {
      rows.push_back(patternRow("2", "V2.XX.XX", commonText));
    } else if (flags.version2PatternB) {
      rows.push_back(patternRow("2", "V4.XX.XX", commonText));
    } else {
      rows.push_back({"2", "2", "2"});
    }
  }
  if (flags.hasVersion99) {
    const std::string text = commonText("Lang_All_00210378_11");
    rows.push_back({"99", std::string("99(").append(text).append(")"), text});
  }
  for (auto& row : rows) {
    // The id and name are copied into names before the row is moved into the table; swapping these
    // two lines would copy moved-from strings.
    names.emplace_back(row.Id, row.Name);
    table.Add(std::move(row));
  }
}

std::pair<bool, std::string> FindToolVersionText(std::string_view name, const TObj_Ult_PrtVerOfToolMg& table) {
  for (const auto& version : table.versions()) {
    // The match is exact and case-sensitive, and the first hit wins, so duplicate names resolve to
    // the earliest row. No match yields {false, ""}.
    if (version.Name == name) {
      return {true, version.Description};
    }
  }
  return {false, ""};
}

}  // namespace vorn
