// vornctl --json against virtual printers on loopback TCP, reached through
// the system transports as a production line reaches its printers: stdout is
// one JSON line a printer with the documented keys, the command's data and
// its exit code; errors keep their codes and carry their message.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/vornctl.h"
#include "config/ini_file_access.h"
#include "core/clock.h"
#include "device/com_registry.h"
#include "device/system_transports.h"
#include "support/json_reader.h"
#include "support/tcp_virtual_printer.h"
#include "support/temp_dir.h"

namespace vorn::cli {
namespace {

using test::ReadJson;

// Each virtual printer plays this model, and the params, info and model commands name it too.
constexpr const char* kModel = "Hornbeam";

std::string contentOf(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text.push_back(static_cast<char>(c));
  return text;
}

// A final newline adds no empty line, so one JSON object with its newline counts as one line.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A printer made with these faults never answers, so commands sent to it fail.
sim::SimFaults noAnswer() {
  sim::SimFaults faults;
  faults.noAnswer = true;
  return faults;
}

// A value read back, written compactly, to compare with the expected text.
std::string render(const ReadJson& value) {
  switch (value.kind) {
    case ReadJson::Kind::Null:
      return "null";
    case ReadJson::Kind::Bool:
      return value.flag ? "true" : "false";
    case ReadJson::Kind::Number: {
      std::ostringstream out;
      out.precision(17);
      out << value.number;
      return out.str();
    }
    case ReadJson::Kind::String:
      return std::string("\"").append(value.text).append("\"");
    case ReadJson::Kind::Array: {
      std::string text = "[";
      // A comma goes before every item but the first, since text is only "[" until the first item
      // is appended.
      for (const ReadJson& item : value.items) text.append(text.size() > 1 ? "," : "").append(render(item));
      return text.append("]");
    }
    case ReadJson::Kind::Object: {
      std::string text = "{";
      for (const auto& [key, member] : value.members) {
        // Members are rendered in the order members stores them, and the exact data comparisons
        // rely on that order.
        text.append(text.size() > 1 ? ",\"" : "\"").append(key).append("\":").append(render(member));
      }
      return text.append("}");
    }
  }
  return {};
}

// The value at a dotted path ("settings.cmbDensity"); nullptr when missing.
const ReadJson* find(const ReadJson& root, const std::string& path) {
  const ReadJson* at = &root;
  std::istringstream parts(path);
  // Each dotted part selects a member of the current value. Once at() gives nullptr the loop stops
  // and nullptr is returned.
  for (std::string part; at != nullptr && std::getline(parts, part, '.');) at = at->at(part);
  return at;
}

// One vornctl run with the shipped data files, its streams kept.
struct RunOutput {
  int exitCode;
  std::string out;
  std::string err;
};

class VornctlJson : public ::testing::Test {
 protected:
  VornctlJson() {
    // The data files are copied so every test reads them from its own temporary directory, which
    // run passes as the data directory.
    std::filesystem::create_directories(dir_.dir() + "files");
    std::filesystem::copy(std::filesystem::path(VORN_SOURCE_DIR) / "data" / "files", dir_.dir() + "files");
  }

  RunOutput run(const std::vector<std::string>& arguments) {
    std::unique_ptr<std::FILE, decltype(&std::fclose)> out(std::tmpfile(), std::fclose);
    std::unique_ptr<std::FILE, decltype(&std::fclose)> err(std::tmpfile(), std::fclose);
    // Each run gets fresh stdout and stderr files but shares the fixture's registry, clock and
    // transports.
    VornctlContext context{out.get(), err.get(), transports_, registry_, clock_, dir_.dir() + "files/"};
    const int exitCode = RunVornctl(arguments, context);
    return {exitCode, contentOf(out.get()), contentOf(err.get())};
  }

  // The one JSON object of a run's stdout, with the keys every object has.
  static ReadJson onlyObject(const RunOutput& run) {
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros need a void function. On a bad
    // line it returns an empty value, which callers detect through empty members and skip. The
    // result member must equal the run's exit code.
    const std::vector<std::string> lines = linesOf(run.out);
    EXPECT_EQ(lines.size(), 1u) << run.out;
    const auto object = test::ReadJsonText(lines.empty() ? "" : lines.front());
    EXPECT_TRUE(object.has_value()) << run.out;
    if (!object) return {};
    EXPECT_EQ(object->keys(), (std::vector<std::string>{"port", "command", "result", "message", "data"}));
    EXPECT_EQ(render(*object->at("result")), std::to_string(run.exitCode));
    return *object;
  }

  // Members are built in declaration order: the directory before the registry that names a file in
  // it, and the registry and clock before the transports that take them.
  test::TempDir dir_;
  IniFiles ini_;
  ComPortRegistry registry_{ini_, dir_.dir() + "ComPorts.ini"};
  RealClock clock_;
  SystemTransportFactory transports_{registry_, clock_};
};

TEST_F(VornctlJson, EachCommandGivesOneObjectWithItsData) {
  // One printer serves every case in turn, so later cases see what earlier ones left. The delete
  // finds the font the download stored.
  const test::TcpVirtualPrinter printer(kModel);
  const std::string port = printer.portString();
  const std::string font = dir_.dir() + "small.ttf";
  test::WriteFile(font, std::string(100, 'F'));
  struct Case {
    std::vector<std::string> words;
    int exitCode;
    std::string command;
    // Dotted paths into "data" and the value each holds ("*": present).
    std::vector<std::pair<std::string, std::string>> data;
  };
  // capacity.used after the download is 524388, the 524288 reported by the capacity case plus the
  // font's 100 bytes.
  const Case cases[] = {
      {{"version"}, kExitOk, "version", {{"version", "\"2.0.3 beta 1\""}}},
      {{"detect"}, kExitOk, "detect", {{"code", "1"}, {"name", "\"TSPL\""}}},
      {{"status"}, kExitOk, "status", {{"conditions", "[\"standby\"]"}, {"stops_printing", "false"}}},
      {{"capacity"}, kExitOk, "capacity", {{"storage", "\"flash\""}, {"used", "524288"}, {"remaining", "16252928"}}},
      {{"files", "list"},
       kExitOk,
       "files list",
       {{"files", "[{\"storage\":\"flash\",\"class\":\"fonts\",\"name\":\"arialuni.ttf\"}]"}}},
      {{"getval", "dpi"}, kExitOk, "getval", {{"key", "\"dpi\""}, {"value", "\"300\""}}},
      {{"send", "1B", "1B", "08", "--read", "20"}, kExitOk, "send", {{"sent", "\"1B 1B 08\""}, {"answer", "\"01\""}}},
      {{"block", "read"}, kExitOk, "block read", {{"block", "*"}}},
      {{"params", "read", "--model", kModel},
       kExitOk,
       "params read",
       {{"model", "\"Hornbeam\""}, {"settings.cmbDensity", "\"2\""}, {"settings.txtIP1", "\"192\""}}},
      {{"info", "--model", kModel},
       kExitOk,
       "info",
       {{"production_date", "null"}, {"print_length", "\"120.63 (m)\""}, {"firmware", "\"V 2.0.3.Beta1\""}}},
      {{"download", "font", font},
       kExitOk,
       "download font",
       {{"stored_name", "\"E_small.ttf\""},
        {"storage", "\"flash\""},
        {"bytes", "100"},
        {"frames", "1"},
        {"time_ms", "*"},
        {"capacity.used", "524388"}}},
      {{"files", "delete", "fonts", "small.ttf"},
       kExitOk,
       "files delete",
       {{"class", "\"fonts\""}, {"storage", "\"flash\""}, {"name", "\"E_small.ttf\""}}},
      {{"models"}, kExitOk, "models", {{"models", "*"}}},
      {{"model", kModel}, kExitOk, "model", {{"name", "\"Hornbeam\""}, {"language", "\"TSPL\""}, {"switches", "*"}}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--json", "--port", port};
    arguments.insert(arguments.end(), c.words.begin(), c.words.end());
    SCOPED_TRACE(c.command);
    const RunOutput result = run(arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    const ReadJson object = onlyObject(result);
    if (object.members.empty()) continue;
    // Only models and model run without a printer, so their port is null.
    const bool reachesPrinter = c.command != "models" && c.command != "model";
    EXPECT_EQ(render(*object.at("port")), reachesPrinter ? "\"" + port + "\"" : "null");
    EXPECT_EQ(render(*object.at("command")), "\"" + c.command + "\"");
    EXPECT_EQ(render(*object.at("message")), "\"\"");
    for (const auto& [path, expected] : c.data) {
      const ReadJson* value = find(*object.at("data"), path);
      ASSERT_NE(value, nullptr) << path << " in " << result.out;
      if (expected != "*") {
        EXPECT_EQ(render(*value), expected) << path;
      }
    }
  }
}

TEST_F(VornctlJson, ErrorsKeepTheirExitCodeAndCarryTheirMessage) {
  // A printer that never answers, so version fails with a printer error, while the other cases
  // fail on their arguments.
  const test::TcpVirtualPrinter silent(kModel, noAnswer());
  const std::string port = silent.portString();
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    // "port" and "command" as JSON text.
    std::string port;
    std::string command;
    std::string inMessage;
  };
  // port is set only when parsing reached a known command with a single port, and command only
  // once a known command was read. With --port given twice, command is status but port stays null.
  const Case cases[] = {
      {{"--json", "--port", port, "version"},
       kExitPrinterError,
       "\"" + port + "\"",
       "\"version\"",
       "reading the version"},
      {{"--json", "--port", port, "status", "--watch"}, kExitUsage, "\"" + port + "\"", "\"status\"", "--watch"},
      {{"--json", "--port", port, "download", "fontlib", "x.bin"},
       kExitUsage,
       "\"" + port + "\"",
       "\"download fontlib\"",
       "needs --charset"},
      {{"--json", "--jobs", "0", "status"}, kExitUsage, "null", "null", "--jobs needs a number"},
      {{"--port", port, "--json", "frobnicate"}, kExitUsage, "null", "null", "unknown command 'frobnicate'"},
      {{"--json", "--port", port, "--port", port, "status"}, kExitUsage, "null", "\"status\"", "named twice"},
      {{"--json"}, kExitUsage, "null", "null", "a command is needed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inMessage);
    const RunOutput result = run(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode);
    const ReadJson object = onlyObject(result);
    if (object.members.empty()) continue;
    EXPECT_EQ(render(*object.at("port")), c.port);
    EXPECT_EQ(render(*object.at("command")), c.command);
    EXPECT_NE(object.at("message")->text.find(c.inMessage), std::string::npos) << result.out;
    // The error stream still has it.
    EXPECT_NE(result.err.find(c.inMessage), std::string::npos) << result.err;
  }
}

TEST_F(VornctlJson, ManyPrintersGiveOneObjectEachAndNoTable) {
  const test::TcpVirtualPrinter first(kModel);
  const test::TcpVirtualPrinter second(kModel);
  const test::TcpVirtualPrinter silent(kModel, noAnswer());
  // The silent printer is named between the two answering ones, so its failure must not keep the
  // third from being reported.
  const RunOutput result = run(
      {"--json", "--port", first.portString(), "--port", silent.portString(), "--port", second.portString(), "status"});
  // One failing printer is enough to make the whole run's exit code a printer error.
  EXPECT_EQ(result.exitCode, kExitPrinterError);
  const std::vector<std::string> lines = linesOf(result.out);
  ASSERT_EQ(lines.size(), 3u) << result.out;
  // Ports are collected into a set, so the test does not depend on the order in which the lines
  // appear.
  std::set<std::string> ports;
  for (const std::string& line : lines) {
    const auto object = test::ReadJsonText(line);
    ASSERT_TRUE(object.has_value()) << line;
    const std::string port = object->at("port")->text;
    ports.insert(port);
    EXPECT_EQ(object->at("command")->text, "status");
    const bool failing = port == silent.portString();
    EXPECT_EQ(render(*object->at("result")), failing ? "1" : "0") << line;
    EXPECT_EQ(object->at("message")->text.empty(), !failing) << line;
    // A failing printer's data is an empty object, while an answering one's holds its conditions.
    EXPECT_EQ(render(*object->at("data")), failing ? "{}" : "{\"conditions\":[\"standby\"],\"stops_printing\":false}");
  }
  EXPECT_EQ(ports, (std::set<std::string>{first.portString(), second.portString(), silent.portString()}));
  // The failure is still named, with its port in front, on the error stream.
  EXPECT_NE(result.err.find(silent.portString() + ": vornctl: "), std::string::npos) << result.err;
}

// A condition that stops printing is no error text, but its exit code stays 3.
TEST_F(VornctlJson, StatusThatStopsPrintingKeepsItsExitCode) {
  sim::SimFaults faults;
  // With coverOpenAfter at 0 the cover is open from the first status, so status lists cover-open
  // next to standby and exits with 3.
  faults.coverOpenAfter = 0;
  const test::TcpVirtualPrinter open(kModel, faults);
  const RunOutput result = run({"--json", "--port", open.portString(), "status"});
  EXPECT_EQ(result.exitCode, 3);
  const ReadJson object = onlyObject(result);
  if (object.members.empty()) return;
  EXPECT_EQ(render(*object.at("message")), "\"\"");
  EXPECT_EQ(render(*object.at("data")), "{\"conditions\":[\"standby\",\"cover-open\"],\"stops_printing\":true}");
}

TEST_F(VornctlJson, WithoutJsonTheTextStaysAsItWas) {
  const test::TcpVirtualPrinter printer(kModel);
  const RunOutput result = run({"--port", printer.portString(), "capacity"});
  EXPECT_EQ(result.exitCode, kExitOk);
  // Without --json the plain text carries the same numbers as the JSON capacity case.
  EXPECT_EQ(result.out, "used 524288, remaining 16252928\n");
}

}  // namespace
}  // namespace vorn::cli
