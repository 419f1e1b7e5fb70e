#include <cstdio>
#include <string>
#include <vector>

#include "cli/vornctl.h"

int main(int argc, char* argv[]) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return vorn::cli::RunVornctl(arguments, stdout, stderr);
}
