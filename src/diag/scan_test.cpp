/*
 * Builds the scan test's request and label, and drives its attempts through PrinterLib's TSPL
 * back-end. start resets the attempt counter and opens the port. Each tick opens the port again,
 * sends the scan-trigger request and polls through awaitAnswer. When bytes came, it prints them on
 * a label built by ScanLines and ScanLabel. It closes the port in every case. CheckScanWidth
 * checks the typed width on its own.
 */
#include "diag/scan_test.h"

#include <algorithm>
#include <charconv>

#include "protocol/command_builders.h"
#include "protocol/key_names.h"

namespace vorn {

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

ScanWidthCheck CheckScanWidth(std::string_view widthText) {
  std::string_view text = trimmed(widthText);
  // from_chars does not accept a leading '+', so it is removed here. A negative number parses and,
  // being no more than the limit, counts as Ok.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long width = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return ScanWidthCheck::NotWholeNumber;
  return width > kScanMaxWidthMm ? ScanWidthCheck::TooWide : ScanWidthCheck::Ok;
}

Bytes ScanRequest() { return BuildKeyDo(kDoScanTrigger); }

std::vector<std::string> ScanLines(const Bytes& answer) {
  std::string text;
  for (std::uint8_t byte : answer) {
    // Zero bytes are dropped before splitting, so padding in the read buffer adds no characters.
    if (byte != 0) text.push_back(static_cast<char>(byte));
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The loop ends at the end of the text, so "A\r\nB\r\n" gives "A" and "B" with no empty third
  // line.
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string ScanLabel(std::string_view width, std::string_view height, const std::vector<std::string>& lines) {
  std::string label = "CLS\r\n";
  label.append("SIZE ").append(width).append(" mm,").append(height).append(" mm\r\n");
  for (std::size_t at = 0; at < lines.size(); ++at) {
    label.append("TEXT 10,").append(std::to_string(10 + 40 * at)).append(",\"9\",0,50,50,\"");
    label.append(lines[at]).append("\"\r\n");
  }
  label.append("PRINT 1\r\n");
  return label;
}

ScanTest::ScanTest(PrinterLib& printers, const SelectedPrinter& printer, Clock& clock)
    : printers_(printers), printer_(printer), clock_(clock) {}

int ScanTest::start() {
  attempts_ = 0;
  return printers_.TsplOpenPort(printer_.CurPortString);
}

ScanTest::Tick ScanTest::tick(std::string_view width, std::string_view height) {
  ++attempts_;
  // The counter rises before the check, so ticks 1 to 10 make attempts and the 11th gives up.
  if (attempts_ > kScanAttempts) return Tick::GaveUp;
  // A port that did not open shows as an attempt without an answer.
  static_cast<void>(printers_.TsplOpenPort(printer_.CurPortString));
  static_cast<void>(printers_.TsplWriteData(ScanRequest()));
  const Bytes answer = awaitAnswer();
  Tick outcome = Tick::NextAttempt;
  if (!answer.empty()) {
    // The width is trimmed before it goes into the label; the height is used as typed.
    const std::string label = ScanLabel(trimmed(width), height, ScanLines(answer));
    static_cast<void>(printers_.TsplWriteData(TextBytes(label)));
    outcome = Tick::Printed;
  }
  // The port is closed after every attempt, whether or not an answer came.
  printers_.TsplClosePort();
  return outcome;
}

Bytes ScanTest::awaitAnswer() {
  // Up to 10 reads, each after 100 ms, give an attempt about one second. The first successful read
  // with at least one byte ends the wait.
  for (int read = 0; read < kScanReadsPerAttempt; ++read) {
    clock_.sleepMs(kScanReadWaitMs);
    Bytes buffer(kScanReadBytes);
    std::size_t count = 0;
    if (printers_.TsplReadData(buffer, count) == 0 && count > 0) {
      buffer.resize(std::min(count, buffer.size()));
      return buffer;
    }
  }
  return {};
}

}  // namespace vorn
