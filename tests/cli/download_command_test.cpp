/*
 * Drives vornctl download through a fake transport that acknowledges frames and answers key lines.
 * Each case checks the announcement line, the number of frames sent, the printed text and the exit
 * code. printerAnswers and the inline answerer play the printer's side of the key-line exchange,
 * and doLines picks the announcements out of everything else that was written. The first test
 * covers fonts, font libraries and the step that fails. The second covers the checks on a font's
 * name and on the room left in storage, which decide whether the printer is asked anything at all.
 */
#include "cli/download_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "config/ini_file_access.h"
#include "core/clock.h"
#include "device/com_registry.h"
#include "support/temp_dir.h"
#include "transfer/transfer_fixture.h"

namespace vorn::cli {
namespace {

using test::AckFor;
using test::AckingFactory;
using test::AckPlan;
using test::PatternFile;

std::string contentOf(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
    text.push_back(static_cast<char>(c));
  }
  return text;
}

// A printer that answers announcements "OK" (unless told otherwise), each
// frame by its plan and the capacity questions of a finished font download.
std::function<Bytes(const Bytes&)> printerAnswers(std::string announcementAnswer) {
  // The answer text is captured by value, so the returned function does not depend on the caller's
  // string. Announcement answers go back without a terminator. Every other answer ends in a zero
  // byte, and a key matched by none of the tests below gets only that zero byte, an empty answer.
  return [announcementAnswer](const Bytes& line) {
    const std::string text(line.begin(), line.end());
    Bytes answer;
    if (text.find("do ") != std::string::npos) {
      return TextBytes(announcementAnswer);
    }
    if (text.find("\"use_capacity\"") != std::string::npos) {
      answer = TextBytes("4096");
    } else if (text.find("\"remain_capacity\"") != std::string::npos) {
      answer = TextBytes("65536");
    } else if (text.find("\"fonts\"") != std::string::npos) {
      answer = TextBytes("E_f.ttf");
    }
    answer.push_back(0);
    return answer;
  };
}

// The "do" lines among the key lines written, in order.
std::vector<std::string> doLines(const std::vector<Bytes>& writes) {
  std::vector<std::string> lines;
  for (const Bytes& write : writes) {
    const std::string text(write.begin(), write.end());
    // Lines are kept in write order, so actions[0] in the tests is the first announcement written.
    if (text.find(" do ") != std::string::npos) lines.push_back(text);
  }
  return lines;
}

TEST(VornctlDownload, AnnouncesSendsAndNamesTheFailingStep) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::size_t fileSize;
    std::string announcementAnswer;
    std::vector<std::pair<std::uint32_t, AckPlan>> plans;
    int exitCode;
    std::string announcement;
    std::size_t frames;
    std::string inOutput;
  };
  // Acknowledges a frame with AckFor(f, 1). The cases that use it expect the printer to refuse
  // that frame and the message to name the frame's number.
  const AckPlan refused{[](const Frame& f) { return std::optional(AckFor(f, 1)); }};
  // The frame counts follow from the sizes. A 2048-byte library takes 2 frames, and the largest,
  // 3133440 bytes, takes 3060, which is 1024 bytes a frame. One byte more than 3133440 is refused
  // before anything is announced or sent. A 2048-byte font takes 3 frames.
  const Case cases[] = {
      {"font to flash",
       {"download", "font", "FILE"},
       2048,
       "OK",
       {},
       kExitOk,
       "do \"download\" \"fonts\" \"E_f.ttf\"",
       3,
       "stored E_f.ttf (2048 bytes, 3 frames)\ncapacity: 4096 used, 65536 remaining\n"},
      {"font to RAM, fast",
       {"download", "font", "FILE", "--storage", "ram", "--fast"},
       10,
       "OK",
       {},
       kExitOk,
       "do \"download\" \"fonts\" \"R_f.ttf\"",
       1,
       "stored R_f.ttf"},
      {"font library",
       {"download", "fontlib", "FILE", "--charset", "BIG5"},
       2048,
       "OK",
       {},
       kExitOk,
       "do \"userfont_download\" \"big5\"",
       2,
       "sent the big5 font library (2048 bytes, 2 frames)"},
      {"largest font library",
       {"download", "fontlib", "FILE", "--charset", "gbk", "--fast"},
       3133440,
       "OK",
       {},
       kExitOk,
       "do \"userfont_download\" \"gbk\"",
       3060,
       "3060 frames"},
      {"font library too large",
       {"download", "fontlib", "FILE", "--charset", "gbk"},
       3133441,
       "OK",
       {},
       kExitPrinterError,
       "",
       0,
       "more than the 3133440 a font library may have"},
      {"no OK",
       {"download", "font", "FILE"},
       2048,
       "NO",
       {},
       kExitPrinterError,
       "do \"download\"",
       0,
       "waiting for the printer's OK to E_f.ttf"},
      {"refused frame",
       {"download", "font", "FILE"},
       3000,
       "OK",
       {{1, refused}},
       kExitPrinterError,
       "do \"download\"",
       2,
       "sending frame 1 failed: the printer refused the frame (FormGDL_ErrIO)"},
      {"refused library frame",
       {"download", "fontlib", "FILE", "--charset", "jis"},
       3000,
       "OK",
       {{0, refused}},
       kExitPrinterError,
       "do \"userfont_download\"",
       1,
       "sending frame 0 failed: the printer refused the frame (FormDownloadFont_ErrIO)"},
      {"library without character set",
       {"download", "fontlib", "FILE"},
       10,
       "OK",
       {},
       kExitUsage,
       "",
       0,
       "needs --charset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string path = dir.dir() + "f.ttf";
    const Bytes file = PatternFile(c.fileSize);
    test::WriteFile(path, std::string(file.begin(), file.end()));
    std::vector<std::string> arguments = {"--port", "NET,192.0.2.1"};
    for (const std::string& argument : c.arguments) {
      // FILE in a case stands for the path of the pattern file written just above, so the cases do
      // not depend on the temporary directory's name.
      arguments.push_back(argument == "FILE" ? path : argument);
    }
    IniFiles ini;
    ComPortRegistry registry(ini, dir.dir() + "ComPorts.ini");
    AckingFactory transports;
    transports.port->keyAnswer = printerAnswers(c.announcementAnswer);
    // Plans map a frame number to how that frame is acknowledged. An empty list leaves every frame
    // to the port's default handling.
    transports.port->plans = c.plans;
    VirtualClock clock;
    std::unique_ptr<std::FILE, decltype(&std::fclose)> out(std::tmpfile(), std::fclose);
    std::unique_ptr<std::FILE, decltype(&std::fclose)> err(std::tmpfile(), std::fclose);
    VornctlContext context{out.get(), err.get(), transports, registry, clock, dir.dir()};

    EXPECT_EQ(RunVornctl(arguments, context), c.exitCode);
    const std::string printed = contentOf(out.get()) + contentOf(err.get());
    EXPECT_NE(printed.find(c.inOutput), std::string::npos) << printed;
    const std::vector<std::string> actions = doLines(transports.port->otherWrites);
    // An empty announcement means the run must end before the printer is told of any download, as
    // when the size or the usage is refused.
    if (c.announcement.empty()) {
      EXPECT_TRUE(actions.empty());
    } else {
      ASSERT_FALSE(actions.empty());
      EXPECT_NE(actions[0].find(c.announcement), std::string::npos);
    }
    // frames counts the refused frame too. Frames 0 and 1 of the 3000-byte font arrive, the second
    // is refused, nothing follows, and the count is 2.
    EXPECT_EQ(transports.port->frames.size(), c.frames);
    EXPECT_FALSE(transports.port->open);
  }
}

// A font goes through the font manager's checks before it is announced: a
// name the printer cannot store sends nothing at all, a font larger than the
// room left in its storage only the capacity questions.
TEST(VornctlDownload, AFontIsCheckedForItsNameAndTheRoomLeft) {
  // asked says whether any key line was written at all, here the capacity questions. announced
  // says whether a download line followed and frames were sent.
  struct Case {
    const char* name;
    std::string fileName;
    std::vector<std::string> options;
    std::size_t fileSize;
    int exitCode;
    bool asked;
    bool announced;
    std::string inOutput;
  };
  // The name is checked as given: 28 letters plus .ttf make 32 characters and pass, while 29 plus
  // .ttf make 33 and fail before any question. The size is compared with the remaining capacity
  // answered below: 2048 bytes fit into the 2048 left in flash, 2049 do not, and with --storage
  // ram 11 bytes exceed the 10 left.
  const Case cases[] = {
      {"a blank inside", "my font.ttf", {}, 10, kExitPrinterError, false, false, "cannot store this name"},
      {"a blank in front", " f.ttf", {}, 10, kExitPrinterError, false, false, "cannot store this name"},
      {"a blank at the end", "f.ttf ", {}, 10, kExitPrinterError, false, false, "cannot store this name"},
      {"33 characters", std::string(29, 'a') + ".ttf", {}, 10, kExitPrinterError, false, false, "32 characters"},
      {"32 characters", std::string(28, 'a') + ".ttf", {}, 10, kExitOk, true, true, "stored E_"},
      {"one byte more than the flash left",
       "f.ttf",
       {},
       2049,
       kExitPrinterError,
       true,
       false,
       "E_f.ttf: 2049 bytes, but only 2048 remain in flash"},
      {"exactly the flash left", "f.ttf", {}, 2048, kExitOk, true, true, "stored E_f.ttf (2048 bytes, 3 frames)"},
      {"more than the RAM left",
       "f.ttf",
       {"--storage", "ram"},
       11,
       kExitPrinterError,
       true,
       false,
       "R_f.ttf: 11 bytes, but only 10 remain in ram"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const std::string path = dir.dir() + c.fileName;
    const Bytes file = PatternFile(c.fileSize);
    test::WriteFile(path, std::string(file.begin(), file.end()));
    std::vector<std::string> arguments = {"--port", "NET,192.0.2.1", "download", "font", path};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    IniFiles ini;
    ComPortRegistry registry(ini, dir.dir() + "ComPorts.ini");
    AckingFactory transports;
    transports.port->keyAnswer = [](const Bytes& line) {
      const std::string text(line.begin(), line.end());
      if (text.find(" do ") != std::string::npos) return TextBytes("OK");
      Bytes answer;
      // Each key is searched for with its quotes, so "use_capacity" does not match inside
      // "use_capacity_ram". Questions for other keys get an empty answer ended by the zero byte.
      for (const auto& [name, value] :
           {std::pair{"\"use_capacity\"", "4096"}, std::pair{"\"remain_capacity\"", "2048"},
            std::pair{"\"use_capacity_ram\"", "5"}, std::pair{"\"remain_capacity_ram\"", "10"}}) {
        if (text.find(name) != std::string::npos) answer = TextBytes(value);
      }
      answer.push_back(0);
      return answer;
    };
    VirtualClock clock;
    std::unique_ptr<std::FILE, decltype(&std::fclose)> out(std::tmpfile(), std::fclose);
    std::unique_ptr<std::FILE, decltype(&std::fclose)> err(std::tmpfile(), std::fclose);
    VornctlContext context{out.get(), err.get(), transports, registry, clock, dir.dir()};

    EXPECT_EQ(RunVornctl(arguments, context), c.exitCode);
    const std::string printed = contentOf(out.get()) + contentOf(err.get());
    EXPECT_NE(printed.find(c.inOutput), std::string::npos) << printed;
    const auto& writes = transports.port->otherWrites;
    EXPECT_EQ(!writes.empty(), c.asked) << "the capacity is asked only for a name the printer can store";
    const std::vector<std::string> actions = doLines(writes);
    EXPECT_EQ(!actions.empty(), c.announced);
    EXPECT_EQ(transports.port->frames.empty(), !c.announced);
    EXPECT_FALSE(transports.port->open);
  }
}

}  // namespace
}  // namespace vorn::cli
