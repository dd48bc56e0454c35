// The Wi-Fi certificate blocks, from the wire: a block that arrives split, the line breaks after it, the
// commands after it, and text that is no block.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "vprinter/VirtualPrinter.h"

using namespace vptest;

namespace {

const std::string kCert = "-----BEGIN CERTIFICATE-----\nQUJD\n-----END CERTIFICATE-----";

std::vector<vprinter::CertRecord> certRecords(vprinter::VirtualPrinter& vp) {
  std::vector<vprinter::CertRecord> out;
  vp.withCertificates([&](vprinter::Certificates& c) { out = c.records(); });
  return out;
}

}  // namespace

TEST(Certificates, ABlockInPiecesIsAnsweredOnceItsEndLineIsWhole) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  // The end line cut one dash short must not count as the end.
  ASSERT_TRUE(c.send(doCmd("wifi_client_cert") + "-----BEG"));
  EXPECT_EQ(c.readSome(Ms(200)), "");
  ASSERT_TRUE(c.send(kCert.substr(8, kCert.size() - 9)));
  EXPECT_EQ(c.readSome(Ms(300)), "");
  ASSERT_TRUE(c.send("-\r\n\r\n" + getval("dpi")));
  // The block's answer and the resolution may come in one read.
  EXPECT_EQ(c.readExactly(5), "OK300");
  ASSERT_TRUE(vp.waitForCommands(2));
  EXPECT_EQ(vp.commands().back().name, "dpi") << "the line breaks went with the block";
  const auto r = certRecords(vp);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].data, kCert);
  EXPECT_EQ(r[0].label, "CERTIFICATE");
}

TEST(Certificates, TheEndLineMustCarryTheBeginLinesLabel) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  ASSERT_TRUE(
      c.send(doCmd("wifi_client_key") + "-----BEGIN PRIVATE KEY-----\nQUJD\n-----END CERTIFICATE-----"));
  EXPECT_EQ(c.readSome(Ms(300)), "");
  ASSERT_TRUE(c.send("\n-----END PRIVATE KEY-----"));
  EXPECT_EQ(c.readSome(Ms(2000)), "OK");
  EXPECT_EQ(certRecords(vp)[0].label, "PRIVATE KEY");
}

TEST(Certificates, TextThatIsNoBlockIsRefusedWithoutAnswerAndSilenceKeepsTheBlock) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  ASSERT_TRUE(c.send(doCmd("wifi_root_ca") + "Bag Attributes\n" + kCert));
  EXPECT_EQ(c.readSome(Ms(300)), "");
  EXPECT_EQ(certRecords(vp)[0].error, "not a PEM block");
  vp.withCertificates([](vprinter::Certificates& s) { s.setFault({vprinter::CertFault::Kind::Silence}); });
  ASSERT_TRUE(c.send(doCmd("wifi_root_ca") + kCert));
  EXPECT_EQ(c.readSome(Ms(300)), "");
  vp.withCertificates([](vprinter::Certificates& s) { EXPECT_EQ(s.block("wifi_root_ca"), kCert); });
  // A misspelt name is an ordinary do: the text after it is no block.
  ASSERT_TRUE(c.send(doCmd("wifi_client_certs") + kCert + "\r\n" + getval("dpi")));
  EXPECT_EQ(c.readSome(Ms(2000)), "300");
  EXPECT_EQ(certRecords(vp).size(), 2u);
}
