/*
 * Removes a leading UTF-8 byte-order mark; a job shorter than the mark or without one is returned
 * as is.
 */
#include "render/job_text.h"

namespace vorn::render {

std::string_view WithoutByteOrderMark(std::string_view job) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (job.substr(0, kByteOrderMark.size()) == kByteOrderMark) job.remove_prefix(kByteOrderMark.size());
  return job;
}

}  // namespace vorn::render
