#include "image/jpeg_decoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <string>

// jpeglib.h needs the declarations of stdio.h and stddef.h first.
#include <jpeglib.h>
// jerror.h after jpeglib.h, whose types it uses.
#include <jerror.h>

namespace vorn::image {
namespace {

// libjpeg's own error handler ends the process; this one jumps back to the
// setjmp in ReadJpeg instead. The jump buffer sits behind the public part,
// where the handler finds it through the pointer libjpeg passes.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  bool truncated;
  char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Warnings are not printed. libjpeg goes on after the data ends early, filling
// the rest with grey; that one is remembered, since the image is then not the
// file's.
void OnMessage(j_common_ptr info, int level) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) {
    errors->truncated = true;
  }
}

// The decoding proper; false when the header was refused (then `result` says
// why). A failure inside libjpeg jumps back to ReadJpeg's setjmp from here.
// Kept out of line, so that no local of this function lives in the frame
// that holds the setjmp, where a jump back could leave it clobbered.
[[gnu::noinline]] bool DecodeAfterSetjmp(jpeg_decompress_struct& jpeg, std::span<const std::uint8_t> file,
                                         DecodeResult& result) {
  jpeg_mem_src(&jpeg, file.data(), static_cast<unsigned long>(file.size()));
  static_cast<void>(jpeg_read_header(&jpeg, TRUE));  // with TRUE it fails through OnError or has a header
  result = CheckImageSize(jpeg.image_width, jpeg.image_height);
  if (!result.ok()) {
    return false;
  }
  if (jpeg.jpeg_color_space != JCS_GRAYSCALE && jpeg.jpeg_color_space != JCS_YCbCr &&
      jpeg.jpeg_color_space != JCS_RGB) {
    result = DecodeFailure(DecodeError::Unsupported, "the JPEG file holds CMYK or another colour space than RGB");
    return false;
  }
  jpeg.out_color_space = JCS_GRAYSCALE;
  static_cast<void>(jpeg_start_decompress(&jpeg));  // a memory source never suspends
  DecodedImage& image = result.image;
  image.width = jpeg.output_width;
  image.height = jpeg.output_height;
  image.channels = 1;
  image.pixels.resize(std::size_t{image.width} * image.height);
  while (jpeg.output_scanline < jpeg.output_height) {
    JSAMPROW row = image.pixels.data() + std::size_t{jpeg.output_scanline} * image.width;
    static_cast<void>(jpeg_read_scanlines(&jpeg, &row, 1));
  }
  static_cast<void>(jpeg_finish_decompress(&jpeg));
  return true;
}

// The decoding between the setjmp and the last libjpeg call; false when
// libjpeg failed or the header was refused (then `result` says why).
bool ReadJpeg(jpeg_decompress_struct& jpeg, JpegErrors& errors, std::span<const std::uint8_t> file,
              DecodeResult& result) {
  if (setjmp(errors.jump)) {
    return false;
  }
  return DecodeAfterSetjmp(jpeg, file, result);
}

}  // namespace

DecodeResult DecodeJpeg(std::span<const std::uint8_t> file) {
  if (file.size() < 3 || file[0] != 0xFF || file[1] != 0xD8 || file[2] != 0xFF) {
    return DecodeFailure(DecodeError::Corrupt, "not a JPEG file");
  }
  jpeg_decompress_struct jpeg{};
  JpegErrors errors{};
  jpeg.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = OnError;
  errors.manager.emit_message = OnMessage;
  DecodeResult result;
  bool read = false;
  if (!setjmp(errors.jump)) {
    jpeg_create_decompress(&jpeg);
    read = ReadJpeg(jpeg, errors, file, result);
  }
  jpeg_destroy_decompress(&jpeg);
  if (!read && result.ok() && errors.manager.msg_code == JERR_EMPTY_IMAGE) {
    return DecodeFailure(DecodeError::ZeroSized, "the JPEG image has no pixels");
  }
  if (!read && result.ok()) {
    return DecodeFailure(DecodeError::Corrupt, std::string("the JPEG file is damaged: ") + errors.message);
  }
  if (read && errors.truncated) {
    return DecodeFailure(DecodeError::Truncated, "the JPEG file ends before the image does");
  }
  return result;
}

}  // namespace vorn::image
