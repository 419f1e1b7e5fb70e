/*
 * Decodes a GIF held in memory through giflib. DecodeGif opens it with a reader that serves bytes
 * from the span. ReadFirstFrame walks the records up to the first image and keeps the transparent
 * index from control extensions. PaintFrame then reads that frame's rows onto an RGBA canvas that
 * starts fully transparent. The giflib handle closes through GifCloser on every return from
 * DecodeGif, and all sizes are checked against the limit before the canvas is allocated.
 */
#include "image/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace vorn::image {
namespace {

// The reader is passed to giflib as UserData. Its position never passes the span's end, because
// each read takes at most what is left.
struct MemoryReader {
  std::span<const std::uint8_t> file;
  std::size_t position = 0;
};

// giflib's input function: copies what is left up to `count`; a short count
// makes giflib report a read failure.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int count) {
  auto& reader = *static_cast<MemoryReader*>(gif->UserData);
  const std::size_t taken = std::min(reader.file.size() - reader.position, static_cast<std::size_t>(count));
  std::memcpy(out, reader.file.data() + reader.position, taken);
  reader.position += taken;
  return static_cast<int>(taken);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    static_cast<void>(DGifCloseFile(gif, &error));  // closing frees the reader whatever it reports
  }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

// Read failures and early ends become Truncated. Every other giflib error becomes Corrupt, with
// giflib's own text added.
DecodeResult GifFailure(int error) {
  const char* text = GifErrorString(error);
  const std::string reason = text != nullptr ? text : "unknown error";
  if (error == D_GIF_ERR_READ_FAILED || error == D_GIF_ERR_EOF_TOO_SOON) {
    return DecodeFailure(DecodeError::Truncated, "the GIF file ends before the image does (" + reason + ")");
  }
  return DecodeFailure(DecodeError::Corrupt, "the GIF file is damaged: " + reason);
}

// The first frame's colours: its own table or the file's.
struct FrameColours {
  const ColorMapObject* map = nullptr;
  int transparent = NO_TRANSPARENT_COLOR;
};

// Reads the frame's indexes and paints them onto the canvas. Interlaced frames
// store every 8th row from row 0, every 8th from row 4, every 4th from row 2,
// then every 2nd from row 1.
DecodeResult PaintFrame(GifFileType* gif, const FrameColours& colours, DecodedImage& canvas) {
  const GifImageDesc& frame = gif->Image;
  const auto width = static_cast<std::size_t>(frame.Width);
  std::vector<GifPixelType> line(width);
  auto paintRow = [&](int y) {
    // ReadFirstFrame made the canvas at least Left + Width wide and Top + Height tall, so this
    // offset stays inside it.
    std::uint8_t* out = canvas.pixels.data() + ((std::size_t(frame.Top) + y) * canvas.width + frame.Left) * 4;
    for (std::size_t x = 0; x < width; ++x, out += 4) {
      const int index = line[x];
      // A transparent index leaves the canvas's zero bytes, transparent black, untouched.
      if (index == colours.transparent) {
        continue;
      }
      // An index past the table is painted black, as most viewers do.
      const GifColorType colour = index < colours.map->ColorCount ? colours.map->Colors[index] : GifColorType{0, 0, 0};
      out[0] = colour.Red;
      out[1] = colour.Green;
      out[2] = colour.Blue;
      out[3] = 0xFF;
    }
  };
  auto readRow = [&](int y) {
    if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) {
      return false;
    }
    paintRow(y);
    return true;
  };
  if (frame.Interlace) {
    // For a frame 10 rows tall the passes paint rows 0 and 8, then 4, then 2 and 6, then 1, 3, 5,
    // 7 and 9.
    static constexpr int kStart[] = {0, 4, 2, 1};
    static constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      for (int y = kStart[pass]; y < frame.Height; y += kStep[pass]) {
        if (!readRow(y)) {
          return GifFailure(gif->Error);
        }
      }
    }
  } else {
    for (int y = 0; y < frame.Height; ++y) {
      if (!readRow(y)) {
        return GifFailure(gif->Error);
      }
    }
  }
  return {};
}

DecodeResult ReadFirstFrame(GifFileType* gif) {
  FrameColours colours;
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &record) == GIF_ERROR) {
      return GifFailure(gif->Error);
    }
    if (record == TERMINATE_RECORD_TYPE) {
      return DecodeFailure(DecodeError::NoFrames, "the GIF file holds no image");
    }
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
        return GifFailure(gif->Error);
      }
      // A later control block before the image overrides the transparent index of an earlier one.
      if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
        GraphicsControlBlock control{};
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
          colours.transparent = control.TransparentColor;
        }
      }
      // All remaining sub-blocks are consumed so that the next record type is read from the right
      // place.
      while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
          return GifFailure(gif->Error);
        }
      }
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE) {
      return DecodeFailure(DecodeError::Corrupt, "the GIF file holds an unknown record");
    }
    if (DGifGetImageDesc(gif) == GIF_ERROR) {
      return GifFailure(gif->Error);
    }
    const GifImageDesc& frame = gif->Image;
    // Negative values are refused before they are cast to unsigned sizes below.
    if (frame.Left < 0 || frame.Top < 0 || frame.Width < 0 || frame.Height < 0) {
      return DecodeFailure(DecodeError::Corrupt, "the GIF frame has a negative size or place");
    }
    // The frame alone is checked first, so a frame of zero width or height is refused.
    DecodeResult frameSize = CheckImageSize(std::uint64_t(frame.Width), std::uint64_t(frame.Height));
    if (!frameSize.ok()) {
      return frameSize;
    }
    // The canvas grows to hold the frame. A 100 × 50 screen with a frame 20 wide at left 90 gives
    // a width of 110.
    const std::uint64_t width =
        std::max<std::uint64_t>(std::uint64_t(gif->SWidth), std::uint64_t(frame.Left) + frame.Width);
    const std::uint64_t height =
        std::max<std::uint64_t>(std::uint64_t(gif->SHeight), std::uint64_t(frame.Top) + frame.Height);
    DecodeResult result = CheckImageSize(width, height);
    if (!result.ok()) {
      return result;
    }
    // The frame's local colour table takes precedence over the file's global one.
    colours.map = frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
    if (colours.map == nullptr) {
      return DecodeFailure(DecodeError::Corrupt, "the GIF frame has no colour table");
    }
    DecodedImage& canvas = result.image;
    canvas.width = static_cast<std::uint32_t>(width);
    canvas.height = static_cast<std::uint32_t>(height);
    canvas.channels = 4;
    // All zero bytes, so any part the frame does not cover stays transparent.
    canvas.pixels.assign(std::size_t(width) * height * 4, 0);
    DecodeResult painted = PaintFrame(gif, colours, canvas);
    if (!painted.ok()) {
      return painted;
    }
    return result;
  }
}

}  // namespace

DecodeResult DecodeGif(std::span<const std::uint8_t> file) {
  if (file.size() < 6 || std::memcmp(file.data(), "GIF8", 4) != 0) {
    return DecodeFailure(DecodeError::Corrupt, "not a GIF file");
  }
  MemoryReader reader{file};
  int error = 0;
  GifFile gif(DGifOpen(&reader, ReadFromMemory, &error));
  if (!gif) {
    if (error == D_GIF_ERR_NOT_GIF_FILE) {
      return DecodeFailure(DecodeError::Corrupt, "not a GIF file");
    }
    return GifFailure(error);
  }
  // Negative screen sizes are clamped to 0. Only TooLarge stops here, since a zero-sized screen
  // still grows to fit the frame.
  DecodeResult screen =
      CheckImageSize(std::uint64_t(std::max(gif->SWidth, 0)), std::uint64_t(std::max(gif->SHeight, 0)));
  if (screen.error == DecodeError::TooLarge) {
    return screen;
  }
  return ReadFirstFrame(gif.get());
}

}  // namespace vorn::image
