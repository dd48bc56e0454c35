// Where a getval reply ends, end to end: the text senders and the device channel over the real port
// layer and port library to the virtual printer, on TCP and on the serial line. A printer that ends
// its answers with CR LF is done at the line end of a value; a storage listing that comes a line at
// a time is read whole; an answer without a line end still waits for the quiet gap.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "PortState.h"
#include "common/ScopedEnv.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKeyCmd.h"
#include "printer/PortOwner.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"
#include "support/RecordingBoxSink.h"
#include "support/RecordingClock.h"
#include "vprinter/VirtualPrinter.h"

namespace reply_end_test {
namespace {

using vprinter::Fault;

// The quiet gap far above what a read that ends at its line end takes on a loaded machine, and far
// above the 30 ms between the lines of a listing.
constexpr int kQuietMs = 500;
constexpr int kReadMs = 1500;

struct Link {
  const char* name;
  int baud;  // 0: TCP
};
// A case prints as its name in test lists and failures.
void PrintTo(const Link& l, std::ostream* os) {
  *os << l.name;
}

class WhereAReplyEnds : public ::testing::TestWithParam<Link> {
 protected:
  void SetUp() override {
    vp_.store().setTextLineEnd("\r\n");
    QString descriptor;
    if (GetParam().baud == 0) {
      descriptor = QString("NET,127.0.0.1,%1").arg(vp_.listenTcp(0));
    } else {
      map_.emplace("GEMESOK_COM_MAP", "COM1=" + vp_.listenPty(GetParam().baud));
      descriptor = QString("COM1,%1").arg(GetParam().baud);
    }
    guard_ = std::make_unique<PortStateGuard>(descriptor, false);
    ASSERT_EQ(SdkPrinterCreate("QJ459"), 0);
    ASSERT_TRUE(EnsurePortOpen()) << descriptor.toStdString();
  }
  void TearDown() override {
    SdkPortClose();
    SdkPrinterDestroy();
    SetPrinterHandleForTest(0);
  }
  // The next command's reply comes alone: nothing of the one before is left on the line. (The port
  // is opened again where the query before closed it.)
  void ExpectTheNextReplyAlone() {
    ASSERT_TRUE(EnsurePortOpen());
    EXPECT_EQ(GetVal(kCmd_dpi), "300\r\n");
  }

  ScopedEnv read_{"GEMESOK_PORT_READ_MS", std::to_string(kReadMs)};
  ScopedEnv quiet_{"GEMESOK_PORT_QUIET_MS", std::to_string(kQuietMs)};
  ScopedEnv ownGap_{"GEMESOK_PORT_LINE_END_MS", nullptr};
  std::optional<ScopedEnv> map_;
  plat::RecordingClock clock_;  // the pauses after the writes are recorded, not waited
  RecordingBoxSink boxes_;
  vprinter::VirtualPrinter vp_{*vprinter::findProfile("hB8B")};
  std::unique_ptr<PortStateGuard> guard_;
};

QString Version(const vprinter::VirtualPrinter& vp) {
  return QString::fromStdString(vp.profile().firmwareVersion) + "\r\n";
}

// Every query that reads one value to its end, through the text senders and the device channel.
TEST_P(WhereAReplyEnds, EveryOneValueQueryEndsAtItsLineEnd) {
  TDevPrt dev([] { return QStringLiteral("hB8B"); });
  const QString version = Version(vp_);
  struct Case {
    const char* what;
    std::function<QString()> query;
    QString reply;
  };
  int count = 0;
  const Case cases[] = {
      {"GetVal", [] { return GetVal(kCmd_version); }, version},
      {"GetVal255", [] { return GetVal255(kCmd_use_capacity); }, "0\r\n"},  // nothing stored
      {"GetValSized", [] { return GetValSized(kCmd_version, 300); }, version},
      {"GetValEx", [&] { return GetValEx(kCmd_printer_version, count); }, version},
      {"GetValRaw",
       [&] {
         QByteArray raw;
         QString text;
         GetValRaw(kCmd_speed, count, raw, text);
         return text;
       },
       QString::fromStdString(vp_.store().value("speed").value_or("?")) + "\r\n"},
      {"GetValArg",
       [] {
         QByteArray buffer;
         const int n = GetValArg("\"get_counter\"", "cut", buffer, 64);
         return QString::fromLatin1(buffer.left(n));
       },
       "321\r\n"},
      {"the device channel's GetVal",
       [&] {
         QString text;
         dev.GetVal(kCmd_label_width, count, text);
         return text;
       },
       "832\r\n"},
      // Names one letter off a listing's are values too.
      {"autoform_switch", [] { return GetVal(kCmd_autoform_switch); }, "0\r\n"},
      {"label_width", [] { return GetVal(kCmd_label_width); }, "832\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QElapsedTimer t;
    t.start();
    const QString reply = c.query();
    const qint64 took = t.elapsed();
    EXPECT_EQ(reply, c.reply);
    EXPECT_LT(took, kQuietMs / 2) << "the line end, not the quiet gap, ended the reply";
    ExpectTheNextReplyAlone();
  }
}

// The first family's version is read twice: the first read ends at its line end, the second waits
// its read time-out for a reply that does not come.
TEST_P(WhereAReplyEnds, TwoReadsOfAOneLineAnswerCostOnlyTheSecondReadsTimeOut) {
  int count = 0;
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(GetValExTwoReads(kCmd_version, count), Version(vp_));
  EXPECT_EQ(count, 0);
  EXPECT_LT(t.elapsed(), kReadMs + kQuietMs / 2);
  ExpectTheNextReplyAlone();
}

// A value in pieces, one byte at a time 20 ms apart (over the link's short gap; CR and LF apart):
// whole, and the next reply alone, as before.
TEST_P(WhereAReplyEnds, AValueInPiecesIsReadWhole) {
  Fault pieces(Fault::Kind::Pieces, 1, 20);
  pieces.onlyName = "version";
  vp_.setFault(pieces);
  EXPECT_EQ(GetVal(kCmd_version), Version(vp_));
  ExpectTheNextReplyAlone();
}

// An answer without its line end still ends only when the line stayed quiet.
TEST_P(WhereAReplyEnds, AnAnswerWithoutItsLineEndWaitsForTheQuietGap) {
  vp_.store().setTextLineEnd("");
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(GetVal(kCmd_version), QString::fromStdString(vp_.profile().firmwareVersion));
  EXPECT_GE(t.elapsed(), kQuietMs - 50);
}

// A key frame's text comes in the size the frame asked for (zero-padded): whole once that much came,
// also in pieces; the next reply alone.
TEST_P(WhereAReplyEnds, AKeyTextEndsOnceItHoldsTheSizeAsked) {
  const QString serial = QString::fromStdString(vp_.store().value("serial_no").value_or("?"));
  for (const int pieceMs : {0, 20}) {
    SCOPED_TRACE(pieceMs ? "in pieces" : "at once");
    if (pieceMs) vp_.setFault(Fault(Fault::Kind::Pieces, 8, pieceMs));
    uint8_t ok = 0;
    QString text;
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(GetKeyText(kKeyTypeText, ok, false, 1, kKeyId_serial_no, 32, text), 32);
    const qint64 took = t.elapsed();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(text, serial);
    EXPECT_LT(took, 3 * pieceMs + kQuietMs / 2) << "the size, not the quiet gap, ended the reply";
    vp_.clearFaults();
    ExpectTheNextReplyAlone();
  }
}

// Each storage listing, a name per line sent 30 ms apart, read whole by each query the pages list
// storage with; the next reply comes alone.
TEST_P(WhereAReplyEnds, AStorageListingSentALineAtATimeIsReadWhole) {
  vp_.withDownloads([](vprinter::Downloads& d) {
    for (const char* kind : {"fonts", "bitmaps", "labels", "autoform"})
      for (const char* name : {"ONE", "TWO", "THREE"}) d.storeFile(kind, std::string(kind) + "_" + name, "x");
    d.setListingLineEnd("\r\n");
  });
  vp_.setFault(Fault(Fault::Kind::Lines, -1, 30));
  struct Case {
    const char* what;
    std::function<QString()> query;
    const char* kind;
  };
  int count = 0;
  const Case cases[] = {
      {"GetVal fonts", [] { return GetVal(kCmd_fonts); }, "fonts"},
      {"GetVal bitmaps", [] { return GetVal(kCmd_bitmaps); }, "bitmaps"},
      {"GetVal labels", [] { return GetVal(kCmd_labels); }, "labels"},
      {"GetVal autoform", [] { return GetVal(kCmd_autoform); }, "autoform"},
      {"GetValSized autoform", [] { return GetValSized(kCmd_autoform, 1024); }, "autoform"},
      {"GetVal255 fonts", [] { return GetVal255(kCmd_fonts); }, "fonts"},
      {"GetValEx labels", [&] { return GetValEx(kCmd_labels, count); }, "labels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString k = c.kind;
    EXPECT_EQ(c.query(), k + "_ONE\r\n" + k + "_TWO\r\n" + k + "_THREE\r\n");
    ExpectTheNextReplyAlone();
  }
}

INSTANTIATE_TEST_SUITE_P(Links, WhereAReplyEnds,
                         ::testing::Values(Link{"Tcp", 0}, Link{"Serial9600", 9600},
                                           Link{"Serial115200", 115200}),
                         [](const ::testing::TestParamInfo<Link>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace reply_end_test
