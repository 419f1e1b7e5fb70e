/*
 * Checks the printer manager: composing and splitting port strings, which network addresses may be
 * stored, and the add/modify dialog form working against a printer list file. It also covers the
 * form's connection test, deleting entries and the list written at first start. The PrinterManager
 * fixture starts the program with the shipped catalogue. It builds a context from a scripted port
 * lister, three model names and a transport factory whose open result each test may choose. form()
 * makes and starts a dialog form, and tests then read the list file and the message boxes. List
 * lines hold name, port type, port string, notes and tool version separated by "|".
 */
#include "app/printer_manage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/connection_check.h"
#include "app/printer_list_actions.h"
#include "app/printer_port_choice.h"
#include "device/port_string.h"
#include "device/result_codes.h"
#include "device/tcp_transport.h"
#include "sim/model_profile.h"
#include "support/app_fixture.h"
#include "support/sim_transport.h"
#include "support/unresolvable_host.h"

namespace vorn {
namespace {

using test::AppFixture;
using test::ReadFile;
using test::SimTransport;
using test::WriteFile;
using Kind = ScriptedMessageBoxes::Kind;

TEST(PrinterPortChoice, EachPortTypeComposesItsPortString) {
  struct Case {
    PortChoice choice;
    const char* portString;
  } cases[] = {
      {{kPortTypeUsb, "COM1:", "4800", "LPT1:", "10.0.0.1"}, "USB"},
      {{kPortTypeCom, "COM3:", "9600", "", ""}, "COM3,BAUDRATE_9600"},
      {{kPortTypeLpt, "", "", "LPT2:", ""}, "LPT2"},
      {{kPortTypeNet, "", "", "", "192.168.0.33"}, "NET,192.168.0.33"},
  };
  // Only the fields of the chosen port type are used: USB yields "USB" whatever the other fields
  // hold, a serial name loses its colon and gains ",BAUDRATE_" and the rate, and an address
  // follows "NET,".
  for (const Case& c : cases) {
    EXPECT_EQ(ComposePortString(c.choice), c.portString);
    // Each composed string must also be accepted by the port-string parser.
    EXPECT_TRUE(ParsePortString(c.portString)) << c.portString;
  }
}

TEST(PrinterPortChoice, StoredPortStringsSplitForTheControls) {
  struct Case {
    const char* portType;
    const char* portString;
    StoredPort parts;
  } cases[] = {
      {"COM", "COM3,BAUDRATE_9600", {"COM3:", "9600", ""}},
      {"com", "COM12", {"COM12:", "", ""}},
      {"LPT", "LPT1", {"LPT1:", "", ""}},
      {"NET", "NET,192.168.0.33", {"", "", "192.168.0.33"}},
      {"USB", "USB", {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.portString);
    // Splitting reverses composing: serial and parallel names get their colon back, the port type
    // and string are read without regard to case, and a serial string without a rate leaves the
    // rate empty.
    const StoredPort parts = SplitStoredPort(c.portType, c.portString);
    EXPECT_EQ(parts.portName, c.parts.portName);
    EXPECT_EQ(parts.baudRate, c.parts.baudRate);
    EXPECT_EQ(parts.address, c.parts.address);
  }
  // Gives the index of the case-insensitive match; an unknown name falls back to the first entry,
  // and an empty list gives -1.
  EXPECT_EQ(SelectIgnoringCase({"COM1:", "COM3:"}, "com3:"), 1);
  EXPECT_EQ(SelectIgnoringCase({"COM1:", "COM3:"}, "COM9:"), 0);
  EXPECT_EQ(SelectIgnoringCase({}, "COM9:"), -1);
}

TEST(PrinterPortChoice, AnyAddressIsStorableExceptWhatBreaksTheListLine) {
  using namespace std::string_literals;
  // Refused: empty text, "|" and "," that separate the list line's fields, and control characters,
  // ASCII or C1. A dotted numeric address, with or without a port, needs four numbers from 0 to
  // 255 without leading zeros. With a letter in it, as in "192.168.O.33", the text counts as a
  // host name and is kept.
  const std::pair<std::string, bool> cases[] = {
      {"192.168.0.33", true},
      {"10.0.0.1:9100", true},
      {"printer.local", true},
      {"printer-7", true},
      {"PRN-Hall.example.com:9101", true},
      {"[::1]", true},
      {"[fe80::1]:9100", true},
      {"fe80::1", true},
      {"192.168.O.33", true},
      {"打印机.local", true},
      {"", false},
      {"1.2.3.4|x", false},
      {"host,9100", false},
      {"host\tname", false},
      {"host\r\n", false},
      {"host\x7F", false},
      {"host\xC2\x85", false},
      {"host\0x"s, false},
      {"192.168.000.033", false},
      {"192.168.0.033:9100", false},
      {"10.1", false},
      {"1.2.3.4.5", false},
      {"256.0.0.1", false},
      {"0.0.0.0", true},
      {"8.8.8.8:53", true},
  };
  for (const auto& [address, storable] : cases) {
    // PrintToString shows control characters and the embedded NUL readably in a failure message.
    EXPECT_EQ(IsStorablePrinterAddress(address), storable) << testing::PrintToString(address);
  }
}

// A virtual printer whose port opens with a chosen result, remembering the
// port it was asked for.
class ScriptedOpenFactory : public TransportFactory {
 public:
  // Always runs the simulated open so the engine sees it, then reports the scripted result instead
  // of success; when the scripted result is kPrtOk, the simulator's own result shows.
  class Port : public SimTransport {
   public:
    Port(sim::PrinterEngine& engine, int result) : SimTransport(engine), result_(result) {}
    int open() override {
      const int opened = SimTransport::open();
      return result_ == kPrtOk ? opened : result_;
    }

   private:
    int result_;
  };

  std::unique_ptr<Transport> create(const PortSpec& port) override {
    // Every requested port is recorded before its transport is made, so tests can count opens and
    // read the host asked for.
    ports.push_back(port);
    return std::make_unique<Port>(engine, openResult);
  }

  sim::PrinterEngine engine{sim::DefaultProfile()};
  // Read by each transport made afterwards; a test sets it before the open it scripts.
  int openResult = kPrtOk;
  std::vector<PortSpec> ports;
};

// A started program in English with the shipped catalogue, the printer
// manager's context and a list file in its data folder.
class PrinterManager : public ::testing::Test {
 protected:
  PrinterManager() {
    // Copied before the program starts, so the start reads the shipped catalogue from the
    // program's files folder.
    std::filesystem::copy_file(std::string(VORN_SOURCE_DIR) + "/data/files/UtilityForLabelLanguage.ini",
                               fixture.dir / "exe" / "files" / "UtilityForLabelLanguage.ini",
                               std::filesystem::copy_options::overwrite_existing);
    fixture.start({"-EN"});
  }

  App& app() { return fixture.app(); }
  std::string listPath() { return PrinterListPath(app()); }
  const std::vector<ScriptedMessageBoxes::Shown>& shown() { return fixture.boxes.shown(); }
  // start() fills the lists and selections the tests read next and may show the no-ports box, so a
  // form is always started before use.
  PrinterManageForm form(PrinterManageMode mode, std::size_t index = 0, PrinterEntry stored = {}) {
    PrinterManageForm made(context, mode, index, std::move(stored));
    made.start();
    return made;
  }

  AppFixture fixture;
  ScriptedOpenFactory transports;
  PrinterLib printers{transports, fixture.app().printer, fixture.clock};
  std::map<std::string, std::vector<std::string>> ports{{"COM", {"COM1:", "COM3:"}}, {"LPT", {"LPT1:", "LPT2:"}}};
  // The system has no printer port at all.
  bool nonePresent = false;
  PrinterManageContext context{app(),
                               printers,
                               [this](const std::string& kind) {
                                 // Reads ports and nonePresent at call time, so changing them
                                 // affects the next form; map operator[] turns a kind with no
                                 // entry into an empty list.
                                 return PrinterPorts{ports[kind], nonePresent};
                               },
                               {"Hawthorn", "Fir", "Rowan"}};
};

TEST_F(PrinterManager, AddStartsOnTheFirstModelOverUsbAndStoresCom3At9600) {
  // The leading empty line and the existing entry must survive the add, which appends the new line
  // at the end.
  WriteFile(listPath(), "\r\nRowan|USB|USB||\r\n");
  PrinterManageForm add = form(PrinterManageMode::kAdd);
  // A new form starts on model 0, USB and tool version 0, and writes nothing until accepted.
  EXPECT_EQ(add.model, 0);
  EXPECT_EQ(add.port.portType, kPortTypeUsb);
  EXPECT_EQ(add.version, 0);
  EXPECT_FALSE(add.resultWritten());

  add.chooseModel(1);
  add.choosePortType(kPortTypeCom);
  EXPECT_EQ(add.serialPorts, ports["COM"]);
  // Choosing serial lists the system's ports, selects the first and defaults the rate to 115200.
  EXPECT_EQ(add.port.serialPort, "COM1:");
  EXPECT_EQ(add.port.baudRate, "115200");
  add.port.serialPort = "COM3:";
  add.port.baudRate = "9600";
  add.notes = "packing 2";
  add.chooseVersion(1);

  ASSERT_TRUE(add.accept());
  EXPECT_TRUE(add.resultWritten());
  // Version index 1 is stored as the version id "1" in the last field.
  EXPECT_EQ(add.entry(), (PrinterEntry{"Fir", "COM", "COM3,BAUDRATE_9600", "packing 2", "1"}));
  EXPECT_EQ(ReadFile(listPath()), "\r\nRowan|USB|USB||\r\nFir|COM|COM3,BAUDRATE_9600|packing 2|1\r\n");
  EXPECT_TRUE(shown().empty());
}

TEST_F(PrinterManager, ModifyWithoutChangesStoresTheSameLine) {
  struct Case {
    const char* title;
    PrinterEntry stored;
  } cases[] = {
      {"network printer", {"Fir", "NET", "NET,192.168.0.33", "hall", "2"}},
      {"parallel printer", {"Rowan", "LPT", "LPT2", "", "0"}},
      {"serial printer", {"Hawthorn", "COM", "COM3,BAUDRATE_19200", "", "1"}},
      {"serial adapter unplugged, unusual rate", {"Hawthorn", "COM", "COM7,BAUDRATE_2400", "", "1"}},
      {"parallel port not present", {"Rowan", "LPT", "LPT3", "", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The file holds blank lines around the entries; index 1 counts only entries, so it names the
    // second line with text.
    const std::string file = "\r\nRowan|USB|USB||\r\n\r\n" + FormatPrinterLine(c.stored) + "\r\n";
    WriteFile(listPath(), file);
    PrinterManageForm modify = form(PrinterManageMode::kModify, 1, c.stored);
    EXPECT_EQ(modify.models[static_cast<std::size_t>(modify.model)], c.stored.name);
    EXPECT_EQ(modify.versions[static_cast<std::size_t>(modify.version)].first, c.stored.version);
    EXPECT_EQ(modify.notes, c.stored.notes);
    ASSERT_TRUE(modify.accept());
    EXPECT_EQ(modify.entry(), c.stored);
    // A modify rewrites the file without its blank lines, unlike the add above, which appends to
    // the file as it was.
    EXPECT_EQ(ReadFile(listPath()), "Rowan|USB|USB||\r\n" + FormatPrinterLine(c.stored) + "\r\n");
  }
}

TEST_F(PrinterManager, ModifySelectsTheStoredValuesInTheControls) {
  // Lowercase type and port are normalised for the controls: "com3" becomes "COM3:" and the serial
  // list is loaded for it.
  PrinterManageForm serial = form(PrinterManageMode::kModify, 0, {"Fir", "com", "com3,BAUDRATE_19200", "", "2"});
  EXPECT_EQ(serial.port.portType, kPortTypeCom);
  EXPECT_EQ(serial.port.serialPort, "COM3:");
  EXPECT_EQ(serial.port.baudRate, "19200");
  EXPECT_EQ(serial.serialPorts, ports["COM"]);
  EXPECT_FALSE(serial.versionDescription.empty());

  PrinterManageForm network = form(PrinterManageMode::kModify, 0, {"Gone", "NET", "NET,10.1.2.3", "", "7"});
  // An unknown model and an unknown version each fall back to the first entry of their list.
  EXPECT_EQ(network.model, 0);
  EXPECT_EQ(network.port.address, "10.1.2.3");
  EXPECT_EQ(network.version, 0);

  PrinterManageForm unplugged = form(PrinterManageMode::kModify, 0, {"Rowan", "LPT", "LPT3", "", "0"});
  // A stored port missing from the system is appended to the list so it stays selectable.
  EXPECT_EQ(unplugged.parallelPorts, (std::vector<std::string>{"LPT1:", "LPT2:", "LPT3:"}));
  EXPECT_EQ(unplugged.port.parallelPort, "LPT3:");
}

TEST_F(PrinterManager, ChangingTheModelReloadsItsToolVersions) {
  PrinterManageForm add = form(PrinterManageMode::kAdd);
  const auto ids = [&add] {
    std::vector<std::string> result;
    for (const auto& [id, name] : add.versions) {
      result.push_back(id);
    }
    return result;
  };
  // Model 0 offers versions "0" and "1", model 1 offers "0", "1" and "2"; choosing a model resets
  // the version to 0.
  EXPECT_EQ(ids(), (std::vector<std::string>{"0", "1"}));
  add.chooseModel(1);
  EXPECT_EQ(ids(), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(add.version, 0);
  add.chooseVersion(2);
  EXPECT_NE(add.versionDescription.find("V2.XX.XX"), std::string::npos) << add.versionDescription;
}

struct NoPortsCase {
  const char* title;
  bool nonePresent;
  int portType;
  bool told;
};

// A system without any printer port says so each time its ports are listed;
// none of the kind chosen on a system that has other ports is no news. The
// list stays empty either way, and OK still asks for a port.
TEST_F(PrinterManager, ASystemWithoutAnyPrinterPortSaysNoPortsPresent) {
  // The box appears only when the system has no port at all and serial or parallel is chosen;
  // network needs no port, and an empty parallel list beside serial ports is not reported.
  const NoPortsCase cases[] = {
      {"no port at all, serial chosen", true, kPortTypeCom, true},
      {"no port at all, parallel chosen", true, kPortTypeLpt, true},
      {"no port at all, network chosen", true, kPortTypeNet, false},
      {"serial ports only, parallel chosen", false, kPortTypeLpt, false},
  };
  WriteFile(listPath(), "Rowan|USB|USB||\r\n");
  for (const NoPortsCase& c : cases) {
    SCOPED_TRACE(c.title);
    nonePresent = c.nonePresent;
    ports = {{"COM", c.nonePresent ? std::vector<std::string>{} : std::vector<std::string>{"COM1:"}}, {"LPT", {}}};
    PrinterManageForm add = form(PrinterManageMode::kAdd);
    const std::size_t boxes = shown().size();
    add.choosePortType(c.portType);
    // Counting from before the choice separates the choice's box from any shown by start().
    ASSERT_EQ(shown().size(), boxes + (c.told ? 1 : 0));
    if (c.told) {
      EXPECT_EQ(shown().back().kind, Kind::Information);
      EXPECT_EQ(shown().back().text, "no ports present !");
    }
    if (c.portType != kPortTypeNet) {
      EXPECT_TRUE(add.serialPorts.empty() && add.parallelPorts.empty());
      // With no port to select, OK refuses and asks for one.
      EXPECT_FALSE(add.accept());
      EXPECT_EQ(shown().back().text.rfind("Please select an entry for", 0), 0u) << shown().back().text;
    }
  }
  // Opening a serial printer's entry lists the ports too.
  const std::size_t boxes = shown().size();
  nonePresent = true;
  ports.clear();
  // Starting a modify form on a serial entry lists the ports at once, so the box comes before any
  // choice; the stored port is still selected.
  PrinterManageForm modify = form(PrinterManageMode::kModify, 0, {"Fir", "COM", "COM3,BAUDRATE_9600", "", "1"});
  ASSERT_EQ(shown().size(), boxes + 1);
  EXPECT_EQ(shown().back().text, "no ports present !");
  EXPECT_EQ(modify.port.serialPort, "COM3:");
}

TEST_F(PrinterManager, ValuesThatCannotBeStoredAreRefusedWithAMessage) {
  struct Case {
    const char* title;
    std::function<void(PrinterManageForm&)> change;
    const char* message;
  } cases[] = {
      {"no tool version", [](PrinterManageForm& f) { f.version = -1; },
       "Please select an entry for \"Firmware series\"."},
      {"bar in the address",
       [](PrinterManageForm& f) {
         f.choosePortType(kPortTypeNet);
         f.port.address = "printer|7";
       },
       "\"printer|7\" cannot be the printer's address. Type its IP address (four numbers from 0 to 255 without "
       "leading zeros) or host name, for example 192.168.0.33, printer.local or [fe80::1]:9100, without \"|\", "
       "\",\" or control characters."},
      {"bar in the notes", [](PrinterManageForm& f) { f.notes = "left|right"; },
       "The notes must not contain the character \"|\"."},
      {"notes too long", [](PrinterManageForm& f) { f.notes = std::string(65, 'n'); },
       "The notes can hold at most 64 characters."},
      {"notes outside the code page", [](PrinterManageForm& f) { f.notes = "\xF0\x9F\x98\x80"; },
       "The notes contain characters that the printer list file cannot store."},
      {"no serial port present",
       [this](PrinterManageForm& f) {
         ports["COM"].clear();
         f.choosePortType(kPortTypeCom);
       },
       "Please select an entry for \"Serial port\"."},
  };
  WriteFile(listPath(), "\r\nRowan|USB|USB||\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    PrinterManageForm add = form(PrinterManageMode::kAdd);
    // Each change alone must make accept refuse with its message and leave the file as written.
    c.change(add);
    EXPECT_FALSE(add.accept());
    EXPECT_FALSE(add.resultWritten());
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown().back().kind, Kind::Information);
    EXPECT_EQ(shown().back().text, c.message);
    EXPECT_EQ(ReadFile(listPath()), "\r\nRowan|USB|USB||\r\n");
  }
  // 64 characters of Chinese text are within the limit.
  PrinterManageForm add = form(PrinterManageMode::kAdd);
  // 64 of these characters take 192 bytes in UTF-8, so the limit counts characters, not bytes.
  std::string notes;
  for (int i = 0; i < 64; ++i) {
    notes += "备";
  }
  add.notes = notes;
  EXPECT_TRUE(add.accept());
}

TEST_F(PrinterManager, AFailedWriteNamesTheFileAndTheReasonAndKeepsTheDialogOpen) {
  // A directory in place of the list file makes the save fail; the message ends with the system's
  // reason.
  std::filesystem::create_directory(listPath());
  PrinterManageForm add = form(PrinterManageMode::kAdd);
  EXPECT_FALSE(add.accept());
  EXPECT_FALSE(add.resultWritten());
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].kind, Kind::Error);
  EXPECT_EQ(shown()[0].text,
            "The printer list \"" + listPath() + "\" could not be saved; the file is unchanged: Is a directory");
  std::filesystem::remove(listPath());

  WriteFile(listPath(), "\r\nRowan|USB|USB||\r\n");
  // The file now holds one entry, so index 1 points past it and the save refuses instead of
  // writing.
  PrinterManageForm modify = form(PrinterManageMode::kModify, 1, {"Fir", "USB", "USB", "", "0"});
  EXPECT_FALSE(modify.accept());
  EXPECT_EQ(shown().back().text, "The printer list \"" + listPath() +
                                     "\" could not be saved; the file is unchanged: the printer is no longer in the "
                                     "file, which was changed meanwhile; close this window and try again");
  EXPECT_EQ(ReadFile(listPath()), "\r\nRowan|USB|USB||\r\n");
}

// The error text ends with the open result after a colon: 5 for a port still held, -2 for a port
// not found.
struct ConnectionCase {
  const char* title;
  int openResult;
  Kind kind;
  const char* text;
  friend void PrintTo(const ConnectionCase& c, std::ostream* out) { *out << c.title; }
};

class ConnectionTest : public PrinterManager, public ::testing::WithParamInterface<ConnectionCase> {};

TEST_P(ConnectionTest, BothTestsCountOnlyAnOpenAnswered0AsConnected) {
  const ConnectionCase& c = GetParam();
  transports.openResult = c.openResult;

  PrinterManageForm add = form(PrinterManageMode::kAdd);
  add.choosePortType(kPortTypeNet);
  add.port.address = "127.0.0.1:9100";
  add.testConnection();
  // A port still held leads to a second open, so two transports are made; other results make one.
  ASSERT_EQ(transports.ports.size(), c.openResult == kPrtPortStillHeld ? 2u : 1u);
  EXPECT_EQ(transports.ports[0].text, "NET,127.0.0.1:9100");
  // After the form's test the library still reports a printer, whatever the open result.
  EXPECT_NE(printers.TsplGetPrinter(), 0u);

  // The selected printer's test opens the current port string, not the form's address, as the last
  // recorded port shows.
  app().printer.CurPortString = "NET,127.0.0.2";
  RunSelectedPrinterConnectionTest(app(), printers);
  EXPECT_EQ(transports.ports.back().text, "NET,127.0.0.2");
  EXPECT_EQ(app().printer.LastPortError, c.openResult);

  // The form's test and the selected printer's test show the same box for the same result.
  ASSERT_EQ(shown().size(), 2u);
  for (const auto& box : shown()) {
    EXPECT_EQ(box.kind, c.kind);
    EXPECT_EQ(box.text, c.text);
  }
  // The port is closed again: the next open reaches the transport afresh.
  transports.openResult = kPrtOk;
  const std::size_t made = transports.ports.size();
  EXPECT_EQ(printers.TsplOpenPort("NET,127.0.0.3"), kPrtOk);
  // One more created transport shows the open reached the factory instead of finding the port
  // held.
  EXPECT_EQ(transports.ports.size(), made + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionTest,
    ::testing::Values(ConnectionCase{"Opened", kPrtOk, Kind::Information, "The printer is connected."},
                      ConnectionCase{"StillHeld", kPrtPortStillHeld, Kind::Error,
                                     "Could not open the printer port; check the cable, the port settings and "
                                     "that the printer is on:5"},
                      ConnectionCase{"NotFound", kPrtPortNotFound, Kind::Error,
                                     "Could not open the printer port; check the cable, the port settings and "
                                     "that the printer is on:-2"}));

struct AddressCase {
  std::string address;
  // The line added to the list, or nothing when the address is refused.
  std::optional<std::string> line;
};

// Whatever the port layer may resolve is stored as typed; only what would
// break the list's line is refused, with the address named.
TEST_F(PrinterManager, AnyHostNameOrAddressIsStoredOnlyLineBreakingOnesAreRefused) {
  // A stored line holds the first model, the NET type, the address as typed after "NET,", empty
  // notes and version 0.
  const AddressCase cases[] = {
      {"192.168.0.33", "Hawthorn|NET|NET,192.168.0.33||0"},
      {"printer.local", "Hawthorn|NET|NET,printer.local||0"},
      {"prn-hall:9101", "Hawthorn|NET|NET,prn-hall:9101||0"},
      {"[fe80::1]:9100", "Hawthorn|NET|NET,[fe80::1]:9100||0"},
      {"[::1]", "Hawthorn|NET|NET,[::1]||0"},
      {"", std::nullopt},
      {"printer|7", std::nullopt},
      {"printer,9100", std::nullopt},
      {"printer\t7", std::nullopt},
  };
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.address));
    WriteFile(listPath(), "Rowan|USB|USB||\r\n");
    const std::size_t boxes = shown().size();
    PrinterManageForm add = form(PrinterManageMode::kAdd);
    add.choosePortType(kPortTypeNet);
    add.port.address = c.address;
    EXPECT_EQ(add.accept(), c.line.has_value());
    if (c.line) {
      EXPECT_EQ(ReadFile(listPath()), "Rowan|USB|USB||\r\n" + *c.line + "\r\n");
      // A stored address shows no box.
      EXPECT_EQ(shown().size(), boxes);
    } else {
      EXPECT_EQ(ReadFile(listPath()), "Rowan|USB|USB||\r\n");
      ASSERT_EQ(shown().size(), boxes + 1);
      EXPECT_EQ(shown().back().kind, Kind::Information);
      // rfind at position 0 checks that the message starts with the quoted address.
      EXPECT_EQ(shown().back().text.rfind("\"" + c.address + "\" cannot be the printer's address.", 0), 0u)
          << shown().back().text;
    }
  }
}

TEST_F(PrinterManager, TheDialogsTestTriesHostNamesAndRefusesOnlyLineBreakingAddresses) {
  PrinterManageForm add = form(PrinterManageMode::kAdd);
  add.choosePortType(kPortTypeNet);
  add.port.address = "printer|7";
  add.testConnection();
  // A refused address never reaches a transport, and the user gets an information box instead.
  EXPECT_TRUE(transports.ports.empty());
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].kind, Kind::Information);

  // A bracketed IPv6 address with a port reaches the transport as the bare host; a plain host name
  // passes as typed.
  for (const auto& [address, host] : {std::pair{"printer-7", "printer-7"}, std::pair{"[::1]:9101", "::1"}}) {
    add.port.address = address;
    add.testConnection();
    ASSERT_FALSE(transports.ports.empty());
    EXPECT_EQ(transports.ports.back().host, host);
    EXPECT_EQ(shown().back().text, "The printer is connected.");
  }
}

// Makes real TCP connections, for the resolver's own answer.
class TcpPorts : public TransportFactory {
 public:
  std::unique_ptr<Transport> create(const PortSpec& port) override {
    // Each port gets a real TCP transport and a real clock, so name resolution is the system's
    // own.
    return std::make_unique<TcpTransport>(port, clock_);
  }

 private:
  RealClock clock_;
};

TEST_F(PrinterManager, TheDialogsTestReportsAnUnresolvableNameWithTheResolversMessage) {
  const char* name = test::kUnresolvableHost;
  const std::string resolverMessage = test::UnresolvableHostMessage();
  ASSERT_FALSE(resolverMessage.empty());

  TcpPorts tcp;
  PrinterLib tcpPrinters{tcp, app().printer, fixture.clock};
  // Same program, port lister and models as the fixture, but opening through real TCP.
  PrinterManageContext tcpContext{context.app, tcpPrinters, context.listPorts, context.modelNames};
  PrinterManageForm add(tcpContext, PrinterManageMode::kAdd);
  add.start();
  add.choosePortType(kPortTypeNet);
  add.port.address = name;
  add.testConnection();
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].kind, Kind::Error);
  // The second line gives the address with port 9100 and the resolver's own message in
  // parentheses.
  EXPECT_EQ(shown()[0].text,
            "Could not open the printer port; check the cable, the port settings and that the printer is on:-2\n"
            "NET printer..invalid:9100: cannot resolve the address (" +
                resolverMessage + ")");
}

TEST_F(PrinterManager, Style2EditionsHideTheConnectionTest) {
  EXPECT_TRUE(form(PrinterManageMode::kAdd).connectionTestShown());
  // Edition style 2 hides the connection test; the default style shows it.
  app().edition->PrinterManagerStyle = 2;
  EXPECT_FALSE(form(PrinterManageMode::kAdd).connectionTestShown());
}

TEST_F(PrinterManager, DeletingSavesTheRemainingEntriesAndSelectsTheNeighbour) {
  struct Case {
    const char* title;
    std::size_t index;
    bool answer;
    std::optional<std::size_t> selected;
    const char* file;
  } cases[] = {
      {"middle entry", 1, true, 1, "\r\nFir|USB|USB||1\r\nRowan|USB|USB||\r\n"},
      {"last entry", 2, true, 1, "\r\nFir|USB|USB||1\r\nHawthorn|LPT|LPT1|back|0\r\n"},
      {"cancelled", 0, false, std::nullopt, nullptr},
  };
  // Blank and space-only lines are skipped when loading, giving three entries; a save writes only
  // the entries that remain.
  const std::string original = "\r\nFir|USB|USB||1\r\n\r\n  \r\nHawthorn|LPT|LPT1|back|0\r\n\r\nRowan|USB|USB||\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    WriteFile(listPath(), original);
    std::vector<PrinterEntry> entries = LoadPrinterListReporting(app(), context.modelNames);
    ASSERT_EQ(entries.size(), 3u);
    // The confirmation is scripted: yes deletes, no leaves the file and the list as they were.
    fixture.boxes.answerQuestions({c.answer});
    // Deleting the middle of three selects the entry that moved into its place, index 1; deleting
    // the last selects the one before, also index 1; cancelling returns nothing.
    EXPECT_EQ(DeleteSelectedPrinter(app(), entries, c.index), c.selected);
    EXPECT_EQ(shown().back().kind, Kind::Question);
    EXPECT_EQ(shown().back().text, "Delete the selected printer from the list?");
    EXPECT_EQ(ReadFile(listPath()), c.file != nullptr ? c.file : original);
    EXPECT_EQ(entries.size(), c.file != nullptr ? 2u : 3u);
  }
}

TEST_F(PrinterManager, TheLastEntryCannotBeDeletedAndAFailedSaveKeepsTheList) {
  WriteFile(listPath(), "Fir|USB|USB||1\r\n");
  std::vector<PrinterEntry> entries = LoadPrinterListReporting(app(), context.modelNames);
  EXPECT_FALSE(CanDeletePrinter(entries.size()));
  // With one entry the deletion is refused before any question is asked.
  EXPECT_EQ(DeleteSelectedPrinter(app(), entries, 0), std::nullopt);
  EXPECT_TRUE(shown().empty());

  entries.push_back({"Rowan", "USB", "USB", "a|b", ""});
  EXPECT_TRUE(CanDeletePrinter(entries.size()));
  // Notes holding "|" cannot be written to a list line, so the save fails with kNotStorable; the
  // file stays as it was and the list keeps both entries.
  const PrinterDeletion deletion = DeletePrinterEntry(listPath(), entries, 0, kCodePageGbk);
  EXPECT_EQ(deletion.status.fault, PrinterListFault::kNotStorable);
  EXPECT_EQ(entries.size(), 2u);
  EXPECT_EQ(ReadFile(listPath()), "Fir|USB|USB||1\r\n");
}

TEST_F(PrinterManager, FirstStartListsAndWritesTheFirstOfferedModel) {
  // Without a list file, loading writes one entry for the first offered model on USB, with empty
  // notes and version, and shows no box.
  const std::vector<PrinterEntry> entries = LoadPrinterListReporting(app(), context.modelNames);
  EXPECT_EQ(entries, (std::vector<PrinterEntry>{{"Hawthorn", "USB", "USB", "", ""}}));
  EXPECT_EQ(ReadFile(listPath()), "Hawthorn|USB|USB||\r\n");
  EXPECT_TRUE(shown().empty());
}

}  // namespace
}  // namespace vorn
