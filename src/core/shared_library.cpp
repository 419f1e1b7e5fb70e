#include "core/shared_library.h"

#include <dlfcn.h>

#include <algorithm>

#include "core/code_page.h"

namespace vorn {

namespace {

// Room behind the announced capacity that absorbs a plug-in writing too much.
constexpr std::size_t kGuardCharacters = 4096;

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

std::u16string Utf8ToU16(std::string_view utf8Text) {
  const std::vector<std::uint8_t> bytes = Utf8ToUtf16(utf8Text, false);
  std::u16string text;
  text.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
  return text;
}

}  // namespace

std::unique_ptr<SharedLibrary> SharedLibrary::Load(const std::string& absolutePath, std::string* error) {
  if (absolutePath.empty() || absolutePath.front() != '/') {
    if (error) *error = "not an absolute path: " + absolutePath;
    return nullptr;
  }
  void* handle = dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    if (error) {
      const char* reason = dlerror();
      *error = reason ? reason : "the library did not load";
    }
    return nullptr;
  }
  return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle));
}

SharedLibrary::~SharedLibrary() { dlclose(handle_); }

void* SharedLibrary::symbol(const char* exportName) const { return dlsym(handle_, exportName); }

PluginTextBuffer::PluginTextBuffer() : storage_(kCapacity + kGuardCharacters, u'\0') {}

PluginTextBuffer::PluginTextBuffer(std::string_view utf8Text) : PluginTextBuffer() {
  const std::u16string text = Utf8ToU16(utf8Text);
  std::size_t length = std::min<std::size_t>(text.size(), kCapacity - 1);
  // A cut through a character drops its first half, so the plug-in never sees half a character.
  if (length < text.size() && isHighSurrogate(text[length - 1])) --length;
  std::copy_n(text.begin(), length, storage_.begin());
}

std::string PluginTextBuffer::text() const {
  const auto cut = storage_.begin() + (kCapacity - 1);
  auto end = std::find(storage_.begin(), cut, u'\0');
  // An answer cut through a character keeps the characters before it instead of failing whole.
  if (end == cut && isHighSurrogate(*(end - 1))) --end;
  std::vector<std::uint8_t> bytes;
  for (auto it = storage_.begin(); it != end; ++it) {
    bytes.push_back(static_cast<std::uint8_t>(*it & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(*it >> 8));
  }
  return Utf16ToUtf8(bytes, false).value_or(std::string());
}

std::u16string PluginText(std::string_view utf8Text) { return Utf8ToU16(utf8Text); }

}  // namespace vorn
