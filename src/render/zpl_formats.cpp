#include "render/zpl_formats.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace vorn::render {

namespace {

constexpr std::string_view kCommandStarts = "^~";

bool SameLetter(char a, char b) {
  return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

// Where the command ^NAME (either case) next starts at or after `from`;
// npos when it does not come.
std::size_t FindCommand(std::string_view text, std::string_view name, std::size_t from) {
  for (std::size_t at = text.find('^', from); at != std::string_view::npos; at = text.find('^', at + 1)) {
    if (at + 1 + name.size() > text.size()) return std::string_view::npos;
    if (std::equal(name.begin(), name.end(), text.begin() + static_cast<std::ptrdiff_t>(at + 1), SameLetter)) {
      return at;
    }
  }
  return std::string_view::npos;
}

// Where the parameters starting at `from` end: at the next command.
std::size_t ParametersEnd(std::string_view text, std::size_t from) {
  return std::min(text.find_first_of(kCommandStarts, from), text.size());
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// A format's name as the printer finds it: without its drive ("R:") and in
// upper case.
std::string FormatKey(std::string_view name) {
  std::string key = Trimmed(name);
  if (key.size() >= 2 && key[1] == ':') key.erase(0, 2);
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

int LineAt(std::string_view text, std::size_t at) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// Only the line ends of `text`, so the lines after it keep their numbers.
std::string LineEndsOf(std::string_view text) { return std::string(std::count(text.begin(), text.end(), '\n'), '\n'); }

class FormatMerger {
 public:
  FormatMerger(std::string_view job, const StoredFiles* stored) : job_(job), stored_(stored) {}

  ZplMerged run() {
    std::size_t at = 0;
    while (at < job_.size()) {
      const std::size_t start = FindCommand(job_, "XA", at);
      if (start == std::string_view::npos) break;
      merged_.job += job_.substr(at, start - at);
      const std::size_t endCommand = FindCommand(job_, "XZ", start + 3);
      const std::size_t end = endCommand == std::string_view::npos ? job_.size() : endCommand + 3;
      label(start, end, endCommand == std::string_view::npos ? end : endCommand);
      at = end;
    }
    if (at < job_.size()) merged_.job += job_.substr(at);
    return std::move(merged_);
  }

 private:
  // The label from `start` (its ^XA) to `end` (after its ^XZ); `contentEnd`
  // is where its ^XZ starts.
  void label(std::size_t start, std::size_t end, std::size_t contentEnd) {
    const std::string_view text = job_.substr(start, end - start);
    const std::size_t content = contentEnd - start;
    if (const std::size_t define = FindCommand(text, "DF", 0); define < content) {
      const std::size_t nameEnd = ParametersEnd(text, define + 3);
      std::size_t body = nameEnd;
      if (FindCommand(text, "FS", body) == body) body += 3;
      const std::string name = Trimmed(text.substr(define + 3, nameEnd - define - 3));
      merged_.formats[name] = std::string(text.substr(body, content - body));
      merged_.job += LineEndsOf(text);
      return;
    }
    const std::size_t recall = FindCommand(text, "XF", 0);
    if (recall >= content) {
      merged_.job += text;
      return;
    }
    const std::size_t nameEnd = ParametersEnd(text, recall + 3);
    const std::string name = Trimmed(text.substr(recall + 3, nameEnd - recall - 3));
    std::string rest;
    const std::map<std::string, std::string> values = FieldValues(text.substr(0, content), nameEnd, rest);
    merged_.job += text.substr(0, recall);
    if (const std::optional<std::string> format = find(name)) {
      merged_.job += filled(*format, values);
    } else {
      merged_.notes.push_back(
          RenderNote{LineAt(job_, start + recall), "^XF: no stored format \"" + name + "\" to merge"});
    }
    merged_.job += rest;
    merged_.job += text.substr(content);
  }

  // The ^FNn^FD...data of the label's content from `from` on, by n; the rest
  // of it goes to `rest`.
  static std::map<std::string, std::string> FieldValues(std::string_view content, std::size_t from, std::string& rest) {
    std::map<std::string, std::string> values;
    std::size_t at = from;
    for (std::size_t field = FindCommand(content, "FN", at); field != std::string_view::npos;
         field = FindCommand(content, "FN", at)) {
      rest += content.substr(at, field - at);
      const std::size_t numberEnd = ParametersEnd(content, field + 3);
      at = numberEnd;
      if (FindCommand(content, "FD", numberEnd) != numberEnd) continue;
      // Field data ends at the next caret only: a tilde is part of it.
      const std::size_t dataEnd = std::min(content.find('^', numberEnd + 3), content.size());
      values[Trimmed(content.substr(field + 3, numberEnd - field - 3))] =
          std::string(content.substr(numberEnd, dataEnd - numberEnd));
      at = dataEnd;
    }
    rest += content.substr(at);
    return values;
  }

  // The format with each ^FNn replaced by the label's ^FD data for n (in
  // place of the format's own ^FD, if it has one); a field the label gives no
  // data for keeps the format's.
  static std::string filled(std::string_view format, const std::map<std::string, std::string>& values) {
    std::string text;
    std::size_t at = 0;
    for (std::size_t field = FindCommand(format, "FN", 0); field != std::string_view::npos;
         field = FindCommand(format, "FN", at)) {
      text += format.substr(at, field - at);
      const std::size_t numberEnd = ParametersEnd(format, field + 3);
      at = numberEnd;
      const auto value = values.find(Trimmed(format.substr(field + 3, numberEnd - field - 3)));
      if (value == values.end()) continue;
      text += value->second;
      if (FindCommand(format, "FD", at) == at) at = std::min(format.find('^', at + 3), format.size());
    }
    return text + std::string(format.substr(at));
  }

  std::optional<std::string> find(const std::string& name) const {
    const std::string key = FormatKey(name);
    for (const auto& [defined, format] : merged_.formats) {
      if (FormatKey(defined) == key) return format;
    }
    if (stored_ == nullptr) return std::nullopt;
    for (const auto& [storedName, content] : *stored_) {
      if (FormatKey(storedName) == key) return std::string(content.begin(), content.end());
    }
    return std::nullopt;
  }

  std::string_view job_;
  const StoredFiles* stored_;
  ZplMerged merged_;
};

}  // namespace

ZplMerged MergeZplFormats(std::string_view job, const StoredFiles* stored) { return FormatMerger(job, stored).run(); }

}  // namespace vorn::render
