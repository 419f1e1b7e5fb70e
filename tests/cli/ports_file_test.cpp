// The ports file of a production line: which lines name printers, and the
// first bad line stopping everything with its number and reason.
#include "cli/ports_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace vorn::cli {
namespace {

TEST(PortsFileTest, NamesThePrintersOrTheFirstBadLine) {
  struct Case {
    const char* content;
    std::vector<std::string> ports;
    const char* error;
  };
  const Case cases[] = {
      {"# line 3\nNET,10.0.0.7:9100\r\n\n  COM3  \nUSB\n", {"NET,10.0.0.7:9100", "COM3", "USB"}, ""},
      // A line of the desktop program's printer list names its port field.
      {"Hornbeam|NET|NET,10.0.0.8||0\nLPT1\n", {"NET,10.0.0.8", "LPT1"}, ""},
      {"USB\nNET,\nCOM1\n", {}, "line 2: 'NET,' is not a port string (USB, COMn, LPTn or NET,HOST[:PORT])"},
      {"Hornbeam|NET|||0\n", {}, "line 1: '' is not a port string (USB, COMn, LPTn or NET,HOST[:PORT])"},
      {"COM1\n# again\nCOM1\n", {}, "line 3: COM1 is named twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    test::TempDir dir;
    test::WriteFile(dir / "ports", c.content);
    const PortsFile file = ReadPortsFile((dir / "ports").string());
    EXPECT_EQ(file.ports, c.ports);
    EXPECT_EQ(file.error, c.error);
  }
}

TEST(PortsFileTest, AFileWithoutPrintersOrUnreadableStartsNothing) {
  test::TempDir dir;
  test::WriteFile(dir / "empty", "# nothing yet\n\n");
  EXPECT_EQ(ReadPortsFile((dir / "empty").string()).error, (dir / "empty").string() + " names no printer");
  EXPECT_EQ(ReadPortsFile((dir / "missing").string()).error, "cannot read " + (dir / "missing").string());
}

}  // namespace
}  // namespace vorn::cli
