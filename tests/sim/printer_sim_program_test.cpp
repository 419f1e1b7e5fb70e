/*
 * Starts the simulator program as a real child process and checks it from outside: over loopback
 * TCP, over a pseudo-terminal, through its state and journal files, and through its exit status
 * and first line of standard output. SimProcess owns the child and the read end of its stdout
 * pipe. readLine picks up the port or terminal path the program prints first, and the socket and
 * terminal helpers then talk to it. Every wait runs against a deadline of kWaitMs, so a silent or
 * hung program fails an expectation rather than blocking. Tests stop the child through finish, and
 * files the program wrote are read only after that.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

// Handed to posix_spawn so the simulator runs with the test's own environment.
extern char** environ;

namespace vorn::test {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Every wait on the simulator is bounded by this, so a broken simulator fails
// a test instead of hanging it.
constexpr int kWaitMs = 5000;

// The simulator binary, under the build directory that the build passes in as VORN_BINARY_DIR.
const std::string kProgram = VORN_BINARY_DIR "/vorn-printer-sim";
// Sent as a status question; its one-byte answer also marks that every command sent before it has
// been handled.
const std::string kQuestion = "\x1B\x1B\x08";

// Wraps one text command in the fixed escape prefix and a CRLF end, the form in which the tests
// send commands.
std::string key(const std::string& line) { return "\x1B\x1C& V1 " + line + "\r\n"; }

int msLeft(SteadyClock::time_point deadline) {
  // Clamped at 0 because poll treats a negative timeout as waiting forever.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Reads from `fd` until `count` bytes arrived, the other side closed, or the
// wait ran out; returns what arrived.
std::string readBytes(int fd, std::size_t count) {
  // One deadline for the whole read, so many small arrivals cannot stretch the wait past kWaitMs.
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(kWaitMs);
  std::string bytes;
  while (bytes.size() < count) {
    pollfd descriptor{fd, POLLIN, 0};
    // Zero is a timeout and negative an error; both end the read with what arrived so far.
    if (::poll(&descriptor, 1, msLeft(deadline)) <= 0) {
      break;
    }
    char buffer[256];
    // Asks only for the bytes still missing, so anything sent beyond `count` stays in the socket
    // for the next read; for count 3, only 3 bytes are taken even with 256 bytes of room.
    const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, count - bytes.size()));
    if (got <= 0) {
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

// True when the other side closed or reset `fd` within the wait, sending
// nothing more.
bool closedByPeer(int fd) {
  pollfd descriptor{fd, POLLIN, 0};
  char byte = 0;
  // Readiness alone is not enough, because a data byte also wakes poll. Only a read returning 0
  // (orderly close) or -1 (reset) counts as closed, and a timeout gives false.
  return ::poll(&descriptor, 1, kWaitMs) == 1 && ::read(fd, &byte, 1) <= 0;
}

bool writeAll(int fd, const std::string& bytes) {
  // One write call; a partial write counts as failure and is not retried.
  return ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

// The simulator program as a child process with its standard output on a pipe.
// It is told to stop by itself when idle, and is stopped (killed if need be)
// when the object goes away, so it never outlives the test.
class SimProcess {
 public:
  // Takes the arguments by value because the program path is put in front and argv points into
  // these strings until posix_spawn returns.
  explicit SimProcess(std::vector<std::string> arguments) {
    int out[2];
    // Both ends are close-on-exec so the child keeps only its standard output copy; if the pipe
    // cannot be made, pid_ stays -1 and started() is false.
    if (::pipe2(out, O_CLOEXEC) != 0) {
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The descriptor made by dup2 lacks the close-on-exec flag, so standard output survives the
    // exec while both original pipe ends are closed by it.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    arguments.insert(arguments.begin(), kProgram);
    std::vector<char*> argv;
    for (auto& argument : arguments) {
      argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // posix_spawn reports failure through its return value; a failed start leaves pid_ at -1, so
    // started() is false and the destructor sends no signal.
    if (::posix_spawn(&pid_, kProgram.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    stdout_ = out[0];
  }

  // A child still running here, because a test stopped early or finish timed out, is killed and
  // reaped so no process outlives the test.
  ~SimProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (stdout_ >= 0) {
      ::close(stdout_);
    }
  }

  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  bool started() const { return pid_ > 0; }

  // The next line of its output, without the line end; nothing when no whole
  // line came within the wait.
  std::optional<std::string> readLine() {
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(kWaitMs);
    while (true) {
      // Bytes after the first newline stay in output_, so one read that brought two lines serves
      // two calls.
      const auto end = output_.find('\n');
      if (end != std::string::npos) {
        std::string line = output_.substr(0, end);
        output_.erase(0, end + 1);
        return line;
      }
      pollfd descriptor{stdout_, POLLIN, 0};
      char buffer[256];
      // A timeout or end of file returns nothing and keeps any partial line buffered.
      if (::poll(&descriptor, 1, msLeft(deadline)) <= 0) {
        return std::nullopt;
      }
      const ssize_t got = ::read(stdout_, buffer, sizeof buffer);
      if (got <= 0) {
        return std::nullopt;
      }
      output_.append(buffer, static_cast<std::size_t>(got));
    }
  }

  // Sends `signal` (none: only waits) and returns the exit status, or nothing
  // when the program did not end normally within the wait.
  std::optional<int> finish(std::optional<int> signal = SIGTERM) {
    if (signal) {
      ::kill(pid_, *signal);
    }
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(kWaitMs);
    int status = 0;
    // waitpid with WNOHANG returns 0 while the child runs, so the loop checks every 10 ms until
    // the deadline.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      // On timeout pid_ stays set, so the destructor still kills and reaps the child.
      if (msLeft(deadline) == 0) {
        return std::nullopt;
      }
      ::poll(nullptr, 0, 10);
    }
    // The child is reaped now; clearing pid_ keeps the destructor from signalling a process id
    // that may have been reused.
    pid_ = -1;
    // A child ended by a signal, including a SIGTERM it did not handle, gives nothing, so
    // expecting 0 requires a normal exit.
    if (!WIFEXITED(status)) {
      return std::nullopt;
    }
    return WEXITSTATUS(status);
  }

 private:
  // -1 before a child starts and again once finish has reaped it.
  pid_t pid_ = -1;
  int stdout_ = -1;
  // Output read from the pipe but not yet returned as a line.
  std::string output_;
};

// Connects to the loopback port; -1 when that fails.
int connectTo(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The port of a "listening on 127.0.0.1:PORT" line; nothing for another line.
std::optional<int> listeningPort(const std::optional<std::string>& line) {
  const std::string prefix = "listening on 127.0.0.1:";
  // A line holding only the prefix has no port text and is refused here.
  if (!line || !line->starts_with(prefix) || line->size() == prefix.size()) {
    return std::nullopt;
  }
  return std::stoi(line->substr(prefix.size()));
}

// A setting made on one TCP connection must be visible on the next, and the journal holds both
// connections' bytes in arrival order.
TEST(PrinterSimProgram, ServesTcpOneConnectionAfterAnotherAndJournals) {
  TempDir folder;
  const auto journal = folder / "received.bin";
  // Port 0 lets the system pick a free port, which the program reports on its first line.
  SimProcess sim(
      {"--listen", "127.0.0.1:0", "--model", "Laurel", "--journal", journal.string(), "--exit-after-idle", "30"});
  ASSERT_TRUE(sim.started());
  const auto port = listeningPort(sim.readLine());
  ASSERT_TRUE(port.has_value());
  ASSERT_NE(*port, 0);

  const int first = connectTo(*port);
  ASSERT_GE(first, 0);
  ASSERT_TRUE(writeAll(first, kQuestion));
  EXPECT_EQ(readBytes(first, 1), "\x03") << "Laurel speaks CPCL";
  ASSERT_TRUE(writeAll(first, key(R"(setval "density" "11")")));
  ::close(first);

  const int second = connectTo(*port);
  ASSERT_GE(second, 0);
  ASSERT_TRUE(writeAll(second, key(R"(getval "density")")));
  // An explicit length keeps the null byte, which would otherwise end the literal; the value comes
  // back null-terminated.
  EXPECT_EQ(readBytes(second, 3), std::string("11\0", 3)) << "values outlive the connection";
  ::close(second);

  // The journal is read only after the program has exited, so nothing more can be added to it.
  EXPECT_EQ(sim.finish(), 0);
  EXPECT_EQ(ReadFile(journal), kQuestion + key(R"(setval "density" "11")") + key(R"(getval "density")"));
}

TEST(PrinterSimProgram, DropsATcpConnectionAfterTheFaultsByteCount) {
  // disconnect-after=4 counts bytes per connection. The first question's three bytes are answered,
  // and the first byte of the second question is the fourth.
  SimProcess sim({"--listen", "127.0.0.1:0", "--fault", "disconnect-after=4", "--exit-after-idle", "30"});
  ASSERT_TRUE(sim.started());
  const auto port = listeningPort(sim.readLine());
  ASSERT_TRUE(port.has_value());

  const int dropped = connectTo(*port);
  ASSERT_GE(dropped, 0);
  ASSERT_TRUE(writeAll(dropped, kQuestion));
  EXPECT_EQ(readBytes(dropped, 1), "\x01");
  ASSERT_TRUE(writeAll(dropped, kQuestion));
  EXPECT_TRUE(closedByPeer(dropped)) << "the fourth byte drops the connection, without an answer";
  ::close(dropped);

  // The count starts again on a new connection, so its first question is answered.
  const int next = connectTo(*port);
  ASSERT_GE(next, 0);
  ASSERT_TRUE(writeAll(next, kQuestion));
  EXPECT_EQ(readBytes(next, 1), "\x01") << "a new connection is served again";
  ::close(next);
  EXPECT_EQ(sim.finish(), 0);
}

// Opens the terminal side as a serial printer port: raw, no controlling tty.
int openTerminal(const std::string& path) {
  // O_NOCTTY keeps the terminal from becoming the test's controlling terminal.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios mode{};
  if (fd >= 0 && ::tcgetattr(fd, &mode) == 0) {
    ::cfmakeraw(&mode);
    ::tcsetattr(fd, TCSANOW, &mode);
  }
  return fd;
}

TEST(PrinterSimProgram, ServesAPseudoTerminalThatClientsReopen) {
  SimProcess sim({"--pty", "--model", "Hornbeam", "--exit-after-idle", "30"});
  ASSERT_TRUE(sim.started());
  const auto line = sim.readLine();
  ASSERT_TRUE(line.has_value());
  ASSERT_TRUE(line->starts_with("pty /dev/pts/")) << *line;
  // Drops the "pty " prefix, leaving the /dev/pts path.
  const std::string path = line->substr(4);

  // Two rounds check that the terminal can be opened again after a client closed it.
  for (int round = 0; round < 2; ++round) {
    const int terminal = openTerminal(path);
    ASSERT_GE(terminal, 0) << path;
    ASSERT_TRUE(writeAll(terminal, kQuestion + "ZZZGETVERSION\r\n"));
    EXPECT_EQ(readBytes(terminal, 5), std::string("\x01\x02\x00\x03\x01", 5)) << "round " << round;
    ::close(terminal);
  }
  EXPECT_EQ(sim.finish(SIGINT), 0);
}

TEST(PrinterSimProgram, StopsByItselfWhenIdle) {
  SimProcess sim({"--listen", "127.0.0.1:0", "--exit-after-idle", "1"});
  ASSERT_TRUE(sim.started());
  ASSERT_TRUE(listeningPort(sim.readLine()).has_value());
  // Nothing is sent. With a 1 second idle limit, well inside the 5000 ms wait, the program must
  // exit 0 on its own.
  EXPECT_EQ(sim.finish(std::nullopt), 0);
}

TEST(PrinterSimProgram, KeepsSavedSettingsInTheStateFileAcrossARestart) {
  TempDir folder;
  const auto state = folder / "printer.state";
  // Explicit lengths keep the null bytes: 15 bytes of command line plus 5 for setkey, and plus 4
  // for getkey, giving 19.
  const std::string setkey = std::string("\x1B\x1C& V1 setkey\r\n\x01\xCA\x00\x01\x07", 20);
  const std::string getkey = std::string("\x1B\x1C& V1 getkey\r\n\x01\xCA\x00\x01", 19);
  {
    SimProcess sim({"--listen", "127.0.0.1:0", "--state", state.string(), "--exit-after-idle", "30"});
    ASSERT_TRUE(sim.started());
    const auto port = listeningPort(sim.readLine());
    ASSERT_TRUE(port.has_value());
    const int client = connectTo(*port);
    ASSERT_GE(client, 0);
    // density changes after save_param, so the restart shows that only the saved values were kept.
    ASSERT_TRUE(writeAll(client, key(R"(setval "wifi_name" "lab 7")") + setkey + key(R"(do "save_param")") +
                                     key(R"(setval "density" "3")") + kQuestion));
    EXPECT_EQ(readBytes(client, 1), "\x01") << "every command before the question was carried out";
    ::close(client);
    EXPECT_EQ(sim.finish(), 0);
  }
  SimProcess restarted({"--listen", "127.0.0.1:0", "--state", state.string(), "--exit-after-idle", "30"});
  ASSERT_TRUE(restarted.started());
  const auto port = listeningPort(restarted.readLine());
  ASSERT_TRUE(port.has_value());
  const int client = connectTo(*port);
  ASSERT_GE(client, 0);
  ASSERT_TRUE(writeAll(client, key(R"(getval "wifi_name")") + getkey + key(R"(getval "density")")));
  // 6 + 1 + 2 counts "lab 7" with its null, the key's one byte, and "8" with its null. "8\0" is a
  // separate literal so the hex escape before it does not take in the 8.
  EXPECT_EQ(readBytes(client, 6 + 1 + 2), std::string("lab 7\0\x07"
                                                      "8\0",
                                                      9))
      << "saved values and keys come back; the change made after the save does not";
  ::close(client);
  EXPECT_EQ(restarted.finish(), 0);
}

TEST(PrinterSimProgram, KeepsTheEthernetSettingsInTheStateFileAsSoonAsTheyAreSet) {
  TempDir folder;
  const auto state = folder / "printer.state";
  const std::vector<std::string> arguments = {"--listen", "127.0.0.1:0",  "--model",           "Hornbeam",
                                              "--state",  state.string(), "--exit-after-idle", "30"};
  {
    SimProcess sim(arguments);
    ASSERT_TRUE(sim.started());
    const auto port = listeningPort(sim.readLine());
    ASSERT_TRUE(port.has_value());
    const int client = connectTo(*port);
    ASSERT_GE(client, 0);
    ASSERT_TRUE(writeAll(client, key(R"(getval "eth_ip")")));
    EXPECT_EQ(readBytes(client, 11), std::string("192.0.2.87\0", 11)) << "the model's own address";
    ASSERT_TRUE(
        writeAll(client, key(R"(setval "eth_dhcp" "on")") + key(R"(setval "eth_gateway" "192.0.2.200.")") + kQuestion));
    EXPECT_EQ(readBytes(client, 1), "\x01");
    ::close(client);
    EXPECT_EQ(sim.finish(), 0);
  }
  SimProcess restarted(arguments);
  ASSERT_TRUE(restarted.started());
  const auto port = listeningPort(restarted.readLine());
  ASSERT_TRUE(port.has_value());
  const int client = connectTo(*port);
  ASSERT_GE(client, 0);
  ASSERT_TRUE(writeAll(client, key(R"(getval "eth_dhcp")") + key(R"(getval "eth_gateway")")));
  EXPECT_EQ(readBytes(client, 3 + 12), std::string("on\0"
                                                   "192.0.2.200\0",
                                                   15))
      << "kept without save_param, the address without its closing point";
  ::close(client);
  EXPECT_EQ(restarted.finish(), 0);
}

// One command line to run, with the exit status and the first stdout line it must give.
struct OneShotCase {
  std::vector<std::string> arguments;
  int status;
  std::string firstLine;
};

TEST(PrinterSimProgram, AnswersOneShotOptions) {
  // The two failing cases are expected to print no stdout line, and readLine's nothing compares as
  // empty; exit status 1 and 2 tell them apart.
  const OneShotCase cases[] = {
      {{"--version"}, 0, "vorn-printer-sim " VORN_VERSION},
      {{"--help"}, 0, "Usage: vorn-printer-sim (--listen HOST:PORT... [--count N] | --pty) [options]"},
      {{"--list-models"}, 0, "Hawthorn   TSPL  named-values  1.02.7  (default)"},
      {{"--listen", "192.0.2.1:9100"}, 1, ""},
      {{"--bogus"}, 2, ""},
  };
  for (const auto& c : cases) {
    SimProcess sim(c.arguments);
    ASSERT_TRUE(sim.started());
    EXPECT_EQ(sim.readLine().value_or(""), c.firstLine) << c.arguments[0];
    // finish only waits, since one-shot options end the program by themselves.
    EXPECT_EQ(sim.finish(std::nullopt), c.status) << c.arguments[0];
  }
}

}  // namespace
}  // namespace vorn::test
