/*
 * Checks, reads and writes the 256-byte parameter block on the TSPL back-end. CheckParamBlock is
 * the single gate for received bytes: it tests length, then marker, then checksum. Its result
 * picks both the read code and the error text, through codeOf and ParamBlockErrorKey.
 * ReadParamBlock sends a request, collects the answer in up to two rounds and copies it out only
 * when the check passes. WriteParamBlock fills in the checksum and sends the header, then the
 * block; both close the port on every path after a successful open.
 */
#include "protocol/param_block.h"

#include <algorithm>
#include <span>

#include "core/bytes.h"
#include "protocol/fixed_commands.h"

namespace vorn {

ParamBlockCheck CheckParamBlock(std::span<const std::uint8_t> received) {
  // The order matters: a short answer reports WrongLength before the marker or checksum is looked
  // at.
  if (received.size() != kParamBlockSize) {
    return ParamBlockCheck::WrongLength;
  }
  if (received[0] != kParamBlockMarker) {
    return ParamBlockCheck::WrongMarker;
  }
  const std::uint16_t sum = ByteSum16(received.first(kParamBlockChecksumLow));
  // Each half is compared separately: a sum of 0x1A2B over bytes 0 to 253 needs 2B at 254 and 1A
  // at 255.
  const bool matches =
      received[kParamBlockChecksumLow] == (sum & 0xFF) && received[kParamBlockChecksumHigh] == (sum >> 8);
  return matches ? ParamBlockCheck::Ok : ParamBlockCheck::WrongChecksum;
}

std::uint16_t ParamBlockChecksum(const ParamBlock& block) {
  return ByteSum16(std::span(block).first(kParamBlockChecksumLow));
}

const char* ParamBlockErrorKey(ParamBlockCheck check) {
  switch (check) {
    case ParamBlockCheck::Ok:
      return "";
    case ParamBlockCheck::WrongLength:
    case ParamBlockCheck::WrongMarker:
      // Length and marker failures share the read-data text; only a checksum failure has its own.
      return kErrReadData;
    case ParamBlockCheck::WrongChecksum:
      return kErrCheckSum;
  }
  // This is reached only for a value outside the listed enumerators.
  return kErrReadData;
}

namespace {

std::span<const std::uint8_t> requestFor(int protocolType, std::span<const std::uint8_t> tspl,
                                         std::span<const std::uint8_t> other) {
  return protocolType == kProtocolTspl ? tspl : other;
}

// Collects up to `length` bytes in two reads 100 ms apart and appends them.
// Gives the port's result of the reads.
int collect(PrinterLib& printers, Bytes& received, std::size_t length) {
  Bytes piece;
  std::size_t count = 0;
  const int result = printers.TsplReadDataRetry(piece, length, count, kBlockRetryWaitMs, kBlockRetryTries);
  // Only the reported count, capped at the piece's size, is appended after the bytes gathered
  // earlier.
  received.insert(received.end(), piece.begin(),
                  piece.begin() + static_cast<std::ptrdiff_t>(std::min(count, piece.size())));
  return result;
}

ParamBlockReadCode codeOf(ParamBlockCheck check) {
  return check == ParamBlockCheck::WrongChecksum ? ParamBlockReadCode::ChecksumWrong : ParamBlockReadCode::ReadFailed;
}

// An incomplete answer is asked again for its missing bytes when the checksum
// bytes are both still 0: a 255-byte answer ending in another byte is not.
bool checksumBytesMissing(const Bytes& received) {
  // With 200 bytes this gives true, and 56 more are asked for; 255 bytes ending in 00 ask for 1
  // more. With 255 bytes ending otherwise, or a full 256, nothing more is asked, and the first of
  // those then fails the length check.
  return received.size() < kParamBlockChecksumLow + 1 ||
         (received.size() < kParamBlockSize && received[kParamBlockChecksumLow] == 0);
}

}  // namespace

ParamBlockRead ReadParamBlock(KeyChannel& channel, ParamBlock& block) {
  PrinterLib& printers = channel.printers();
  SelectedPrinter& selected = channel.selected();
  const int opened = printers.TsplOpenPort(selected.CurPortString);
  selected.LastPortError = opened;
  // A failed open returns at once without closing, since there is no port to close.
  if (!PortOpened(opened)) {
    return {ParamBlockReadCode::OpenFailed, channel.text(kErrOpenPort)};
  }
  // The result starts as success and is replaced by the failure that occurs; the port is closed
  // after either branch.
  ParamBlockRead result{ParamBlockReadCode::Ok, "OK"};
  const int written =
      printers.TsplWriteData(requestFor(selected.CurProtocolType, kCmdBlockReadTspl, kCmdBlockReadOther));
  selected.LastPortError = written;
  if (written != kPrtOk) {
    result = {ParamBlockReadCode::WriteFailed, channel.text(kErrWriteData)};
  } else {
    channel.clock().sleepMs(kBlockAnswerWaitMs);
    Bytes received;
    const int firstRead = collect(printers, received, kParamBlockSize);
    channel.clock().sleepMs(kBlockAfterReadWaitMs);
    int secondRead = kPrtOk;
    if (checksumBytesMissing(received)) {
      // Only the missing bytes are asked for, which is at least 1, because checksumBytesMissing is
      // true only for fewer than 256 bytes.
      secondRead = collect(printers, received, kParamBlockSize - received.size());
    }
    // The first failure of the port is the one that explains a missing block.
    selected.LastPortError = firstRead != kPrtOk ? firstRead : secondRead;
    const ParamBlockCheck check = CheckParamBlock(received);
    if (check == ParamBlockCheck::Ok) {
      // The block is written only after a passing check, so on any failure the caller's block
      // keeps its old contents.
      std::copy(received.begin(), received.end(), block.begin());
    } else {
      result = {codeOf(check), channel.text(ParamBlockErrorKey(check))};
    }
  }
  printers.TsplClosePort();
  return result;
}

bool WriteParamBlock(KeyChannel& channel, ParamBlock& block) {
  PrinterLib& printers = channel.printers();
  SelectedPrinter& selected = channel.selected();
  if (!channel.openTsplPortResultFirst()) {
    return false;
  }
  // The checksum is stored into the caller's block before sending, so the block is changed even
  // when a write later fails.
  const std::uint16_t sum = ParamBlockChecksum(block);
  block[kParamBlockChecksumLow] = static_cast<std::uint8_t>(sum & 0xFF);
  block[kParamBlockChecksumHigh] = static_cast<std::uint8_t>(sum >> 8);
  bool written = false;
  int result = printers.TsplWriteData(requestFor(selected.CurProtocolType, kCmdBlockWriteTspl, kCmdBlockWriteOther));
  if (result == kPrtOk) {
    // The block goes out only after the header write succeeded, and 20 ms after it.
    channel.clock().sleepMs(kBlockHeaderWaitMs);
    result = printers.TsplWriteData(block);
    written = result == kPrtOk;
  }
  // LastPortError holds the result of the last write attempted, header or block.
  selected.LastPortError = result;
  printers.TsplClosePort();
  return written;
}

}  // namespace vorn
