/*
 * Builds a short test print in one of several printer languages, checks that the chosen code page
 * can encode it, and sends the bytes over a protocol session. Options are parsed first and the job
 * is built next; a failure in either step gives the same usage message. The encoding check runs
 * before the channel is opened, so a refused text never reaches the printer. The channel is closed
 * after the write, and only then is the write's result turned into an exit code.
 */
#include "cli/print_test_command.h"

#include <cstdio>
#include <optional>

#include "app/print_text_job.h"
#include "cli/protocol_session.h"
#include "core/code_page.h"

namespace vorn::cli {

namespace {

constexpr const char* kDefaultText = "Vorn test print";
constexpr const char* kLabelMillimetres = "30";

// Defaults used when an option is not given: TSPL, the default text and the system ANSI code page.
struct PrintTestOptions {
  std::string language = "TSPL";
  std::string text = kDefaultText;
  int codePage = SystemAnsiCodePage();
};

// Options come as flag and value pairs after the command word. A flag without a value, an unknown
// flag, or a code page that is not a positive whole number rejects the whole line. A repeated flag
// keeps its last value. The language is not checked here; BuildJob rejects unknown ones.
std::optional<PrintTestOptions> ParseOptions(const std::vector<std::string>& words) {
  PrintTestOptions options;
  for (std::size_t at = 1; at < words.size(); at += 2) {
    if (at + 1 >= words.size()) return std::nullopt;
    const std::string& value = words[at + 1];
    if (words[at] == "--language") {
      options.language = value;
    } else if (words[at] == "--text") {
      options.text = value;
    } else if (words[at] == "--code-page") {
      const std::optional<int> codePage = WholeNumber(value);
      if (!codePage || *codePage <= 0) return std::nullopt;
      options.codePage = *codePage;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// The TSPL job of the label dialog: size, the lines in the plain font, one copy.
std::string TsplJob(const std::string& text) {
  // Both label dimensions use the same millimetre constant, and each text line is placed by its
  // index i.
  std::string job = "CLS\r\n" + BuildTsplSize(kLabelMillimetres, kLabelMillimetres);
  const std::vector<std::string> lines = PrintTextLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) job += BuildTsplTextLine(i, lines[i], TsplTextFont::kPlain);
  return job + "PRINT 1\r\n";
}

std::optional<std::string> BuildJob(const PrintTestOptions& options) {
  PrintTextJobOptions shape;
  shape.multiLine = true;
  // The ZPL job is built for UTF-8 only when the chosen code page equals kCodePageUtf8.
  shape.utf8Zpl = options.codePage == kCodePageUtf8;
  // Language names are matched exactly, so "tspl" in lower case yields no job and a usage error.
  if (options.language == "TSPL") return TsplJob(options.text);
  if (options.language == "CPCL") return BuildPrintTextJob(PrintTextJob::kCpclPage, options.text, shape);
  if (options.language == "ZPL") return BuildPrintTextJob(PrintTextJob::kZpl, options.text, shape);
  if (options.language == "EPL") return BuildPrintTextJob(PrintTextJob::kEpl, options.text, shape);
  if (options.language == "TEXT") return BuildPrintTextJob(PrintTextJob::kPlainLf, options.text, shape);
  return std::nullopt;
}

}  // namespace

int RunPrintTest(const std::vector<std::string>& words, const std::string& port, VornctlContext& context) {
  const std::optional<PrintTestOptions> options = ParseOptions(words);
  const std::optional<std::string> job = options ? BuildJob(*options) : std::nullopt;
  if (!job) {
    std::fprintf(context.err,
                 "vornctl: print-test takes --language TSPL|CPCL|ZPL|EPL|TEXT, --text TEXT and --code-page "
                 "NUMBER (see vornctl --help)\n");
    return kExitUsage;
  }
  // The check runs on the whole built job, so characters the job adds are checked as well as the
  // user's text.
  const std::string missing = UnencodableCharacters(*job, options->codePage);
  if (!missing.empty()) {
    std::fprintf(context.err, "vornctl: code page %d cannot print %s; nothing was sent\n", options->codePage,
                 missing.c_str());
    return kExitUsage;
  }
  ProtocolSession session(port, context);
  if (!session.openChannel()) {
    return session.openFailure();
  }
  const Bytes bytes = TextToCodePage(*job, options->codePage);
  context.report.set("language", options->language);
  context.report.set("text", options->text);
  context.report.set("code_page", options->codePage);
  context.report.set("bytes", bytes.size());
  // The channel is closed whether or not the write succeeded, before the result is examined.
  const int written = session.printers().PrtWriteData(bytes);
  session.channel().KeyClose();
  if (written != kPrtOk) {
    return session.fail("writing the test print", written);
  }
  return kExitOk;
}

}  // namespace vorn::cli
