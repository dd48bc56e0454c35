// The USB printer list over a fake sysfs tree, and the port library finding a listed printer again.
#include "platform/usblist/UsbList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/FakeUsbTree.h"
#include "common/PortTestKit.h"
#include "platform/portlib/PortLib.h"

using namespace porttest;
namespace fs = std::filesystem;
using porttest::FakeUsb;

namespace {

// An empty string gives an empty vector, so "no entries" has size 0. Text that ended in CR LF
// would give one more, empty element ("a\r\n" gives "a" and ""), so the size checks below also
// prove that no separator follows the last entry.
std::vector<std::string> SplitCrLf(const std::string& s) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (!s.empty()) {
    size_t e = s.find("\r\n", pos);
    out.push_back(s.substr(pos, e == std::string::npos ? std::string::npos : e - pos));
    if (e == std::string::npos) break;
    pos = e + 2;
  }
  return out;
}

// The buffer is 8 bytes longer than the length told to GetUsbList and filled with 'Z', so a write
// past the length shows in the tail. The count starts at -1 to reveal a call that never sets it,
// and strnlen keeps the read inside the length even if the closing zero is missing.
std::string List(int32_t length, int32_t* count = nullptr, int32_t* result = nullptr) {
  std::vector<char> buf(static_cast<size_t>(length) + 8, 'Z');
  int32_t n = -1;
  int32_t r = GetUsbList(buf.data(), length, &n);
  if (result) *result = r;
  if (count) *count = n;
  EXPECT_EQ(std::string(buf.data() + length, 8), "ZZZZZZZZ");  // nothing past the length
  return std::string(buf.data(), strnlen(buf.data(), static_cast<size_t>(length)));
}

class UsbListTest : public ::testing::Test {
 protected:
  // Must stay above the two environment members: their initialisers ask it for its paths, and as
  // members die in reverse order the tree outlives the variables that point at it.
  FakeUsb usb;
  ScopedEnv sys{"GEMESOK_SYSFS_ROOT", usb.sys()};
  ScopedEnv dev{"GEMESOK_DEV_ROOT", usb.dev()};
};

TEST_F(UsbListTest, ListsPrinterEntriesInLpOrder) {
  // Plugged out of order on purpose. The list goes by the number in the node name, giving lp0,
  // lp2, lp10; a plain text sort would put lp10 before lp2.
  usb.plug("lp10", "1-4", {"1fc9", "2016", "Z10", "Gemesok", "G500", "07"});
  usb.plug("lp2", "1-2", {"04B8", "0202", "SER,2=x", "ACME, Inc.", "Label\\Pro", "07"});
  usb.plug("lp0", "1-1", {"0a5f", "00d3", "", "", "", "07"});
  usb.plug("lp1", "1-3", {"046d", "c52b", "K1", "Logi", "Receiver", "03"});  // not a printer interface
  int32_t count = 0, result = -1;
  std::vector<std::string> entries = SplitCrLf(List(512, &count, &result));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(count, 3);
  ASSERT_EQ(entries.size(), 3u);
  // With no maker and no model the name falls back to "USB Printer", the hex ids are raised to
  // upper case, and a missing serial leaves "SN_" with nothing after it.
  EXPECT_EQ(entries[0], "USBPRINT\\USB Printer\\VID_0A5F&PID_00D3&SN_");
  // No comma, "=" or backslash of a device's own strings reaches an entry.
  EXPECT_EQ(entries[1], "USBPRINT\\ACME_ Inc. Label_Pro\\VID_04B8&PID_0202&SN_SER_2_x");
  EXPECT_EQ(entries[2], "USBPRINT\\Gemesok G500\\VID_1FC9&PID_2016&SN_Z10");
  for (const std::string& e : entries) {
    EXPECT_NE(e.find("USBPRINT"), std::string::npos);
    EXPECT_EQ(e.find_first_of(",=\r\n"), std::string::npos);
    // Two backslashes split an entry into exactly three parts, which holds only while those in the
    // device's strings are replaced, as in "Label\Pro".
    EXPECT_EQ(std::count(e.begin(), e.end(), '\\'), 2);
  }
}

TEST_F(UsbListTest, OnlyWholeEntriesThatFitAndAClosingZero) {
  usb.plug("lp0", "1-1", {"1fc9", "2016", "A1", "Gemesok", "G500"});
  usb.plug("lp1", "1-2", {"1fc9", "2016", "B2", "Gemesok", "G500"});
  std::string one = "USBPRINT\\Gemesok G500\\VID_1FC9&PID_2016&SN_A1";
  int32_t count = 0;
  // Room for the first entry and its zero but not for the second: the second is left out whole,
  // and the count tells what was written, not what is plugged in.
  EXPECT_EQ(List(static_cast<int32_t>(one.size()) + 1, &count), one);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(List(static_cast<int32_t>(one.size()), &count), "");  // no room for the zero
  EXPECT_EQ(count, 0);
  // The same two printers in a large buffer, showing that only the space held the second one back
  // above.
  EXPECT_EQ(SplitCrLf(List(512, &count)).size(), 2u);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(GetUsbList(nullptr, 512, &count), USBLIST_E_BAD_ARGUMENT);
  char c;
  EXPECT_EQ(GetUsbList(&c, 0, &count), USBLIST_E_BAD_ARGUMENT);
  char buf[512];
  EXPECT_EQ(GetUsbList(buf, 512, nullptr), 0);  // the count is optional
}

TEST_F(UsbListTest, NoPrintersIsAnEmptySuccess) {
  // Both start at values the call must not leave behind, so a zero afterwards was really written.
  int32_t count = 7, result = -1;
  EXPECT_EQ(List(512, &count, &result), "");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(count, 0);
  // Hides the fixture's value until the end of the test. A sysfs root that does not exist counts
  // as "no printers", not as an error.
  ScopedEnv none("GEMESOK_SYSFS_ROOT", (usb.root() / "no-such-sysfs").string());
  EXPECT_EQ(List(512, &count, &result), "");
  EXPECT_EQ(result, 0);
}

// The port "USB,<entry>" reaches that printer even after the machine numbered the nodes anew;
// "USB" reaches the first printer; a printer that is gone is a failure, not some other device.
TEST_F(UsbListTest, PortFindsTheListedPrinterAgainByIdentity) {
  ScopedEnv read("GEMESOK_PORT_READ_MS", "100");
  PtyPeer a, b;
  ASSERT_TRUE(a.ok() && b.ok());
  // The two printers differ in the serial number only, so a match by vendor, product or name could
  // not tell them apart.
  FakeUsb::Device printerA{"1fc9", "2016", "AAA1", "Gemesok", "G500"};
  FakeUsb::Device printerB{"1fc9", "2016", "BBB2", "Gemesok", "G500"};
  usb.plug("lp0", "1-1", printerA);
  usb.plug("lp1", "1-2", printerB);
  usb.node("lp0", a.slavePath());
  usb.node("lp1", b.slavePath());
  // Index 1 is the entry of lp1, hence printer B; the check below guards this against a change of
  // the list's order.
  std::string entryB = SplitCrLf(List(512))[1];
  ASSERT_NE(entryB.find("BBB2"), std::string::npos);

  PrtHandle h = 0;
  ASSERT_EQ(PrinterCreator(&h, u"QJ459"), 0);
  // Each call opens, writes and closes, so the descriptor is resolved against the tree as it
  // stands at that moment and no earlier open can help.
  auto sendVia = [&](const std::string& descriptor, const std::string& text) {
    EXPECT_EQ(PortOpen(h, U(descriptor).c_str()), 0);
    EXPECT_EQ(WriteData(h, reinterpret_cast<const uint8_t*>(text.data()), text.size()), 0);
    EXPECT_EQ(PortClose(h), 0);
  };
  sendVia("USB," + entryB, "to B\n");
  EXPECT_EQ(ReadExactly(b.master(), 5, 500), "to B\n");
  sendVia("USB", "to first\n");
  EXPECT_EQ(ReadExactly(a.master(), 9, 500), "to first\n");

  // Plugged in again the other way round: B is lp0 now.
  usb.unplugAll();
  // The node numbers swap while each printer keeps its bus position and serial. The entry taken
  // before the swap is used again unchanged.
  usb.plug("lp0", "1-2", printerB);
  usb.plug("lp1", "1-1", printerA);
  usb.node("lp0", b.slavePath());
  usb.node("lp1", a.slavePath());
  sendVia("USB," + entryB, "B again\n");
  EXPECT_EQ(ReadExactly(b.master(), 8, 500), "B again\n");
  // Printer A now sits on lp1, the node B had when it was listed; a byte here would mean the port
  // went by node instead of identity.
  EXPECT_EQ(ReadExactly(a.master(), 1, 100), "");

  usb.unplugAll();
  usb.plug("lp0", "1-1", printerA);
  // The printer still plugged in has the same vendor, product and name as the missing one, and
  // even so must not be taken in its place.
  EXPECT_EQ(PortOpen(h, U("USB," + entryB).c_str()), PORTLIB_E_NO_DEVICE);
  char16_t text[256];
  PortLastErrorText(h, text, 256);
  std::u16string u(text);
  EXPECT_NE(std::string(u.begin(), u.end()).find("not connected"), std::string::npos);
  PrinterDestroy(&h);
}

}  // namespace
