/*
 * Runs vornctl models over a company list file written in five encodings and checks that each run
 * lists the same three names in the same order. The list file is placed in the data directory
 * given to the context. The first word of each output line is taken as the name, so a stray
 * byte-order mark or a wrong decoding would show up as a different name.
 */
#include "cli/models_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "config/ini_file_access.h"
#include "config/ini_test_bytes.h"
#include "core/clock.h"
#include "device/com_registry.h"
#include "support/temp_dir.h"

namespace vorn::cli {
namespace {

// No port is opened by the model listing.
class NoTransports : public TransportFactory {
 public:
  std::unique_ptr<Transport> create(const PortSpec&) override { return nullptr; }
};

struct ListCase {
  const char* encoding;
  std::string bytes;
};

// "vornctl models" reads the company model list as the program does, so a
// byte-order mark or UTF-16 never becomes part of a model's name.
TEST(VornctlModels, TheCompanyListIsReadInEachEncodingOfTheIniFiles) {
  // The UTF-16 cases are built from this text, with a byte-order mark, in each byte order. The
  // other cases spell the same lines directly in bytes, and the code page 936 bytes are expected
  // to read back as the same middle name.
  const std::u16string text = u"Hawthorn\r\n标签机\r\nLaurel\r\n";
  const ListCase cases[] = {
      {"UTF-8", "Hawthorn\r\n标签机\r\nLaurel\r\n"},
      {"UTF-8 with mark", "\xEF\xBB\xBFHawthorn\r\n标签机\r\nLaurel\r\n"},
      {"UTF-16 LE with mark", test::StringOf(test::Utf16Bytes(text, false, true))},
      {"UTF-16 BE with mark", test::StringOf(test::Utf16Bytes(text, true, true))},
      {"code page 936", "Hawthorn\r\n\xB1\xEA\xC7\xA9\xBB\xFA\r\nLaurel\r\n"},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.encoding);
    test::TempDir dir;
    test::WriteFile(dir.path() / "CompanyPrinterList_Label.txt", c.bytes);
    IniFiles ini;
    ComPortRegistry registry(ini, dir.dir() + "ComPorts.ini");
    NoTransports transports;
    VirtualClock clock;
    std::unique_ptr<std::FILE, decltype(&std::fclose)> out(std::tmpfile(), std::fclose);
    std::unique_ptr<std::FILE, decltype(&std::fclose)> err(std::tmpfile(), std::fclose);
    VornctlContext context{out.get(), err.get(), transports, registry, clock, dir.dir()};

    ASSERT_EQ(RunVornctl({"models"}, context), kExitOk);
    std::rewind(out.get());
    std::vector<std::string> names;
    for (char line[512]; std::fgets(line, sizeof line, out.get()) != nullptr;) {
      const std::string listed(line);
      // The name is the text up to the first blank. A line without a blank would be kept whole,
      // newline included.
      names.push_back(listed.substr(0, listed.find(' ')));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Hawthorn", "标签机", "Laurel"}));
  }
}

}  // namespace
}  // namespace vorn::cli
