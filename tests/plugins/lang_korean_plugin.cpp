// A language plug-in for the tests: it serves Korean texts for a few keys,
// answers every other key of every section with "plugin:" and the key, writes
// 300 characters without a terminating zero for the key "_Overlong", and
// records the calls it receives (read back through "TestCalls").
#include <cstring>
#include <string>

namespace {

std::string calls;

std::string Narrow(const char16_t* text) {
  std::string narrow;
  for (; text && *text; ++text) narrow.push_back(*text < 0x80 ? static_cast<char>(*text) : '?');
  return narrow;
}

void Write(char16_t* output, const std::u16string& text) {
  std::memcpy(output, text.c_str(), (text.size() + 1) * sizeof(char16_t));
}

}  // namespace

extern "C" {

void LangInit() { calls += "init;"; }
void LangUnInit() { calls += "uninit;"; }
void LangSetLanguageID(const char16_t* id) { calls += "id=" + Narrow(id) + ";"; }
void LangSetLanguageFN_FullName(const char16_t* path) { calls += "file=" + Narrow(path) + ";"; }
void LangGet() {}

void LangReadIni(const char16_t* fileName, const char16_t* section, char16_t* key, char16_t* output, int size) {
  calls += "read=" + Narrow(fileName) + "|" + Narrow(section) + "|" + Narrow(key) + "|" + std::to_string(size) + ";";
  const std::string name = Narrow(key);
  if (name == "_Overlong") {
    for (int i = 0; i < 300; ++i) output[i] = u'X';
    return;
  }
  if (Narrow(section) == "1042" && name == "FormMain_Label_btnQuit") {
    Write(output, u"\uC885\uB8CC");
    return;
  }
  std::u16string text = u"plugin:";
  for (const char c : name) text.push_back(static_cast<char16_t>(c));
  Write(output, text);
}

const char* TestCalls() { return calls.c_str(); }
void TestClearCalls() { calls.clear(); }
}
