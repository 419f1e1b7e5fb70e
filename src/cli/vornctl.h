#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace vorn::cli {

// Exit codes of vornctl.
constexpr int kExitOk = 0;
constexpr int kExitPrinterError = 1;
constexpr int kExitUsage = 2;

// Runs one vornctl command line (without the program name) and gives its exit code.
int RunVornctl(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);

}  // namespace vorn::cli
