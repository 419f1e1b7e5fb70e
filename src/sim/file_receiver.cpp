/*
 * Tracks one framed transfer, from its announcement to its last frame or a refused one. begin
 * resets the counters, take judges each frame in turn, and end drops only the target, so the
 * counts stay readable.
 */
#include "sim/file_receiver.h"

#include <utility>

namespace vorn::sim {

void FileReceiver::begin(TransferTarget target) {
  target_ = std::move(target);
  next_ = 0;
  received_ = 0;
  onlyFull_ = true;
}

FrameVerdict FileReceiver::take(std::span<const std::uint8_t> frame, std::uint64_t room,
                                std::optional<FrameStatus> refusal) {
  FrameVerdict verdict{FrameStatus::Accepted, ReadFileFrame(frame), false};
  if (!open()) {
    verdict.status = FrameStatus::NotAnnounced;
  } else if (verdict.frame.count > kFileFrameData) {
    verdict.status = FrameStatus::BadLength;
  } else if (!FrameChecksumFits(frame)) {
    verdict.status = FrameStatus::BadChecksum;
  } else if (verdict.frame.index != next_) {
    verdict.status = FrameStatus::WrongIndex;
  } else if (verdict.frame.count > room) {
    verdict.status = FrameStatus::NoRoom;
  } else if (refusal) {
    verdict.status = *refusal;
    verdict.forced = true;
  }
  if (verdict.status != FrameStatus::Accepted) {
    end();
    return verdict;
  }
  ++next_;
  received_ += verdict.frame.count;
  // A frame carrying 0 file bytes also counts as the last one.
  verdict.lastFrame = verdict.frame.count < kFileFrameData;
  onlyFull_ = onlyFull_ && !verdict.lastFrame;
  return verdict;
}

void FileReceiver::end() { target_.reset(); }

}  // namespace vorn::sim
