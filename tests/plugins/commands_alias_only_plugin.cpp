// A commands plug-in for the tests that exports only the alias translation.

#include <algorithm>
#include <string_view>

extern "C" bool Cmds_TransformPrtName(char16_t* input, char16_t* output) {
  if (std::u16string_view(input) != u"VL-300") return false;
  const std::u16string_view alias = u"VL-300 Pro";
  std::copy(alias.begin(), alias.end(), output);
  return true;
}
