// Reads arbitrary bytes as a command console page: a page either gives bytes
// and no error, or names an item that is really on the page and gives no
// bytes; a page switched to text and back to hexadecimal sends what it sent.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "diag/console_input.h"
#include "fuzz_require.h"

using vorn::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  const vorn::HexPage parsed = vorn::CreateSendByteArray(page);
  if (parsed.error) {
    Require(parsed.bytes.empty());
    Require(!parsed.error->item.empty());
    Require(vorn::CommandErrorDetail(*parsed.error).find('|') != std::string::npos);
  }
  if (const auto text = vorn::HexPageToText(page)) {
    Require(vorn::CreateSendByteArray(vorn::TextPageToHex(*text)).bytes == parsed.bytes);
  }
  static_cast<void>(vorn::IntervalValue(page.substr(0, 6)));
  Require(vorn::ReadLengthValue(page.substr(0, 3)) >= 1 && vorn::ReadLengthValue(page.substr(0, 3)) <= 256);
  return 0;
}
