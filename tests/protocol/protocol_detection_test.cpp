/*
 * Tests how DetectProtocol picks a printer language. A model absent from the type list gets the
 * callback's configured language without any query. A HaveTwoProtocol model is asked with a
 * control sequence, and a GDS model is asked for its "ppl" value. TypeList writes that INI into a
 * temporary directory for each case. AskProtocolQuestion is checked against every built-in
 * simulated printer and against a failed write.
 */
#include "protocol/protocol_detection.h"

#include <gtest/gtest.h>

#include "channel_fixture.h"
#include "config/ini_file_access.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using test::B;
using test::KeyLine;
using test::ScriptedChannel;

// A type list naming two-language models: Rowan and Sorrel; Sorrel tells its
// language through "ppl".
struct TypeList {
  TypeList() {
    // Names sit between commas in each list.
    test::WriteFile(dir / kTypeListFile, "[ParameterSet]\r\nHaveTwoProtocol=,Rowan,Sorrel,\r\nGDS=,Sorrel,\r\n");
  }
  test::TempDir dir;
  IniFiles ini;
  FilesIni files{ini, dir.dir()};
};

struct DetectCase {
  const char* name;
  const char* model;
  std::deque<Bytes> pieces;
  int code;
  Bytes sent;
  std::vector<int> sleeps;
};

TEST(DetectProtocol, FollowsTheModelListsAndThePrintersAnswer) {
  const Bytes question = {0x1B, 0x1B, 0x08};
  const Bytes pplQuestion = KeyLine("getval \"ppl\"\r\n");
  // A two-language model that gives no answer yields 0, while one answering outside 0 to 5 yields
  // the byte as received (0xC8 is 200). A GDS model that gives no answer yields 4, the same code
  // as "zpl".
  const DetectCase cases[] = {
      {"one-language model: the configured language", "Pine", {Bytes{1}}, 3, {}, {}},
      {"two languages, no answer", "Rowan", {}, 0, question, {100}},
      {"two languages, TSPL", "Rowan", {Bytes{1}}, 1, question, {100}},
      {"two languages, a code outside 0 to 5 as received", "Rowan", {Bytes{0xC8}}, 200, question, {100}},
      {"GDS tsc", "Sorrel", {B("tsc")}, 1, pplQuestion, {100}},
      {"GDS EPL", "Sorrel", {Bytes{'E', 'P', 'L', 0}}, 5, pplQuestion, {100}},
      {"GDS zpl", "Sorrel", {B("zpl")}, 4, pplQuestion, {100}},
      {"GDS no answer", "Sorrel", {}, 4, pplQuestion, {100}},
  };
  for (const auto& c : cases) {
    TypeList types;
    ScriptedChannel f(c.pieces);
    f.parts.selected.PrtBasName = c.model;
    // The port is opened before detection, as every case expects.
    ASSERT_EQ(f.parts.printers.TsplOpenPort("USB"), kPrtOk);
    EXPECT_EQ(DetectProtocol(f.channel, types.files, [] { return kProtocolCpcl; }), c.code) << c.name;
    EXPECT_EQ(f.script.written(), c.sent) << c.name;
    EXPECT_EQ(f.parts.clock.sleeps(), c.sleeps) << c.name;
  }
}

TEST(AskProtocolQuestion, ReadsTheVirtualPrintersLanguage) {
  for (const auto& profile : sim::BuiltInProfiles()) {
    test::SimChannel f(profile);
    ASSERT_EQ(f.parts.printers.TsplOpenPort("USB"), kPrtOk);
    EXPECT_EQ(AskProtocolQuestion(f.channel), profile.protocolCode) << profile.name;
  }
}

// A failed write returns kProtocolEsc at once: no read is tried, and the port result is kept in
// LastPortError.
TEST(AskProtocolQuestion, AFailedWriteGivesEscWithoutWaiting) {
  ScriptedChannel f({Bytes{1}});
  f.script.writeResult = kPrtDisconnected;
  ASSERT_EQ(f.parts.printers.TsplOpenPort("USB"), kPrtOk);
  EXPECT_EQ(AskProtocolQuestion(f.channel), kProtocolEsc);
  EXPECT_EQ(f.script.reads, 0);
  EXPECT_EQ(f.parts.selected.LastPortError, kPrtDisconnected);
}

}  // namespace
}  // namespace vorn
