// A commands plug-in for the tests: answers a few function codes, one alias and
// one model mapping, records every call the program makes to its init and
// setter exports, and checks the buffers it is handed.

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr int kBufferCharacters = 255;

std::string callLog;

std::string toUtf8(const char16_t* text) {
  std::string out;
  for (; *text; ++text) {
    char32_t c = *text;
    if (c >= 0xD800 && c <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[1] - 0xDC00);
      ++text;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

void record(std::string_view call) { callLog.append(call).append(";"); }
void record(std::string_view call, const std::string& argument) {
  callLog.append(call).append("(").append(argument).append(");");
}

// The program promises an input with its terminator within the buffer and an
// output buffer that is zero over its whole announced size.
bool buffersAsPromised(const char16_t* input, const char16_t* output) {
  const bool inputEnds = std::find(input, input + kBufferCharacters, u'\0') != input + kBufferCharacters;
  const bool outputClear = std::all_of(output, output + kBufferCharacters, [](char16_t c) { return c == 0; });
  return inputEnds && outputClear;
}

void put(char16_t* output, std::u16string_view text) { std::copy(text.begin(), text.end(), output); }

}  // namespace

extern "C" {

// Test-only export: the calls recorded so far, each followed by ";".
const char* TestPlugin_CallLog() { return callLog.c_str(); }

void CmdsInit() { record("CmdsInit"); }
void CmdsUnInit() { record("CmdsUnInit"); }
void Cmds_SetIsDebug(int debugMode) { record("Cmds_SetIsDebug", std::to_string(debugMode)); }
void Cmds_SetBaseDbgPath(const char16_t* path) { record("Cmds_SetBaseDbgPath", toUtf8(path)); }
void Cmds_SetLogFile(const char16_t* path) { record("Cmds_SetLogFile", toUtf8(path)); }
void Cmds_SetToolType(const char16_t* toolType) { record("Cmds_SetToolType", toUtf8(toolType)); }
void Cmds_SetOemCo(const char16_t* oemCo) { record("Cmds_SetOemCo", toUtf8(oemCo)); }
void Cmds_TrySetAppToReady() { record("Cmds_TrySetAppToReady"); }
bool Cmds_GetAppIsReady() {
  record("Cmds_GetAppIsReady");
  return true;
}
void Cmds_SetPrinterDefName(const char16_t* name) { record("Cmds_SetPrinterDefName", toUtf8(name)); }
void Cmds_SetPrinterBasName(const char16_t* name) { record("Cmds_SetPrinterBasName", toUtf8(name)); }
void Cmds_DoAfterInitPara_SetPermission() { record("Cmds_DoAfterInitPara_SetPermission"); }

// Aliases: "VL-300" is "VL-300 Pro", "标签机" is "标签机二"; "Long" gets a
// 300-character answer without terminator. Other names are not found.
bool Cmds_TransformPrtName(char16_t* input, char16_t* output) {
  if (!buffersAsPromised(input, output)) return false;
  const std::u16string_view name(input);
  if (name == u"VL-300") {
    put(output, u"VL-300 Pro");
    return true;
  }
  if (name == u"标签机") {
    put(output, u"标签机二");
    return true;
  }
  if (name == u"Long") {
    std::fill(output, output + 300, u'L');
    return true;
  }
  return false;
}

// Model mapping: "VL-300" is "Pine"; a name starting "Echo" comes back as it
// was received; any other name is not found but leaves "Unmapped" behind.
bool Cmds_TransformPrtMapModel(char16_t* input, char16_t* output) {
  if (!buffersAsPromised(input, output)) return false;
  const std::u16string_view name(input);
  if (name == u"VL-300") {
    put(output, u"Pine");
    return true;
  }
  if (name.starts_with(u"Echo")) {
    put(output, name);
    return true;
  }
  put(output, u"Unmapped");
  return false;
}

// Function values: a few chosen codes; -1 when the buffers broke the promise.
int Cmds_GetPermissionByNo(char16_t* code, bool* supported, char16_t* output) {
  if (!buffersAsPromised(code, output) || supported == nullptr) return -1;
  const std::u16string_view number(code);
  int value = 0;
  if (number == u"0301000001") value = 2;
  if (number == u"0302000001" || number == u"0304000001" || number == u"0135000052" || number == u"0142031006")
    value = 1;
  if (number == u"0142031002") value = 2;
  *supported = value != 0;
  return value;
}

}  // extern "C"
