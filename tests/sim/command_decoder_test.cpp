/*
 * Checks that CommandDecoder cuts a byte stream into frames of known kinds, and that bytes it does
 * not recognise pass through as Data frames. The cut must not depend on how the stream is split
 * across feed calls, so each table of streams is run whole, byte by byte, and split into two at
 * every position. Further cases cover holding back a partial command, clear, and the cap on a key
 * line's length.
 */
#include "sim/command_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn::sim {
namespace {

// Prefix that opens each key line and key record below.
const std::string kKeyPrefix = "\x1B\x1C& V1 ";

// One frame as the checks compare it. body is filled only for key lines, where it is the line
// without prefix and line end.
struct Cut {
  FrameKind kind;
  std::string raw;
  std::string body;
};

// Compares all three fields, so EXPECT_EQ can compare whole vectors of cuts.
bool operator==(const Cut& a, const Cut& b) { return a.kind == b.kind && a.raw == b.raw && a.body == b.body; }

std::ostream& operator<<(std::ostream& out, const Cut& cut) {
  // raw is printed in hex so that control and zero bytes show in failure output.
  return out << static_cast<int>(cut.kind) << " [" << BytesToHex(TextBytes(cut.raw)) << "] '" << cut.body << "'";
}

// Feeds the stream in the given pieces and lists the frames, with data frames
// that follow each other joined: how data is cut up depends on the pieces, the
// commands must not.
std::vector<Cut> cutStream(const std::vector<std::string>& pieces) {
  CommandDecoder decoder;
  std::vector<Cut> cuts;
  for (const auto& piece : pieces) {
    decoder.feed(TextBytes(piece));
    while (auto frame = decoder.next()) {
      const std::string raw(frame->raw.begin(), frame->raw.end());
      // Data may be released as soon as it can no longer start a command, so feeding byte by byte
      // yields many small Data frames. Joining them makes every way of splitting the stream
      // comparable.
      if (frame->kind == FrameKind::Data && !cuts.empty() && cuts.back().kind == FrameKind::Data) {
        cuts.back().raw += raw;
      } else {
        cuts.push_back({frame->kind, raw, frame->body});
      }
    }
  }
  return cuts;
}

struct StreamCase {
  const char* name;
  std::string stream;
  std::vector<Cut> expected;
};

// Text commands and their near misses. A version line missing a letter is Data up to its line end.
// A key line cut short by another command becomes Data, and the command after it is still
// recognised.
std::vector<StreamCase> streamCases() {
  const std::string question = "\x1B\x1B\x08";
  const std::string version = "ZZZGETVERSION\r\n";
  return {
      {"protocol question", question, {{FrameKind::ProtocolQuestion, question, ""}}},
      {"version", version, {{FrameKind::GetVersion, version, ""}}},
      {"key line",
       kKeyPrefix + "getval \"dpi\"\r\n",
       {{FrameKind::KeyLine, kKeyPrefix + "getval \"dpi\"\r\n", "getval \"dpi\""}}},
      {"key line ended by LF alone",
       kKeyPrefix + "do \"print\"\n",
       {{FrameKind::KeyLine, kKeyPrefix + "do \"print\"\n", "do \"print\""}}},
      {"print data", "PRINT 1,1\r\n", {{FrameKind::Data, "PRINT 1,1\r\n", ""}}},
      {"garbage then a command",
       std::string("\xFF\x00ZZ\x1B", 5) + question,
       {{FrameKind::Data, std::string("\xFF\x00ZZ\x1B", 5), ""}, {FrameKind::ProtocolQuestion, question, ""}}},
      {"almost the version command",
       "ZZZGETVERSIO\r\n" + version,
       {{FrameKind::Data, "ZZZGETVERSIO\r\n", ""}, {FrameKind::GetVersion, version, ""}}},
      {"key line cut off by the next command",
       kKeyPrefix + "getval \"sp" + question,
       {{FrameKind::Data, kKeyPrefix + "getval \"sp", ""}, {FrameKind::ProtocolQuestion, question, ""}}},
      {"commands back to back",
       version + question + kKeyPrefix + "setval \"a\" \"b\"\r\n",
       {{FrameKind::GetVersion, version, ""},
        {FrameKind::ProtocolQuestion, question, ""},
        {FrameKind::KeyLine, kKeyPrefix + "setval \"a\" \"b\"\r\n", "setval \"a\" \"b\""}}},
  };
}

// A block whose bytes look like commands: they must stay the block's data.
std::string trickyBlock() {
  // 256 bytes cycling through command-like sequences. The expected frames show that a block write
  // takes exactly these 256 bytes after its header, whatever they contain.
  std::string block(256, '\0');
  const std::string lookalikes = "\x1B\x1B\x08ZZZGETVERSION\r\n\x1B\x1C& V1 getval \"dpi\"\r\n\x12\x62\n";
  for (std::size_t at = 0; at < block.size(); ++at) {
    block[at] = lookalikes[at % lookalikes.size()];
  }
  return block;
}

std::vector<StreamCase> binaryCases() {
  const std::string question = "\x1B\x1B\x08";
  // The length is given because the literal holds bytes that must all be kept. After "getkey\r\n",
  // four bytes still belong to the record, so its line end does not end the frame.
  const std::string getkey = kKeyPrefix + std::string("getkey\r\n\x01\x38\x01\x01", 12);
  // Seven bytes follow "setkey\r\n", including an escape byte, a zero byte and a line feed. All of
  // them must stay inside the record.
  const std::string setkey = kKeyPrefix + std::string("setkey\r\n\x00\xCA\x00\x03\x1B\x0A\x00", 15);
  const std::string writeTspl = "ZZZCW " + trickyBlock();
  const std::string writeOther = "\x12\x63" + trickyBlock();
  // The explicit length keeps the zero bytes, which the char-pointer constructor would stop at.
  const std::string escSelfTest("\x1D\x28\x41\x02\x00\x00\x01", 7);
  return {
      {"block read, TSPL form", "ZZZCR\n", {{FrameKind::BlockRead, "ZZZCR\n", ""}}},
      {"block read, other form", "\x12\x62", {{FrameKind::BlockRead, "\x12\x62", ""}}},
      {"block write, TSPL form, data like commands",
       writeTspl + question,
       {{FrameKind::BlockWrite, writeTspl, ""}, {FrameKind::ProtocolQuestion, question, ""}}},
      {"block write, other form", writeOther, {{FrameKind::BlockWrite, writeOther, ""}}},
      {"getkey record",
       getkey + question,
       {{FrameKind::KeyRecord, getkey, ""}, {FrameKind::ProtocolQuestion, question, ""}}},
      {"setkey record, data with escape and line end",
       setkey + getkey,
       {{FrameKind::KeyRecord, setkey, ""}, {FrameKind::KeyRecord, getkey, ""}}},
      {"printed length", "ZZZGETJOURNEY\r\n", {{FrameKind::GetJourney, "ZZZGETJOURNEY\r\n", ""}}},
      {"fixed commands",
       "SELFTEST\r\nZZZLEARN\r\nZZZDENSITYTST\r\nZZZDFUMODE\r\n\x1D\x75\x55\xAAZZZFRONT\r\n" + escSelfTest +
           "\x12\x56\x1B\x1B\x04\x1B\x21\x52\x1B\x1B\x20",
       {{FrameKind::SelfTest, "SELFTEST\r\n", ""},
        {FrameKind::LabelLearn, "ZZZLEARN\r\n", ""},
        {FrameKind::DensityTest, "ZZZDENSITYTST\r\n", ""},
        {FrameKind::DfuMode, "ZZZDFUMODE\r\n", ""},
        {FrameKind::DfuMode, "\x1D\x75\x55\xAA", ""},
        {FrameKind::FrontLearn, "ZZZFRONT\r\n", ""},
        {FrameKind::EscSelfTest, escSelfTest, ""},
        {FrameKind::ModuleTest, "\x12\x56", ""},
        {FrameKind::ModuleTest, "\x1B\x1B\x04", ""},
        {FrameKind::EscFactoryReset, "\x1B\x21\x52", ""},
        {FrameKind::EscFactoryReset, "\x1B\x1B\x20", ""}}},
      {"garbage between commands",
       std::string("ZZZX\x12\x00\x1D\x28Z", 9) + "ZZZCR\n",
       {{FrameKind::Data, std::string("ZZZX\x12\x00\x1D\x28Z", 9), ""}, {FrameKind::BlockRead, "ZZZCR\n", ""}}},
  };
}

TEST(SimCommandDecoder, CutsTheSameCommandsWhateverPiecesTheStreamArrivesIn) {
  auto cases = streamCases();
  for (auto& c : binaryCases()) {
    cases.push_back(std::move(c));
  }
  for (const auto& c : cases) {
    EXPECT_EQ(cutStream({c.stream}), c.expected) << c.name << ", whole";
    std::vector<std::string> single;
    for (char byte : c.stream) {
      single.emplace_back(1, byte);
    }
    EXPECT_EQ(cutStream(single), c.expected) << c.name << ", byte by byte";
    // Cutting at every position means a command split anywhere, even inside its prefix, must
    // decode as it does whole.
    for (std::size_t at = 1; at < c.stream.size(); ++at) {
      EXPECT_EQ(cutStream({c.stream.substr(0, at), c.stream.substr(at)}), c.expected) << c.name << ", cut at " << at;
    }
  }
}

// "ZZZGET" could still become a version command, so it is held and nothing is released. After
// clear, a complete data line comes out at once and nothing stays pending.
TEST(SimCommandDecoder, WaitsForTheRestOfACommandButNotOfData) {
  CommandDecoder decoder;
  decoder.feed(TextBytes("ZZZGET"));
  EXPECT_EQ(decoder.next(), std::nullopt);
  EXPECT_TRUE(decoder.hasPending());

  decoder.clear();
  decoder.feed(TextBytes("PRINT 1,1\r\n"));
  const auto frame = decoder.next();
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(frame->kind, FrameKind::Data);
  EXPECT_FALSE(decoder.hasPending());
}

// With exactly kMaxKeyLine bytes after the prefix the decoder still waits. One more byte turns the
// whole run into a single Data frame of prefix plus kMaxKeyLine plus 1 bytes, and the next command
// is then recognised normally.
TEST(SimCommandDecoder, AKeyLineThatNeverEndsBecomesDataAndFreesTheStream) {
  CommandDecoder decoder;
  decoder.feed(TextBytes(kKeyPrefix + std::string(CommandDecoder::kMaxKeyLine, 'x')));
  EXPECT_EQ(decoder.next(), std::nullopt);
  decoder.feed(TextBytes("x"));
  const auto overlong = decoder.next();
  ASSERT_TRUE(overlong.has_value());
  EXPECT_EQ(overlong->kind, FrameKind::Data);
  EXPECT_EQ(overlong->raw.size(), kKeyPrefix.size() + CommandDecoder::kMaxKeyLine + 1);
  decoder.feed(TextBytes("\x1B\x1B\x08"));
  const auto question = decoder.next();
  ASSERT_TRUE(question.has_value());
  EXPECT_EQ(question->kind, FrameKind::ProtocolQuestion);
}

}  // namespace
}  // namespace vorn::sim
