/*
 * Drives PrinterEngine through file downloads using only its byte interface. A key line announces
 * a file or font library, and 1036-byte frames then carry the data. Each frame gets a 12-byte
 * acknowledgement that echoes the frame's first 8 bytes and adds a little-endian 16-bit status and
 * a sum of those 10 bytes. The helpers build frames the way two different senders do, so both
 * checksum schemes must be accepted. Results are read back through getval answers, through the
 * engine's storage and through its journal, across file endings, replacement, deletion, lack of
 * space, dropped connections and injected faults.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "sim/faults.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"

namespace vorn::sim {
namespace {

// Wraps a key command in its prefix and CR LF.
std::string key(const std::string& line) { return "\x1B\x1C& V1 " + line + "\r\n"; }

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Everything the engine answers to `input`, parts joined.
Bytes talk(PrinterEngine& engine, const Bytes& input) {
  engine.receive(input);
  Bytes answered;
  for (const auto& answer : engine.takeAnswers()) {
    for (const auto& part : answer.parts) {
      answered.insert(answered.end(), part.bytes.begin(), part.bytes.end());
    }
  }
  return answered;
}

std::string talkText(PrinterEngine& engine, const std::string& input) {
  const Bytes answer = talk(engine, bytesOf(input));
  return std::string(answer.begin(), answer.end());
}

// How the two senders build a frame: the timer sender fills with FF and sums
// the header and the whole data area, the worker sender fills with 00 and
// sums the header and the file bytes only.
enum class Sender { Timer, Worker };

Bytes frame(Sender sender, std::uint32_t index, const Bytes& data) {
  // Frame layout: 4 marker bytes, a little-endian 32-bit index, a 16-bit data length, a 1024-byte
  // data area from byte 10, and the 16-bit sum at bytes 1034..1035.
  Bytes bytes(1036, sender == Sender::Timer ? 0xFF : 0x00);
  const Bytes header = {0xDD,
                        0xCC,
                        0xBB,
                        0xAA,
                        static_cast<std::uint8_t>(index),
                        static_cast<std::uint8_t>(index >> 8),
                        static_cast<std::uint8_t>(index >> 16),
                        static_cast<std::uint8_t>(index >> 24),
                        static_cast<std::uint8_t>(data.size()),
                        static_cast<std::uint8_t>(data.size() >> 8)};
  std::copy(header.begin(), header.end(), bytes.begin());
  std::copy(data.begin(), data.end(), bytes.begin() + 10);
  const std::size_t covered = sender == Sender::Timer ? 1034 : 10 + data.size();
  // The bytes are summed as unsigned and the total is cut to 16 bits, so a sum that overflows
  // wraps around.
  const auto sum = static_cast<std::uint16_t>(std::accumulate(bytes.begin(), bytes.begin() + covered, 0u));
  bytes[1034] = static_cast<std::uint8_t>(sum);
  bytes[1035] = static_cast<std::uint8_t>(sum >> 8);
  return bytes;
}

// The frames a sender makes of a file of `size` bytes (byte i is i mod 251).
std::vector<Bytes> framesOf(Sender sender, std::size_t size) {
  Bytes file(size);
  for (std::size_t i = 0; i < size; ++i) {
    file[i] = static_cast<std::uint8_t>(i % 251);
  }
  // The timer sender sends ceil(size/1024) frames, so 2048 bytes give two full frames and 0 gives
  // none. The worker sender always ends on a short frame: 1024 bytes give a full frame plus an
  // empty one, 1500 give 1024 plus 476, and 0 gives no frame.
  const std::size_t count = sender == Sender::Timer ? (size + 1023) / 1024 : (size == 0 ? 0 : size / 1024 + 1);
  std::vector<Bytes> frames;
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t from = k * 1024;
    // When the size is a multiple of 1024, the worker's last frame has n = 0.
    const std::size_t n = std::min<std::size_t>(1024, size - from);
    frames.push_back(frame(sender, static_cast<std::uint32_t>(k), Bytes(file.begin() + from, file.begin() + from + n)));
  }
  return frames;
}

const std::string kAnnounceBitmap = key(R"(do "download" "bitmaps" "E_tag.GRF")");

// The status sits in bytes 8 and 9, low byte first.
std::uint16_t ackStatus(const Bytes& ack) { return static_cast<std::uint16_t>(ack[8] | (ack[9] << 8)); }

// A Hawthorn with empty storage, 4096 bytes of RAM and 1 MiB of flash.
ModelProfile smallPrinter() {
  ModelProfile profile = DefaultProfile();
  // The empty last field leaves storage empty, unlike DefaultProfile, which already holds
  // E_simhei.ttf.
  profile.storage = StorageProfile{4096, 1024 * 1024, {}};
  return profile;
}

// Accepted announcements are fonts, bitmaps, labels and autoform names with an E_ or R_ prefix and
// a name after it, plus userfont_download with a library name. Any other class, prefix, empty name
// or missing argument gets no answer at all.
TEST(SimFileTransfer, AnnouncementsAnswerOkAndBadOnesNothing) {
  struct Case {
    const char* line;
    std::string answer;
  };
  const Case cases[] = {
      {R"(do "download" "fonts" "E_simhei.ttf")", "OK"},
      {R"(do "download" "bitmaps" "R_LOGO.GRF")", "OK"},
      {R"(do "download" "labels" "E_tag.tspl.prn")", "OK"},
      {R"(do "download" "autoform" "E_auto.zpl.prn")", "OK"},
      {R"(do "userfont_download" "gbk")", "OK"},
      {R"(do "download" "pictures" "E_a.bmp")", ""},
      {R"(do "download" "fonts" "X_a.ttf")", ""},
      {R"(do "download" "fonts" "E_")", ""},
      {R"(do "download" "fonts")", ""},
      {R"(do "userfont_download")", ""},
  };
  for (const auto& c : cases) {
    PrinterEngine engine(smallPrinter());
    EXPECT_EQ(talkText(engine, key(c.line)), c.answer) << c.line;
  }
}

TEST(SimFileTransfer, AcknowledgesAFrameWithItsHeaderStatusAndSum) {
  PrinterEngine engine(smallPrinter());
  talkText(engine, kAnnounceBitmap);
  // The sum of the first ack is DD+CC+BB+AA = 782 = 0x030E, sent as 0E 03. Index 2 with status 2
  // adds 4, giving 786 = 0x0312.
  EXPECT_EQ(talk(engine, frame(Sender::Worker, 0, Bytes(1024, 0x41))),
            (Bytes{0xDD, 0xCC, 0xBB, 0xAA, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0E, 0x03}));
  EXPECT_EQ(talk(engine, frame(Sender::Worker, 2, Bytes(10, 0x41))),
            (Bytes{0xDD, 0xCC, 0xBB, 0xAA, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x12, 0x03}))
      << "index 1 was due: refused with status 2";
}

TEST(SimFileTransfer, TakesFramesOfEitherSenderAndRefusesBadOnes) {
  struct Case {
    const char* name;
    bool announce;
    Bytes sent;
    std::uint16_t status;
    CommandKind journaled;
    std::string reason;
  };
  // Flipping one data bit breaks the sum, which gives status 1. Setting the length field to 0x0401
  // (1025) exceeds the 1024-byte area, which gives status 5.
  Bytes corrupted = frame(Sender::Worker, 0, Bytes(476, 0x33));
  corrupted[20] ^= 0x01;
  Bytes tooLong = frame(Sender::Worker, 0, Bytes(1024, 0x33));
  tooLong[8] = 0x01;
  tooLong[9] = 0x04;
  const Case cases[] = {
      {"timer sender, FF fill, whole area summed", true, frame(Sender::Timer, 0, Bytes(476, 0x33)), 0,
       CommandKind::FrameAccepted, ""},
      {"worker sender, 00 fill, file bytes summed", true, frame(Sender::Worker, 0, Bytes(476, 0x33)), 0,
       CommandKind::FrameAccepted, ""},
      {"corrupted file byte", true, corrupted, 1, CommandKind::FrameRefused, "checksum"},
      {"first frame with index 1", true, frame(Sender::Worker, 1, Bytes(476, 0x33)), 2, CommandKind::FrameRefused,
       "index"},
      {"no announcement", false, frame(Sender::Worker, 0, Bytes(476, 0x33)), 3, CommandKind::FrameRefused,
       "not announced"},
      {"n beyond the data area", true, tooLong, 5, CommandKind::FrameRefused, "length"},
  };
  for (const auto& c : cases) {
    PrinterEngine engine(smallPrinter());
    if (c.announce) {
      talkText(engine, kAnnounceBitmap);
    }
    const Bytes ack = talk(engine, c.sent);
    ASSERT_EQ(ack.size(), 12u) << c.name;
    EXPECT_EQ(ackStatus(ack), c.status) << c.name;
    // Even a refused frame's acknowledgement echoes its marker and index.
    EXPECT_TRUE(std::equal(ack.begin(), ack.begin() + 8, c.sent.begin())) << c.name;
    const auto& commands = engine.journal().commands();
    const auto entry = std::find_if(commands.begin(), commands.end(), [](const JournalEntry& e) {
      return e.kind == CommandKind::FrameAccepted || e.kind == CommandKind::FrameRefused;
    });
    ASSERT_NE(entry, commands.end()) << c.name;
    EXPECT_EQ(entry->kind, c.journaled) << c.name;
    EXPECT_EQ(entry->reason, c.reason) << c.name;
    // A 476-byte frame is short, so an accepted one stores the file at once and the list shows its
    // name followed by a NUL. After a refusal the list is a lone NUL.
    EXPECT_EQ(talkText(engine, key(R"(getval "bitmaps")")),
              c.status == 0 ? std::string("E_tag.GRF\0", 10) : std::string(1, '\0'))
        << c.name << ": a refused frame keeps nothing";
  }
}

TEST(SimFileTransfer, AFileEndsOnAShortFrameOrOnTheNextCommand) {
  struct Case {
    const char* name;
    Sender sender;
    std::size_t size;
    bool storedAfterFrames;
  };
  // A frame under 1024 bytes closes the file. A file that ends on full frames stays open until the
  // next command, here the getval line, which stores the file before answering.
  const Case cases[] = {
      {"1500 bytes, worker: ends on its 476-byte frame", Sender::Worker, 1500, true},
      {"1024 bytes, worker: ends on its empty frame", Sender::Worker, 1024, true},
      {"1500 bytes, timer: ends on its 476-byte frame", Sender::Timer, 1500, true},
      {"2048 bytes, timer: two full frames, ended by the next command", Sender::Timer, 2048, false},
      {"empty file, worker: no frame, ended by the next command", Sender::Worker, 0, false},
  };
  for (const auto& c : cases) {
    PrinterEngine engine(smallPrinter());
    talkText(engine, kAnnounceBitmap);
    for (const auto& sent : framesOf(c.sender, c.size)) {
      ASSERT_EQ(ackStatus(talk(engine, sent)), 0) << c.name;
    }
    EXPECT_EQ(engine.storage().files().size(), c.storedAfterFrames ? 1u : 0u) << c.name;
    EXPECT_EQ(talkText(engine, key(R"(getval "bitmaps")")), std::string("E_tag.GRF\0", 10)) << c.name;
    ASSERT_EQ(engine.storage().files().size(), 1u) << c.name;
    EXPECT_EQ(engine.storage().files()[0].size, c.size) << c.name;
  }
}

// The short first frame already closed the file, so the next frame belongs to no announced
// transfer and gets status 3.
TEST(SimFileTransfer, FramesAfterTheLastOneAreNotAnnounced) {
  PrinterEngine engine(smallPrinter());
  talkText(engine, kAnnounceBitmap);
  talk(engine, frame(Sender::Worker, 0, Bytes(100, 1)));
  EXPECT_EQ(ackStatus(talk(engine, frame(Sender::Worker, 1, Bytes(100, 1)))), 3);
}

// E_ files count against flash (use_capacity), R_ files against RAM (use_capacity_ram). Storing
// 1500 in flash leaves 1048576 - 1500 = 1047076, and storing 1000 in RAM leaves 4096 - 1000 =
// 3096.
TEST(SimFileTransfer, CapacitiesShrinkOnStoreAndGrowOnDelete) {
  PrinterEngine engine(smallPrinter());
  const auto capacity = [&engine](const char* name) {
    const std::string answer = talkText(engine, key(std::string("getval \"") + name + "\""));
    return answer.substr(0, answer.find('\0'));
  };
  EXPECT_EQ(capacity("use_capacity"), "0");
  EXPECT_EQ(capacity("remain_capacity"), "1048576");
  EXPECT_EQ(capacity("use_capacity_ram"), "0");
  EXPECT_EQ(capacity("remain_capacity_ram"), "4096");

  talkText(engine, key(R"(do "download" "fonts" "E_a.ttf")"));
  for (const auto& sent : framesOf(Sender::Worker, 1500)) talk(engine, sent);
  talkText(engine, key(R"(do "download" "bitmaps" "R_b.GRF")"));
  for (const auto& sent : framesOf(Sender::Worker, 1000)) talk(engine, sent);
  EXPECT_EQ(capacity("use_capacity"), "1500");
  EXPECT_EQ(capacity("remain_capacity"), "1047076");
  EXPECT_EQ(capacity("use_capacity_ram"), "1000");
  EXPECT_EQ(capacity("remain_capacity_ram"), "3096");

  EXPECT_EQ(talkText(engine, key(R"(do "delete" "fonts" "E_a.ttf")")), "OK");
  EXPECT_EQ(capacity("use_capacity"), "0");
  EXPECT_EQ(capacity("remain_capacity"), "1048576");
  EXPECT_EQ(capacity("use_capacity_ram"), "1000");
}

// Frames 0..3 bring the file to 4096 bytes. The fifth would pass the RAM size, so it gets status 4
// and the partial file is not kept.
TEST(SimFileTransfer, AFrameBeyondTheRoomLeftIsRefused) {
  PrinterEngine engine(smallPrinter());
  talkText(engine, key(R"(do "download" "bitmaps" "R_big.GRF")"));
  const auto frames = framesOf(Sender::Worker, 5000);
  for (std::size_t k = 0; k < 4; ++k) {
    ASSERT_EQ(ackStatus(talk(engine, frames[k])), 0) << k;
  }
  EXPECT_EQ(ackStatus(talk(engine, frames[4])), 4) << "4096 bytes of RAM hold no 5000-byte file";
  EXPECT_EQ(talkText(engine, key(R"(getval "bitmaps")")), std::string(1, '\0'));
}

// Lists join the prefixed names with commas and end with a NUL. A deletion needs the right class
// and the exact prefixed name, and otherwise gets no answer. The preloaded font can be deleted
// like any other.
TEST(SimFileTransfer, ListsEachClassWithStorageLetterAndDeletesByPrefixedName) {
  PrinterEngine engine(DefaultProfile());
  EXPECT_EQ(talkText(engine, key(R"(getval "fonts")")), std::string("E_simhei.ttf\0", 13));
  talkText(engine, key(R"(do "download" "fonts" "R_small.ttf")"));
  talk(engine, frame(Sender::Worker, 0, Bytes(10, 7)));
  EXPECT_EQ(talkText(engine, key(R"(getval "fonts")")), std::string("E_simhei.ttf,R_small.ttf\0", 25));
  EXPECT_EQ(talkText(engine, key(R"(getval "labels")")), std::string(1, '\0'));

  struct Case {
    const char* line;
    std::string answer;
    std::string fontsAfter;
  };
  const Case cases[] = {
      {R"(do "delete" "fonts" "E_small.ttf")", "", "E_simhei.ttf,R_small.ttf"},
      {R"(do "delete" "bitmaps" "R_small.ttf")", "", "E_simhei.ttf,R_small.ttf"},
      {R"(do "delete" "fonts" "R_small.ttf")", "OK", "E_simhei.ttf"},
      {R"(do "delete" "fonts" "R_small.ttf")", "", "E_simhei.ttf"},
      {R"(do "delete" "fonts" "E_simhei.ttf")", "OK", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(talkText(engine, key(c.line)), c.answer) << c.line;
    EXPECT_EQ(talkText(engine, key(R"(getval "fonts")")), c.fontsAfter + '\0') << c.line;
  }
}

// The second transfer of E_tag.GRF leaves one file, and flash use is 1200, not 4200.
TEST(SimFileTransfer, ASecondDownloadOfANameReplacesTheFile) {
  PrinterEngine engine(smallPrinter());
  for (const std::size_t size : {3000u, 1200u}) {
    talkText(engine, kAnnounceBitmap);
    for (const auto& sent : framesOf(Sender::Worker, size)) talk(engine, sent);
  }
  ASSERT_EQ(engine.storage().files().size(), 1u);
  EXPECT_EQ(engine.storage().used(Storage::Flash), 1200u);
}

// connect() begins a new connection, which ends any open transfer. 3072 bytes from the timer
// sender are three full frames, so the transfer is still open in every case. Only a font library
// whose frames all arrived whole is kept. The journal's last entry records whether the transfer
// was stored or dropped.
TEST(SimFileTransfer, ADroppedConnectionKeepsOnlyAFontLibraryOfWholeFrames) {
  struct Case {
    const char* name;
    std::string announcement;
    std::size_t framesSent;
    bool cutInsideAFrame;
    bool kept;
  };
  const Case cases[] = {
      {"file, between frames", kAnnounceBitmap, 2, false, false},
      {"file, inside a frame", kAnnounceBitmap, 1, true, false},
      {"font library, between whole frames", key(R"(do "userfont_download" "gbk")"), 2, false, true},
      {"font library, inside a frame", key(R"(do "userfont_download" "gbk")"), 1, true, false},
      {"font library, no frame yet", key(R"(do "userfont_download" "gbk")"), 0, false, false},
  };
  for (const auto& c : cases) {
    PrinterEngine engine(smallPrinter());
    talkText(engine, c.announcement);
    const auto frames = framesOf(Sender::Timer, 3072);
    for (std::size_t k = 0; k < c.framesSent; ++k) talk(engine, frames[k]);
    if (c.cutInsideAFrame) {
      talk(engine, Bytes(frames[c.framesSent].begin(), frames[c.framesSent].begin() + 500));
    }
    engine.connect();
    const bool kept = !engine.storage().files().empty() || !engine.storage().fontLibraries().empty();
    EXPECT_EQ(kept, c.kept) << c.name;
    EXPECT_EQ(engine.journal().commands().back().kind, c.kept ? CommandKind::FileStored : CommandKind::FileDropped)
        << c.name;
  }
}

// A 3000-byte file from the worker sender is frames of 1024, 1024 and 952 bytes. ack-status spoils
// the named frame and the transfer then ends unstored, so later frames get status 3. The checksum
// fault and the silencing faults leave the file stored.
TEST(SimFileTransfer, FaultsSpoilTheAcknowledgementOfTheFrameTheyName) {
  struct Case {
    const char* fault;
    // Per frame of a 3000-byte file: the acknowledgement's status, or -1
    // when none arrives.
    std::vector<int> statuses;
    // Which acknowledgement carries a wrong checksum, if any.
    std::optional<std::size_t> badSum;
    bool stored;
  };
  const Case cases[] = {
      {"ack-status=1", {0, 1, 3}, {}, false}, {"ack-status", {1, 3, 3}, {}, false},
      {"ack-checksum=2", {0, 0, 0}, 2, true}, {"no-ack=1", {0, -1, -1}, {}, true},
      {"no-answer", {-1, -1, -1}, {}, true},
  };
  for (const auto& c : cases) {
    SimFaults faults;
    ASSERT_TRUE(AddFault(faults, c.fault));
    PrinterEngine engine(smallPrinter(), faults);
    engine.receive(bytesOf(kAnnounceBitmap));
    engine.takeAnswers();
    const auto frames = framesOf(Sender::Worker, 3000);
    for (std::size_t k = 0; k < frames.size(); ++k) {
      const Bytes ack = talk(engine, frames[k]);
      if (c.statuses[k] < 0) {
        EXPECT_TRUE(ack.empty()) << c.fault << " frame " << k;
        continue;
      }
      ASSERT_EQ(ack.size(), 12u) << c.fault << " frame " << k;
      EXPECT_EQ(ackStatus(ack), c.statuses[k]) << c.fault << " frame " << k;
      const auto sum = static_cast<std::uint16_t>(std::accumulate(ack.begin(), ack.begin() + 10, 0u));
      const bool sumFits = ack[10] == static_cast<std::uint8_t>(sum) && ack[11] == (sum >> 8);
      // An empty badSum compares unequal to every k, so every sum must then fit.
      EXPECT_EQ(sumFits, c.badSum != k) << c.fault << " frame " << k;
    }
    EXPECT_EQ(engine.storage().files().size(), c.stored ? 1u : 0u) << c.fault;
  }
}

// The delay is carried on the answer part as delayMs. takeAnswers still returns the
// acknowledgement at once.
TEST(SimFileTransfer, DelayedAcknowledgementsLeaveLate) {
  SimFaults faults;
  faults.delayMs = 250;
  PrinterEngine engine(smallPrinter(), faults);
  engine.receive(bytesOf(kAnnounceBitmap));
  engine.takeAnswers();
  engine.receive(frame(Sender::Worker, 0, Bytes(10, 1)));
  const auto answers = engine.takeAnswers();
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_EQ(answers[0].parts.size(), 1u);
  EXPECT_EQ(answers[0].parts[0].delayMs, 250);
  EXPECT_EQ(answers[0].parts[0].bytes.size(), 12u);
}

TEST(SimFileTransfer, ADisconnectFaultInsideAFrameKeepsNothing) {
  SimFaults faults;
  // The byte count covers the announcement, all of frame 0 and 600 bytes into frame 1, so the drop
  // lands inside a frame.
  faults.disconnectAfter = kAnnounceBitmap.size() + 1036 + 600;
  PrinterEngine engine(smallPrinter(), faults);
  engine.receive(bytesOf(kAnnounceBitmap));
  for (const auto& sent : framesOf(Sender::Worker, 1500)) engine.receive(sent);
  EXPECT_TRUE(engine.connectionDropped());
  engine.connect();
  EXPECT_TRUE(engine.storage().files().empty());
  EXPECT_EQ(engine.journal().commands().back().reason, "connection dropped");
}

// The journal keeps the raw Do with its quoted argument, then the announcement with the bare
// library name. Each frame adds an entry with its index as name and its data length as size, and
// the stored library adds one with its total of 1500 bytes.
TEST(SimFileTransfer, JournalsAnnouncementFramesAndStoredFile) {
  PrinterEngine engine(smallPrinter());
  talkText(engine, key(R"(do "userfont_download" "big5")"));
  for (const auto& sent : framesOf(Sender::Timer, 1500)) talk(engine, sent);
  std::vector<std::tuple<CommandKind, std::string, std::string, std::optional<std::uint64_t>>> seen;
  for (const auto& entry : engine.journal().commands()) {
    seen.emplace_back(entry.kind, entry.name, entry.value, entry.size);
  }
  using Seen = decltype(seen)::value_type;
  EXPECT_EQ(seen, (decltype(seen){Seen{CommandKind::Do, "userfont_download", R"("big5")", std::nullopt},
                                  Seen{CommandKind::DownloadAnnounced, "userfont_download", "big5", std::nullopt},
                                  Seen{CommandKind::FrameAccepted, "0", "", 1024},
                                  Seen{CommandKind::FrameAccepted, "1", "", 476},
                                  Seen{CommandKind::FileStored, "userfont_download", "big5", 1500}}));
  EXPECT_EQ(engine.storage().fontLibraries().at("big5"), 1500u);
}

}  // namespace
}  // namespace vorn::sim
