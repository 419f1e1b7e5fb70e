#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace vorn::test {

// What a port operation gave: its result code and the text for the operator.
struct PortOutcome {
  int result = 0;
  std::string text;
};

// Runs `action` with the rights of an ordinary user. Root opens any file, so
// when the tests run as root the action runs in a child process that has
// switched to the user "nobody" (65534), and its outcome comes back through a
// pipe.
inline PortOutcome RunUnprivileged(const std::function<PortOutcome()>& action) {
  if (::geteuid() != 0) {
    return action();
  }
  int channel[2];
  if (::pipe(channel) != 0) {
    throw std::runtime_error("cannot create a pipe");
  }
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(channel[0]);
    ::close(channel[1]);
    throw std::runtime_error("cannot start a child process");
  }
  if (child == 0) {
    ::close(channel[0]);
    constexpr uid_t kNobody = 65534;
    PortOutcome outcome{-1000, "cannot switch to the user nobody"};
    if (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) {
      outcome = action();
    }
    const std::string message = std::to_string(outcome.result) + "\n" + outcome.text;
    const bool written = ::write(channel[1], message.data(), message.size()) == static_cast<ssize_t>(message.size());
    ::_exit(written ? 0 : 1);
  }
  ::close(channel[1]);
  std::string message;
  char chunk[256];
  for (ssize_t got; (got = ::read(channel[0], chunk, sizeof chunk)) > 0;) {
    message.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  const auto newline = message.find('\n');
  if (newline == std::string::npos) {
    throw std::runtime_error("the unprivileged run gave no outcome");
  }
  return {std::stoi(message.substr(0, newline)), message.substr(newline + 1)};
}

}  // namespace vorn::test
