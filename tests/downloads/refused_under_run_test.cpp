// What a handler refused under a download run leaves: the busy message and nothing else. The Wi-Fi
// certificate's downloads and its read show no write error after it and no fields as if read; the
// version check keeps the versions shown. And a start whose free-storage answer is no number says
// so in one box, not two.
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "TransferWindowFixture.h"
#include "common/CaseNames.h"
#include "downloads/firmware/FirmwareVersionCheck.h"
#include "parameters/core/WifiCertCore.h"
#include "printer/PortOwner.h"

namespace xferwin {
namespace refused {
namespace {

using gem_test::PrintTo;

// Base for handlers called while the printer is taken: StartRun occupies it, TextCommands gives a
// list to compare before and after the handler, and WaitForTheRunsEnd lets the download finish
// before the test returns.
class RefusedUnderRun : public TransferWindowTest {
 protected:
  // A template download on a slow printer: the printer is the run's until it ends.
  void StartRun(TfrmSetTool* form) {
    // Set before the download starts, so the run is slow from its first block and still holds the
    // printer when the handler is called.
    SetDownloadFault({DownloadFault::Kind::SlowAck, -1, 100});
    Download(form, form->FileTypeLabels(), WriteFile("run.prn", Pattern(30 * 1024)));
    // The handler may only be called once the port is taken; earlier it could go through instead
    // of being refused.
    ASSERT_TRUE(WaitFor([] { return PrinterBusy(); }, 10000));
    // Drops whatever the start showed, so a later count of one box means the refused handler's box
    // alone.
    boxes.clear();
  }
  // Keeps commands by prefix, since the running download may go on adding its own. The space in
  // "do " matters: a command beginning with "download" starts with "do" but not with "do ", so it
  // stays out of the comparison.
  std::vector<std::string> TextCommands() const {
    std::vector<std::string> out;
    for (const std::string& c : Commands())
      if (c.rfind("getval", 0) == 0 || c.rfind("setval", 0) == 0 || c.rfind("do ", 0) == 0) out.push_back(c);
    return out;
  }
  // Waits for both the window's run and the port, as either may end first.
  void WaitForTheRunsEnd(TfrmSetTool* form) {
    ASSERT_TRUE(WaitFor([&] { return !form->Transfer().Running() && !PrinterBusy(); }, 60000));
  }
};

// One refused entry point; its name becomes the test's suffix, so it must be unique and
// alphanumeric.
struct CertCase {
  const char* name;
  // The step as the certificate dialog takes it; false when it did nothing.
  std::function<bool(const QString& file, wificert::ServerSettings& shown)> step;
};

class CertUnderRun : public RefusedUnderRun, public ::testing::WithParamInterface<CertCase> {};

TEST_P(CertUnderRun, OnlyTheBusyMessageNothingSentNothingShownAsRead) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  const QString file =
      WriteFile("ClientCert.pem", "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n");
  StartRun(form);
  // Taken after StartRun, so the commands of the window's opening are in both lists.
  const std::vector<std::string> before = TextCommands();
  wificert::ServerSettings shown;
  shown.securityMode = 2;
  // Recognisable values: a step that filled or cleared the fields would replace them.
  shown.user = QStringLiteral("kept-user");
  shown.password = QStringLiteral("kept-password");
  EXPECT_FALSE(GetParam().step(file, shown));
  // Asserted rather than expected, because the next line indexes the first box.
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[0].text, PrinterBusyText());
  EXPECT_EQ(shown.user, QStringLiteral("kept-user"));
  EXPECT_EQ(shown.password, QStringLiteral("kept-password"));
  EXPECT_EQ(TextCommands(), before);
  WaitForTheRunsEnd(form);
  // All 30,720 bytes arrived, so the refused step did not disturb the run. The explicit length
  // keeps the comparison from stopping at a zero byte.
  EXPECT_EQ(Stored("labels", "run.zpl.prn"), std::string(Pattern(30 * 1024).constData(), 30 * 1024));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CertUnderRun,
    ::testing::Values(CertCase{"DownloadOneFile",
                               [](const QString& file, wificert::ServerSettings&) {
                                 return wificert::DownloadPemFile(
                                     file, wificert::CmdNameForFile(QStringLiteral("ClientCert.pem")), true);
                               }},
                      CertCase{"DownloadTheBundle",
                               [](const QString&, wificert::ServerSettings&) {
                                 wificert::PemSet set;
                                 set.clientCert =
                                     "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n";
                                 return wificert::DownloadPemSet(set);
                               }},
                      CertCase{"ReadTheServerSettings",
                               [](const QString&, wificert::ServerSettings& shown) {
                                 // The one step that is handed the seeded fields to fill.
                                 return wificert::ReadServerSettings(shown);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RefusedUnderRun, TheVersionCheckKeepsTheShownVersions) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  // Declared before its children, so it is destroyed after them and does not delete widgets that
  // live on the stack.
  QWidget window;
  QPushButton button(&window);
  QLineEdit current(&window), latest(&window), info(&window);
  current.setText(QStringLiteral("hB8B V10.2.0"));
  // Differs from the current version, so a mix-up of the two fields would show.
  latest.setText(QStringLiteral("hB8B V10.3.0"));
  info.setText(QStringLiteral("hB8B V10.2.0"));
  StartRun(form);
  const std::vector<std::string> before = TextCommands();
  fwcheck::RunOnlineCheck(fwcheck::TCheckSite::MainWindow, QStringLiteral("hB8B"),
                          {&window, &button, &current, &latest, &info});
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[0].text, PrinterBusyText());
  EXPECT_EQ(current.text(), QStringLiteral("hB8B V10.2.0"));
  EXPECT_EQ(latest.text(), QStringLiteral("hB8B V10.3.0"));
  EXPECT_EQ(info.text(), QStringLiteral("hB8B V10.2.0"));
  EXPECT_EQ(TextCommands(), before);
  WaitForTheRunsEnd(form);
}

TEST_F(RefusedUnderRun, AFreeStorageAnswerThatIsNoNumberIsOneBoxAndNothingIsAnnounced) {
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  // Begins with digits yet is no number, so a parse that stops at the "x" and accepts 12 would
  // fail this test.
  vprinter::Fault reply(vprinter::Fault::Kind::Garbage, -1, -1, "12x4");
  // Limits the bad answer to this one query.
  reply.onlyName = "remain_capacity";
  printer->setFault(reply);
  Download(form, form->FileTypeLabels(), WriteFile("q.prn", Pattern(100)));
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_TRUE(boxes.boxes()[0].text.endsWith(QStringLiteral(" (ERRNO:20200525_175901)")))
      << BoxesText().toStdString();
  // Searches the whole command, not only its start, over everything recorded since the window
  // opened.
  for (const std::string& cmd : Commands()) EXPECT_EQ(cmd.find("download"), std::string::npos) << cmd;
  EXPECT_EQ(form->Transfer().TestWidgets().btnDLFile->text(), TXferController::StartCaption());
  // Zero means the shared port is closed again after the failed start.
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

}  // namespace
}  // namespace refused
}  // namespace xferwin
