// The Wi-Fi enterprise certificates: PEM blocks cut from files, a certificate or key sent after its
// do command and acknowledged by "OK" (whole, in two reads, or not at all), a PKCS #12 bundle that
// the test makes with openssl split and sent in order, the refusals before anything is sent, and
// the enterprise server settings on the key path. Against the virtual printer over a real socket.
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QProcess>
#include <QTemporaryDir>

#include "ParamPageFixture.h"
#include "app/LangMessages.h"
#include "app/LangRoutines.h"
#include "app/Redact.h"
#include "app/mdlFunction.h"
#include "mainwindow/ModalDriver.h"
#include "parameters/FrameWiFiSecret.h"
#include "parameters/core/WifiCertCore.h"
#include "printer/mdlKeyCmdFrame.h"

namespace ptest {
namespace {

using vprinter::CertFault;
using vprinter::CertRecord;

const QByteArray kCert =
    "-----BEGIN CERTIFICATE-----\nMIIBszCCAVmgAwIBAgIUQ\nZmFrZQ==\n-----END CERTIFICATE-----";
const QByteArray kKey = "-----BEGIN PRIVATE KEY-----\nMIGHAgEAMBMGByqGSM49\n-----END PRIVATE KEY-----";

TEST(WifiPem, ExtractPemBlockTakesTheFirstWholeBlockOrNothing) {
  const QByteArray cb = wificert::kCertBegin, ce = wificert::kCertEnd;
  const QByteArray kb = wificert::kKeyBegin, ke = wificert::kKeyEnd;
  struct Row {
    const char* name;
    QByteArray data, begin, end, expected;
  } rows[] = {
      {"a block and its line break", kCert + "\n", cb, ce, kCert},
      {"text before the block", "Bag Attributes\n    localKeyID: 01 02\nsubject=CN = a\n" + kCert + "\n", cb,
       ce, kCert},
      {"two certificates: the first", kCert + "\n" + kCert.left(27) + "\nQUJD\n" + ce + "\n", cb, ce, kCert},
      {"the private key", kKey + "\r\n", kb, ke, kKey},
      {"a key asked for in a certificate file", kCert, kb, ke, ""},
      {"the first --- starts no begin marker", "note --- see below\n" + kCert, cb, ce, ""},
      {"four dashes before BEGIN", "-" + kCert, cb, ce, ""},
      {"a begin marker one letter short", "-----BEGIN CERTIFICAT-----\nQUJD\n" + ce, cb, ce, ""},
      {"no --- after the begin marker", cb + "\nQUJD\n", cb, ce, ""},
      {"the end marker of another label", cb + "\nQUJD\n" + ke, cb, ce, ""},
      {"an end marker cut short", cb + "\nQUJD\n-----END CERTIFICATE----", cb, ce, ""},
      {"the begin marker cut at the end of the data", "-----BEGIN CERT", cb, ce, ""},
      {"two dashes only", "--BEGIN CERTIFICATE--", cb, ce, ""},
      {"nothing", "", cb, ce, ""},
  };
  for (const Row& r : rows)
    EXPECT_EQ(wificert::ExtractPemBlock(r.data, r.begin, r.end), r.expected) << r.name;
}

TEST(WifiPem, TheBlockKindComesFromTheFileNameAlone) {
  struct Row {
    const char* path;
    bool found;
    const char* begin;
  } rows[] = {
      {"/home/u/ClientCert.pem", true, wificert::kCertBegin},
      {"/home/u/Clientkey.pem", true, wificert::kKeyBegin},
      {"/home/u/RootCA.pem", true, wificert::kCertBegin},
      {"/home/ClientCert/Clientkey.pem", true, wificert::kKeyBegin},  // the folder says nothing
      {"/home/Clientkey/ca.pem", false, ""},
      {"/home/u/clientcert.pem", false, ""},  // exact case
      {"/home/u/ClientKey.pem", false, ""},
      {"/home/u/ClientCert-and-Clientkey.pem", true, wificert::kCertBegin},  // tested in order
  };
  for (const Row& r : rows) {
    QByteArray begin, end;
    EXPECT_EQ(wificert::PemMarkersForFile(r.path, begin, end), r.found) << r.path;
    EXPECT_EQ(begin, QByteArray(r.begin)) << r.path;
  }
}

TEST(WifiPem, ServerKeysAreMaskedInLoggedFrames) {
  for (const uint16_t key : {uint16_t(125), uint16_t(160), uint16_t(161), uint16_t(159), uint16_t(162)}) {
    const QByteArray frame = BuildSetKeyFrame(1, key, 32, "corp-user");
    const bool secret = key != 159 && key != 162;
    EXPECT_EQ(RedactFrame(frame).contains("corp-user"), !secret) << key;
  }
}

// ---- Against the printer ----

QString Lang(const char* key) {
  return ReadLangString(gLangFileName, gLangId, QString::fromLatin1(key));
}

class WifiCert : public ParamPageTest {
 protected:
  void SetUp() override {
    ParamPageTest::SetUp();
    ASSERT_TRUE(files.isValid());
    form = StartOn("tQ1V", QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0)));
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(gCmdGeneration, 1);
    previousObserver =
        wificert::SetToolRunObserver([this](const wificert::ToolRun& run) { runs.push_back(run); });
  }
  void TearDown() override {
    wificert::SetToolRunObserver(previousObserver);
    ParamPageTest::TearDown();
  }

  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = files.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    return path;
  }
  std::vector<CertRecord> Records() {
    std::vector<CertRecord> out;
    printer.withCertificates([&](vprinter::Certificates& c) { out = c.records(); });
    return out;
  }
  void Fault(CertFault f) {
    printer.withCertificates([&](vprinter::Certificates& c) { c.setFault(f); });
  }
  QStringList ErrorTexts() const {
    QStringList out;
    for (const BoxRequest& b : Boxes(BoxKind::Error)) out << b.text;
    return out;
  }

  // Runs openssl as the test's own tool to make throwaway keys, certificates and bundles.
  static bool Openssl(const QStringList& args, const QString& folder) {
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
      ADD_FAILURE() << "openssl " << args.join(' ').toStdString() << ": "
                    << p.readAllStandardError().toStdString();
      return false;
    }
    return true;
  }
  // A client certificate with its key and a CA certificate in a bundle under that name.
  // legacy: the older exporters' algorithms, which the tool reads only when asked to.
  QString MakeBundle(const QString& name, const QByteArray& password, bool withCa = true, bool legacy = false) {
    const QString dir = files.path();
    const QStringList ec{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-days", "2"};
    EXPECT_TRUE(Openssl(QStringList{"req", "-x509", "-subj", "/CN=client"} + ec +
                            QStringList{"-keyout", "key.pem", "-out", "cert.pem"},
                        dir));
    EXPECT_TRUE(Openssl(QStringList{"req", "-x509", "-subj", "/CN=root"} + ec +
                            QStringList{"-keyout", "cakey.pem", "-out", "ca.pem"},
                        dir));
    QStringList args{"pkcs12",  "-export", "-in", "cert.pem", "-inkey",
                     "key.pem", "-out",    name,  "-passout", "pass:" + QString::fromLatin1(password)};
    if (withCa)
      args << "-certfile"
           << "ca.pem";
    if (legacy) args << "-legacy";
    EXPECT_TRUE(Openssl(args, dir));
    return files.filePath(name);
  }
  QByteArray Pem(const char* file) {
    QFile f(files.filePath(QString::fromLatin1(file)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll().trimmed();
  }

  // Opens the dialog from the Wi-Fi tab for the security type and runs the step inside it.
  void WithDialog(int securityType, const std::function<void(TForm28&)>& step) {
    auto* type = W<QComboBox>("cmbSecretType");
    Choose(type, securityType);
    auto* button = W<QPushButton>("btnDownloadSecret");
    ASSERT_TRUE(button->isVisibleTo(button->parentWidget()));
    bool ran = false;
    mwtest::WhenModalShown(
        [&](QDialog& d) {
          auto* dialog = qobject_cast<TForm28*>(&d);
          ASSERT_NE(dialog, nullptr);
          step(*dialog);
        },
        &ran);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(ran);
  }
  template <class T>
  static T* In(QWidget& d, const char* name) {
    T* w = d.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // The bundle chosen through the dialog's file box, the password typed, the download pressed; waits
  // until the split and the sending are over.
  void DownloadBundle(TForm28& d, const QString& bundle, const QString& password) {
    boxes.queueAnswer({BoxOk, bundle});
    QTest::mouseClick(In<QPushButton>(d, "btnSelcetCa"), Qt::LeftButton);
    In<QLineEdit>(d, "txtcertPassword")->setText(password);
    auto* download = In<QPushButton>(d, "btnDownload");
    QTest::mouseClick(download, Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return !d.Converting() && download->isEnabled(); }, 30000));
  }

  vprinter::VirtualPrinter printer{*vprinter::findProfile("tQ1V")};
  QTemporaryDir files;
  TfrmSetTool* form = nullptr;
  std::vector<wificert::ToolRun> runs;
  wificert::ToolRunObserver previousObserver;
};

TEST_F(WifiCert, APemFileGoesAfterItsDoAndTheAnswerMayComeWholeOrInTwoReads) {
  struct Row {
    const char* name;
    CertFault fault;
    bool ok;
  } rows[] = {
      {"OK at once", {}, true},
      {"O, then K after the first read gave up", {CertFault::Kind::Split, 300}, true},
      {"silence over three reads", {CertFault::Kind::Silence}, false},
      {"NO", {CertFault::Kind::Reply, 0, "NO"}, false},
      {"OK and one byte more", {CertFault::Kind::Reply, 0, "OKK"}, false},
      {"ok in small letters", {CertFault::Kind::Reply, 0, "ok"}, false},
  };
  const QString path = Write("ClientCert.pem", "Bag Attributes\n" + kCert + "\n");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Fault(r.fault);
    printer.clearRecord();
    boxes.clear();
    const std::size_t before = Records().size();
    EXPECT_EQ(wificert::DownloadPemFile(path, kCmd_wifi_client_cert, true), r.ok);
    const auto records = Records();
    ASSERT_EQ(records.size(), before + 1);
    EXPECT_EQ(records.back().name, "wifi_client_cert");
    EXPECT_EQ(QByteArray::fromStdString(records.back().data), kCert) << "the block alone, cut from the file";
    // The do frame first, then the raw bytes straight after it.
    const std::string wire = printer.received();
    const std::string doFrame = "\x1B\x1C& V1 do \"wifi_client_cert\"\r\n";
    ASSERT_EQ(wire.find(doFrame), 0u) << wire;
    EXPECT_EQ(wire.substr(doFrame.size()), kCert.toStdString());
    EXPECT_EQ(ErrorTexts(), r.ok ? QStringList() : QStringList{gTxt_Err_ReadData});
    EXPECT_EQ(gPortOpenFlag.load(), 0) << "the port is closed again";
  }
}

TEST_F(WifiCert, AFileWithoutItsBlockFailsInBundleModeAndGoesWholeAsASinglePem) {
  const QByteArray odd = "comment --- here\n" + kCert + "\n";
  const QString path = Write("RootCA.pem", odd);
  EXPECT_FALSE(wificert::DownloadPemFile(path, kCmd_wifi_root_ca, true));
  EXPECT_EQ(ErrorTexts(), QStringList{gTxt_Err_WriteData + "[0]"});
  boxes.clear();
  // Whole, as the user's file stands; this printer refuses text before the begin line.
  const QString pem = Write("RootCA2.pem", kCert + "\r\n");
  EXPECT_TRUE(wificert::DownloadPemFile(pem, kCmd_wifi_root_ca, false)) << BoxesText().toStdString();
  EXPECT_TRUE(printer.received().ends_with((kCert + "\r\n").toStdString()));
}

TEST_F(WifiCert, AFailedWriteOfTheDoSaysSoAndSendsNothingElse) {
  const QString path = Write("Clientkey.pem", kKey);
  const std::size_t before = printer.connections().size();
  ASSERT_TRUE(OpenPortIfClosed());
  ASSERT_TRUE(printer.waitForConnections(before + 1));
  const int link = printer.connections().back().id;
  printer.setFault(link, vprinter::Fault::Kind::RefuseWrite);
  ASSERT_TRUE(WaitFor([&] { return !printer.connections().back().open; }));
  EXPECT_FALSE(wificert::DownloadPemFile(path, kCmd_wifi_client_key, true));
  EXPECT_EQ(ErrorTexts(), QStringList{gTxt_Err_WriteData});
  EXPECT_TRUE(Records().empty());
  ClosePortQuiet();
}

TEST_F(WifiCert, ABundleIsSplitAndSentCertKeyCaWithThePasswordNeverOnALineOrOnDisk) {
  const QByteArray password = "s3cret-Pa55";
  const QString bundle = MakeBundle("client.p12", password);
  WithDialog(1, [&](TForm28& d) {
    boxes.clear();
    DownloadBundle(d, bundle, "  " + password + " ");  // trimmed
    EXPECT_TRUE(d.StepOk()) << BoxesText().toStdString();
  });
  const auto records = Records();
  ASSERT_EQ(records.size(), 3u) << BoxesText().toStdString();
  EXPECT_EQ(records[0].name, "wifi_client_cert");
  EXPECT_EQ(QByteArray::fromStdString(records[0].data), Pem("cert.pem"));
  EXPECT_EQ(records[1].name, "wifi_client_key");
  EXPECT_EQ(QByteArray::fromStdString(records[1].data), Pem("key.pem"));
  EXPECT_EQ(records[2].name, "wifi_root_ca");
  EXPECT_EQ(QByteArray::fromStdString(records[2].data), Pem("ca.pem"));
  const auto infos = Boxes(BoxKind::Info);
  ASSERT_EQ(infos.size(), 1);
  EXPECT_EQ(infos[0].text, gTxt_DownloadSuccess);
  EXPECT_TRUE(ErrorTexts().isEmpty());

  ASSERT_EQ(runs.size(), 3u);
  for (const wificert::ToolRun& run : runs) {
    EXPECT_FALSE(run.arguments.join(' ').contains(QString::fromLatin1(password)))
        << run.arguments.join(' ').toStdString();
    EXPECT_FALSE(run.arguments.join(' ').contains(QLatin1String("pass:")));
    EXPECT_FALSE(run.arguments.contains(bundle)) << "the user's path never reaches the tool";
    EXPECT_FALSE(QDir(run.workingFolder).exists()) << "the working folder is gone";
  }
  EXPECT_TRUE(QFile::exists(bundle)) << "the user's bundle stays";
}

TEST_F(WifiCert, ABundleOfAnOlderExporterIsSplitWithTheToolsLegacyAlgorithms) {
  const QByteArray password = "old-Pa55";
  const QString bundle = MakeBundle("old.p12", password, true, true);
  WithDialog(1, [&](TForm28& d) {
    boxes.clear();
    DownloadBundle(d, bundle, password);
    EXPECT_TRUE(d.StepOk()) << BoxesText().toStdString();
  });
  const auto records = Records();
  ASSERT_EQ(records.size(), 3u) << BoxesText().toStdString();
  EXPECT_EQ(QByteArray::fromStdString(records[0].data), Pem("cert.pem"));
  EXPECT_EQ(QByteArray::fromStdString(records[1].data), Pem("key.pem"));
  EXPECT_EQ(QByteArray::fromStdString(records[2].data), Pem("ca.pem"));
  EXPECT_TRUE(ErrorTexts().isEmpty()) << BoxesText().toStdString();
  // The key step is refused once without the option, then every step runs with it.
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_FALSE(runs[0].arguments.contains("-legacy"));
  EXPECT_TRUE(runs[0].arguments.contains("-nocerts"));
  EXPECT_TRUE(runs[1].arguments.contains("-nocerts"));
  for (size_t i = 1; i < runs.size(); ++i) EXPECT_TRUE(runs[i].arguments.contains("-legacy")) << i;
}

TEST_F(WifiCert, AWrongPasswordIsNotRetriedWithTheLegacyAlgorithms) {
  const QString bundle = MakeBundle("old.p12", "right", true, true);
  WithDialog(1, [&](TForm28& d) {
    boxes.clear();
    DownloadBundle(d, bundle, "wrong");
    EXPECT_FALSE(d.StepOk());
  });
  EXPECT_TRUE(Records().empty());
  ASSERT_FALSE(ErrorTexts().isEmpty());
  EXPECT_EQ(runs.size(), 1u) << "a refusal of another kind is not retried";
  for (const wificert::ToolRun& run : runs) EXPECT_TRUE(run.arguments.contains("-nocerts"));
}

TEST_F(WifiCert, ThePasswordIsInNoFileOfTheWorkingFolderWhileTheToolRuns) {
  const QByteArray password = "s3cret-Pa55";
  const QString bundle = MakeBundle("client.pfx", password);
  QStringList seen;
  wificert::SetToolRunObserver([&](const wificert::ToolRun& run) {
    EXPECT_EQ(
        QFileInfo(run.workingFolder).permissions() & (QFile::ReadOther | QFile::ReadGroup | QFile::ExeOther),
        0)
        << "owner only";
    EXPECT_FALSE(QFileInfo(run.workingFolder).absoluteFilePath().startsWith(files.path()))
        << "not beside the bundle";
    QDirIterator it(run.workingFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile f(it.next());
      seen << QFileInfo(f).fileName();
      EXPECT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_FALSE(f.readAll().contains(password)) << f.fileName().toStdString();
    }
  });
  WithDialog(2, [&](TForm28& d) { DownloadBundle(d, bundle, password); });
  EXPECT_EQ(seen, QStringList({"bundle.p12", "bundle.p12", "bundle.p12"})) << "no key file, no batch";
  EXPECT_EQ(Records().size(), 3u) << BoxesText().toStdString();
}

TEST_F(WifiCert, RefusalsBeforeAnythingIsSent) {
  const QString bundle = MakeBundle("client.p12", "right");
  const QString blank = files.filePath("my bundle.p12");
  ASSERT_TRUE(QFile::copy(bundle, blank));
  WithDialog(1, [&](TForm28& d) {
    auto* path = In<QLineEdit>(d, "txtlblCertificate");
    // An empty password: said, and the tool never runs.
    boxes.clear();
    DownloadBundle(d, bundle, "   ");
    EXPECT_EQ(ErrorTexts(), QStringList{Lang("certificateTip1")});
    EXPECT_TRUE(runs.empty());
    // A wrong password: the tool's refusal under the dialog's text.
    boxes.clear();
    DownloadBundle(d, bundle, "wrong");
    ASSERT_EQ(ErrorTexts().size(), 1);
    EXPECT_TRUE(ErrorTexts()[0].startsWith(Lang("certificateTip3"))) << ErrorTexts()[0].toStdString();
    EXPECT_GT(ErrorTexts()[0].size(), Lang("certificateTip3").size()) << "the tool's own error text follows";
    EXPECT_FALSE(d.StepOk());
    // A name with a blank is refused when chosen; the path edit keeps the previous bundle.
    boxes.clear();
    boxes.queueAnswer({BoxOk, blank});
    QTest::mouseClick(In<QPushButton>(d, "btnSelcetCa"), Qt::LeftButton);
    EXPECT_EQ(path->text(), bundle);
    EXPECT_EQ(ErrorTexts(), QStringList{CheckAsciiFileName("my bundle.p12")});
    EXPECT_FALSE(ErrorTexts()[0].isEmpty());
  });
  EXPECT_TRUE(Records().empty());
  for (const Command& c : printer.commands()) EXPECT_NE(c.kind, Command::Kind::Do) << vprinter::describe(c);
}

TEST_F(WifiCert, AToolThatCannotStartOrHangsIsReported) {
  const QString bundle = MakeBundle("client.p12", "pw");
  // A tool that never answers: a stand-in openssl first on the search path.
  QTemporaryDir bin;
  QFile fake(bin.filePath("openssl"));
  ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
  fake.write("#!/bin/sh\nexec /bin/sleep 30\n");
  fake.close();
  fake.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
  {
    ScopedEnv path("PATH", bin.path().toUtf8());
    const int old = wificert::SetToolTimeoutMs(400);
    WithDialog(1, [&](TForm28& d) {
      QElapsedTimer t;
      t.start();
      DownloadBundle(d, bundle, "pw");
      EXPECT_LT(t.elapsed(), 5000) << "killed after the time-out";
    });
    wificert::SetToolTimeoutMs(old);
    ASSERT_EQ(ErrorTexts().size(), 1);
    EXPECT_EQ(ErrorTexts()[0], "openssl did not finish within 1 seconds and was stopped.");
  }
  boxes.clear();
  {
    ScopedEnv path("PATH", files.filePath("nothing-here").toUtf8());
    WithDialog(1, [&](TForm28& d) { DownloadBundle(d, bundle, "pw"); });
    EXPECT_EQ(ErrorTexts(), QStringList{Lang("Lang_Cert_ToolMissing")});
  }
  EXPECT_TRUE(Records().empty());
}

TEST_F(WifiCert, ASilentPrinterStopsTheBundleAtTheFileItDidNotAcknowledge) {
  const QString bundle = MakeBundle("client.p12", "pw");
  Fault({CertFault::Kind::Silence, 0, "", "wifi_client_key"});
  WithDialog(1, [&](TForm28& d) {
    DownloadBundle(d, bundle, "pw");
    EXPECT_FALSE(d.StepOk());
  });
  const auto records = Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].name, "wifi_client_key");
  EXPECT_EQ(ErrorTexts(), QStringList{gTxt_Err_ReadData});
  EXPECT_TRUE(Boxes(BoxKind::Info).isEmpty());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

TEST_F(WifiCert, TheSinglePemRowsSendTheirFileWhole) {
  const QString key = Write("Clientkey.pem", "Bag Attributes\n" + kKey + "\n");
  WithDialog(2, [&](TForm28& d) {
    auto* type = In<QComboBox>(d, "cmbDownloadType");
    Choose(type, 1);
    EXPECT_TRUE(In<QGroupBox>(d, "gDownloadPem")->isVisible());
    EXPECT_FALSE(In<QGroupBox>(d, "GCertificateDownload")->isVisible());
    boxes.queueAnswer({BoxOk, key});
    QTest::mouseClick(In<QPushButton>(d, "btnSelcetPem1"), Qt::LeftButton);
    EXPECT_EQ(In<QLineEdit>(d, "txtClientkey")->text(), key);
    boxes.clear();
    QTest::mouseClick(In<QPushButton>(d, "btnClientkey"), Qt::LeftButton);
  });
  // This printer takes only what begins with the begin line: the whole file is refused, not cut.
  const auto records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].name, "wifi_client_key");
  EXPECT_EQ(records[0].error, "not a PEM block");
  EXPECT_EQ(ErrorTexts(), QStringList{gTxt_Err_ReadData});
}

TEST_F(WifiCert, ServerSettingsAreWrittenPerSecurityType) {
  struct Row {
    const char* name;
    int type;
    const char *user, *password, *domain;
    bool factory;
    std::vector<std::string> writes;
    const char* error;  // the refusal's text; empty: written
  } rows[] = {
      {"EAP-TLS domain", 1, "", "", "corp.example", false, {"#161=", "#159=1", "do save_param_zone"}, ""},
      {"EAP-PEAP", 2, "alice", "pw 1", "", false, {"#160=", "#125=", "#159=2", "do save_param_zone"}, ""},
      {"factory mode unlocks first",
       2,
       "alice",
       "pw",
       "",
       true,
       {"do unlock_para", "#160=", "#125=", "#159=2", "do save_param_zone"},
       ""},
      {"EAP-TLS without domain", 1, "", "", "  ", false, {}, "Enter the domain."},
      {"EAP-PEAP without user", 2, " ", "pw", "", false, {}, "Enter the user name."},
      {"EAP-PEAP without password", 2, "alice", "", "", false, {}, "Enter the password."},
      {"a user name of 32 bytes",
       2,
       "abcdefghijklmnopqrstuvwxyz012345",
       "pw",
       "",
       false,
       {"#160=", "#125=", "#159=2", "do save_param_zone"},
       ""},
      {"a user name of 33 bytes",
       2,
       "abcdefghijklmnopqrstuvwxyz0123456",
       "pw",
       "",
       false,
       {},
       "User name is longer than 32 bytes and cannot be sent."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    gAccessLevel = r.factory ? 0 : 1;
    printer.clearRecord();
    boxes.clear();
    WithDialog(r.type, [&](TForm28& d) {
      if (r.type == 1) {
        EXPECT_FALSE(In<QLineEdit>(d, "txtUsername")->isVisible());
        In<QLineEdit>(d, "txtDomain")->setText(r.domain);
      } else {
        EXPECT_FALSE(In<QLineEdit>(d, "txtDomain")->isVisible());
        EXPECT_EQ(In<QLineEdit>(d, "txtPassword")->echoMode(), QLineEdit::Password);
        In<QLineEdit>(d, "txtUsername")->setText(r.user);
        In<QLineEdit>(d, "txtPassword")->setText(r.password);
      }
      printer.clearRecord();
      QTest::mouseClick(In<QPushButton>(d, "btnSet"), Qt::LeftButton);
    });
    // The printer parses on its own thread: wait until the last frame has arrived (the frames are
    // checked against the row's access level, which stays set until then).
    EXPECT_TRUE(WaitFor([&] { return Writes(printer).size() >= r.writes.size(); }));
    std::vector<std::string> writes;
    for (std::string w : Writes(printer))
      writes.push_back(w.rfind("#16", 0) == 0 || w.rfind("#125", 0) == 0 ? w.substr(0, w.find('=') + 1) : w);
    EXPECT_EQ(writes, r.writes);
    if (*r.error) {
      EXPECT_EQ(ErrorTexts(), QStringList{QString::fromUtf8(r.error)});
      continue;
    }
    EXPECT_EQ(Boxes(BoxKind::Info).size(), 1) << BoxesText().toStdString();
    // The texts travel zero-padded to 32 bytes, exactly as typed.
    for (const Command& c : printer.commands())
      if (c.kind == Command::Kind::SetKey && c.keyId != 159) {
        ASSERT_EQ(c.value.size(), 32u);
        const std::string typed = c.keyId == 161 ? r.domain : c.keyId == 160 ? r.user : r.password;
        EXPECT_EQ(c.value.substr(0, c.value.find('\0')), typed);
      }
  }
  gAccessLevel = 1;
}

TEST_F(WifiCert, TheDialogShowsWhatThePrinterKeepsForItsType) {
  printer.store().set("#161", "corp.example");
  printer.store().set("#160", "alice");
  printer.store().set("#125", "pw-stored");
  WithDialog(1, [&](TForm28& d) {
    EXPECT_EQ(In<QLineEdit>(d, "txtDomain")->text(), "corp.example");
    EXPECT_TRUE(In<QLineEdit>(d, "txtUsername")->text().isEmpty());
    EXPECT_EQ(In<QLineEdit>(d, "txtcertPassword")->echoMode(), QLineEdit::Password);
  });
  WithDialog(2, [&](TForm28& d) {
    EXPECT_EQ(In<QLineEdit>(d, "txtUsername")->text(), "alice");
    EXPECT_EQ(In<QLineEdit>(d, "txtPassword")->text(), "pw-stored");
    EXPECT_TRUE(In<QLineEdit>(d, "txtDomain")->text().isEmpty());
  });
  EXPECT_EQ(gPortOpenFlag.load(), 0) << "the read closes the port it opened";
  // Personal hides the button.
  auto* type = W<QComboBox>("cmbSecretType");
  auto* button = W<QPushButton>("btnDownloadSecret");
  Choose(type, 0);
  EXPECT_FALSE(button->isVisibleTo(button->parentWidget()));
  Choose(type, 2);
  EXPECT_TRUE(button->isVisibleTo(button->parentWidget()));
}

}  // namespace
}  // namespace ptest
