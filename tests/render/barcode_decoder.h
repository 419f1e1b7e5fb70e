#pragma once

#include <zbar.h>

#include <string>
#include <vector>

#include "render/label_image.h"

namespace vorn::test {

// What zbar reads on a label: each symbol's data, in the order found. zbar is
// a decoder independent of the encoder the renderer uses, so a symbol it
// reads back to the job's data is drawn right, module for module.
inline std::vector<std::string> DecodedSymbols(const render::LabelImage& label) {
  std::vector<unsigned char> grey(static_cast<std::size_t>(label.width()) * label.height());
  for (int y = 0; y < label.height(); ++y) {
    for (int x = 0; x < label.width(); ++x) {
      grey[static_cast<std::size_t>(y) * label.width() + x] = label.black(x, y) ? 0 : 255;
    }
  }
  zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
  zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
  // UPC-A and UPC-E as themselves rather than as the EAN-13 they are part of.
  zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_UPCA, zbar::ZBAR_CFG_ENABLE, 1);
  zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_UPCE, zbar::ZBAR_CFG_ENABLE, 1);
  zbar::zbar_image_t* image = zbar::zbar_image_create();
  zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
  zbar::zbar_image_set_size(image, static_cast<unsigned>(label.width()), static_cast<unsigned>(label.height()));
  zbar::zbar_image_set_data(image, grey.data(), grey.size(), nullptr);
  zbar::zbar_scan_image(scanner, image);
  std::vector<std::string> found;
  for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image); symbol != nullptr;
       symbol = zbar::zbar_symbol_next(symbol)) {
    found.emplace_back(zbar::zbar_symbol_get_data(symbol), zbar::zbar_symbol_get_data_length(symbol));
  }
  zbar::zbar_image_destroy(image);
  zbar::zbar_image_scanner_destroy(scanner);
  return found;
}

}  // namespace vorn::test
