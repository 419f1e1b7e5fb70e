// The print side of the virtual printer: the jobs the print data holds and
// the stored files printed by name, drawn into the print folder.
#include <charconv>
#include <string_view>
#include <utility>

#include "render/zpl_formats.h"
#include "sim/file_storage.h"
#include "sim/printer_engine.h"

namespace vorn::sim {

namespace {

// The print head's width in dots ("print_width"); 0 when it has none.
int PrintWidth(const PrinterSettings& settings) {
  const auto found = settings.values.find("print_width");
  if (found == settings.values.end()) return 0;
  int width = 0;
  const std::string& text = found->second;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
  return error == std::errc() && end == text.data() + text.size() && width > 0 ? width : 0;
}

std::string_view TextOf(const Bytes& bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

// The name a stored file is kept under: without its drive ("R:", "E:").
std::string KeptName(const std::string& name) { return name.size() >= 2 && name[1] == ':' ? name.substr(2) : name; }

}  // namespace

void PrinterEngine::setPrintDir(PrintDir dir) { labels_ = std::make_unique<LabelOutput>(std::move(dir), profile_); }

void PrinterEngine::recordJobs(std::vector<JournalEntry> jobs) {
  std::string text;
  // The plain text before a job prints before it.
  const auto printText = [&] {
    if (!text.empty()) recordPrinted(labels_->printJob(CommandKind::TextPrinted, text, fileContent_));
    text.clear();
  };
  for (JournalEntry& job : jobs) {
    std::vector<JournalEntry> printed;
    if (labels_ && job.kind == CommandKind::TextPrinted) {
      text += job.value + "\n";
    } else if (labels_) {
      printText();
      printed = job.kind == CommandKind::JobNotPrinted ? labels_->refuseJob(job.reason) : printJob(job);
    }
    journal_.recordCommand(std::move(job));
    recordPrinted(std::move(printed));
  }
  if (labels_) printText();
}

std::vector<JournalEntry> PrinterEngine::printJob(const JournalEntry& job) {
  if (job.kind == CommandKind::ZplLabel) {
    for (auto& [name, format] : render::MergeZplFormats(TextOf(job.raw), &fileContent_).formats) {
      fileContent_[KeptName(name)] = Bytes(format.begin(), format.end());
    }
  }
  // A stored image the printer keeps no content of (it started with it, or
  // restored it) is there to print, without content.
  render::StoredFiles withoutContent;
  for (const StoredFile& file : storage_.files()) {
    if (file.fileClass == "bitmaps" && !fileContent_.contains(file.name)) withoutContent.try_emplace(file.name);
  }
  if (withoutContent.empty()) return labels_->printJob(job.kind, TextOf(job.raw), fileContent_);
  withoutContent.insert(fileContent_.begin(), fileContent_.end());
  return labels_->printJob(job.kind, TextOf(job.raw), withoutContent);
}

void PrinterEngine::recordPrinted(std::vector<JournalEntry> entries) {
  for (JournalEntry& entry : entries) journal_.recordCommand(std::move(entry));
}

void PrinterEngine::printStoredFile(const std::string& fileClass, const std::string& name) {
  if (labels_) recordPrinted(labels_->printStored(fileClass, name, fileContent_, PrintWidth(current_)));
}

}  // namespace vorn::sim
