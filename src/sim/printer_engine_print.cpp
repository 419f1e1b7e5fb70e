// The print side of the virtual printer: the jobs the print data holds and
// the stored files printed by name, drawn into the print folder.
#include <charconv>
#include <string_view>
#include <utility>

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

}  // namespace

void PrinterEngine::setPrintDir(PrintDir dir) { labels_ = std::make_unique<LabelOutput>(std::move(dir), profile_); }

void PrinterEngine::recordJobs(std::vector<JournalEntry> jobs) {
  std::string text;
  for (JournalEntry& job : jobs) {
    std::vector<JournalEntry> printed;
    if (labels_ && job.kind == CommandKind::TextPrinted) {
      text += job.value + "\n";
    } else if (labels_) {
      printed = labels_->printJob(job.kind, TextOf(job.raw), fileContent_);
    }
    journal_.recordCommand(std::move(job));
    recordPrinted(std::move(printed));
  }
  if (!text.empty()) recordPrinted(labels_->printJob(CommandKind::TextPrinted, text, fileContent_));
}

void PrinterEngine::recordPrinted(std::vector<JournalEntry> entries) {
  for (JournalEntry& entry : entries) journal_.recordCommand(std::move(entry));
}

void PrinterEngine::printStoredFile(const std::string& fileClass, const std::string& name) {
  if (labels_) recordPrinted(labels_->printStored(fileClass, name, fileContent_, PrintWidth(current_)));
}

}  // namespace vorn::sim
