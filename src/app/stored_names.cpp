#include "app/stored_names.h"

#include <algorithm>

#include "core/text_helpers.h"

namespace vorn {

namespace {

// The auto template's item drops the characters between its head and its last four.
constexpr std::size_t kAutoItemCut = 8;
constexpr std::size_t kAutoItemTail = 4;

// The name up to and including its last point: the whole extension goes,
// however long ("photo.jpeg" → "photo."). A name without a point keeps all of
// it and gets the point the stored name needs.
std::string withoutExtension(std::string_view fileName) {
  const std::size_t point = fileName.rfind('.');
  if (point == std::string_view::npos) return std::string(fileName) + ".";
  return std::string(fileName.substr(0, point + 1));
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
  const std::string name = withoutExtension(fileName);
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
