#pragma once

#include <cstdio>
#include <regex>
#include <string>

// The virtual printer program on a free loopback port, for the length of one
// benchmark; `model` empty for the program's default model. `port()` is empty
// when it did not start.
class PrinterProgram {
 public:
  explicit PrinterProgram(const std::string& model = {}) {
    const std::string command = std::string(VORN_BINARY_DIR) + "/vorn-printer-sim --listen 127.0.0.1:0" +
                                (model.empty() ? std::string() : " --model " + model) + " --exit-after-idle 10";
    pipe_ = ::popen(command.c_str(), "r");
    char line[128] = {};
    if (pipe_ != nullptr && std::fgets(line, sizeof line, pipe_) != nullptr) {
      std::smatch match;
      const std::string text(line);
      if (std::regex_search(text, match, std::regex(R"(listening on 127\.0\.0\.1:(\d+))"))) {
        port_ = "NET,127.0.0.1:" + match[1].str();
      }
    }
  }
  ~PrinterProgram() {
    if (pipe_ != nullptr) ::pclose(pipe_);
  }
  PrinterProgram(const PrinterProgram&) = delete;
  PrinterProgram& operator=(const PrinterProgram&) = delete;

  [[nodiscard]] const std::string& port() const { return port_; }

 private:
  std::FILE* pipe_ = nullptr;
  std::string port_;
};
