/*
 * Checks the file manager against a simulated Hornbeam whose engine journals each command it
 * receives; the tests read that journal to see what reached the printer. The ZPL graphic helpers
 * and the width limit are pure functions and are checked directly. The fixture wires the app's
 * transports to the engine, selects the printer, opens a key channel and builds a FileStore on it.
 * The download helper starts a download and, only when the store announces a transfer, runs a
 * WorkerSender on the returned bytes and waits for it to end.
 */
#include "app/file_store.h"

#include <gtest/gtest.h>

#include "app/printer_channel.h"
#include "app/printer_selection.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/app_fixture.h"
#include "support/image_writers.h"
#include "support/sim_transport.h"
#include "support/temp_dir.h"
#include "transfer/worker_sender.h"

namespace vorn {
namespace {

// One byte per dot, row by row, all zero. The product is taken in size_t so a large width times
// height cannot wrap in 32 bits.
image::MonoBitmap Blank(std::uint32_t width, std::uint32_t height) {
  return {width, height, std::vector<std::uint8_t>(std::size_t{width} * height, 0)};
}

// The graphic's numbers agree with the rows it carries whatever the width:
// ceil(width / 8) bytes a row, the image's own rows, two digits and a blank a byte.
TEST(ZplGraphicCommandTest, RowLengthAndTotalAgreeWithTheRowsSent) {
  // Each case gives the header's two numbers as "total,bytes a row". For 9 x 3, ceil(9 / 8) = 2
  // bytes a row and 2 * 3 = 6 in all, so "6,2"; for 1248 x 2, 156 a row and 312 in all.
  struct Case {
    std::uint32_t width, height;
    std::string numbers;
  };
  for (const Case& c : {Case{1, 1, "1,1"}, Case{8, 2, "2,1"}, Case{9, 3, "6,2"}, Case{10, 3, "6,2"},
                        Case{12, 5, "10,2"}, Case{13, 1, "2,2"}, Case{1248, 2, "312,156"}}) {
    const std::string command = ZplGraphicCommand("n.GRF", Blank(c.width, c.height));
    const std::string header = "~DGE:n.GRF," + c.numbers + ",";
    ASSERT_EQ(command.substr(0, header.size()), header) << c.width << " x " << c.height;
    // The first number is the total byte count; each byte is written as two hex digits and a
    // blank, so 6 bytes make 18 characters after the header.
    const std::size_t total = std::stoul(c.numbers.substr(0, c.numbers.find(',')));
    EXPECT_EQ(command.size() - header.size(), 3 * total) << c.width << " x " << c.height;
  }
}

// With width 10 each row takes 2 bytes and 4 in all. Dot (0, 0) is the high bit of byte 0 (80),
// dot (9, 0) the second bit of byte 1 (40), and dot (7, 1) the low bit of row 1's first byte (01).
TEST(ZplGraphicCommandTest, RowsHoldTheDotsLeftmostInTheHighBit) {
  image::MonoBitmap bitmap = Blank(10, 2);
  bitmap.dots[0] = 1;       // (0, 0)
  bitmap.dots[9] = 1;       // (9, 0)
  bitmap.dots[10 + 7] = 1;  // (7, 1)
  EXPECT_EQ(ZplGraphicCommand("a.GRF", bitmap), "~DGE:a.GRF,4,2,80 40 01 00 ");
  // The print job only recalls the stored graphic by its name; the rest of the job is fixed text.
  EXPECT_EQ(ZplGraphicPrintJob("a.GRF"), "^XA^PW576^LL220^POI^FO100,100^XGE:a.GRF^FS^XZ");
}

// Only the exact answer "300" gives the wider limit; an empty answer, another resolution or "300"
// with a trailing blank all fall back to 864, so the answer is compared as it stands, without
// trimming.
TEST(MaxImageWidthTest, ThreeHundredDpiPrintsWider) {
  EXPECT_EQ(MaxImageWidth("300"), 1248u);
  for (const char* answer : {"203", "", "600", "300 "}) EXPECT_EQ(MaxImageWidth(answer), 864u) << answer;
}

// Collects how a transfer ended.
class EndObserver : public TransferObserver {
 public:
  void onProgress(const TransferProgress&) override {}
  // Keeps the last failure reported; the test reads these fields after the sender has finished.
  void onFailure(const TransferFailure& failure) override { failure_ = failure; }
  void onSuccess(const TransferSuccess&) override { succeeded_ = true; }
  std::optional<TransferFailure> failure_;
  bool succeeded_ = false;
};

// The file manager's work against a virtual Hornbeam, whose images travel as
// records through the framed transfer.
class FileStoreTest : public ::testing::Test {
 protected:
  // The transports must be set before start so the app reaches the simulated engine. The capacity
  // query must succeed here: a store that has never read the capacity refuses every file, as the
  // room-left test shows.
  void SetUp() override {
    fixture.transports = &transports;
    fixture.copyShippedData();
    App& app = fixture.start({"-EN"});
    PrinterSelection selection(app, {});
    selection.RunSelection({"Hornbeam", "NET", "NET,127.0.0.1:9100", "0"});
    channel = MakeKeyChannel(app);
    store = std::make_unique<FileStore>(app, *channel, FileManagerVariant::kPlain);
    ASSERT_TRUE(store->queryCapacity(kStorageFlash).has_value());
  }

  // The texts of every message box shown since the app started, in order.
  std::vector<std::string> boxes() const {
    std::vector<std::string> shown;
    for (const auto& box : fixture.boxes.shown()) shown.push_back(box.text);
    return shown;
  }
  std::string text(std::string_view key) { return fixture.app().ReadLangText(key); }
  // Keeps the matching journal entries in the order the engine received them; the journal grows
  // across a test, so callers compare counts before and after.
  std::vector<sim::JournalEntry> journaled(sim::CommandKind kind) const {
    std::vector<sim::JournalEntry> found;
    for (const auto& command : engine.journal().commands()) {
      if (command.kind == kind) found.push_back(command);
    }
    return found;
  }
  // Starts the download and, when announced, sends it.
  FileDownloadStart download(const FileDownloadRequest& request) {
    // Every transfer is sent with the bitmaps class; only the RAM flag follows the request. wait
    // blocks until the sender thread has ended, so the observer is final when this returns.
    FileDownloadStart start = store->startDownload(request);
    if (start.outcome == FileDownloadStart::Outcome::kTransfer) {
      WorkerSender sender(*channel, observer);
      sender.start({start.data, StoredClass::kBitmaps, request.storage == kStorageRam, true});
      sender.wait();
    }
    return start;
  }

  // Members are built in declaration order: transports refers to engine, so engine comes first;
  // store holds a reference to the channel and is declared after it, so it is destroyed before the
  // channel.
  sim::PrinterEngine engine{*sim::FindProfile("Hornbeam")};
  test::SimTransportFactory transports{engine};
  test::AppFixture fixture;
  std::unique_ptr<KeyChannel> channel;
  std::unique_ptr<FileStore> store;
  EndObserver observer;
  test::TempDir dir;
};

// A 10 x 3 image whose grey values are all 0; the stored name takes the ".GRF" extension in place
// of ".png".
TEST_F(FileStoreTest, TheTenByThreeImageIsStoredAsItsRecord) {
  std::vector<std::uint8_t> grey(10 * 3, 0);
  const auto png = test::PngFile(10, 3, 1, grey);
  test::WriteFile(dir / "ten.png", std::string(png.begin(), png.end()));
  const auto start = download({StoredFileKind::kImage, dir.dir() + "ten.png", "", 1.0, kStorageFlash});
  ASSERT_EQ(start.outcome, FileDownloadStart::Outcome::kTransfer);
  EXPECT_EQ(start.storedName, "ten.GRF");
  // The record is a 4-byte head then rows of 2 bytes; the three image rows are padded with zero
  // rows to eight, giving 4 + 8 * 2 = 20 bytes, the size the engine reports stored.
  Bytes expected = {2, 0, 1, 0};
  for (int row = 0; row < 8; ++row) {
    // Ten dots fill the first byte and the two high bits of the second, so a fully set row is FF
    // C0.
    expected.push_back(row < 3 ? 0xFF : 0x00);
    expected.push_back(row < 3 ? 0xC0 : 0x00);
  }
  EXPECT_EQ(start.data, expected);
  EXPECT_TRUE(observer.succeeded_);
  ASSERT_EQ(journaled(sim::CommandKind::FileStored).size(), 1u);
  EXPECT_EQ(journaled(sim::CommandKind::FileStored)[0].size, std::optional<std::uint64_t>(20));
}

// A template of exactly 2048 bytes goes in three frames, the last empty; an
// empty one is announced and sends none.
TEST_F(FileStoreTest, TemplatesTravelAsTheyAreInFloorPlusOneFrames) {
  struct Case {
    std::size_t size;
    std::size_t frames;
  };
  for (const Case& c : {Case{2048, 3}, Case{0, 0}, Case{1500, 2}}) {
    // The journal keeps earlier cases' frames, so only the frames added by this case are counted.
    const std::size_t before = journaled(sim::CommandKind::FrameAccepted).size();
    test::WriteFile(dir / "t.prn", std::string(c.size, 'x'));
    const auto start = download({StoredFileKind::kTemplate, dir.dir() + "t.prn", "TSPL", 1.0, kStorageRam});
    ASSERT_EQ(start.outcome, FileDownloadStart::Outcome::kTransfer) << c.size;
    // A RAM template is announced with the "R_" prefix and the protocol in lower case before the
    // extension.
    EXPECT_EQ(journaled(sim::CommandKind::DownloadAnnounced).back().value, "R_t.tspl.prn");
    const auto frames = journaled(sim::CommandKind::FrameAccepted);
    // 1500 bytes give floor plus one, 2 frames; an exact 2048 gives 3 with an empty last one; an
    // empty file is announced and stored with size 0 but sends no frame.
    EXPECT_EQ(frames.size() - before, c.frames) << c.size;
    if (c.frames == 3) {
      EXPECT_EQ(frames.back().size, std::optional<std::uint64_t>(0));
    }
    EXPECT_EQ(journaled(sim::CommandKind::FileStored).back().size, std::optional<std::uint64_t>(c.size));
  }
  EXPECT_TRUE(boxes().empty());
}

TEST_F(FileStoreTest, ChecksBeforeTheAnnouncementStopWithTheirMessage) {
  test::WriteFile(dir / "big.prn", std::string(10, 'x'));
  struct Case {
    FileDownloadRequest request;
    std::vector<std::string> shown;
  };
  // An image or template with an empty path stops without any box, while an automatic template
  // with an empty path says the file does not exist; a template with no protocol asks for one, and
  // a file that is not an image is refused as such.
  const Case cases[] = {
      {{StoredFileKind::kTemplate, dir.dir() + "big.prn", "", 1.0, kStorageFlash}, {text("_Err_Select_PPL")}},
      {{StoredFileKind::kImage, "", "", 1.0, kStorageFlash}, {}},
      {{StoredFileKind::kTemplate, "", "ZPL", 1.0, kStorageFlash}, {}},
      {{StoredFileKind::kAutoTemplate, "", "ZPL", 1.0, kStorageFlash}, {text("_Err_FileNotExist")}},
      {{StoredFileKind::kImage, dir.dir() + "gone.png", "", 1.0, kStorageFlash}, {text("_Err_FileNotExist")}},
      {{StoredFileKind::kImage, dir.dir() + "big.prn", "", 1.0, kStorageFlash}, {text("_E_IC")}},
  };
  for (const Case& c : cases) {
    // Only the boxes added by this case are compared with its expected list.
    const std::size_t before = boxes().size();
    EXPECT_EQ(store->startDownload(c.request).outcome, FileDownloadStart::Outcome::kStopped) << c.request.path;
    const std::vector<std::string> shown = boxes();
    EXPECT_EQ(std::vector<std::string>(shown.begin() + static_cast<std::ptrdiff_t>(before), shown.end()), c.shown)
        << c.request.path;
  }
  EXPECT_TRUE(journaled(sim::CommandKind::DownloadAnnounced).empty());
}

TEST_F(FileStoreTest, AFileLargerThanTheRoomLeftIsRefused) {
  // This store has never queried the capacity, so even a six-byte file is refused with a warning
  // before anything is announced.
  FileStore fresh(fixture.app(), *channel, FileManagerVariant::kPlain);
  test::WriteFile(dir / "a.prn", "^XA^XZ");
  EXPECT_EQ(fresh.startDownload({StoredFileKind::kTemplate, dir.dir() + "a.prn", "ZPL", 1.0, kStorageFlash}).outcome,
            FileDownloadStart::Outcome::kStopped);
  EXPECT_EQ(boxes(), std::vector<std::string>{text("mNoSP")});
  EXPECT_EQ(fixture.boxes.shown().back().caption, text("_MSG_Title_Warn"));
  EXPECT_TRUE(journaled(sim::CommandKind::DownloadAnnounced).empty());
}

// Every row is deleted with the prefix of its storage column and the polls
// for the printer's "OK".
TEST_F(FileStoreTest, DeletingSendsEachRowsStoragePrefix) {
  test::WriteFile(dir / "a.prn", "^XA^XZ");
  ASSERT_EQ(download({StoredFileKind::kTemplate, dir.dir() + "a.prn", "ZPL", 1.0, kStorageRam}).outcome,
            FileDownloadStart::Outcome::kTransfer);
  // X.GRF is not on the printer, yet the call still succeeds: each row sends one delete with its
  // storage prefix and the engine either deletes or refuses it, so the two counts add to 2.
  ASSERT_TRUE(store->deleteImages({{kStorageFlash, "LOGO.GRF"}, {kStorageRam, "X.GRF"}}));
  const auto deleted = journaled(sim::CommandKind::FileDeleted);
  const auto refused = journaled(sim::CommandKind::DeleteRefused);
  ASSERT_EQ(deleted.size() + refused.size(), 2u);
  EXPECT_EQ(refused.back().value, "R_X.GRF");
  ASSERT_TRUE(store->deleteTemplates({{kStorageRam, "a.zpl.prn"}}));
  EXPECT_EQ(journaled(sim::CommandKind::FileDeleted).back().value, "R_a.zpl.prn");
  // Deleting leaves the port closed.
  EXPECT_FALSE(channel->channelOpen());
}

// The switch closes the port and destroys the printer object with its
// restart; the next operation opens the port again instead of writing to
// nothing.
TEST_F(FileStoreTest, AfterTheAutomaticModeSwitchTheNextOperationOpensAgain) {
  test::WriteFile(dir / "auto.prn", "^XA^XZ");
  ASSERT_EQ(download({StoredFileKind::kAutoTemplate, dir.dir() + "auto.prn", "ZPL", 1.0, kStorageFlash}).outcome,
            FileDownloadStart::Outcome::kTransfer);
  // The automatic template is read back under its flash-prefixed stored name, with the item name
  // without the protocol part, and starts switched off.
  const auto found = store->readAutoTemplate();
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->name, "E_auto.zpl.prn");
  EXPECT_EQ(found->item, "E_auto.prn");
  EXPECT_FALSE(found->automatic);

  // Switching closes the port; the following read reopens it and sees the switch on.
  store->switchAutomatic(true);
  EXPECT_FALSE(channel->channelOpen());
  EXPECT_EQ(engine.value("autoform_switch"), "on");
  const auto again = store->readAutoTemplate();
  ASSERT_TRUE(again.has_value());
  EXPECT_TRUE(again->automatic);
  ASSERT_TRUE(store->deleteAutoTemplate(again->name));
  EXPECT_EQ(journaled(sim::CommandKind::FileDeleted).back().value, "E_auto.zpl.prn");
  // Once the file is deleted no automatic template is reported.
  EXPECT_EQ(store->readAutoTemplate(), std::nullopt);
  EXPECT_TRUE(boxes().empty());
}

}  // namespace
}  // namespace vorn
