#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "models/text_lookup.h"

namespace vorn {

// One tool version the printer manager offers: the id stored with the
// printer, the name the choice box shows, and the longer description.
struct TObj_Ult_PrtVerOfToolA {
  std::string Id;
  std::string Name;
  std::string Description;
};

// The ordered tool versions of one model.
class TObj_Ult_PrtVerOfToolMg {
 public:
  void Add(TObj_Ult_PrtVerOfToolA version) { versions_.push_back(std::move(version)); }
  // Frees the records, last first.
  void Clear();
  const std::vector<TObj_Ult_PrtVerOfToolA>& versions() const { return versions_; }

 private:
  std::vector<TObj_Ult_PrtVerOfToolA> versions_;
};

// The id=name pairs that fill the choice box, in the table's order.
using ToolVersionNames = std::vector<std::pair<std::string, std::string>>;

// The version flags of a model (set by TASetFtnA).
struct ToolVersionFlags {
  bool hasVersion2 = false;
  bool hasVersion99 = false;
  bool version1Pattern = false;
  bool version2PatternA = false;
  bool version2PatternB = false;
};

// Clears both and adds the rows "0", "1", "2" (with version 2) and "99" (with
// version 99) to both.
void FillToolVersions(const ToolVersionFlags& flags, ToolVersionNames& names, TObj_Ult_PrtVerOfToolMg& table,
                      const TextLookup& commonText);

// The description of the first record named `name`.
std::pair<bool, std::string> FindToolVersionText(std::string_view name, const TObj_Ult_PrtVerOfToolMg& table);

}  // namespace vorn
