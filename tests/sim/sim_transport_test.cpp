/*
 * Checks SimTransport, the Transport that talks to a PrinterEngine in the same process, and the
 * factory that hands such transports out. Writes reach the engine as if sent to a port, and reads
 * return its queued answers as shaped by the engine's faults: splits, missing answers and dropped
 * connections. writeText and readText wrap the byte-level calls so each check compares result
 * codes and text. A transport must be opened before use, and opened again after a drop.
 */
#include "support/sim_transport.h"

#include <gtest/gtest.h>

#include <string>

#include "device/result_codes.h"

namespace vorn::test {
namespace {

const std::string kQuestion = "\x1B\x1B\x08";

std::string key(const std::string& line) { return "\x1B\x1C& V1 " + line + "\r\n"; }

sim::SimFaults faultsOf(std::initializer_list<const char*> options) {
  sim::SimFaults faults;
  for (const char* option : options) {
    EXPECT_TRUE(sim::AddFault(faults, option)) << option;
  }
  return faults;
}

// sent is filled even on failure, so a caller sees how many bytes went out before a drop.
int writeText(Transport& transport, const std::string& text, std::size_t* sentOut = nullptr) {
  std::size_t sent = 0;
  const int result = transport.write(TextBytes(text), sent);
  if (sentOut != nullptr) {
    *sentOut = sent;
  }
  return result;
}

struct ReadResult {
  int result;
  std::string bytes;
};

// Reads at most `capacity` bytes; with endByte set, the read also stops after that byte.
ReadResult readText(Transport& transport, std::size_t capacity = 512,
                    std::optional<std::uint8_t> endByte = std::nullopt) {
  Bytes buffer(capacity);
  std::size_t received = 0;
  const int result = transport.read(buffer, received, kPortReadTiming, endByte);
  return {result, std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(received))};
}

TEST(SimTransport, ExchangesWithTheEngine) {
  sim::PrinterEngine engine(sim::DefaultProfile());
  SimTransport transport(engine);
  ASSERT_EQ(transport.open(), kPrtOk);
  EXPECT_EQ(writeText(transport, kQuestion + key(R"(getval "speed")")), kPrtOk);
  const auto answer = readText(transport);
  EXPECT_EQ(answer.result, kPrtOk);
  // Both answers arrive in one read. "\x01" and "4\0" are separate literals so the hex escape does
  // not take in the 4.
  EXPECT_EQ(answer.bytes, std::string("\x01"
                                      "4\0",
                                      3));
  // A second read gets nothing, so each answer is handed out only once.
  EXPECT_EQ(readText(transport).bytes, "") << "nothing more was answered";
  EXPECT_EQ(engine.journal().received(), TextBytes(kQuestion + key(R"(getval "speed")")));
}

TEST(SimTransport, DeliversABlockSplitAfter200BytesInTwoReads) {
  sim::PrinterEngine engine(sim::DefaultProfile(), faultsOf({"split-answer=200"}));
  SimTransport transport(engine);
  ASSERT_EQ(transport.open(), kPrtOk);
  ASSERT_EQ(writeText(transport, "ZZZCR\n"), kPrtOk);
  const auto first = readText(transport, 256);
  // The first read stops at the 200-byte split even with room for 256; the second takes the rest.
  const auto rest = readText(transport, 56);
  EXPECT_EQ(first.bytes.size(), 200u);
  EXPECT_EQ(TextBytes(first.bytes + rest.bytes), engine.block());
}

TEST(SimTransport, ReadsStopAtTheEndByteAndAtTheCapacity) {
  sim::PrinterEngine engine(sim::DefaultProfile());
  SimTransport transport(engine);
  transport.open();
  writeText(transport, key(R"(getval "dpi")") + key(R"(getval "ppl")"));
  // End byte 0 stops the first read after "203\0". Capacity 2 then cuts the next value after "ts",
  // and the third read takes its "c\0".
  EXPECT_EQ(readText(transport, 512, 0).bytes, std::string("203\0", 4));
  EXPECT_EQ(readText(transport, 2).bytes, "ts");
  EXPECT_EQ(readText(transport, 512, 0).bytes, std::string("c\0", 2));
}

TEST(SimTransport, PortThatIsNotOpenRefusesWork) {
  sim::PrinterEngine engine(sim::DefaultProfile());
  SimTransport transport(engine, "NET,127.0.0.1");
  // Before open, write and read fail with kPrtNotOpen, and nothing reaches the engine's journal.
  EXPECT_EQ(writeText(transport, kQuestion), kPrtNotOpen);
  EXPECT_NE(transport.lastError().find("NET,127.0.0.1"), std::string::npos) << transport.lastError();
  EXPECT_EQ(readText(transport).result, kPrtNotOpen);
  EXPECT_TRUE(engine.journal().received().empty());

  transport.open();
  writeText(transport, kQuestion);
  // Closing drops the answer to the question, which was never read.
  transport.close();
  transport.open();
  EXPECT_EQ(readText(transport).bytes, "") << "an answer nobody read is gone with the connection";
  // A zero capacity is refused as a bad argument.
  EXPECT_EQ(readText(transport, 0).result, kPrtBadArgument);
}

TEST(SimTransport, HonoursAnswerFaults) {
  sim::PrinterEngine engine(sim::DefaultProfile(), faultsOf({"no-answer"}));
  SimTransport transport(engine);
  transport.open();
  EXPECT_EQ(writeText(transport, kQuestion), kPrtOk);
  const auto nothing = readText(transport);
  EXPECT_EQ(nothing.result, kPrtOk);
  EXPECT_EQ(nothing.bytes, "");

  // setFaults replaces the faults on the running engine; here split-answer without a number splits
  // "203\0" after "20".
  engine.setFaults(faultsOf({"split-answer", "delay=5000"}));
  writeText(transport, key(R"(getval "dpi")"));
  EXPECT_EQ(readText(transport, 512, 0).bytes, "20") << "the first read ends with the first part";
  EXPECT_EQ(readText(transport, 512, 0).bytes, std::string("3\0", 2));
  EXPECT_EQ(readText(transport).bytes, "");
}

TEST(SimTransport, FailsOnceTheConnectionDropsUntilOpenedAgain) {
  sim::PrinterEngine engine(sim::DefaultProfile(), faultsOf({"disconnect-after=5"}));
  SimTransport transport(engine);
  transport.open();
  std::size_t sent = 0;
  // With disconnect-after=5 the first write sends three bytes. The second sends bytes four and
  // five and then the connection drops, so sent is 2.
  EXPECT_EQ(writeText(transport, kQuestion, &sent), kPrtOk);
  EXPECT_EQ(sent, 3u);
  EXPECT_EQ(writeText(transport, kQuestion, &sent), kPrtDisconnected);
  EXPECT_EQ(sent, 2u) << "the bytes that went out are counted";
  EXPECT_FALSE(transport.lastError().empty());
  EXPECT_EQ(readText(transport).result, kPrtDisconnected);
  // Until the next open every call fails and nothing is sent.
  EXPECT_EQ(writeText(transport, kQuestion, &sent), kPrtDisconnected);
  EXPECT_EQ(sent, 0u);

  // Opening again clears the error and starts a connection that answers normally.
  ASSERT_EQ(transport.open(), kPrtOk);
  EXPECT_TRUE(transport.lastError().empty());
  writeText(transport, kQuestion);
  EXPECT_EQ(readText(transport).bytes, "\x01");
}

TEST(SimTransport, ADropRightAfterAWriteFailsTheRead) {
  // The drop at the third byte still lets that write succeed; the read after it reports the drop.
  sim::PrinterEngine engine(sim::DefaultProfile(), faultsOf({"disconnect-after=3"}));
  SimTransport transport(engine);
  transport.open();
  EXPECT_EQ(writeText(transport, kQuestion), kPrtOk);
  EXPECT_EQ(readText(transport).result, kPrtDisconnected);
}

TEST(SimTransportFactory, CountsTransportsMadeAndOpenedOnOneEngine) {
  sim::PrinterEngine engine(sim::DefaultProfile());
  SimTransportFactory factory(engine);
  EXPECT_EQ(factory.creates(), 0);
  EXPECT_EQ(factory.opens(), 0);

  PortSpec usb;
  PortSpec net;
  net.kind = PortSpec::Kind::Net;
  net.host = "127.0.0.1";
  net.text = "NET,127.0.0.1";
  auto first = factory.create(usb);
  auto second = factory.create(net);
  EXPECT_EQ(factory.creates(), 2);
  EXPECT_EQ(factory.opens(), 0);

  first->open();
  writeText(*first, key(R"(setval "speed" "6")"));
  second->open();
  second->open();
  // opens counts every open, repeats on one transport included: one for first and two for second
  // make 3.
  EXPECT_EQ(factory.opens(), 3);
  writeText(*second, key(R"(getval "speed")"));
  EXPECT_EQ(readText(*second).bytes, std::string("6\0", 2)) << "both talk to the same printer";
}

}  // namespace
}  // namespace vorn::test
