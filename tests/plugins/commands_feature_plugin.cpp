// A commands plug-in for the feature values: answers the function codes the
// parameter dialogs and the quick actions read, and records every code it is
// asked.

#include <string>
#include <string_view>

namespace {

std::string askedCodes;

std::string toAscii(const char16_t* text) {
  std::string out;
  for (; *text; ++text) out += static_cast<char>(*text);
  return out;
}

}  // namespace

extern "C" {

// Test-only export: the codes asked so far, each followed by ";".
const char* TestPlugin_AskedCodes() { return askedCodes.c_str(); }

// 1 (supported) for the dialogs' codes; 2 for the reprint switch, which is
// then not supported; 5 and 7 for the first and last code of the selection;
// 0 for any other code.
int Cmds_GetPermissionByNo(char16_t* code, bool* supported, char16_t*) {
  const std::string number = toAscii(code);
  askedCodes.append(number).append(";");
  int value = 0;
  for (std::string_view one : {"0135000001", "0142020002", "0121000001", "0140000001", "9902010002", "0123000053"}) {
    if (number == one) value = 1;
  }
  if (number == "0125000001") value = 2;
  if (number == "0101000001") value = 5;
  if (number == "9999010401") value = 7;
  *supported = value != 0;
  return value;
}

}  // extern "C"
