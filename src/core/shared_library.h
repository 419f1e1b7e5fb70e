#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// A plug-in library beside the program, loaded by absolute path only (never
// through the loader's search path, so no other folder can supply it). Its
// exports are looked up by name; a missing export is a null pointer.
class SharedLibrary {
 public:
  // Null, with the loader's reason in `error`, when the path is not absolute,
  // the file is absent or it does not load.
  static std::unique_ptr<SharedLibrary> Load(const std::string& absolutePath, std::string* error);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  void* symbol(const char* exportName) const;
  template <typename Function>
  Function* function(const char* exportName) const {
    return reinterpret_cast<Function*>(symbol(exportName));
  }

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  void* handle_;
};

// A zero-filled UTF-16 text buffer handed to a plug-in. The plug-in is told it
// holds `kCapacity` characters; the storage behind it is much larger so a
// plug-in that writes past that size (or forgets the terminating zero) cannot
// overrun our memory, and only the first kCapacity - 1 characters up to the
// first zero are taken as its text.
class PluginTextBuffer {
 public:
  static constexpr int kCapacity = 255;

  PluginTextBuffer();
  // A buffer that holds `text` (cut to kCapacity - 1 characters), zero-filled after it.
  explicit PluginTextBuffer(std::string_view utf8Text);

  char16_t* data() { return storage_.data(); }
  std::string text() const;

 private:
  std::vector<char16_t> storage_;
};

// Zero-terminated UTF-16 copy of a UTF-8 text, for plug-in arguments.
std::u16string PluginText(std::string_view utf8Text);

}  // namespace vorn
