#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/stored_files.h"
#include "core/bytes.h"
#include "protocol/key_channel.h"

namespace vorn {

// What the font manager does with the printer's stored fonts, apart from the
// transfer itself: list them, ask the capacity, delete, print a test text and
// announce a download. The window shows what these return; every message box
// is shown here, once.
class FontStore {
 public:
  FontStore(App& app, KeyChannel& channel);

  // The fonts as the printer lists them ("fonts"); nothing when it answered
  // nothing (the window keeps its rows).
  std::optional<std::vector<StoredFile>> listFonts();

  // The capacity of `storage` (QueryCapacity); its remaining number is kept
  // for the room check of the next download. Nothing when the query failed:
  // the number of the last good query stays in force.
  std::optional<StorageCapacity> queryCapacity(int storage);

  // Showing the window: holds the port; lists the fonts and asks the flash
  // capacity; releases the port. False when the port could not be held.
  struct Overview {
    std::optional<std::vector<StoredFile>> fonts;
    std::optional<StorageCapacity> capacity;
  };
  std::optional<Overview> overview();

  // Deletes the fonts in order (`do "delete" "fonts" PREFIX+NAME`, each
  // followed by the polls for the printer's "OK"), then asks the capacity of
  // `storage`; the port is held around it all. False when it could not be held.
  bool deleteFonts(const std::vector<StoredFile>& fonts, int storage, std::optional<StorageCapacity>& capacity);

  // Prints the test job with a stored font, UTF-8 when `utf8`, otherwise in
  // the system's code page; the port is held, and released after a good write.
  // A failed write shows "_Err_WriteData".
  void printTest(const StoredFile& font, const std::string& text, const std::string& width, const std::string& height,
                 bool utf8);

  // The start of a download: the port held, the file read, its size checked
  // against the remaining capacity ("mNoSP"), the download announced as
  // `storage`'s prefix + `storedName` and the printer's "OK" read. The file's
  // bytes with the port held for the transfer; nothing, with the message shown
  // and the port released, when a step failed.
  std::optional<Bytes> announceFont(const std::string& path, const std::string& storedName, int storage);

  // Closing the window: the port is released if an operation left it held
  // (a test print whose write failed keeps it).
  void close() { channel_.KeyCloseIfOpen(); }

  long long remainingCapacity() const { return remainingCapacity_; }
  // A capacity the transfer asked for after its last frame, kept as a query's.
  void noteCapacity(const StorageCapacity& capacity) { remainingCapacity_ = capacity.remaining; }

 private:
  std::string text(std::string_view key) { return app_.ReadLangText(key); }
  void releaseWith(const std::string& message);

  App& app_;
  KeyChannel& channel_;
  // The remaining capacity of the last good query.
  long long remainingCapacity_ = 0;
};

}  // namespace vorn
