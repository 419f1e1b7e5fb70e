#pragma once

#include <memory>
#include <string>

#include "app/app.h"
#include "protocol/key_channel.h"

namespace vorn {

// A command channel to the selected printer, with the common texts of the
// current language for its error boxes.
std::unique_ptr<KeyChannel> MakeKeyChannel(App& app);

// The command language of the selected printer (configured lists and, for
// two-language models, the printer's answer), stored in CurProtocolType.
[[nodiscard]] int DetectCurrentProtocol(App& app, KeyChannel& channel);

// The command language asked again by a dialog after the main window has
// closed its connection (Poplar, before its block is read): the TSPL port is
// opened for the question and closed after it. A port that does not open
// leaves CurProtocolType as it is; the read that follows reports the failure.
[[nodiscard]] int DetectOnOwnConnection(App& app, KeyChannel& channel);

// The protocol row's buttons: the command language set to TSPL, then detected
// again on the port the caller opened. The two texts the protocol field shows
// in turn.
std::pair<std::string, std::string> RedetectProtocolType(App& app, KeyChannel& channel);

}  // namespace vorn
