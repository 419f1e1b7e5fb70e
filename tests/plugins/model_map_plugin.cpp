// A commands plug-in with only the model-name mapping: every name becomes
// "sdk:" + the name, except "Drop", for which the output stays empty and the
// name is reported unknown.

#include <string_view>

namespace {

constexpr std::u16string_view kPrefix = u"sdk:";
constexpr int kCapacity = 255;

}  // namespace

extern "C" bool Cmds_TransformPrtMapModel(char16_t* input, char16_t* output) {
  const std::u16string_view name(input);
  if (name == u"Drop") {
    return false;
  }
  int at = 0;
  for (std::u16string_view part : {kPrefix, name}) {
    for (char16_t c : part) {
      if (at + 1 < kCapacity) {
        output[at++] = c;
      }
    }
  }
  output[at] = 0;
  return true;
}
