/*
 * Keeps what the printer received in two forms: every byte appended in order and handed to an
 * optional sink, and the decoded commands, with neighbouring Data entries merged into one.
 */
#include "sim/journal.h"

namespace vorn::sim {

void Journal::recordBytes(std::span<const std::uint8_t> bytes) {
  received_.insert(received_.end(), bytes.begin(), bytes.end());
  if (sink_ && !bytes.empty()) {
    sink_(bytes);
  }
}

void Journal::recordCommand(JournalEntry entry) {
  // Only `raw` is merged, so a later Data entry's name, value and other fields are not kept.
  if (entry.kind == CommandKind::Data && !commands_.empty() && commands_.back().kind == CommandKind::Data) {
    Bytes& raw = commands_.back().raw;
    raw.insert(raw.end(), entry.raw.begin(), entry.raw.end());
    return;
  }
  commands_.push_back(std::move(entry));
}

std::vector<std::string> Journal::actions() const {
  std::vector<std::string> actions;
  for (const auto& entry : commands_) {
    if (entry.kind == CommandKind::Do) {
      actions.push_back(entry.name);
    }
  }
  return actions;
}

}  // namespace vorn::sim
