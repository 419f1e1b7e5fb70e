#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorn::test {

// A JSON value read back from text, to check what vornctl wrote.
struct ReadJson {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool flag = false;
  double number = 0;
  std::string text;
  std::vector<ReadJson> items;
  std::vector<std::pair<std::string, ReadJson>> members;

  // The member `key` of an object; nullptr when there is none.
  [[nodiscard]] const ReadJson* at(std::string_view key) const;
  // The keys of an object, in their order.
  [[nodiscard]] std::vector<std::string> keys() const;
};

// The value `text` holds, whole (blanks around it allowed); nothing when it
// is not strict JSON: a control character or a byte that is not UTF-8 inside
// a string, an unknown escape, a trailing comma, anything after the value.
[[nodiscard]] std::optional<ReadJson> ReadJsonText(std::string_view text);

}  // namespace vorn::test
