#include "app/stored_names.h"

#include <algorithm>

#include "core/text_helpers.h"

namespace vorn {

namespace {

// The characters an extension takes at the end of a chosen file's name.
constexpr std::size_t kExtensionLength = 3;
// The auto template's item drops the characters between its head and its last four.
constexpr std::size_t kAutoItemCut = 8;
constexpr std::size_t kAutoItemTail = 4;

std::string_view withoutExtension(std::string_view fileName) {
  return fileName.substr(0, fileName.size() - std::min(kExtensionLength, fileName.size()));
}

}  // namespace

std::string_view StoredFileClass(StoredFileKind kind) {
  switch (kind) {
    case StoredFileKind::kImage:
      return "bitmaps";
    case StoredFileKind::kTemplate:
      return "labels";
    case StoredFileKind::kAutoTemplate:
      return "autoform";
  }
  return "bitmaps";
}

std::string StoredNameOf(StoredFileKind kind, std::string_view fileName, std::string_view language) {
  std::string name(withoutExtension(fileName));
  if (kind == StoredFileKind::kImage) return name + "GRF";
  return name + AsciiLower(language) + ".prn";
}

std::string AutoTemplateName(std::string_view answer) {
  return std::string(answer.substr(0, answer.empty() ? 0 : answer.size() - 1));
}

std::string AutoTemplateItem(std::string_view name) {
  const std::size_t head = name.size() > kAutoItemCut ? name.size() - kAutoItemCut : 0;
  const std::size_t tail = std::min(kAutoItemTail, name.size());
  return std::string(name.substr(0, head)) + std::string(name.substr(name.size() - tail));
}

}  // namespace vorn
