// vorn-usb-testbed: runs a command with an emulated Vorn USB printer plugged
// in. The printer is a sysfs device and a /dev/bus/usb node in a umockdev test
// bed; the command runs with umockdev's preload library, so libusb finds the
// printer and its requests on the node reach the emulated printer in this
// process, which carries the bytes to and from the virtual printer's engine.

#include <sys/wait.h>
#include <umockdev.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "demo/demo_usb.h"
#include "models/usb_identity.h"
#include "sim/journal_file.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "usb_testbed/emulated_printer.h"
#include "usb_testbed/testbed_options.h"
#include "usb_testbed/usb_printer_description.h"

namespace {

using namespace vorn;
using namespace vorn::usbtest;

// The status the test bed exits with when it cannot set the printer up.
constexpr int kTestbedFailure = 125;

// The identity a printer of `model` shows: the one the program's identity
// rules give the model, else a Vorn printer they do not tell apart.
UsbPrinterIdentity identityOf(const std::string& model, bool highSpeed, const std::string& serial) {
  UsbPrinterIdentity identity{kMakerUsbVendorId, 0x0001, "Vorn", model, serial, highSpeed};
  const std::string text = demo::DemoUsbIdentity(model);
  unsigned vendor = 0;
  unsigned product = 0;
  if (std::sscanf(text.c_str(), "VID_%4x&PID_%4x", &vendor, &product) == 2) {
    identity.vendorId = static_cast<std::uint16_t>(vendor);
    identity.productId = static_cast<std::uint16_t>(product);
  }
  return identity;
}

// The test bed with the printer plugged in; the cable's pull and re-plug run
// on the main loop, away from umockdev's request handling.
class PluggedPrinter {
 public:
  explicit PluggedPrinter(std::string description) : description_(std::move(description)) {}

  void setPrinter(EmulatedPrinter* printer) { printer_ = printer; }
  void setTestbed(UMockdevTestbed* testbed) { testbed_ = testbed; }

  [[nodiscard]] bool plugIn(std::string& error) {
    GError* failure = nullptr;
    if (!umockdev_testbed_attach_ioctl(testbed_, kPrinterDeviceNode, printer_->handler(), &failure) ||
        !umockdev_testbed_add_from_string(testbed_, description_.c_str(), &failure)) {
      error = failure != nullptr ? failure->message : "cannot add the printer";
      g_clear_error(&failure);
      return false;
    }
    return true;
  }

  EmulatedPrinter::Cable cable() {
    return {[this] { g_idle_add(&PluggedPrinter::unplug, this); },
            [this](UMockdevIoctlClient* release) {
              const std::lock_guard lock(mutex_);
              waitingRelease_ = release;
              g_idle_add(&PluggedPrinter::replug, this);
            }};
  }

 private:
  static gboolean unplug(gpointer self) {
    auto* plugged = static_cast<PluggedPrinter*>(self);
    umockdev_testbed_remove_device(plugged->testbed_, kPrinterSysPath);
    return G_SOURCE_REMOVE;
  }

  static gboolean replug(gpointer self) {
    auto* plugged = static_cast<PluggedPrinter*>(self);
    UMockdevIoctlClient* release = nullptr;
    {
      const std::lock_guard lock(plugged->mutex_);
      release = std::exchange(plugged->waitingRelease_, nullptr);
    }
    umockdev_testbed_detach_ioctl(plugged->testbed_, kPrinterDeviceNode, nullptr);
    plugged->printer_->replugged();
    std::string error;
    if (!plugged->plugIn(error)) {
      std::fprintf(stderr, "vorn-usb-testbed: cannot plug the printer in again: %s\n", error.c_str());
    }
    umockdev_ioctl_client_complete(release, -1, ENODEV);
    g_object_unref(release);
    return G_SOURCE_REMOVE;
  }

  UMockdevTestbed* testbed_ = nullptr;
  // The program's release request that waits for the re-plug. Handed over
  // under a lock of ours, since the main loop's own locking is invisible to
  // ThreadSanitizer.
  std::mutex mutex_;
  UMockdevIoctlClient* waitingRelease_ = nullptr;
  std::string description_;
  EmulatedPrinter* printer_ = nullptr;
};

struct CommandEnd {
  GMainLoop* loop = nullptr;
  int status = kTestbedFailure;
};

void commandEnded(GPid pid, gint waitStatus, gpointer data) {
  auto* end = static_cast<CommandEnd*>(data);
  end->status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
  g_spawn_close_pid(pid);
  g_main_loop_quit(end->loop);
}

// The command's environment: the test bed's root and umockdev's preload
// library. AddressSanitizer wants its runtime first in the library list and
// would refuse to start behind the preload library; the order does not
// matter to it here, since the preload library replaces no allocation call.
// The emulated model and the journal are named too, for the checks that run
// inside.
gchar** commandEnvironment(UMockdevTestbed* testbed, const TestbedOptions& options) {
  gchar** environment = g_get_environ();
  environment = g_environ_setenv(environment, "VORN_USB_TESTBED_MODEL", options.model.c_str(), TRUE);
  if (!options.journalPath.empty()) {
    environment = g_environ_setenv(environment, "VORN_USB_TESTBED_JOURNAL", options.journalPath.c_str(), TRUE);
  }
  gchar* root = umockdev_testbed_get_root_dir(testbed);
  environment = g_environ_setenv(environment, "UMOCKDEV_DIR", root, TRUE);
  g_free(root);
  const gchar* preload = g_environ_getenv(environment, "LD_PRELOAD");
  const std::string preloads = std::string("libumockdev-preload.so.0") + (preload ? std::string(":") + preload : "");
  environment = g_environ_setenv(environment, "LD_PRELOAD", preloads.c_str(), TRUE);
  const gchar* asan = g_environ_getenv(environment, "ASAN_OPTIONS");
  const std::string asanOptions = (asan ? std::string(asan) + ":" : std::string()) + "verify_asan_link_order=0";
  return g_environ_setenv(environment, "ASAN_OPTIONS", asanOptions.c_str(), TRUE);
}

int run(const TestbedOptions& options) {
  const sim::ModelProfile* profile = sim::FindProfile(options.model);
  if (profile == nullptr) {
    std::fprintf(stderr, "vorn-usb-testbed: unknown model: %s\n", options.model.c_str());
    return kTestbedFailure;
  }
  sim::PrinterEngine engine(*profile);
  std::optional<sim::JournalFile> journal;
  if (!options.journalPath.empty()) {
    std::string error;
    journal = sim::JournalFile::open(options.journalPath, error);
    if (!journal) {
      std::fprintf(stderr, "vorn-usb-testbed: %s\n", error.c_str());
      return kTestbedFailure;
    }
    engine.journal().setByteSink([&journal](std::span<const std::uint8_t> bytes) {
      if (!journal->append(bytes)) {
        std::fprintf(stderr, "vorn-usb-testbed: cannot write the journal\n");
      }
    });
  }
  EventLog events(options.eventsPath);
  if (events.failed()) {
    std::fprintf(stderr, "vorn-usb-testbed: cannot open %s\n", options.eventsPath.c_str());
    return kTestbedFailure;
  }

  const UsbPrinterIdentity identity = identityOf(options.model, options.highSpeed, options.serial);
  PluggedPrinter plugged(PrinterDeviceText(identity));
  EmulatedPrinter printer(engine, identity, options.faults, events, plugged.cable());
  plugged.setPrinter(&printer);
  // The test bed starts the thread umockdev answers requests on: everything
  // that thread reads is set up before.
  UMockdevTestbed* testbed = umockdev_testbed_new();
  plugged.setTestbed(testbed);
  std::string error;
  if (!plugged.plugIn(error)) {
    std::fprintf(stderr, "vorn-usb-testbed: %s\n", error.c_str());
    g_object_unref(testbed);
    return kTestbedFailure;
  }

  std::vector<gchar*> argv;
  for (const std::string& argument : options.command) {
    argv.push_back(const_cast<gchar*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  gchar** environment = commandEnvironment(testbed, options);
  GPid pid = 0;
  GError* failure = nullptr;
  const auto flags =
      static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_CHILD_INHERITS_STDIN);
  const bool started = g_spawn_async(nullptr, argv.data(), environment, flags, nullptr, nullptr, &pid, &failure);
  g_strfreev(environment);
  CommandEnd end;
  if (!started) {
    std::fprintf(stderr, "vorn-usb-testbed: cannot run %s: %s\n", argv[0], failure->message);
    g_clear_error(&failure);
  } else {
    end.loop = g_main_loop_new(nullptr, FALSE);
    g_child_watch_add(pid, commandEnded, &end);
    g_main_loop_run(end.loop);
    g_main_loop_unref(end.loop);
  }
  umockdev_testbed_detach_ioctl(testbed, kPrinterDeviceNode, nullptr);
  g_object_unref(testbed);
  return end.status;
}

}  // namespace

// Under ThreadSanitizer: GLib, GObject, GIO and umockdev are not instrumented
// and lock with futexes it cannot see, so the memory they hand between the
// main loop and umockdev's thread would look raced and their locks misused.
// Their own copies, allocations and locks are left unchecked; the test bed's
// code stays checked.
extern "C" const char* __tsan_default_suppressions() {
  return "called_from_lib:libglib-2.0.so.0\n"
         "called_from_lib:libgobject-2.0.so.0\n"
         "called_from_lib:libgio-2.0.so.0\n"
         "called_from_lib:libumockdev.so.0\n"
         "mutex:libglib-2.0.so.0\n"
         "mutex:libgio-2.0.so.0\n"
         "mutex:libumockdev.so.0\n";
}

int main(int argc, char** argv) {
  std::string error;
  const auto options = ParseTestbedOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "vorn-usb-testbed: %s\n%s", error.c_str(), kTestbedUsage);
    return 2;
  }
  return run(*options);
}
