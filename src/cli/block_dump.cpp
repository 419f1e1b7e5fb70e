/*
 * Prints a parameter block as a hexadecimal dump and, for block families, lists the settings
 * decoded from it, writing each part to the text output and to the JSON report. PrintDecodedBlock
 * starts with PrintBlockDump, then walks the family's settings in the dialog's order. For each
 * one, offsets places its bytes within the dump and shownItem names the list item or check state
 * its value selects.
 */
#include "cli/block_dump.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "core/bytes.h"
#include "params/block_family.h"

namespace vorn::cli {

namespace {

// Bytes per dump line, so the offset printed before each line steps by this amount: 0000, 0010,
// 0020 and so on.
constexpr std::size_t kDumpRowSize = 16;

// "0022" for one byte, "0046-0047" for more.
std::string offsets(const BlockSlot& slot) {
  // The byte count comes from the slot's encoding and place, so a slot at 0x46 spanning 2 bytes
  // prints 0046-0047, the last offset being at + size - 1.
  const std::size_t size = BlockBytesOf(slot.encoding, slot.place);
  char text[16];
  if (size == 1) {
    std::snprintf(text, sizeof text, "%04zX", slot.place.at);
  } else {
    std::snprintf(text, sizeof text, "%04zX-%04zX", slot.place.at, slot.place.at + size - 1);
  }
  return text;
}

// The item a list value selects, as the dialog shows it.
std::string shownItem(const SettingSpec& setting, const std::string& value,
                      const std::function<std::string(std::string_view)>& text) {
  if (setting.kind == SettingKind::Check) return value == "1" ? "checked" : "not checked";
  if (setting.kind != SettingKind::ListIndex && setting.kind != SettingKind::Radio) return {};
  // atoi gives 0 for text that is not a number, so such a value names the first item; a negative
  // or too large index names nothing.
  const int index = std::atoi(value.c_str());
  if (index < 0 || static_cast<std::size_t>(index) >= setting.items.size()) return {};
  const std::string& item = setting.items[static_cast<std::size_t>(index)];
  // Items that are catalogue keys go through text to get what the dialog shows; other items are
  // shown as stored.
  return setting.itemsAreTextKeys ? text(item) : item;
}

}  // namespace

void PrintBlockDump(std::span<const std::uint8_t> block, VornctlContext& context) {
  context.report.set("block", JsonHex(block));
  for (std::size_t row = 0; row < block.size(); row += kDumpRowSize) {
    std::string hex = BytesToHex(block.subspan(row, kDumpRowSize));
    hex.pop_back();
    std::fprintf(context.out, "%04zX  %s\n", row, hex.c_str());
  }
}

bool KeepsParamBlock(const SettingsFamily& family) { return dynamic_cast<const BlockFamily*>(&family) != nullptr; }

void PrintDecodedBlock(const SettingsFamily& settings, const std::vector<std::string>& outOfList,
                       const std::function<std::string(std::string_view)>& text, VornctlContext& context) {
  // The reference cast throws std::bad_cast for a family that is not a BlockFamily, so callers
  // check KeepsParamBlock first; block() and each listed setting's slot() are dereferenced, so the
  // block must already be read.
  const auto& family = dynamic_cast<const BlockFamily&>(settings);
  PrintBlockDump(*family.block(), context);
  std::fprintf(context.out, "%s\n", std::string(family.dialog()).c_str());
  context.report.set("dialog", std::string(family.dialog()));
  JsonValue decoded = JsonValue::array();
  for (const SettingSpec& setting : family.settings()) {
    // Only exchanged settings are listed, in the text and in the report alike.
    if (!setting.exchanged) continue;
    const std::string& value = family.values().text(setting.control);
    const std::string at = offsets(*family.slot(setting.control));
    const std::string item = shownItem(setting, value, text);
    // A control named in outOfList is flagged both in its line and in its report entry.
    const bool outside = std::find(outOfList.begin(), outOfList.end(), setting.control) != outOfList.end();
    std::string line = "  " + at + "  " + setting.control + "=" + value;
    if (!item.empty()) line += "  (" + item + ")";
    if (outside) line += "  outside the list: the first item is taken";
    std::fprintf(context.out, "%s\n", line.c_str());
    decoded.push(JsonValue::object()
                     .set("offsets", at)
                     .set("name", setting.control)
                     .set("value", value)
                     .set("shown", item)
                     .set("outside_list", outside));
  }
  context.report.set("settings", std::move(decoded));
}

}  // namespace vorn::cli
