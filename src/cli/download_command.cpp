/*
 * Parses and runs font and font-library downloads, and hands image, template and autoform
 * downloads to the file download. downloadFont opens the key channel, checks the room, announces
 * the font and sends it with a WorkerSender. downloadFontLibrary checks the size limit, opens the
 * port through the printer library, announces the charset and drives a TimerSender tick by tick.
 * Both report progress and failure through a CliObserver.
 */
#include "cli/download_command.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "cli/download_checks.h"
#include "cli/file_download_command.h"
#include "cli/protocol_session.h"
#include "cli/transfer_report.h"
#include "core/bytes.h"
#include "core/file_system.h"
#include "core/text_helpers.h"
#include "device/result_codes.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"
#include "transfer/announcement.h"
#include "transfer/timer_sender.h"
#include "transfer/worker_sender.h"

namespace vorn::cli {

namespace {

// The largest font library the printer takes: 3060 KB.
constexpr std::size_t kFontLibraryLimit = 3133440;
// The font-library dialog's timer ticks every 10 ms.
constexpr int kTimerIntervalMs = 10;

// The accepted --charset values, in lower case; the given value is lowered before it is compared,
// so "GBK" passes.
constexpr std::string_view kCharsets[] = {"gbk", "big5", "jis", "euc", "ascii"};

struct DownloadRequest {
  bool fontLibrary = false;
  std::string file;
  bool ram = false;
  std::string charset;
  bool fast = false;
};

int usageError(VornctlContext& context, const std::string& message) {
  std::fprintf(context.err, "vornctl: %s (see vornctl --help)\n", message.c_str());
  return kExitUsage;
}

std::optional<DownloadRequest> parse(const std::vector<std::string>& words, VornctlContext& context, int& exitCode) {
  // Every refusal in parsing ends in a usage exit, so the code is set once before any check.
  exitCode = kExitUsage;
  if (words.size() < 3 || (words[1] != "font" && words[1] != "fontlib")) {
    usageError(context,
               "download needs 'font FILE', 'fontlib FILE --charset SET', 'image FILE', 'template FILE' "
               "or 'autoform FILE'");
    return std::nullopt;
  }
  DownloadRequest request;
  request.fontLibrary = words[1] == "fontlib";
  request.file = words[2];
  for (std::size_t i = 3; i < words.size(); ++i) {
    const std::string& word = words[i];
    const bool hasValue = i + 1 < words.size();
    // An option is refused when its value is missing or not allowed, or when it belongs to the
    // other download: --storage is for fonts only and --charset for font libraries only. The
    // refusal echoes the option together with the word after it.
    if (word == "--fast") {
      request.fast = true;
    } else if (word == "--storage" && !request.fontLibrary && hasValue &&
               (words[i + 1] == "ram" || words[i + 1] == "flash")) {
      request.ram = words[++i] == "ram";
    } else if (word == "--charset" && request.fontLibrary && hasValue &&
               std::find(std::begin(kCharsets), std::end(kCharsets), AsciiLower(words[i + 1])) != std::end(kCharsets)) {
      request.charset = AsciiLower(words[++i]);
    } else {
      usageError(context, "download " + words[1] + ": cannot use '" + word + "'" +
                              (hasValue && word.starts_with("--") ? " " + words[i + 1] : ""));
      return std::nullopt;
    }
  }
  // Font libraries have no default charset, so one must be named.
  if (request.fontLibrary && request.charset.empty()) {
    usageError(context, "download fontlib needs --charset gbk|big5|jis|euc|ascii");
    return std::nullopt;
  }
  return request;
}

int downloadFont(const DownloadRequest& request, const Bytes& file, ProtocolSession& session, VornctlContext& context) {
  KeyChannel& channel = session.channel();
  if (!channel.KeyOpenOnce()) {
    return session.failWithLastError("opening the port");
  }
  // The stored name is the FileNameOf result after R_ for RAM or E_ for flash, so a.ttf stored in
  // RAM becomes R_a.ttf.
  const std::string stored = (request.ram ? "R_" : "E_") + FileNameOf(request.file);
  // The room check runs on the channel just opened; each failing return after the open closes the
  // channel first.
  if (const auto refused =
          RoomRefusal(channel, request.ram ? StorageChoice::Ram : StorageChoice::Flash, stored, file.size())) {
    channel.KeyCloseIfOpen();
    std::fprintf(context.err, "vornctl: %s\n", refused->c_str());
    return kExitPrinterError;
  }
  // A true result from KeyDoArgs is taken as a failed announcement.
  if (KeyDoArgs(channel, kDoDownload, kValFonts, stored)) {
    const int exitCode = session.failWithLastError("announcing " + stored);
    channel.KeyCloseIfOpen();
    return exitCode;
  }
  // Frames are sent only after the printer answers the announcement.
  if (!AnnouncementAnswered(session, context)) {
    channel.KeyCloseIfOpen();
    return session.failWithLastError("waiting for the printer's OK to " + stored);
  }
  CliObserver observer(context);
  WorkerSender sender(channel, observer);
  sender.start(
      WorkerJob{.file = file, .storedClass = StoredClass::kFonts, .ramStorage = request.ram, .fast = request.fast});
  sender.wait();
  // endLine ends the progress line before a result or failure message is written.
  observer.endLine();
  if (observer.failure()) {
    return TransferFailed(session, context, *observer.failure());
  }
  context.report.set("file", request.file);
  context.report.set("stored_name", stored);
  context.report.set("storage", request.ram ? "ram" : "flash");
  observer.report(file.size(), sender.frameCount());
  std::fprintf(context.out, "stored %s (%zu bytes, %u frames)\n", stored.c_str(), file.size(), sender.frameCount());
  // A successful transfer may carry a capacity, which is printed only when present.
  if (const auto& capacity = observer.success()->capacity) {
    std::fprintf(context.out, "capacity: %lld used, %lld remaining\n", capacity->used, capacity->remaining);
  }
  return kExitOk;
}

int downloadFontLibrary(const DownloadRequest& request, const Bytes& file, ProtocolSession& session,
                        VornctlContext& context) {
  // The size limit is checked before the port opens, so an oversized library never reaches the
  // printer.
  if (file.size() > kFontLibraryLimit) {
    std::fprintf(context.err, "vornctl: %s: %zu bytes, more than the %zu a font library may have\n",
                 request.file.c_str(), file.size(), kFontLibraryLimit);
    return kExitPrinterError;
  }
  PrinterLib& printers = session.printers();
  const int opened = printers.TsplOpenPort(session.selected().CurPortString);
  // Recorded as the selection's last port result, which the failing steps below report.
  session.selected().LastPortError = opened;
  if (opened != kPrtOk) {
    return session.fail("opening the port", opened);
  }
  if (KeyDoArg(session.channel(), kValUserfontDownload, request.charset)) {
    const int exitCode = session.failWithLastError("announcing the " + request.charset + " font library");
    printers.TsplClosePort();
    return exitCode;
  }
  if (!AnnouncementAnswered(session, context)) {
    printers.TsplClosePort();
    return session.failWithLastError("waiting for the printer's OK to the font library");
  }
  CliObserver observer(context);
  TimerSender sender(printers, context.clock, observer);
  sender.start(file, request.fast);
  // This loop takes the place of the dialog's timer: it ticks until the sender stops continuing,
  // sleeping 10 ms on the context's clock between ticks.
  while (sender.tick() == TimerSender::Tick::kContinue) {
    context.clock.sleepMs(kTimerIntervalMs);
  }
  observer.endLine();
  if (observer.failure()) {
    // The port opened by TsplOpenPort is closed before the failure is reported.
    printers.TsplClosePort();
    return TransferFailed(session, context, *observer.failure());
  }
  context.report.set("file", request.file);
  context.report.set("charset", request.charset);
  observer.report(file.size(), sender.frameCount());
  std::fprintf(context.out, "sent the %s font library (%zu bytes, %u frames)\n", request.charset.c_str(), file.size(),
               sender.frameCount());
  return kExitOk;
}

}  // namespace

int RunDownloadCommand(const std::vector<std::string>& words, const std::string& port, VornctlContext& context) {
  // Image, template and autoform downloads have their own parser, so parse below sees only font
  // and fontlib.
  if (IsFileDownload(words)) {
    return RunFileDownload(words, port, context);
  }
  int exitCode = kExitOk;
  const auto request = parse(words, context, exitCode);
  if (!request) {
    return exitCode;
  }
  // The stored-name check applies only to fonts, because a font library is announced by its
  // charset rather than a name.
  if (!request->fontLibrary) {
    if (const auto refused = StoredNameRefusal(FileNameOf(request->file))) {
      std::fprintf(context.err, "vornctl: %s\n", refused->c_str());
      return kExitPrinterError;
    }
  }
  // The file is read before a session is created, so an unreadable file fails without touching the
  // port.
  const auto file = ReadFileBytes(request->file);
  if (!file) {
    std::fprintf(context.err, "vornctl: cannot read %s\n", request->file.c_str());
    return kExitPrinterError;
  }
  ProtocolSession session(port, context);
  if (session.created() != kPrtOk) {
    return session.fail("creating the printer object", session.created());
  }
  return request->fontLibrary ? downloadFontLibrary(*request, *file, session, context)
                              : downloadFont(*request, *file, session, context);
}

}  // namespace vorn::cli
