#include "cli/json_report.h"

#include <cstdio>

namespace vorn::cli {

namespace {

// A stream that keeps what is written to it and passes it on to `sink`, when
// there is one.
class HeldStream {
 public:
  explicit HeldStream(std::FILE* sink) : sink_(sink) {
    cookie_io_functions_t functions{};
    functions.write = &HeldStream::write;
    file_ = ::fopencookie(this, "w", functions);
    // The error lines pass on as they are written, as they do without --json.
    if (file_ != nullptr && sink_ != nullptr) static_cast<void>(std::setvbuf(file_, nullptr, _IOLBF, BUFSIZ));
  }
  ~HeldStream() { close(); }
  HeldStream(const HeldStream&) = delete;
  HeldStream& operator=(const HeldStream&) = delete;

  // The stream to write to; nullptr when the system gave none.
  [[nodiscard]] std::FILE* file() const { return file_; }
  // Closes the stream; what was written is then all in text().
  void close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
  }
  [[nodiscard]] const std::string& text() const { return text_; }

 private:
  static ssize_t write(void* cookie, const char* bytes, std::size_t size) {
    auto* stream = static_cast<HeldStream*>(cookie);
    stream->text_.append(bytes, size);
    if (stream->sink_ != nullptr) {
      // The sink is the error stream: a line it cannot take is still kept for the message.
      static_cast<void>(std::fwrite(bytes, 1, size, stream->sink_));
      std::fflush(stream->sink_);
    }
    return static_cast<ssize_t>(size);
  }

  std::FILE* sink_;
  std::FILE* file_;
  std::string text_;
};

JsonValue optionalText(const std::optional<std::string>& text) { return text ? JsonValue(*text) : JsonValue(); }

}  // namespace

std::string JsonLine(const JsonOutcome& outcome) {
  JsonValue line = JsonValue::object();
  line.set("port", optionalText(outcome.port));
  line.set("command", optionalText(outcome.command));
  line.set("result", outcome.result);
  line.set("message", outcome.message);
  line.set("data", outcome.data.isObject() ? outcome.data : JsonValue::object());
  return line.text();
}

int RunForJson(const std::optional<std::string>& port, const std::string& command, const PrinterRun& run,
               VornctlContext& context) {
  JsonOutcome outcome{port, command, kExitPrinterError, "", JsonValue::object()};
  {
    HeldStream out(nullptr);
    HeldStream err(context.err);
    if (out.file() == nullptr || err.file() == nullptr) {
      outcome.message = "vornctl: the system gave no stream to hold the command's output";
      std::fprintf(context.err, "%s\n", outcome.message.c_str());
    } else {
      VornctlContext own = context;
      own.out = out.file();
      own.err = err.file();
      own.json = true;
      own.report = JsonValue::object();
      outcome.result = run(port.value_or(""), own);
      outcome.data = std::move(own.report);
      err.close();
      if (outcome.result != kExitOk) {
        outcome.message = err.text();
        while (!outcome.message.empty() && (outcome.message.back() == '\n' || outcome.message.back() == '\r')) {
          outcome.message.pop_back();
        }
      }
    }
  }
  std::fprintf(context.out, "%s\n", JsonLine(outcome).c_str());
  std::fflush(context.out);
  return outcome.result;
}

}  // namespace vorn::cli
