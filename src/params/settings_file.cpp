/*
 * Reads and writes the INI saved-settings file of a SettingsFamily, with every value under one
 * section keyed by control name. Error messages come from the language catalogue, with the path
 * and key filled in. Saving builds the whole text through IniDocument and writes it atomically.
 * Loading walks the family's table in order and assigns values without change rules. It calls
 * loaded() on every exit once the document has opened. ReadSettingsFile only collects the raw keys
 * for the caller to check.
 */
#include "params/settings_file.h"

#include <charconv>
#include <filesystem>
#include <string_view>
#include <variant>

#include "config/ini_document.h"
#include "config/ini_text.h"
#include "core/atomic_file.h"
#include "core/bytes.h"
#include "core/code_page.h"
#include "params/exit_checks.h"
#include "params/file_name_check.h"
#include "params/list_values.h"

namespace vorn {

namespace {

// "{0}", "{1}", ... replaced by the values in order.
std::string fill(std::string_view text, std::initializer_list<std::string_view> values) {
  // Only single-digit placeholders are replaced: with values {a, b}, "{1}x" gives "bx", while
  // "{2}" and "{10}" are copied as they stand.
  std::string filled;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const std::size_t close = text.find('}', at);
    if (text[at] == '{' && close != std::string_view::npos && close - at == 2 && text[at + 1] >= '0' &&
        static_cast<std::size_t>(text[at + 1] - '0') < values.size()) {
      filled.append(values.begin()[text[at + 1] - '0']);
      // Jumps to the closing brace; the loop's increment then moves past it.
      at = close;
    } else {
      filled.push_back(text[at]);
    }
  }
  return filled;
}

ParaMessage fileError(const TextLookup& langText, std::string_view key,
                      std::initializer_list<std::string_view> values) {
  return {true, fill(langText(key), values)};
}

// Everything but Text and Number is stored as an item index.
bool isListLike(SettingKind kind) { return kind != SettingKind::Text && kind != SettingKind::Number; }

bool isWholeNumber(std::string_view text) {
  // Parsed as int, so any index that passes also fits std::stoi during the load without throwing.
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// The file's INI text, or the message why there is none.
std::variant<IniDocument, ParaMessage> openDocument(const std::string& path, const TextLookup& langText) {
  const auto bytes = ReadFileBytes(path);
  // A missing file and a directory both give the read message with the path.
  if (!bytes || std::filesystem::is_directory(path)) return fileError(langText, "_Err_ParamsFileRead", {path});
  // Text is decoded with the system ANSI code page; bytes that do not decode give the text
  // message.
  auto decoded = DecodeIniText(*bytes, SystemAnsiCodePage());
  if (!decoded) return fileError(langText, "_Err_ParamsFileText", {path});
  return IniDocument(std::move(decoded->text));
}

}  // namespace

std::optional<ParaMessage> CheckSettingsFileName(std::string_view path, const TextLookup& langText) {
  // Only the name part after the last directory separator is checked, trimmed first.
  const std::string name = std::filesystem::path(std::string(path)).filename().string();
  return CheckStoredFileName(TrimText(name), langText);
}

std::optional<std::string> SettingsFileText(const SettingsFamily& family, bool exchangedOnly) {
  std::string text("[");
  text.append(kSettingsFileSection).append("]\r\n");
  for (const SettingSpec& setting : family.settings()) {
    if (exchangedOnly && !setting.exchanged) continue;
    // Each key is added by re-parsing the text built so far; any value IniDocument cannot store
    // ends the build with nothing.
    auto next =
        IniDocument(text).withValue(kSettingsFileSection, setting.control, family.values().text(setting.control));
    if (!next) return std::nullopt;
    text = std::move(*next);
  }
  return text;
}

std::optional<ParaMessage> SaveSettingsFile(const std::string& path, const SettingsFamily& family,
                                            const TextLookup& langText) {
  if (auto problem = CheckSettingsFileName(path, langText)) return problem;
  // A save writes every setting, exchanged or not, so a later load finds every key of the table.
  const auto text = SettingsFileText(family, false);
  if (!text || !WriteFileAtomically(path, TextBytes(*text)).ok()) {
    return fileError(langText, "_Err_ParamsFileWrite", {path});
  }
  return std::nullopt;
}

std::optional<ParaMessage> LoadSettingsFile(const std::string& path, SettingsFamily& family,
                                            const TextLookup& langText) {
  if (auto problem = CheckSettingsFileName(path, langText)) return problem;
  auto opened = openDocument(path, langText);
  if (auto* message = std::get_if<ParaMessage>(&opened)) return *message;
  const IniDocument& document = std::get<IniDocument>(opened);
  for (const SettingSpec& setting : family.settings()) {
    // A key missing from the file (matched ignoring case) ends the load. The values assigned so
    // far stay, and loaded() still runs.
    if (!document.hasKeyIgnoreCase(kSettingsFileSection, setting.control)) {
      family.loaded();
      return fileError(langText, "_Err_ParamsFileKey", {path, setting.control});
    }
    const std::string value(document.value(kSettingsFileSection, setting.control));
    // Text and Number values are taken as written, without their checks or change rules.
    if (!isListLike(setting.kind)) {
      family.assign(setting.control, value);
      continue;
    }
    if (!isWholeNumber(value)) {
      family.loaded();
      return fileError(langText, "_Err_ParamsFileNumber", {path, setting.control, value});
    }
    ChoiceList box{setting.items, -1};
    // A check box is matched against the two items 0 and 1 rather than its items vector.
    if (setting.kind == SettingKind::Check) box.items = {"0", "1"};
    // SelectItemOrFirst selects the first item for an index outside the list, so "5" for a
    // three-item list stores 0.
    SelectItemOrFirst(box, std::stoi(value));
    family.assign(setting.control, std::to_string(box.selected));
  }
  family.loaded();
  return std::nullopt;
}

SettingsFileRead ReadSettingsFile(const std::string& path, const TextLookup& langText) {
  SettingsFileRead read;
  auto opened = openDocument(path, langText);
  if (auto* message = std::get_if<ParaMessage>(&opened)) {
    read.error = *message;
    return read;
  }
  const IniDocument& document = std::get<IniDocument>(opened);
  // Keys are taken as the file spells them, with no name check and no check against any family.
  for (const std::string& key : document.keys(kSettingsFileSection)) {
    read.values.set(key, std::string(document.value(kSettingsFileSection, key)));
  }
  return read;
}

}  // namespace vorn
