/*
 * Checks the font manager against a simulated Hawthorn: listing fonts with the flash capacity,
 * deleting, refusing files that do not fit, and announcing single fonts and the font library. The
 * fixture selects the printer, opens a key channel and builds a FontStore on it; the tests read
 * the engine's journal and the boxes shown, and check whether the port is left open. Overview and
 * delete close the port when done, while an announcement keeps it open for the transfer that
 * follows.
 */
#include "app/font_store.h"

#include <gtest/gtest.h>

#include "app/font_library.h"
#include "app/printer_channel.h"
#include "app/printer_selection.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/app_fixture.h"
#include "support/sim_transport.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

// The font manager's work against a virtual Hawthorn, which starts with
// simhei.ttf (262 144 bytes) and a logo in its 8 MiB flash.
class FontStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture.transports = &transports;
    fixture.copyShippedData();
    App& app = fixture.start({"-EN"});
    PrinterSelection selection(app, {});
    selection.RunSelection({"Hawthorn", "NET", "NET,127.0.0.1:9100", "0"});
    channel = MakeKeyChannel(app);
    store = std::make_unique<FontStore>(app, *channel);
  }

  // The texts of the boxes shown.
  std::vector<std::string> boxes() const {
    std::vector<std::string> shown;
    for (const auto& box : fixture.boxes.shown()) shown.push_back(box.text);
    return shown;
  }
  std::string text(std::string_view key) { return fixture.app().ReadLangText(key); }
  // Returns only the kinds, enough to count how often a command arrived.
  std::vector<sim::CommandKind> journaled(sim::CommandKind kind) const {
    std::vector<sim::CommandKind> kinds;
    for (const auto& command : engine.journal().commands()) {
      if (command.kind == kind) kinds.push_back(kind);
    }
    return kinds;
  }

  sim::PrinterEngine engine{*sim::FindProfile("Hawthorn")};
  test::SimTransportFactory transports{engine};
  test::AppFixture fixture;
  std::unique_ptr<KeyChannel> channel;
  std::unique_ptr<FontStore> store;
};

TEST_F(FontStoreTest, OverviewListsTheFontsAndTheFlashCapacityAndReleasesThePort) {
  const auto overview = store->overview();
  ASSERT_TRUE(overview.has_value());
  ASSERT_TRUE(overview->fonts.has_value());
  EXPECT_EQ(*overview->fonts, (std::vector<StoredFile>{{kStorageFlash, "simhei.ttf"}}));
  ASSERT_TRUE(overview->capacity.has_value());
  // The logo takes 4100 bytes, so remaining is 8 388 608 - 262 144 - 4100 = 8 122 364.
  EXPECT_EQ(overview->capacity->used, 262144 + 4100);
  EXPECT_EQ(overview->capacity->remaining, 8 * 1024 * 1024 - 262144 - 4100);
  // remainingCapacity gives the number kept from the last overview.
  EXPECT_EQ(store->remainingCapacity(), overview->capacity->remaining);
  EXPECT_FALSE(channel->channelOpen());
  EXPECT_TRUE(boxes().empty());
}

TEST_F(FontStoreTest, DeletingPollsForTheOkAndTheCapacityGrows) {
  std::optional<StorageCapacity> capacity;
  // The capacity is refreshed into the out parameter after the delete, leaving only the logo's
  // 4100 bytes.
  ASSERT_TRUE(store->deleteFonts({{kStorageFlash, "simhei.ttf"}}, kStorageFlash, capacity));
  ASSERT_TRUE(capacity.has_value());
  EXPECT_EQ(capacity->used, 4100);
  EXPECT_EQ(journaled(sim::CommandKind::FileDeleted).size(), 1u);
  EXPECT_FALSE(channel->channelOpen());
  ASSERT_TRUE(channel->KeyOpenOnce());
  // With no font left the list is nullopt rather than an empty vector.
  EXPECT_EQ(store->listFonts(), std::nullopt) << "no font is left";
}

TEST_F(FontStoreTest, AFileLargerThanTheRoomLeftIsRefusedBeforeAnythingIsAnnounced) {
  test::TempDir dir;
  test::WriteFile(dir / "big.ttf", std::string(1000, 'x'));
  ASSERT_TRUE(store->overview().has_value());
  // A capacity query that fails keeps the last good number; a fresh store knows none.
  FontStore fresh(fixture.app(), *channel);
  // A store that never read the capacity refuses the 1000-byte file with a warning and the port
  // stays closed.
  EXPECT_EQ(fresh.announceFont(dir.dir() + "big.ttf", "big.ttf", kStorageFlash), std::nullopt);
  EXPECT_EQ(boxes(), std::vector<std::string>{text("mNoSP")});
  EXPECT_EQ(fixture.boxes.shown().back().caption, text("_MSG_Title_Warn"));
  EXPECT_TRUE(journaled(sim::CommandKind::DownloadAnnounced).empty());
  EXPECT_FALSE(channel->channelOpen());

  // After the overview the same file fits; it is read in full and announced under its
  // flash-prefixed name.
  const auto bytes = store->announceFont(dir.dir() + "big.ttf", "big.ttf", kStorageFlash);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->size(), 1000u);
  EXPECT_TRUE(channel->channelOpen()) << "the port is held for the transfer";
  ASSERT_EQ(journaled(sim::CommandKind::DownloadAnnounced).size(), 1u);
  EXPECT_EQ(engine.journal().commands().back().value, "E_big.ttf");
}

TEST_F(FontStoreTest, TheFontLibraryIsAnnouncedWithItsCharacterSetInLowerCase) {
  test::TempDir dir;
  test::WriteFile(dir / "lib.bin", std::string(10, 'x'));
  const auto bytes = AnnounceFontLibrary(fixture.app(), *channel, dir.dir() + "lib.bin", "BIG5");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(engine.journal().commands().back().value, "big5");
  EXPECT_TRUE(boxes().empty());
  // A transfer that failed leaves the port open; the next start still opens it.
  ASSERT_TRUE(AnnounceFontLibrary(fixture.app(), *channel, dir.dir() + "lib.bin", "GBK").has_value());
  EXPECT_EQ(engine.journal().commands().back().value, "gbk");
  EXPECT_TRUE(boxes().empty());
  // The limit itself still fits; one byte more does not.
  EXPECT_TRUE(FontLibraryFits(kFontLibraryLimit));
  EXPECT_FALSE(FontLibraryFits(kFontLibraryLimit + 1));
}

}  // namespace
}  // namespace vorn
