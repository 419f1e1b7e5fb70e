/*
 * Decides which printer language the selected model speaks. Models outside the two-protocol list
 * take the callback's answer, and models in the GDS list are asked for their language value. Any
 * other model is asked the one-byte protocol question, whose answer byte is itself the protocol
 * number.
 */
#include "protocol/protocol_detection.h"

#include <array>
#include <cctype>
#include <string>

#include "core/text_helpers.h"
#include "protocol/fixed_commands.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"

namespace vorn {

namespace {

std::string asciiUpper(std::string text) {
  for (char& c : text) {
    // The unsigned char cast keeps toupper defined for bytes above 127; upper-casing lets "tsc"
    // match "TSC".
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

}  // namespace

int DetectProtocol(KeyChannel& channel, FilesIni& files, const ProtocolOfModelFn& protocolOfModel) {
  const std::string& model = channel.selected().PrtBasName;
  if (!InList(model, files.ReadFilesIni(kTypeListFile, kTypeListSection, kKeyHaveTwoProtocol))) {
    return protocolOfModel();
  }
  if (InList(model, files.ReadFilesIni(kTypeListFile, kTypeListSection, kKeyGds))) {
    const std::string language = asciiUpper(KeyGetVal(channel, kValPpl));
    if (language == "TSC") {
      return kProtocolTspl;
    }
    // Any answer other than TSC or EPL, an empty one included, counts as ZPL.
    return language == "EPL" ? kProtocolEpl : kProtocolZpl;
  }
  return AskProtocolQuestion(channel);
}

int AskProtocolQuestion(KeyChannel& channel) {
  PrinterLib& printers = channel.printers();
  const int written = printers.TsplWriteData(kCmdProtocolQuestion);
  channel.selected().LastPortError = written;
  if (written != kPrtOk) {
    return kProtocolEsc;
  }
  channel.clock().sleepMs(kProtocolAnswerWaitMs);
  std::array<std::uint8_t, 1> answer{};
  std::size_t count = 0;
  const int read = printers.TsplReadData(answer, count);
  channel.selected().LastPortError = read;
  // Without exactly one byte read, the result falls back to ESC, as it does after a failed write.
  return read == kPrtOk && count == 1 ? int{answer[0]} : int{kProtocolEsc};
}

}  // namespace vorn
