#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "sim/file_frame.h"
#include "sim/file_storage.h"

namespace vorn::sim {

// What a download announcement asked the printer to take: a file of a class
// for a storage, or the font library of a character set.
struct TransferTarget {
  // "fonts", "bitmaps", "labels" or "autoform"; empty for a font library.
  std::string fileClass;
  Storage storage = Storage::Flash;
  std::string name;
  // The character set of a font library, as announced ("gbk").
  std::string charset;

  [[nodiscard]] bool fontLibrary() const { return fileClass.empty(); }
};

// The verdict on one frame.
struct FrameVerdict {
  FrameStatus status = FrameStatus::Accepted;
  FileFrame frame;
  // The frame carried fewer than 1024 file bytes: the file is complete.
  bool lastFrame = false;
  // The frame was refused only because the caller asked for it.
  bool forced = false;
};

// The printer's side of one framed transfer: after an announcement it takes
// frames in index order, counts the file bytes and tells when the file is
// complete. A refused frame ends the transfer with nothing kept, since the
// sender gives up and announces the file again.
class FileReceiver {
 public:
  void begin(TransferTarget target);
  [[nodiscard]] bool open() const { return target_.has_value(); }
  const TransferTarget& target() const { return *target_; }
  std::uint64_t received() const { return received_; }
  // Frames taken since the announcement, which is the index the next one
  // must carry.
  std::uint32_t framesTaken() const { return next_; }
  // True when every frame so far was full, so the file may already be whole
  // (a sender that fills its last frame sends no empty one after it).
  [[nodiscard]] bool onlyFullFrames() const { return onlyFull_; }

  // Checks a whole frame against the transfer and `room` (the bytes the file
  // may still grow by); an accepted frame's bytes are counted. `refusal`,
  // when set, refuses a frame that would be accepted.
  FrameVerdict take(std::span<const std::uint8_t> frame, std::uint64_t room, std::optional<FrameStatus> refusal);
  // Ends the transfer; what was received stays readable until the next begin.
  void end();

 private:
  std::optional<TransferTarget> target_;
  std::uint32_t next_ = 0;
  std::uint64_t received_ = 0;
  bool onlyFull_ = true;
};

}  // namespace vorn::sim
