/*
 * Builds the lists of text keys looked up in the language catalogue. NumberedTextKeys expands the
 * compact patterns of kNumberedGroups into full "Lang_" keys through AppendGroup and AppendRange,
 * MainWindowTextKeys is a fixed list followed by a generated run, and ConstLangTextKeys is written
 * out in full. Each list is built on its first call into a function-local static, which C++
 * initialises once even when first calls overlap, and is returned by reference, so every caller
 * shares the same vector for the rest of the program.
 */
#include "lang/common_text_keys.h"

#include <array>
#include <string_view>

namespace vorn {

namespace {

// The numbered keys without their "Lang_" start, grouped as the catalogue's
// authors keep them: "All_00210005..00210029" stands for one text "_11" of each
// group in the range, "All_00210063_{11..16,51..54}" for the listed members of
// one group, a plain "Pos_00010030" for its "_11".
// clang-format off
constexpr std::array kNumberedGroups = {
  "Pos_00010030", "Pos_00010003", "Pos_00010004_{11,12}", "Pos_00010006",
  "Pos_00010080_{11,12}", "Pos_00010081_{11,12}", "All_10010001..10010003",
  "All_00010001..00010005", "All_00010006_{11..16}", "All_00010007..00010008",
  "All_00010009_{11,12}", "All_00010010..00010015", "All_00010018..00010021",
  "All_00010022_{11..14}", "All_00010023..00010025",
  "All_00010026_{11,12,13,14,21,22,23,24,31,32,33}", "All_00010027_{11,12}", "All_00010028",
  "All_00010029_{11,12,13}", "All_00210001..00210003", "All_00210004_{11,12}",
  "All_00210005..00210029", "All_00210030_{11,12}", "All_00210031..00210062",
  "All_00210063_{11..16,51..54}", "All_00210064_{11,12}", "All_00210065..00210079",
  "All_00210080_{11,12,31..36,51..56,71..76}", "All_00210081_{11,12,13}",
  "All_00210082_{11..27}", "All_00210086..00210087", "All_00210088_{11,12}",
  "All_00210089_{11..25}", "All_00210090", "All_00210091_{11..18}",
  "All_00210092_{11..14}", "All_00210093_{11,12,13}", "All_00210094_{11..17}",
  "All_00210095_{11,12,51..58,71}", "All_00210096..00210097", "All_00210098_{11,12}",
  "All_00210099_{11..16,53..56}", "All_00210100_{11,12,13}", "All_00210101_{11,12}",
  "All_00210102_{11..18}", "All_00210103", "All_00210104_{11,12}",
  "All_00210105_{11,12,13}", "All_00210106_{11,12,13}", "All_00210107..00210118",
  "All_00210119_{11,12}", "All_00210120_{11..16}", "All_00210121_{11,12}",
  "All_00210122..00210125", "All_00210126_{11,12}", "All_00210127_{11..14}",
  "All_00210128_{11..16,51,99}", "All_00210129_{11..24,51}", "All_00210130",
  "All_00210131_{11,12}", "All_00210132_{11,12,13}", "All_00210133..00210135",
  "All_00210136_{11,12,13}", "All_00210137..00210138", "All_00210139_{11,12}",
  "All_00210140..00210166", "All_00210167_{14,71}", "All_00210168_{11,12}",
  "All_00210169_{11,12,13}", "All_00210170", "All_00210171_{11,20,21}",
  "All_00210172_{11..14}", "All_00210173", "All_00210174_{11,12}", "All_00210178_{11..14}",
  "All_00210179_{12,13}", "All_00210180_{11,12}", "All_00210181_{11..19}",
  "All_00210184..00210185", "All_00210186_{11,12,13}", "All_00210187_{11,12,13}",
  "All_00210188_{11..19}", "All_00210189", "All_00210190_{11..16}", "All_00210191",
  "All_00210193_{11..14}", "All_00210194_{11,12}", "All_00210197_{11..17}",
  "All_00210198_{11,12}", "All_00210200_{11..14}", "All_00210201_{11,12,13}",
  "All_00210202_{11..15}", "All_00210207_{16}", "All_00210208_{16}",
  "All_00210209_{11..14}", "All_00210210_{11,12}", "All_00210211_{11,12,13}",
  "All_00210212..00210214", "All_00210215_{11..14}", "All_00210216_{11..21}",
  "All_00210217_{11,12}", "All_00210218", "All_00210219_{11..15}", "All_00210220",
  "All_00210221_{11,12}", "All_00210222..00210223", "All_00210224_{11,12}",
  "All_00210225_{11,12}", "All_00210226_{11,12}", "All_00210227_{11,12}",
  "All_00210228..00210230", "All_00210231_{11,12}", "All_00210232_{11,12,13}",
  "All_00210233_{11,12}", "All_00210234_{11,12}", "All_00210235_{11,12}",
  "All_00210236_{11,12}", "All_00210237..00210238", "All_00210239_{12}",
  "All_00210240..00210241", "All_00210242_{11,12,13}", "All_00210243_{11,12}",
  "All_00210244", "All_00210245_{11,12}", "All_00210246_{11,12}", "All_00210247..00210252",
  "All_00210253_{11..20}", "All_00210254_{11..14}", "All_00210255..00210257",
  "All_00210258_{15}", "All_00210262_{11,12,13}", "All_00210263..00210264",
  "All_00210265_{11,12}", "All_00210266_{11..14}", "All_00210269..00210271",
  "All_00210272_{11,12,13}", "All_00210273_{11,12,13}", "All_00210274_{11,12,13}",
  "All_00210275_{11,12,51,52,53}", "All_00210276..00210279", "All_00210280_{11,12}",
  "All_00210281..00210294", "All_00210295_{11,12}", "All_00210296..00210300",
  "All_00210301_{11,12,13}", "All_00210302", "All_00210303_{11,12}",
  "All_00210304..00210310", "All_00210311_{11..14}", "All_00210312..00210313",
  "All_00210325..00210331", "All_00210336..00210345", "All_00210346_{11,12}",
  "All_00210347..00210348", "All_00210349_{11,12,13}", "All_00210350..00210351",
  "All_00210352_{11,12,13}", "All_00210353_{11..17}", "All_00210354..00210380",
  "All_00910001"
};
// clang-format on

// "a..b" gives every number from a to b, a single number itself; each written
// with at least `width` digits.
void AppendRange(std::string_view part, std::size_t width, std::vector<std::string>& out) {
  // npos when the part holds no "..", and then substr(0, npos) takes the whole part as the single
  // number.
  const std::size_t dots = part.find("..");
  // stol throws std::invalid_argument for a part without leading digits and std::out_of_range for
  // one too large for long; every pattern in the table has digits on both sides of each "..".
  const long first = std::stol(std::string(part.substr(0, dots)));
  // For "11..16" first is 11 and last 16; for "51" both are 51.
  const long last = dots == std::string_view::npos ? first : std::stol(std::string(part.substr(dots + 2)));
  // A range written with last below first appends nothing.
  for (long n = first; n <= last; ++n) {
    const std::string text = std::to_string(n);
    // stol drops the leading zeros of "00210005", giving 210005; its six digits padded to width 8
    // restore "00210005", and a number already as long as the width is kept whole.
    out.push_back(std::string(width > text.size() ? width - text.size() : 0, '0').append(text));
  }
}

// Splits a pattern such as "All_00210063_{11..16,51..54}" into its scope, its group numbers and
// its member numbers, and appends a key for every pairing of group and member; that example gives
// the one group 00210063 with members 11 to 16 and 51 to 54, ten keys in all.
void AppendGroup(std::string_view group, std::vector<std::string>& keys) {
  // Every pattern in the table starts with a three-letter scope, "Pos" or "All", followed by the
  // underscore that the next line skips.
  const std::string_view scope = group.substr(0, 3);
  const std::string_view digits = group.substr(4);
  std::vector<std::string> groups;
  std::vector<std::string> members;
  // A "_{" marks a member list; without one the digits are a single group or a range of groups.
  const std::size_t brace = digits.find("_{");
  if (brace != std::string_view::npos) {
    groups.emplace_back(digits.substr(0, brace));
    // Drops the "_{" and the closing brace, which has to be the pattern's last character: for
    // "00210080_{11,12,31..36}" the list is "11,12,31..36".
    std::string_view list = digits.substr(brace + 2, digits.size() - brace - 3);
    while (!list.empty()) {
      const std::size_t comma = list.find(',');
      AppendRange(list.substr(0, comma), 2, members);
      // Without another comma the rest was the last item, and the list becomes empty to end the
      // loop.
      list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
  } else {
    // A pattern without a member list stands for member "11" of each of its groups.
    members.emplace_back("11");
    // Width 8 keeps the leading zeros of group numbers such as "00010030".
    AppendRange(digits, 8, groups);
  }
  // Keys come out group by group, and within a group in the listed member order, so
  // "All_00010001..00010005" gives the five groups' "_11" keys in ascending order.
  for (const std::string& groupDigits : groups) {
    for (const std::string& member : members) {
      // For "Pos_00010004_{11,12}" this appends "Lang_Pos_00010004_11" and then
      // "Lang_Pos_00010004_12".
      keys.push_back(std::string("Lang_").append(scope).append("_").append(groupDigits).append("_").append(member));
    }
  }
}

// Patterns are expanded in table order; nothing removes repeats, so a pattern listed twice would
// give its keys twice.
std::vector<std::string> ExpandNumberedKeys() {
  std::vector<std::string> keys;
  for (const std::string_view group : kNumberedGroups) AppendGroup(group, keys);
  return keys;
}

// The fixed keys come first and the generated numbered ones after them.
std::vector<std::string> MainWindowKeys() {
  // clang-format off
  std::vector<std::string> keys = {
      "_MSG_Title_Message", "_MSG_Title_Error", "_MSG_Title_Warn", "_Read", "_Set", "_Print", "_Close",
      "_ConnectOK", "_AlignLeft", "_Center", "_AlignRight", "_DownloadSuccess", "_ParaSet", "_ParaSet_OK",
      "_ParaSet_Fail", "_Support", "_UnSupport", "_Enable", "_Disable", "_On", "_Off", "_PaperType_Auto",
      "_PaperType_Receipt", "_PaperType_Label", "_PaperType_BlackMark", "_PaperType_BlackMark_B",
      "_PaperType_BlackMark_F", "_PaperType_BlackMark_LB", "_PaperType_BlackMark_LF", "_PaperType_BlackMark_RB",
      "_PaperType_BlackMark_RF", "_PaperType_BlackMark_Mid", "_PrintType1", "_PrintType2", "_Density1",
      "_Density2", "_Density3", "_Density4", "_DensityA", "_DensityB", "_DensityC", "_DensityD", "_BTSet",
      "_BTName", "_BTPWD", "_Other", "_LanguageSet", "FormParaSet_Oak_Locate_None", "FormParaSet_Oak_Locate_Feed",
      "FormParaSet_Oak_Locate_Calibation", "_Err_CreatePrinter", "_Err_OpenPort", "_Err_WriteData",
      "_Err_ReadData", "_Err_FileNotExist", "_Err_Receive", "_Err_ImageToBitmap", "_Err_ImportNull",
      "_Err_CheckSum", "_Err_ParaSet", "_Err_ProtocolFunction", "_Err_FileToBig", "_Err_BTPWD_Len", "_E_IC",
      "_E_ITW", "_FontName", "_FontSize", "_FontCharset"};
  // clang-format on
  // "Lang00010001" to "Lang00010025".
  for (int n = 1; n <= 25; ++n) {
    const std::string number = std::to_string(n);
    // n never exceeds 25 here, so the count 2 − size is 0 or 1: n = 7 gives "Lang" + "000100" +
    // "07" = "Lang00010007", and n = 25 gives "Lang00010025".
    keys.push_back(std::string("Lang").append("000100").append(2 - number.size(), '0').append(number));
  }
  return keys;
}

}  // namespace

// Expanded on the first call only; later calls return the same vector without rebuilding it.
const std::vector<std::string>& NumberedTextKeys() {
  static const std::vector<std::string> keys = ExpandNumberedKeys();
  return keys;
}

// Built once from MainWindowKeys in the same way as the numbered keys.
const std::vector<std::string>& MainWindowTextKeys() {
  static const std::vector<std::string> keys = MainWindowKeys();
  return keys;
}

// Nothing in this list is generated, and it shares some keys with MainWindowKeys, such as
// "_MSG_Title_Error" and "_Err_OpenPort", without the two lists depending on each other.
const std::vector<std::string>& ConstLangTextKeys() {
  // clang-format off
  static const std::vector<std::string> keys = {
      "_MSG_Title_Message", "_MSG_Title_Error", "_MSG_Title_Warn", "_Err_ReadData", "Lang_PwdNeeded",
      "Lang_Word_BreakDown", "Lang_Word_Colon", "Lang_Word_Exclamation", "Lang_Word_Space", "_Err_OpenPort",
      "Lang_Word_Success", "Lang_Word_fail", "Lang_Word_Open", "Lang_Word_Close", "Lang_Word_Set",
      "Lang_Word_Read", "Lang_NeededY", "Lang_NeededN", "Lang_PSelect", "Lang_PInput", "Lang_Word_InvalidIP",
      "Lang_Word_Pwd", "Lang_Word_RestoreFactorySet", "Lang_Word_ProtocolType", "Lang_Word_ProtocolT_CPCL",
      "Lang_Word_ProtocolT_ESC", "Lang_Word_Minutes", "Lang_Word_Jtzw", "Lang_WifiState", "Lang_WifiMode",
      "Lang_WifiName", "Lang_WifiDHCP", "Lang_Word_AdvancedSettings", "Lang_Word_AdvancedS1",
      "Lang_Word_SetBTFunction", "Lang_Word_BtState", "Lang_Word_BtName", "Lang_Word_SimplePairing",
      "Lang_Word_AppletFun", "Lang_Word_MacAddr", "Lang_BtPwdNums", "Lang_ShowPwd", "Lang_RestoreFNEsc",
      "FormPrinterManage_ConnectFailed", "_PaperType_Receipt", "_PaperType_BlackMark", "_PaperType_Label",
      "Lang_Word_cannotFindUSBPrinter", "Lang_Word_cannotConnectTCPIPPort", "Lang_Word_cannotFindLPTPort", "_OK",
      "_Cancel", "_Enable", "_Disable"};
  // clang-format on
  return keys;
}

}  // namespace vorn
