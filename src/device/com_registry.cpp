/*
 * Gives each serial device a lasting COM number kept in the INI file. A device is first reduced to
 * its identity: the smallest by-id link that resolves to the same node, else the path as given.
 * numberForIdentity then returns the number stored for that identity, or stores the lowest free
 * one. listPorts runs libserialport's list through that path, then adds stored numbers whose
 * identity is still a character device. Reads and changes of the stored numbers happen under
 * mutex_, and numbers the file refused live on in unsaved_.
 */
#include "device/com_registry.h"

#include <libserialport.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "device/usb_devices.h"

namespace vorn {

namespace {

namespace fs = std::filesystem;

std::string keyOf(int number) { return "COM" + std::to_string(number); }

bool isCharacterDevice(const std::string& path) {
  // stat follows links, so a link to a character device counts as one; a missing path gives false.
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode);
}

// The device node behind a path; the path itself when it cannot be resolved.
std::string resolved(const std::string& path) {
  std::error_code error;
  // canonical fails when the target does not exist, and then the path is kept as given.
  const fs::path target = fs::canonical(path, error);
  return error ? path : target.string();
}

// libserialport's description, with the USB identity of an adapter, so the
// operator can tell two adapters of the same make apart.
std::string describe(const sp_port* port) {
  const char* text = sp_get_port_description(port);
  std::string description = text != nullptr ? text : "";
  int vendorId = 0;
  int productId = 0;
  // Only USB ports whose ids libserialport can read get the suffix; the description is empty when
  // libserialport has none.
  if (sp_get_port_transport(port) == SP_TRANSPORT_USB &&
      sp_get_port_usb_vid_pid(port, &vendorId, &productId) == SP_OK) {
    description +=
        " (" + UsbIdentityText(static_cast<std::uint16_t>(vendorId), static_cast<std::uint16_t>(productId)) + ")";
  }
  return description;
}

// A device the operator named, which libserialport does not list.
std::string describeNamed(const std::string& devicePath) {
  return devicePath.starts_with("/dev/pts/") ? "pseudo-terminal" : "serial device";
}

struct PortListFree {
  void operator()(sp_port** ports) const { sp_free_port_list(ports); }
};

}  // namespace

ComPortRegistry::ComPortRegistry(IniFiles& ini, std::string filePath, std::string serialByIdDir)
    : ini_(ini), filePath_(std::move(filePath)), serialByIdDir_(std::move(serialByIdDir)) {}

std::string ComPortRegistry::identityOf(const std::string& devicePath) const {
  const std::string device = resolved(devicePath);
  std::error_code error;
  std::vector<std::string> links;
  // With the error_code form, a missing by-id folder gives an empty loop, so the identity falls
  // back to the path.
  for (const auto& entry : fs::directory_iterator(serialByIdDir_, error)) {
    if (resolved(entry.path().string()) == device) {
      links.push_back(entry.path().string());
    }
  }
  // Several links to one device would be unusual; the smallest name keeps the choice stable.
  return links.empty() ? devicePath : *std::min_element(links.begin(), links.end());
}

std::map<int, std::string> ComPortRegistry::entries() {
  std::map<int, std::string> found;
  // All 256 keys are read on every call, so numbers stored by another instance are seen at once.
  for (int number = 1; number <= kMaxComNumber; ++number) {
    std::string identity = ini_.ReadIniValue(filePath_, kSection, keyOf(number));
    if (!identity.empty()) {
      found.emplace(number, std::move(identity));
    }
  }
  // What the file holds wins: another instance may have stored the number since.
  found.insert(unsaved_.begin(), unsaved_.end());
  return found;
}

std::optional<int> ComPortRegistry::numberForIdentity(const std::string& identity) {
  const std::lock_guard lock(mutex_);
  const auto known = entries();
  for (const auto& [number, stored] : known) {
    if (stored == identity) {
      return number;
    }
  }
  // The lowest free number is taken first, e.g. with COM1 and COM3 stored, a new identity gets 2.
  // A failed write still hands out the number and keeps it in unsaved_, so no later identity takes
  // it this session.
  for (int number = 1; number <= kMaxComNumber; ++number) {
    if (known.contains(number)) {
      continue;
    }
    if (!ini_.WriteIniValue(filePath_, kSection, keyOf(number), identity)) {
      unsaved_.emplace(number, identity);
    }
    return number;
  }
  return std::nullopt;
}

std::optional<int> ComPortRegistry::numberFor(const std::string& devicePath) {
  return numberForIdentity(identityOf(devicePath));
}

std::optional<std::string> ComPortRegistry::devicePathFor(int number) {
  if (number < 1 || number > kMaxComNumber) {
    return std::nullopt;
  }
  const std::lock_guard lock(mutex_);
  std::string identity = ini_.ReadIniValue(filePath_, kSection, keyOf(number));
  if (!identity.empty()) {
    return identity;
  }
  const auto unsaved = unsaved_.find(number);
  if (unsaved != unsaved_.end()) {
    return unsaved->second;
  }
  return std::nullopt;
}

std::vector<ComPortEntry> ComPortRegistry::listPorts() {
  std::vector<ComPortEntry> ports;
  sp_port** listed = nullptr;
  if (sp_list_ports(&listed) == SP_OK) {
    const std::unique_ptr<sp_port*, PortListFree> owner(listed);
    for (sp_port** port = listed; *port != nullptr; ++port) {
      const std::string devicePath = sp_get_port_name(*port);
      const std::string identity = identityOf(devicePath);
      // Each device takes the lock on its own; a device is left out only when all numbers are
      // taken.
      if (const auto number = numberForIdentity(identity)) {
        ports.push_back({*number, devicePath, identity, describe(*port)});
      }
    }
  }

  std::map<int, std::string> known;
  {
    const std::lock_guard lock(mutex_);
    known = entries();
  }
  // Stored numbers not listed above come back when their identity is a character device now, which
  // brings in pseudo-terminals. Numbers of absent devices are skipped but stay reserved.
  for (const auto& [number, identity] : known) {
    const bool present = std::any_of(ports.begin(), ports.end(),
                                     [number = number](const ComPortEntry& port) { return port.number == number; });
    if (!present && isCharacterDevice(identity)) {
      const std::string devicePath = resolved(identity);
      ports.push_back({number, devicePath, identity, describeNamed(devicePath)});
    }
  }
  std::sort(ports.begin(), ports.end(),
            [](const ComPortEntry& left, const ComPortEntry& right) { return left.number < right.number; });
  return ports;
}

std::optional<int> ComPortRegistry::addDevice(const std::string& path) {
  std::error_code error;
  // The path is made absolute against the working directory and tidied without resolving links,
  // e.g. "pts/4" run in /dev gives "/dev/pts/4", so the stored identity opens from any folder.
  const std::string absolute = fs::absolute(path, error).lexically_normal().string();
  if (error || !isCharacterDevice(absolute)) {
    return std::nullopt;
  }
  return numberForIdentity(identityOf(absolute));
}

}  // namespace vorn
