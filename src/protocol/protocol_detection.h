#pragma once

#include <functional>

#include "config/data_files.h"
#include "models/type_list.h"
#include "protocol/key_channel.h"

namespace vorn {

// The printer type list holding the model lists (its section is kTypeListSection).
inline constexpr const char* kTypeListFile = kTypeListFileName;
// Models that speak two command languages, and those among them that tell
// theirs through the "ppl" value.
inline constexpr const char* kKeyHaveTwoProtocol = "HaveTwoProtocol";
inline constexpr const char* kKeyGds = "GDS";

// Wait before reading the answer to the protocol question.
inline constexpr int kProtocolAnswerWaitMs = 100;

// The command language of the selected model (PrtBasName) from the product
// data's protocol lists.
using ProtocolOfModelFn = std::function<int()>;

// The command language of the selected printer, on a port already open on the
// TSPL back-end:
// - a model outside "HaveTwoProtocol" speaks its configured language
//   (`protocolOfModel`);
// - a model in "GDS" is asked for "ppl": "TSC" gives 1 (TSPL), "EPL" 5,
//   anything else 4 (ZPL);
// - any other two-language model is asked the protocol question (see
//   AskProtocolQuestion).
// The caller stores the result in CurProtocolType.
[[nodiscard]] int DetectProtocol(KeyChannel& channel, FilesIni& files, const ProtocolOfModelFn& protocolOfModel);

// Sends 1B 1B 08 on the TSPL back-end, waits 100 ms and reads one byte: that
// byte as received (whatever its value) when exactly one arrived, else 0
// (ESC, the language of printers that do not answer).
[[nodiscard]] int AskProtocolQuestion(KeyChannel& channel);

}  // namespace vorn
