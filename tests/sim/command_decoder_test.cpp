#include "sim/command_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn::sim {
namespace {

const std::string kKeyPrefix = "\x1B\x1C& V1 ";

struct Cut {
  FrameKind kind;
  std::string raw;
  std::string body;
};

bool operator==(const Cut& a, const Cut& b) { return a.kind == b.kind && a.raw == b.raw && a.body == b.body; }

std::ostream& operator<<(std::ostream& out, const Cut& cut) {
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
      {"print data", "SELFTEST\r\n", {{FrameKind::Data, "SELFTEST\r\n", ""}}},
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

TEST(SimCommandDecoder, CutsTheSameCommandsWhateverPiecesTheStreamArrivesIn) {
  for (const auto& c : streamCases()) {
    EXPECT_EQ(cutStream({c.stream}), c.expected) << c.name << ", whole";
    std::vector<std::string> single;
    for (char byte : c.stream) {
      single.emplace_back(1, byte);
    }
    EXPECT_EQ(cutStream(single), c.expected) << c.name << ", byte by byte";
    for (std::size_t at = 1; at < c.stream.size(); ++at) {
      EXPECT_EQ(cutStream({c.stream.substr(0, at), c.stream.substr(at)}), c.expected)
          << c.name << ", cut at " << at;
    }
  }
}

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
