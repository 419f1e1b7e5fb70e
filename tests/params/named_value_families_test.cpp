/*
 * Drives the named-value settings dialogs of the Oak and Maple families against a simulated
 * printer through a shared fixture. Each test sets printer values, reads them into the dialog's
 * controls, changes some controls and writes back. It then compares the names asked for, the set
 * commands journaled after a mark and the printer's resulting values. The model name and a type
 * list of model-keyed entries decide pages, protocols, Bluetooth support and list contents, so
 * many tests loop over cases that differ only in these. Other tests cover the helpers for
 * Bluetooth names, addresses and millimetre-dot conversion, and the simulator's own refusal rules.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/choice_list.h"
#include "models/code_page_languages.h"
#include "named_value_fixture.h"
#include "params/named_value_rules.h"
#include "protocol/key_commands.h"
#include "sim/named_value_lists.h"
#include "sim/network_settings.h"

namespace vorn {
namespace {

using test::NamedValueFixture;
using Sequence = std::vector<std::string>;

// A password the write's check accepts, where the dialog has one.
void typePassword(NamedValueFixture& f) {
  // The write refuses a short password, so tests that expect a sent write type a four-digit one
  // whenever the dialog exchanges the password field.
  if (f.family().find("txtBTPWD")->exchanged) {
    ASSERT_EQ(f.settings->change("txtBTPWD", "1234"), std::nullopt);
  }
}

// These dialog names pick the settings family, both in the fixture and in MakeSettingsFamily.
constexpr const char* kOak = "T_frmParaSet_Oak";
constexpr const char* kMaple = "T_frmParaSet_Maple";

TEST(NamedValueRules, TheBluetoothNameLosesTheAddressSuffixTheNameEndsIn) {
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {
      {"PRINTER-1A2B", "PRINTER"}, {"A-1A2B", "A"},          {"-1A2B", "-1A2B"},
      {"ABCDE", "ABCDE"},          {"Hawthorn", "Hawthorn"}, {"PRINTER_1A2B", "PRINTER_1A2B"},
  };
  // A trailing '-1A2B' is cut only when text comes before the hyphen: '-1A2B' alone stays whole,
  // and an underscore form or a name without the suffix is kept.
  for (const auto& c : cases) EXPECT_EQ(ShortenBluetoothName(c.name), c.shown) << c.name;
}

TEST(NamedValueRules, AddressesSplitIntoFourFieldsOrNotAtAll) {
  EXPECT_EQ(SplitAddress("192.0.2.10"), (std::array<std::string, 4>{"192", "0", "2", "10"}));
  // A string of six characters or fewer is refused outright, and any other string must have
  // exactly four dot-separated fields. Joining adds a trailing dot and refuses a blank field.
  EXPECT_EQ(SplitAddress("1.2.3"), std::nullopt) << "six characters or fewer";
  EXPECT_EQ(SplitAddress("10.0.0.1.5"), std::nullopt);
  EXPECT_EQ(SplitAddress("10.0.0"), std::nullopt);
  EXPECT_EQ(JoinAddress({"10", "0", "0", "7"}), "10.0.0.7.");
  EXPECT_EQ(JoinAddress({"10", " ", "0", "7"}), std::nullopt);
}

TEST(NamedValueRules, MillimetresAndDotsFollowTheResolution) {
  const struct {
    const char* dpi;
    long long millimetres;
    long long dots;
  } cases[] = {{"300", 50, 590}, {"600", 50, 1180}, {"203", 50, 400}, {"", 13, 104}};
  for (const auto& c : cases) {
    EXPECT_EQ(MillimetresToDots(c.dpi, c.millimetres), c.dots) << c.dpi;
    EXPECT_EQ(DotsToMillimetres(c.dpi, c.dots), c.millimetres) << c.dpi;
  }
  // Back from dots, 203 dpi truncates (103 / 8 = 12.875, shown as 12) while 300 dpi rounds (601 /
  // 11.8 = 50.93, shown as 51).
  EXPECT_EQ(DotsToMillimetres("203", 103), 12) << "the remainder is dropped";
  EXPECT_EQ(DotsToMillimetres("300", 601), 51) << "rounded to the nearest";
}

TEST(OakFamily, ReadsAndWritesHawthornInTheDialogsOrder) {
  NamedValueFixture f("Hawthorn", kOak);
  const ReadReport report = f.settings->read();
  ASSERT_TRUE(report.opened);
  EXPECT_TRUE(report.outOfList.empty());
  EXPECT_EQ(report.status, "Lang_All_00210099_53");
  // The read starts with the size and demo names, asks 'ppl' twice (once early and again before
  // the code page), and ends with the cover-close name that the firmware version selects.
  EXPECT_EQ(f.asked(), (Sequence{"dpi",
                                 "print_width",
                                 "print_height",
                                 "demo_star_y",
                                 "demo_star_x",
                                 "ppl",
                                 "version",
                                 "bt_mac",
                                 "bt_name",
                                 "bt_pwd",
                                 "media_power_up",
                                 "sw_ribbon",
                                 "reprint_after_error",
                                 "media_sensor",
                                 "density",
                                 "eth_dhcp",
                                 "eth_ip",
                                 "eth_mask",
                                 "eth_gateway",
                                 "heat_adj",
                                 "speed",
                                 "ppl",
                                 "code_page",
                                 "print_mode",
                                 "tear_off",
                                 "sensor_select",
                                 "platenin_enter_pause"}));
  const SettingValues& values = f.family().values();
  EXPECT_EQ(values.text("txtZPrintWidth"), "104") << "832 dots at 203 dpi";
  EXPECT_EQ(values.text("txtIP4"), "10");
  EXPECT_EQ(values.index("cmbDensity"), 8);

  // The mark keeps the read's journal entries out of the write's sequence, and clearing the sleeps
  // leaves only the write's pauses to inspect.
  const std::size_t mark = f.journalSize();
  f.parts.clock.clearSleeps();
  const WriteReport written = f.settings->write();
  EXPECT_EQ(written.outcome, WriteOutcome::Sent);
  // The write sends the protocol first and the demo area command after the height, then saves and
  // resets. No address is sent because DHCP is on.
  EXPECT_EQ(f.setSequence(mark), (Sequence{"ppl=tsc",
                                           "bt_name=Hawthorn",
                                           "bt_pwd=0000",
                                           "media_power_up=none",
                                           "sw_ribbon=off",
                                           "reprint_after_error=on",
                                           "code_page=437",
                                           "media_sensor=gap",
                                           "density=8",
                                           "print_width=832",
                                           "print_height=1200",
                                           "do demo_logic_area",
                                           "demo_star_y=0",
                                           "demo_star_x=0",
                                           "eth_dhcp=on",
                                           "heat_adj=0",
                                           "speed=4",
                                           "sensor_select=transmissive",
                                           "platenin_enter_pause=off",
                                           "print_mode=tear",
                                           "tear_off=0",
                                           "do save_param",
                                           "do reset_printer"}));
  const auto sleeps = f.parts.clock.sleeps();
  EXPECT_NE(std::find(sleeps.begin(), sleeps.end(), 1000), sleeps.end()) << "the save is given its second";
}

TEST(OakFamily, TheBluetoothNameIsShownShortAndSentAsTypedEverythingElseInLowerCase) {
  NamedValueFixture f("Hawthorn", kOak);
  // The printer holds the long name. The read shows it without the '-1A2B' suffix, but the write
  // must send exactly what was typed.
  f.engine.setValue("bt_name", "PRINTER-1A2B");
  ASSERT_TRUE(f.settings->read().opened);
  EXPECT_EQ(f.family().values().text("txtBTName"), "PRINTER");
  ASSERT_EQ(f.settings->change("txtBTName", "Line-B"), std::nullopt);
  ASSERT_EQ(f.settings->change("txtBTPWD", "1234"), std::nullopt);
  const auto received = f.engine.journal().received().size();
  ASSERT_EQ(f.settings->write().outcome, WriteOutcome::Sent);
  // Only the bytes received after the count taken before the write are kept, so the read's traffic
  // cannot satisfy the search.
  const std::string sent(f.engine.journal().received().begin() + static_cast<std::ptrdiff_t>(received),
                         f.engine.journal().received().end());
  // The raw command keeps the typed capitals of the name, quoted and ended by CR LF.
  EXPECT_NE(sent.find("setval \"bt_name\" \"Line-B\"\r\n"), std::string::npos);
  EXPECT_EQ(f.engine.value("bt_name"), "Line-B");
  EXPECT_EQ(f.engine.value("bt_pwd"), "1234");
}

TEST(NamedValueFamilies, TheCoverCloseSettingIsNamedByTheFirmwareVersion) {
  const struct {
    const char* dialog;
    const char* model;
    const char* version;
    const char* name;
  } cases[] = {
      {kOak, "Hawthorn", "1.00.3", "platenin_locat"},
      {kOak, "Hawthorn", "1.01", "platenin_enter_pause"},
      {kMaple, "Juniper", "1.00.3", "platenin_locat"},
      {kMaple, "Juniper", "1.01", "platenin_enter_pause"},
  };
  for (const auto& c : cases) {
    NamedValueFixture f(c.model, c.dialog);
    f.engine.setValue("version", c.version);
    f.engine.setValue(c.name, "on");
    ASSERT_TRUE(f.settings->read().opened);
    EXPECT_EQ(f.asked().back(), c.name) << c.dialog << " " << c.version;
    EXPECT_EQ(f.family().find("g5")->name, std::string(1, '"').append(c.name).append(1, '"'));
    EXPECT_EQ(f.family().values().index("g5"), 1) << c.dialog << " " << c.version;
    typePassword(f);
    const std::size_t mark = f.journalSize();
    ASSERT_EQ(f.settings->write().outcome, WriteOutcome::Sent);
    const Sequence sent = f.setSequence(mark);
    EXPECT_NE(std::find(sent.begin(), sent.end(), std::string(c.name) + "=on"), sent.end())
        << c.dialog << " " << c.version;
  }
}

TEST(OakFamily, AConfiguredProtocolListOfTsplAndZplTurnsTscIntoTsplWithTheEplCodePages) {
  // The configured list 'TSPL,ZPL' lets a printer answering 'tsc' select TSPL at index 0. The
  // code-page list is then the EPL one with 29 items, and code page 850 selects 'Latin 1(850)'.
  NamedValueFixture f("Juniper Plus", kOak, {{"OakParaSetProList", "TSPL,ZPL"}});
  f.engine.setValue("ppl", "tsc");
  f.engine.setValue("code_page", "850");
  ASSERT_TRUE(f.settings->read().opened);
  const SettingSpec& protocol = *f.family().find("cmbProtocol");
  EXPECT_EQ(protocol.items, (Sequence{"TSPL", "ZPL"}));
  EXPECT_EQ(f.family().values().index("cmbProtocol"), 0);
  const SettingSpec& codePages = *f.family().find("cmbCodepage");
  EXPECT_EQ(codePages.items.size(), 29u) << "the EPL list: the item text is not \"TSC\"";
  EXPECT_EQ(codePages.items[static_cast<std::size_t>(f.family().values().index("cmbCodepage"))], "Latin 1(850)");
}

TEST(NamedValueFamilies, TheChosenProtocolGivesTheDensityAndCodePageLists) {
  const struct {
    const char* dialog;
    const char* model;
    int protocol;  // the list index
    int densityTop;
    int densitySelected;
    CodePageLanguage codePages;
  } cases[] = {
      // Hawthorn lists TSC, ZPL, EPL, DPL.
      {kOak, "Hawthorn", 0, 15, 7, CodePageLanguage::kTspl},
      {kOak, "Hawthorn", 1, 30, 15, CodePageLanguage::kZpl},
      {kOak, "Hawthorn", 2, 15, 7, CodePageLanguage::kEpl},
      {kOak, "Hawthorn", 3, 30, 15, CodePageLanguage::kZpl},
      // Juniper RT lists TSC, ZPL, EPL.
      {kMaple, "Juniper RT", 0, 15, 7, CodePageLanguage::kTspl},
      {kMaple, "Juniper RT", 1, 30, 15, CodePageLanguage::kZpl},
      {kMaple, "Juniper RT", 2, 30, 15, CodePageLanguage::kEpl},
  };
  for (const auto& c : cases) {
    // Every fixture gets the same HaveEPL entry naming Juniper RT, so the EPL cases differ between
    // families: the density top is 15 on Hawthorn and 30 on Juniper RT.
    NamedValueFixture f(c.model, c.dialog, {{"HaveEPL", ",Juniper RT,"}});
    ASSERT_EQ(f.settings->change("cmbProtocol", std::to_string(c.protocol)), std::nullopt) << c.dialog;
    // The list holds the top value plus one item, counting from 0. After the change, the selection
    // is 7 on a list topped at 15 and 15 on one topped at 30.
    EXPECT_EQ(f.family().find("cmbDensity")->items.size(), static_cast<std::size_t>(c.densityTop + 1))
        << c.dialog << " " << c.protocol;
    EXPECT_EQ(f.family().values().index("cmbDensity"), c.densitySelected) << c.dialog << " " << c.protocol;
    // The expected items come from FillLanguageCodePages for the case's language, so the check is
    // which language each protocol picks.
    ChoiceList codePages;
    FillLanguageCodePages(codePages, c.codePages);
    EXPECT_EQ(f.family().find("cmbCodepage")->items, codePages.items) << c.dialog << " " << c.protocol;
  }
}

TEST(NamedValueFamilies, AddressesAreSentOnlyWithoutDhcpAndWhenAllFourFieldsAreFilled) {
  const struct {
    const char* dialog;
    const char* model;
    const char* dhcp;  // the list index
    const char* emptyField;
    Sequence addresses;
  } cases[] = {
      {kOak, "Hawthorn", "0", "", {}},
      {kOak, "Hawthorn", "1", "", {"eth_ip=10.0.0.7.", "eth_mask=255.255.0.0.", "eth_gateway=10.0.0.1."}},
      {kOak, "Hawthorn", "1", "txtSubnet3", {"eth_ip=10.0.0.7.", "eth_gateway=10.0.0.1."}},
      {kMaple, "Juniper", "0", "", {}},
      {kMaple, "Juniper", "1", "txtIP1", {"eth_mask=255.255.0.0.", "eth_gateway=10.0.0.1."}},
  };
  for (const auto& c : cases) {
    NamedValueFixture f(c.model, c.dialog);
    ASSERT_TRUE(f.settings->read().opened);
    ASSERT_EQ(f.settings->change("cmbDHCP", c.dhcp), std::nullopt);
    const std::vector<std::pair<const char*, std::array<const char*, 4>>> fields = {
        {"txtIP", {"10", "0", "0", "7"}},
        {"txtSubnet", {"255", "255", "0", "0"}},
        {"txtGateway", {"10", "0", "0", "1"}}};
    for (const auto& [prefix, octets] : fields) {
      // The fields are assigned after the read and the DHCP change, so neither of those replaces
      // them before the write.
      for (int i = 0; i < 4; ++i) f.family().assign(std::string(prefix) + std::to_string(i + 1), octets[i]);
    }
    // JoinAddress refuses a single blank, so this field stops only its own address from being
    // sent.
    if (*c.emptyField) f.family().assign(c.emptyField, " ");
    typePassword(f);
    const std::size_t mark = f.journalSize();
    ASSERT_EQ(f.settings->write().outcome, WriteOutcome::Sent);
    Sequence addresses;
    for (const std::string& command : f.setSequence(mark)) {
      // rfind from position 0 matches only a prefix, so the name must start the command.
      if (command.rfind("eth_ip", 0) == 0 || command.rfind("eth_mask", 0) == 0 || command.rfind("eth_gateway", 0) == 0)
        addresses.push_back(command);
    }
    EXPECT_EQ(addresses, c.addresses) << c.dialog << " DHCP " << c.dhcp << " " << c.emptyField;
  }
}

// The printer's 590 dots at 300 dpi show as 50 mm, and writing the unchanged 50 sends 590 back, so
// the round trip loses nothing.
TEST(OakFamily, HawthornAt300DpiShowsAndSendsMillimetresAsDots) {
  NamedValueFixture f("Hawthorn", kOak);
  f.engine.setValue("dpi", "300");
  f.engine.setValue("print_width", "590");
  ASSERT_TRUE(f.settings->read().opened);
  EXPECT_EQ(f.family().values().text("txtZPrintWidth"), "50");
  ASSERT_EQ(f.settings->change("txtZPrintWidth", "50"), std::nullopt);
  ASSERT_EQ(f.settings->write().outcome, WriteOutcome::Sent);
  EXPECT_EQ(f.engine.value("print_width"), "590");
}

TEST(OakFamily, AModelWithoutBluetoothNeitherReadsNorSendsItNorChecksThePassword) {
  // The NotHaveBT entry names Hawthorn, so the Bluetooth fields are not exchanged: no 'bt_' name
  // is asked or set, and the write goes through with no typed password.
  NamedValueFixture f("Hawthorn", kOak, {{"NotHaveBT", ",Hawthorn,"}});
  ASSERT_TRUE(f.settings->read().opened);
  EXPECT_FALSE(f.family().find("txtBTName")->exchanged);
  const std::size_t mark = f.journalSize();
  ASSERT_EQ(f.settings->write().outcome, WriteOutcome::Sent) << "no password check";
  for (const std::string& name : f.asked()) EXPECT_EQ(name.rfind("bt_", 0), std::string::npos) << name;
  for (const std::string& command : f.setSequence(mark)) EXPECT_EQ(command.rfind("bt_", 0), std::string::npos);
}

TEST(OakFamily, PagesFollowTheModel) {
  const struct {
    const char* model;
    std::map<std::string, std::string, std::less<>> typeList;
    // Each case pairs a control with whether the model shows it. Juniper Plus carries the
    // NotHaveBT and OnlyChinese entries, which hide its Bluetooth page and language group.
    std::vector<std::pair<const char*, bool>> shown;
  } cases[] = {
      {"Hawthorn",
       {},
       {{"btnSave", true},
        {"tabsCOM", false},
        {"tabsEthernetSetting", true},
        {"tabsUserParaBt", true},
        {"lblZPrintWidth", true},
        {"tabsUserParaB", false}}},
      {"Juniper Plus",
       {{"NotHaveBT", ",Juniper Plus,"}, {"OnlyChinese", ",Juniper Plus,"}},
       {{"btnLoad", false},
        {"tabsCOM", true},
        {"tabsEthernetSetting", false},
        {"tabsUserParaBt", false},
        {"gpbLanguage", false},
        {"lblZPrintWidth", false}}},
  };
  for (const auto& c : cases) {
    NamedValueFixture f(c.model, kOak, c.typeList);
    for (const auto& [control, shown] : c.shown)
      EXPECT_EQ(f.family().shown(control), shown) << c.model << " " << control;
  }
}

TEST(NamedValueFamilies, AShortPasswordStopsTheWriteBeforeAnythingIsSent) {
  for (const char* dialog : {kOak, kMaple}) {
    // A three-digit password passes change but is refused by write, with the single
    // '_Err_BTPWD_Len' message and no bytes received by the printer.
    NamedValueFixture f(dialog == kOak ? "Hawthorn" : "Juniper RT", dialog);
    ASSERT_TRUE(f.settings->read().opened);
    ASSERT_EQ(f.settings->change("txtBTPWD", "123"), std::nullopt);
    const auto received = f.engine.journal().received().size();
    const WriteReport report = f.settings->write();
    EXPECT_EQ(report.outcome, WriteOutcome::Refused) << dialog;
    EXPECT_EQ(report.messages, (std::vector<ParaMessage>{{true, "_Err_BTPWD_Len"}})) << dialog;
    EXPECT_EQ(f.engine.journal().received().size(), received) << dialog;
  }
}

TEST(NamedValueFamilies, AFieldThatWouldEndTheCommandEarlyIsRefusedBeforeAnythingIsSent) {
  for (const char* dialog : {kOak, kMaple}) {
    NamedValueFixture f(dialog == kOak ? "Hawthorn" : "Juniper RT", dialog);
    ASSERT_TRUE(f.settings->read().opened);
    // A quote inside the name would close the quoted value of the set command early, so change
    // reports it as NotSendable.
    const auto problem = f.settings->change("txtBTName", "Line\" \"x");
    ASSERT_TRUE(problem.has_value()) << dialog;
    EXPECT_EQ(problem->kind, SettingProblemKind::NotSendable);
    // This is assigned past change, so the write's own check must refuse the CR LF with
    // '_Err_ParaSetValueChars'.
    f.family().assign("txtTearOff", "1\r\n");
    const auto received = f.engine.journal().received().size();
    const WriteReport report = f.settings->write();
    EXPECT_EQ(report.outcome, WriteOutcome::Refused) << dialog;
    EXPECT_EQ(report.messages, (std::vector<ParaMessage>{{true, "_Err_ParaSetValueChars"}})) << dialog;
    EXPECT_EQ(f.engine.journal().received().size(), received) << dialog;
  }
}

// A printer that answers "tsc" speaks the first protocol of the default list
// ("TSC"); shown as "tspl" it still names that item, so no warning is given.
// A word that names no item, nor the item taken, is still reported.
TEST(NamedValueFamilies, TheProtocolIsOutsideTheListOnlyWhenNoItemIsItsWord) {
  const struct {
    const char* dialog;
    const char* model;
    std::map<std::string, std::string, std::less<>> typeList;
    const char* answer;
    const char* selected;
    bool outOfList;
  } cases[] = {
      {kOak, "Juniper Plus", {}, "tsc", "TSC", false},
      {kOak, "Juniper Plus", {}, "zpl", "ZPL", false},
      {kOak, "Juniper Plus", {}, "xyz", "TSC", true},
      {kOak, "Juniper Plus", {{"OakParaSetProList", "ZPL,TSC"}}, "tsc", "ZPL", true},
      {kOak, "Juniper Plus", {{"OakParaSetProList", "TSPL,ZPL"}}, "tsc", "TSPL", false},
      {kMaple, "Juniper RT", {}, "tsc", "TSC", false},
      {kMaple, "Juniper RT", {}, "xyz", "TSC", true},
  };
  for (const auto& c : cases) {
    // An answer that names no item, such as 'xyz', selects the first item, TSC, and is flagged in
    // both families.
    SCOPED_TRACE(std::string(c.dialog) + " " + c.answer);
    NamedValueFixture f(c.model, c.dialog, c.typeList);
    f.engine.setValue("ppl", c.answer);
    const ReadReport report = f.settings->read();
    const SettingSpec& protocol = *f.family().find("cmbProtocol");
    // The selected item is compared as text, so the expectation does not depend on where the word
    // sits in the list.
    EXPECT_EQ(protocol.items[static_cast<std::size_t>(f.family().values().index("cmbProtocol"))], c.selected);
    const bool flagged =
        std::find(report.outOfList.begin(), report.outOfList.end(), "cmbProtocol") != report.outOfList.end();
    EXPECT_EQ(flagged, c.outOfList);
  }
}

TEST(NamedValueFamilies, AValueOutsideItsListSelectsTheFirstItemAndTheStatusNamesIt) {
  NamedValueFixture f("Hawthorn", kOak);
  f.engine.setValue("density", "99");
  f.engine.setValue("media_sensor", "plastic");
  const ReadReport report = f.settings->read();
  EXPECT_EQ(f.family().values().index("cmbDensity"), 0);
  EXPECT_EQ(f.family().values().index("cmbJudgePaperMode"), 0);
  // The sensor control is listed before density because the read asks media_sensor first. The
  // status adds the out-of-list key to the normal completion key.
  EXPECT_EQ(report.outOfList, (Sequence{"cmbJudgePaperMode", "cmbDensity"}));
  EXPECT_EQ(report.status, "Lang_All_00210099_53 Lang_ParaSet_OutOfList");
}

TEST(OakFamily, TheStatusLineNamesEachStepWhileReading) {
  NamedValueFixture f("Hawthorn", kOak);
  f.context->langText = [](std::string_view key) {
    return key == "Lang_All_00210207_16" ? std::string("Reading {0}") : std::string(key);
  };
  // The engine is rebuilt from the changed context, so the new family is made with this langText.
  f.settings = std::make_unique<SettingsEngine>(MakeSettingsFamily(kOak, *f.context), f.parts.channel);
  Sequence shown;
  // The callback gets every status: an empty one first, then each step's key filled into 'Reading
  // {0}', and the completion key last.
  ASSERT_TRUE(f.settings->read([&](const std::string& status) { shown.push_back(status); }).opened);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0], "");
  EXPECT_EQ(shown[1], "Reading Lang_All_00210004_12");
  EXPECT_EQ(shown[2], "Reading Lang_All_00210179_13");
  EXPECT_EQ(shown.back(), "Lang_All_00210099_53");
}

TEST(MapleFamily, ReadsInItsOrderOnThePortItOpens) {
  NamedValueFixture f("Juniper RT", kMaple);
  const ReadReport report = f.settings->read();
  ASSERT_TRUE(report.opened);
  EXPECT_TRUE(report.outOfList.empty());
  // Maple asks the version first, asks no size or demo names, and asks the four serial settings
  // between the code page and the print mode.
  EXPECT_EQ(f.asked(), (Sequence{"version",
                                 "ppl",
                                 "bt_mac",
                                 "bt_name",
                                 "bt_pwd",
                                 "sw_ribbon",
                                 "media_power_up",
                                 "reprint_after_error",
                                 "media_sensor",
                                 "density",
                                 "eth_dhcp",
                                 "eth_ip",
                                 "eth_mask",
                                 "eth_gateway",
                                 "heat_adj",
                                 "speed",
                                 "ppl",
                                 "code_page",
                                 "com_baud",
                                 "com_wordlength",
                                 "com_parity",
                                 "com_stopbits",
                                 "print_mode",
                                 "tear_off",
                                 "sensor_select",
                                 "platenin_enter_pause"}));
  EXPECT_EQ(f.family().find("cmbDensity")->items.size(), 31u) << "a ZPL printer's density list";
  EXPECT_EQ(f.family().find("cmbCodepage")->items.size(), 21u) << "the ZPL code pages";
}

TEST(MapleFamily, WritesInItsOrderWithoutASaveAndThePrinterKeepsTheValues) {
  NamedValueFixture f("Juniper RT", kMaple);
  std::optional<sim::PrinterSettings> stored;  // what --state would keep
  // The sink is handed the settings the printer keeps, so the test can see that the values reach
  // the kept copy as well as the live ones.
  f.engine.setSaveSink([&stored](const sim::PrinterSettings& saved) { stored = saved; });
  ASSERT_TRUE(f.settings->read().opened);
  ASSERT_EQ(f.settings->change("cmbDensity", "20"), std::nullopt);
  const std::size_t mark = f.journalSize();
  ASSERT_EQ(f.settings->write().outcome, WriteOutcome::Sent);
  // Unlike Oak, no save command is sent. sw_ribbon moves after eth_dhcp, the serial settings
  // follow ppl, and the write ends with the reset alone.
  EXPECT_EQ(f.setSequence(mark), (Sequence{"bt_name=VornBT",
                                           "bt_pwd=0000",
                                           "media_power_up=none",
                                           "reprint_after_error=on",
                                           "code_page=850",
                                           "media_sensor=gap",
                                           "density=20",
                                           "eth_dhcp=on",
                                           "sw_ribbon=off",
                                           "heat_adj=0",
                                           "speed=4",
                                           "ppl=zpl",
                                           "com_baud=9600",
                                           "com_wordlength=8",
                                           "com_parity=none",
                                           "com_stopbits=1",
                                           "sensor_select=transmissive",
                                           "platenin_enter_pause=off",
                                           "print_mode=tear",
                                           "tear_off=0",
                                           "do reset_printer"}));
  EXPECT_EQ(f.engine.value("density"), "20") << "kept through the reset";
  // Both the kept settings and the sink's copy must show 20, so the value survives the reset
  // without a save command.
  EXPECT_EQ(f.engine.savedSettings().values.at("density"), "20");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->values.at("density"), "20");
}

TEST(MapleFamily, TheTwoModelsWithoutBluetoothSendAnEmptyNameAndNoPassword) {
  NamedValueFixture f("Juniper", kMaple);
  ASSERT_TRUE(f.settings->read().opened);
  const std::size_t mark = f.journalSize();
  ASSERT_EQ(f.settings->write().outcome, WriteOutcome::Sent) << "no password check";
  const Sequence sent = f.setSequence(mark);
  // Juniper lacks Bluetooth, yet the name is still sent first as an empty value, while the
  // password is left out entirely.
  EXPECT_EQ(sent.front(), "bt_name=");
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& s) { return s.rfind("bt_pwd", 0) == 0; }), 0);
}

TEST(SettingsEngine, AssignAllTakesTheLanguageFirstAndRefusesWhatDoesNotFit) {
  NamedValueFixture f("Hawthorn", kOak);
  ASSERT_TRUE(f.settings->read().opened);
  SettingValues zpl;
  zpl.set("cmbProtocol", "1");
  zpl.set("cmbDensity", "25");
  // The protocol is taken before density, so the ZPL list of 0 to 30 is in place when 25 is
  // checked, even though 25 is past the TSC list's top of 15.
  EXPECT_EQ(f.settings->assignAll(zpl), std::nullopt) << "ZPL's density list reaches 30";
  EXPECT_EQ(f.family().values().index("cmbDensity"), 25);

  const SettingValues before = f.family().values();
  const struct {
    const char* control;
    const char* value;
    SettingProblemKind kind;
  } cases[] = {
      {"cmbDensity", "31", SettingProblemKind::OutsideList},    {"cmbDensity", "x", SettingProblemKind::NotANumber},
      {"txtTearOff", "121", SettingProblemKind::OutsideLimits}, {"txtIP1", "256", SettingProblemKind::OutsideLimits},
      {"cmbBaudrate", "0", SettingProblemKind::UnknownSetting},  // Hawthorn has no serial settings
      {"nonsense", "0", SettingProblemKind::UnknownSetting},
  };
  for (const auto& c : cases) {
    SettingValues values;
    values.set("cmbProtocol", "0");
    values.set(c.control, c.value);
    // Each set begins with a valid protocol, yet the problem names the second control and the
    // whole set is rejected, protocol included.
    const auto problem = f.settings->assignAll(values);
    ASSERT_TRUE(problem.has_value()) << c.control << "=" << c.value;
    EXPECT_EQ(problem->kind, c.kind) << c.control << "=" << c.value;
    EXPECT_EQ(problem->control, c.control);
    EXPECT_EQ(f.family().values(), before) << "nothing is taken: " << c.control;
  }
}

TEST(SimNamedValues, APrinterRefusesAValueOutsideItsListAndKeepsItsOwn) {
  NamedValueFixture f("Hawthorn", kOak);
  // Values go straight through the channel with no dialog checks, so the simulator's own rules
  // must refuse them.
  ASSERT_TRUE(f.parts.channel.KeyOpen());
  for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{{"\"density\"", "31"},
                                                                                    {"\"media_sensor\"", "plastic"},
                                                                                    {"\"eth_ip\"", "10.0.0.256."},
                                                                                    {"\"bt_pwd\"", "12"}}) {
    EXPECT_FALSE(KeySetValLower(f.parts.channel, name, value));
  }
  // Each refused value is journaled as '<name> refused', and the printer keeps its earlier value.
  EXPECT_EQ(f.setSequence(), (Sequence{"density refused", "media_sensor refused", "eth_ip refused", "bt_pwd refused"}));
  EXPECT_EQ(f.engine.value("density"), "8");
  EXPECT_EQ(f.engine.value("eth_ip"), "192.0.2.10");
  EXPECT_FALSE(KeySetValLower(f.parts.channel, "\"eth_ip\"", "10.0.0.9."));
  EXPECT_EQ(f.engine.value("eth_ip"), "10.0.0.9") << "stored as the dotted quad";
}

TEST(SimNamedValues, EveryNamedValuePrinterStartsWithValuesItWouldAccept) {
  for (const sim::ModelProfile& profile : sim::BuiltInProfiles()) {
    if (profile.family != sim::ExchangeFamily::NamedValues) continue;
    // Every built-in named-value profile's starting value must come back unchanged from the
    // acceptance rules, so a fresh simulated printer never starts with a value it would refuse.
    for (const auto& [name, value] : profile.settings.values) {
      // The network interface checks its own settings before the named values' rules.
      const auto accepted =
          sim::IsNetworkSetting(name) ? sim::AcceptedNetworkValue(name, value) : sim::AcceptedNamedValue(name, value);
      EXPECT_EQ(accepted, value) << profile.name << " " << name;
    }
  }
}

}  // namespace
}  // namespace vorn
