/*
 * Drives a serial line through plain POSIX calls. open looks up the device path for the COM number
 * in the registry, opens it non-blocking and takes an flock. configure then sets raw 8N1 at the
 * requested rate, claims TIOCEXCL and drops stale input. Any failure after the descriptor exists
 * closes it again, so a failed open holds nothing. Errors become PrinterResult codes with operator
 * texts prefixed by name_, which gains the device path once it is known. Writes and reads hand the
 * descriptor to the fd_io helpers and map how they ended to a result.
 */
#include "device/serial_transport.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "device/fd_io.h"
#include "device/result_codes.h"

namespace vorn {

namespace {

// The rates termios can set.
constexpr std::array<std::pair<int, speed_t>, 30> kSpeeds{{
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
}};

// The group that may open the device (dialout for serial ports on most
// systems), for the text that tells the operator how to get access.
std::string groupOf(const std::string& devicePath) {
  // Falls back to the name dialout when the device cannot be stat'ed or its group id has no name.
  struct stat status {};
  if (::stat(devicePath.c_str(), &status) == 0) {
    group entry{};
    group* found = nullptr;
    // getgrgid_r puts the group's strings into this caller-given buffer. If it fails, for example
    // because 4096 bytes are too few, the fallback name is used.
    std::array<char, 4096> names{};
    if (::getgrgid_r(status.st_gid, &entry, names.data(), names.size(), &found) == 0 && found != nullptr) {
      return found->gr_name;
    }
  }
  return "dialout";
}

// These three errno values are reported as a disconnect (-9) rather than a plain I/O error (-1).
bool meansGone(int error) { return error == EIO || error == ENODEV || error == ENXIO; }

}  // namespace

SerialTransport::SerialTransport(const PortSpec& port, ComPortRegistry& registry, Clock& clock)
    : registry_(registry),
      clock_(clock),
      number_(port.number),
      baudRate_(port.baudRate),
      name_("COM" + std::to_string(port.number)) {
  // The throw keeps a spec of any other kind from producing a transport, even though number and
  // rate were already copied.
  if (port.kind != PortSpec::Kind::Com) {
    throw std::invalid_argument("SerialTransport needs a COM port, not " + port.text);
  }
}

SerialTransport::~SerialTransport() { close(); }

int SerialTransport::fail(int result, const std::string& what) {
  lastError_ = name_ + ": " + what;
  return result;
}

int SerialTransport::open() {
  // Closing first makes open repeatable: a second open drops the earlier descriptor and its lock
  // instead of leaking them.
  close();
  lastError_.clear();
  // name_ is rebuilt each time because a successful lookup appends the device path; without the
  // reset, a second open would append it twice.
  name_ = "COM" + std::to_string(number_);
  const auto devicePath = registry_.devicePathFor(number_);
  if (!devicePath) {
    return fail(kPrtPortNotFound,
                "no serial device has this number; the list of serial ports shows the numbers in use");
  }
  name_ += " (" + *devicePath + ")";
  // O_NONBLOCK keeps the open from waiting on modem lines and lets the helpers poll. O_NOCTTY
  // keeps the line from becoming the controlling terminal.
  fd_.reset(::open(devicePath->c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!fd_.valid()) {
    return openFailure(errno, *devicePath);
  }
  // LOCK_NB makes a port that another program has locked fail at once. errno is saved before close
  // could change it, and EWOULDBLOCK becomes EBUSY so openFailure reports a busy port.
  if (::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    close();
    return openFailure(error == EWOULDBLOCK ? EBUSY : error, *devicePath);
  }
  // A failed configure keeps its own result code, but the descriptor is closed so no half-set-up
  // port stays held.
  const int result = configure();
  if (result != kPrtOk) {
    close();
  }
  return result;
}

int SerialTransport::openFailure(int error, const std::string& devicePath) {
  // Example: a missing /dev node gives ENOENT and -2; a node owned by a group the user is not in
  // gives EACCES and -3, with a usermod hint naming that group.
  switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
      return fail(kPrtPortNotFound, "no such device; check that it is plugged in");
    case EACCES:
    case EPERM: {
      const std::string group = groupOf(devicePath);
      return fail(kPrtPermissionDenied, "permission denied; add the user to the group " + group +
                                            " (sudo usermod -aG " + group + " $USER), then log in again");
    }
    case EBUSY:
      return fail(kPrtPortBusy, "the device is in use by another program");
    default:
      return fail(kPrtIoError, std::string("cannot open the device: ") + std::strerror(error));
  }
}

int SerialTransport::configure() {
  // A rate not in kSpeeds, such as 14400, fails as a bad port string before any line setting is
  // read or changed.
  const auto speed =
      std::find_if(kSpeeds.begin(), kSpeeds.end(), [this](const auto& entry) { return entry.first == baudRate_; });
  if (speed == kSpeeds.end()) {
    return fail(kPrtBadPortString, "the baud rate " + std::to_string(baudRate_) + " is not supported");
  }
  termios line{};
  if (::tcgetattr(fd_.get(), &line) != 0) {
    const int error = errno;
    return fail(kPrtIoError, error == ENOTTY ? std::string("this is not a serial device")
                                             : std::string("cannot read the line settings: ") + std::strerror(error));
  }
  ::cfmakeraw(&line);
  // After cfmakeraw, the size, parity, two-stop-bit and hardware flow bits are cleared and CS8 is
  // set, which gives 8N1. CLOCAL ignores the modem-status lines and CREAD enables the receiver.
  line.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
  line.c_cflag |= CS8 | CLOCAL | CREAD;
  // Software flow control is off, so XON and XOFF bytes in printer data pass through unchanged.
  line.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  // One byte satisfies a read: with O_NONBLOCK an empty line then reads as
  // EAGAIN, and 0 bytes means only that the device went away.
  line.c_cc[VMIN] = 1;
  line.c_cc[VTIME] = 0;
  // The same rate is set for both directions. The chain stops at the first failing call, so errno
  // belongs to that call.
  if (::cfsetispeed(&line, speed->second) != 0 || ::cfsetospeed(&line, speed->second) != 0 ||
      ::tcsetattr(fd_.get(), TCSANOW, &line) != 0) {
    const int error = errno;
    return fail(kPrtIoError, std::string("cannot set up the line: ") + std::strerror(error));
  }
  // Other programs are kept off the line while it is open (the lock above
  // only keeps off programs that ask for it).
  if (::ioctl(fd_.get(), TIOCEXCL) != 0) {
    const int error = errno;
    return fail(kPrtIoError, std::string("cannot take the line for this program: ") + std::strerror(error));
  }
  // Bytes that came before the port was opened answer nothing we asked.
  ::tcflush(fd_.get(), TCIFLUSH);
  return kPrtOk;
}

// Resetting the descriptor closes the device, which also releases the flock taken in open; the
// destructor relies on this.
void SerialTransport::close() { fd_.reset(); }

int SerialTransport::failIo(int error, const std::string& what) {
  if (meansGone(error)) {
    return fail(kPrtDisconnected, what + ": the device went away (unplugged?)");
  }
  return fail(kPrtIoError, what + ": " + std::strerror(error));
}

int SerialTransport::write(std::span<const std::uint8_t> bytes, std::size_t& sent) {
  sent = 0;
  lastError_.clear();
  if (!fd_.valid()) {
    return fail(kPrtNotOpen, "the port is not open");
  }
  const FdWriteEnd end = WriteFdAll(fd_.get(), bytes, sent, false, clock_);
  // Kept before anything else runs: building the texts below may change errno.
  const int error = errno;
  const std::string progress = " after " + std::to_string(sent) + " of " + std::to_string(bytes.size()) + " bytes";
  switch (end) {
    case FdWriteEnd::Done:
      return kPrtOk;
    case FdWriteEnd::Stalled:
      return fail(kPrtTimeout, "the line stopped taking data" + progress);
    case FdWriteEnd::Failed:
      break;
  }
  // Only a Failed end reaches here. failIo turns EIO, ENODEV or ENXIO into -9 and anything else
  // into -1, each with the byte progress.
  return failIo(error, "sending failed" + progress);
}

int SerialTransport::read(std::span<std::uint8_t> buffer, std::size_t& received, const ReadTiming& timing,
                          std::optional<std::uint8_t> endByte) {
  received = 0;
  lastError_.clear();
  if (!fd_.valid()) {
    return fail(kPrtNotOpen, "the port is not open");
  }
  const FdReadEnd end = ReadFdTimed(fd_.get(), buffer, received, timing, endByte, clock_);
  // Kept before the text of the failure is built, which may change errno.
  const int error = errno;
  switch (end) {
    case FdReadEnd::Done:
      return kPrtOk;
    case FdReadEnd::Closed:
      // A Closed end is given EIO so that failIo reports it as a disconnect (-9), the same as an
      // unplugged device.
      return failIo(EIO, "receiving failed");
    case FdReadEnd::Failed:
      break;
  }
  return failIo(error, "receiving failed");
}

}  // namespace vorn
