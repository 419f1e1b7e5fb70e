/*
 * Handles the "ports" command. With no arguments it lists the printer ports the registry knows,
 * both as tab-separated lines on the output and as a JSON array under "ports" in the report. With
 * "add PATH" it asks the registry to take a serial device and prints the COM name it was given.
 * Any other shape of arguments is a usage error.
 */
#include "cli/ports_command.h"

#include "device/port_list.h"

namespace vorn::cli {

namespace {

// An empty list still prints a notice, stores an empty array and returns success, so the report
// shows "ports": [] rather than leaving the field out.
int listPorts(VornctlContext& context) {
  const auto ports = ListPrinterPortDetails(context.registry);
  if (ports.empty()) {
    std::fputs("no ports present\n", context.out);
  }
  JsonValue listed = JsonValue::array();
  for (const auto& port : ports) {
    listed.push(JsonValue::object()
                    .set("port", port.portName)
                    .set("device", port.devicePath)
                    .set("identity", port.description));
    std::fprintf(context.out, "%s\t%s\t%s\n", port.portName.c_str(), port.devicePath.c_str(), port.description.c_str());
  }
  context.report.set("ports", std::move(listed));
  return kExitOk;
}

// addDevice gives an empty optional when it refuses the path, and that case exits with the
// printer-error code, not the usage code. On success the number n is reported and printed as COMn,
// for example 4 gives COM4.
int addSerialDevice(const std::string& path, VornctlContext& context) {
  const auto number = context.registry.addDevice(path);
  if (!number) {
    std::fprintf(context.err, "vornctl: %s is not a serial device (a character device such as /dev/pts/3)\n",
                 path.c_str());
    return kExitPrinterError;
  }
  context.report.set("device", path);
  context.report.set("port", "COM" + std::to_string(*number));
  std::fprintf(context.out, "COM%d\n", *number);
  return kExitOk;
}

}  // namespace

int RunPorts(const std::vector<std::string>& arguments, VornctlContext& context) {
  if (arguments.empty()) {
    return listPorts(context);
  }
  // Only exactly two words beginning with "add" are accepted; "ports add" alone or with extra
  // words falls through to the usage message.
  if (arguments.size() == 2 && arguments[0] == "add") {
    return addSerialDevice(arguments[1], context);
  }
  std::fputs("vornctl: use 'ports' or 'ports add PATH' (see vornctl --help)\n", context.err);
  return kExitUsage;
}

}  // namespace vorn::cli
