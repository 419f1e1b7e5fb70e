/*
 * Implements status. Each round reads the printer's 20-byte status value over the key channel,
 * turns it into conditions and reports them to --json. The conditions are printed only when they
 * differ from what was printed last. A fault condition ends the command with kExitPrinterFault.
 * Without --watch there is one round; with it, rounds repeat every kWatchIntervalMs.
 */
#include "cli/status_command.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "app/printer_information.h"
#include "cli/protocol_session.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"

namespace vorn::cli {

namespace {

constexpr std::size_t kStatusBlockSize = 20;
constexpr int kWatchIntervalMs = 1000;

// The set conditions as words, one a line; nothing when the printer gave no
// whole status block.
std::optional<std::vector<StatusCondition>> askStatus(ProtocolSession& session) {
  std::array<std::uint8_t, kStatusBlockSize> block{};
  const int count = KeyGetValBytes(session.channel(), kValPrinterStatus, block);
  // A failed or short read (any count but 20) gives nothing, and the caller reports that with the
  // last port error.
  if (count != static_cast<int>(kStatusBlockSize)) return std::nullopt;
  return StatusConditions(block);
}

std::string linesOf(const std::vector<StatusCondition>& conditions) {
  std::string text;
  for (const StatusCondition& condition : conditions) text.append(condition.word).append("\n");
  return text;
}

bool stopsPrinting(const std::vector<StatusCondition>& conditions) {
  return std::any_of(conditions.begin(), conditions.end(), [](const StatusCondition& c) { return c.fault; });
}

void report(const std::vector<StatusCondition>& conditions, VornctlContext& context) {
  JsonValue words = JsonValue::array();
  for (const StatusCondition& condition : conditions) words.push(condition.word);
  context.report.set("conditions", std::move(words));
  context.report.set("stops_printing", stopsPrinting(conditions));
}

}  // namespace

int RunStatusCommand(const std::vector<std::string>& words, const std::string& port, VornctlContext& context) {
  const bool watch = words.size() == 2 && words[1] == "--watch";
  if (words.size() > 2 || (words.size() == 2 && !watch)) {
    std::fprintf(context.err, "vornctl: status takes only --watch (see vornctl --help)\n");
    return kExitUsage;
  }
  if (watch && context.json) {
    std::fprintf(context.err,
                 "vornctl: status --watch prints each change as it comes; with --json ask status again "
                 "instead (see vornctl --help)\n");
    return kExitUsage;
  }
  ProtocolSession session(port, context);
  if (session.created() != kPrtOk) return session.fail("creating the printer object", session.created());
  // Empty until the first round, so the first round always prints; an empty condition list prints
  // 'ready'.
  std::optional<std::string> shown;
  while (true) {
    const auto conditions = askStatus(session);
    if (!conditions) return session.failWithLastError("reading the status (no 20-byte status block)");
    report(*conditions, context);
    const std::string lines = linesOf(*conditions);
    if (lines != shown) {
      std::fputs(lines.empty() ? "ready\n" : lines.c_str(), context.out);
      // In watch mode each printed block ends with a '--' line and is flushed so it shows at once.
      if (watch) std::fputs("--\n", context.out);
      std::fflush(context.out);
      shown = lines;
    }
    // The fault check comes after printing, so the condition that stops printing is shown before
    // exit 3.
    if (stopsPrinting(*conditions)) return kExitPrinterFault;
    if (!watch) return kExitOk;
    context.clock.sleepMs(kWatchIntervalMs);
  }
}

}  // namespace vorn::cli
