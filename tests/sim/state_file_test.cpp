/*
 * Tests saving and loading the simulator's state file. SaveState writes a printer's settings and
 * stored-file list to a path, and LoadState lays a file's contents over settings and storage that
 * already hold a model's defaults. The helpers build settings and storage with spaces, quotes,
 * embedded NUL bytes, non-ASCII bytes and extreme keys, so a round trip must keep every byte.
 * Other tests cover a partial file, a missing file, and malformed files that must leave both
 * inputs untouched. The last test has a PrinterEngine whose save and storage callbacks write the
 * file that a second engine then loads.
 */
#include "sim/state_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "sim/printer_engine.h"
#include "support/temp_dir.h"

namespace vorn::sim {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

PrinterSettings awkwardSettings() {
  PrinterSettings settings = DefaultProfile().settings;
  settings.values["bt_name"] = "two words \"quoted\"\n";
  settings.values["empty"] = "";
  // Both the name and the value are built with explicit lengths, so the trailing NUL and the 0x00
  // byte are part of the strings instead of ending them.
  settings.values[std::string("odd name\0", 9)] = std::string("\xFF\x00", 2);
  // A large key with an empty byte list, which a round trip must accept; the bad-file test below
  // refuses key 70000.
  settings.keys[65535] = {};
  settings.keys[104] = {0x1B, 0x0A, 0x00};
  settings.block[17] = 0x0A;
  return settings;
}

FileStorage awkwardStorage() {
  // The profile starts with no files, and restore then sets the file list and the second list of
  // name and number pairs as a whole.
  FileStorage storage(StorageProfile{4096, 65536, {}});
  storage.restore({{"fonts", Storage::Flash, "two words.ttf", 3000},
                   {"bitmaps", Storage::Ram, "LOGO.GRF", 0},
                   {"labels", Storage::Flash, "\xE6\xA0\x87.tspl.prn", 70000}},
                  {{"gbk", 2048}, {"big5", 3133440}});
  return storage;
}

TEST(SimStateFile, KeepsEveryByteOfTheSettingsAndLeavesNoTemporaryFile) {
  TempDir folder;
  const std::string path = (folder / "printer.state").string();
  std::string error;
  const PrinterSettings saved = awkwardSettings();
  const FileStorage storage = awkwardStorage();
  ASSERT_TRUE(SaveState(path, saved, storage, error)) << error;
  // Saving twice checks that the second save replaces the file, so the folder still holds one
  // entry at the end.
  ASSERT_TRUE(SaveState(path, saved, storage, error)) << error << ": a second save replaces the first";

  PrinterSettings loaded;
  // The storage to load into starts with a different file, so the check below can tell that the
  // loaded list replaces it instead of merging with it.
  FileStorage loadedStorage(StorageProfile{4096, 65536, {{"fonts", Storage::Flash, "simhei.ttf", 100}}});
  ASSERT_TRUE(LoadState(path, loaded, loadedStorage, error)) << error;
  EXPECT_EQ(loaded, saved);
  EXPECT_EQ(loadedStorage, storage) << "the listed files replace the model's";
  // Exactly one entry in the folder means that neither save left a temporary file beside the state
  // file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(SimStateFile, LaysTheFileOverTheModelsSettings) {
  TempDir folder;
  const auto path = folder / "printer.state";
  // A minimal file: the header line, one value line and one key line, with no files section; key
  // 202 gets the single byte 6.
  WriteFile(path, "vorn-printer-sim state 1\nvalue 64656E73697479 3132\nkey 202 06\n\n");
  PrinterSettings settings = DefaultProfile().settings;
  FileStorage storage(DefaultProfile().storage);
  std::string error;
  ASSERT_TRUE(LoadState(path.string(), settings, storage, error)) << error;
  EXPECT_EQ(storage, FileStorage(DefaultProfile().storage)) << "a file without a file list keeps the model's files";
  EXPECT_EQ(settings.values.at("density"), "12");
  EXPECT_EQ(settings.keys.at(202), Bytes{6});
  EXPECT_EQ(settings.values.at("speed"), "4") << "what the file does not name stays";
  EXPECT_EQ(settings.block, DefaultProfile().settings.block);

  PrinterSettings untouched = DefaultProfile().settings;
  // A missing file loads successfully and changes nothing, so a first start without a saved state
  // is not an error.
  EXPECT_TRUE(LoadState((folder / "missing.state").string(), untouched, storage, error));
  EXPECT_EQ(untouched, DefaultProfile().settings);
}

TEST(SimStateFile, RefusesAFileThatIsNotAStateFile) {
  // Each entry breaks the format in one place. Examples are a missing or wrong header, a hex field
  // with an odd or non-hex digit, a number out of range or not a number, an unknown line kind,
  // file class or storage letter, and a field too many or too few.
  const char* const contents[] = {
      "",
      "something else\n",
      "vorn-printer-sim state 1\nvalue 6 31\n",
      "vorn-printer-sim state 1\nvalue 64 3G\n",
      "vorn-printer-sim state 1\nkey 70000 01\n",
      "vorn-printer-sim state 1\nkey x 01\n",
      "vorn-printer-sim state 1\nblock 78 00\n",
      "vorn-printer-sim state 1\nkey 1 01 02\n",
      "vorn-printer-sim state 1\nsetting 1 01\n",
      "vorn-printer-sim state 1\nfiles\nfile pictures E 61 10\n",
      "vorn-printer-sim state 1\nfiles\nfile fonts X 61 10\n",
      "vorn-printer-sim state 1\nfiles\nfile fonts E 61 -1\n",
      "vorn-printer-sim state 1\nfiles\nfile fonts E  10\n",
      "vorn-printer-sim state 1\nfiles\nfile fonts E 61 10 more\n",
      "vorn-printer-sim state 1\nfiles\nfontlib 676B6B x\n",
      "vorn-printer-sim state 1\nfiles now\n",
  };
  TempDir folder;
  const auto path = folder / "printer.state";
  for (const char* content : contents) {
    WriteFile(path, content);
    PrinterSettings settings = DefaultProfile().settings;
    FileStorage storage(DefaultProfile().storage);
    std::string error;
    // Every refusal must leave settings and storage as they were and must put the path in the
    // error text, so loading is all or nothing.
    EXPECT_FALSE(LoadState(path.string(), settings, storage, error)) << content;
    EXPECT_EQ(storage, FileStorage(DefaultProfile().storage)) << content;
    EXPECT_NE(error.find(path.string()), std::string::npos) << content;
    EXPECT_EQ(settings, DefaultProfile().settings) << content << ": nothing is taken from a bad file";
  }
}

TEST(SimStateFile, APrinterStartedAgainComesBackWithWhatItSaved) {
  TempDir folder;
  const std::string path = (folder / "printer.state").string();
  // save_param makes the engine pass its settings to the save sink. The delete then passes the
  // changed storage to the storage sink, which saves it with the last saved settings, so the file
  // ends up holding both.
  const std::string setval = "\x1B\x1C& V1 setval \"wifi_name\" \"bench\"\r\n";
  const std::string save = "\x1B\x1C& V1 do \"save_param\"\r\n";
  {
    PrinterEngine first(DefaultProfile());
    // The sinks capture the engine by reference; the enclosing block ends the first engine before
    // the second one is made.
    first.setSaveSink([&path, &first](const PrinterSettings& saved) {
      std::string error;
      EXPECT_TRUE(SaveState(path, saved, first.storage(), error)) << error;
    });
    first.setStorageSink([&path, &first](const FileStorage& storage) {
      std::string error;
      EXPECT_TRUE(SaveState(path, first.savedSettings(), storage, error)) << error;
    });
    first.receive(TextBytes(setval + save + "\x1B\x1C& V1 do \"delete\" \"fonts\" \"E_simhei.ttf\"\r\n"));
  }
  PrinterSettings saved = DefaultProfile().settings;
  PrinterEngine second(DefaultProfile());
  std::string error;
  // LoadState writes straight into the second engine's storage and into a settings copy.
  // restoreSaved then installs that copy, and the next two checks show it becomes both the saved
  // and the current settings.
  ASSERT_TRUE(LoadState(path, saved, second.storage(), error)) << error;
  second.restoreSaved(saved);
  EXPECT_EQ(second.value("wifi_name"), "bench");
  EXPECT_EQ(second.savedSettings(), second.settings());
  EXPECT_EQ(second.storage().list("fonts"), "") << "the deleted font stays deleted";
  // The logo the model starts with survives, and it is listed with the same E_ prefix that the
  // delete command used.
  EXPECT_EQ(second.storage().list("bitmaps"), "E_LOGO.GRF");
}

}  // namespace
}  // namespace vorn::sim
