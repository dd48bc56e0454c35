// The firmware-version check against a virtual printer and the test command plug-in: the printer's
// version by text command, the latest one from the plug-in's version service, the comparison by
// numbers, the new-version dialog and its link, the version dialog, and the check at start.
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <memory>

#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "app/LangSeam.h"
#include "downloads/firmware/FirmwareController.h"
#include "downloads/firmware/FirmwareVersionCheck.h"
#include "downloads/firmware/FormCheckVer.h"
#include "mainwindow/FirmwareCheckControls.h"
#include "mainwindow/ModelControls.h"
#include "printer/cmds_plugin_fixture.h"

// Takes the place of the desktop's URL opener.
class FwLinkRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  // setUrlHandler finds this slot by its name, "open", through the meta-object, so the name and
  // the QUrl parameter must stay as they are.
  void open(const QUrl& url) { urls << url; }
};

namespace mwtest {
namespace {

// Each test starts with a running main window, a loaded and permitted plug-in and an empty box
// list, so a test only sets the versions and looks at what its own check produced.
class FirmwareCheckTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so it is tested here before
    // going on.
    if (HasFatalFailure()) return;
    // The model and port are saved before Start(), so that the start finds them as the last ones
    // used.
    SaveLastModelPort("hB8B", "4", Descriptor());
    form = Start();
    ASSERT_NE(form, nullptr);
    // The check must not run into work still pending from the start, so the start-up timer has to
    // be idle first.
    ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
    gCmdsDll.LoadCmdsDll(plugin.path());
    ASSERT_TRUE(gCmdsDll.IsLoaded());
    plugin.set("perm:8523863384", "1");
    // The permission came after the start's model step: apply the model's controls again, as the
    // next model choice would.
    ApplyModelControls(*form, CurrentModelRuleInput(*form));
    // Boxes from the start would otherwise be counted by tests that compare the whole list.
    boxes.clear();
  }
  void TearDown() override {
    StopModalDrivers();
    // The library is released here because the plugin member, which holds its folder, is destroyed
    // only after TearDown.
    gCmdsDll.FreeCmdsDllLib();
    MainWindowTest::TearDown();
  }
  QPushButton* CheckButton() const { return form->findChild<QPushButton*>("btnChkPrtFwVer"); }
  // The entries are joined and searched for the bare function name, so a call counts whatever its
  // arguments were.
  bool ServiceAsked() { return plugin.log().join("\n").contains("Cmds_GetPrtFirmwareLastOutputInfo"); }
  QStringList BoxTexts() const {
    QStringList out;
    for (const BoxRequest& b : boxes.boxes()) out << b.text;
    return out;
  }
  // Builds the expected text the way the window shows it: a language text with {0} replaced by the
  // value, so a text ending in "{0}" ends in "V1.10" for that version.
  static QString Filled(const char* key, const QString& value) {
    return LangText(QString::fromLatin1(key)).replace(QStringLiteral("{0}"), value);
  }

  cmdsplugin::ProgramFolder plugin;
  TfrmSetTool* form = nullptr;
};

TEST_F(FirmwareCheckTest, LatestIsComparedWithThePrintersVersionByNumbers) {
  // Parts are compared as numbers: 10 is above 9 in V1.10 although it sorts lower as text. A
  // missing part counts as zero, so V1.2.0 equals V1.2, and digits in the name before the version,
  // as in hB8B, do not count. An empty latest version is not newer.
  const struct {
    const char* printer;
    const char* latest;
    bool newer;
  } cases[] = {{"V1.9", "V1.10", true},  {"V1.10", "V1.9", false},  {"V1.9", "V1.9", false},
               {"V1.2", "V1.2.1", true}, {"V1.2.0", "V1.2", false}, {"hB8B V10.2.0", "V10.10.0", true},
               {"V1.9", "", false}};
  plugin.set("fw.ok", "1");
  plugin.set("fw.2", "https://fw.example.com/hB8B.bin");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.printer) + " / " + c.latest);
    vp.store().set("printer_version", c.printer);
    plugin.set("fw.1", c.latest);
    boxes.clear();
    bool shown = false;
    QString announced;
    // The driver is armed before the click, because a modal dialog keeps click() from returning
    // until it is closed.
    WhenModalShown([&](QDialog& d) { announced = d.findChild<QLabel*>("pnlVer")->text(); }, &shown);
    CheckButton()->click();
    EXPECT_EQ(form->Firmware().TestWidgets().edtPFwCurrVer->text(), c.printer);
    EXPECT_EQ(form->txtVersion->text(), c.printer);
    // The latest version is written to its field in every row, even when it is not newer or is
    // empty.
    EXPECT_EQ(form->Firmware().TestWidgets().edtPFwLastOutVer->text(),
              Filled("Lang_All_00210068_11", c.latest));
    if (c.newer) {
      EXPECT_TRUE(shown);
      EXPECT_EQ(announced, Filled("Lang_All_00210068_11", c.latest));
      EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
    } else {
      EXPECT_FALSE(shown);
      EXPECT_EQ(BoxTexts(), QStringList{LangText("Lang_All_00210072_11")});
    }
  }
  // The button sends the family name, here hB8B, as the second argument.
  EXPECT_TRUE(
      plugin.log().contains("Cmds_GetPrtFirmwareLastOutputInfo(" + gKotugiVar->FwVerServiceAddr + ",hB8B)"))
      << plugin.log().join("\n").toStdString();
}

TEST_F(FirmwareCheckTest, AFailedServiceCallOrAPrinterWithoutVersionEndsTheCheck) {
  plugin.set("fw.ok", "0");
  CheckButton()->click();
  EXPECT_EQ(BoxTexts(), QStringList{LangText("Lang_All_00210078_11")});
  EXPECT_EQ(form->Firmware().TestWidgets().edtPFwLastOutVer->text(), "");

  // Zero bytes alone are no version: the service is not asked.
  vp.store().set("printer_version", std::string("\0\0\0", 3));
  // The first half did ask the service, so the log has to be emptied for ServiceAsked() to speak
  // of the second click alone. The permission is set again after the reset.
  plugin.reset();
  plugin.set("perm:8523863384", "1");
  boxes.clear();
  // Starting from "old" proves that the check itself empties the field.
  form->Firmware().TestWidgets().edtPFwCurrVer->setText("old");
  CheckButton()->click();
  EXPECT_EQ(form->Firmware().TestWidgets().edtPFwCurrVer->text(), "");
  EXPECT_FALSE(ServiceAsked());
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
}

TEST_F(FirmwareCheckTest, FamilyNamesForTheService) {
  // The match is exact and case-sensitive: VK306R becomes hB8B, while VK306 and vk306r come back
  // unchanged, as does a name with no family.
  const struct {
    const char* shown;
    const char* family;
  } cases[] = {{"VK306R", "hB8B"},  {"RR985G", "tQ1V"}, {"Suluto Pro", "zH6N"}, {"TV242F", "xP2V"},
               {"nKN-870", "dW0R"}, {"VK306", "VK306"}, {"vk306r", "vk306r"},   {"X137", "X137"}};
  for (const auto& c : cases) EXPECT_EQ(fwcheck::FirmwareFamilyName(c.shown), c.family) << c.shown;
}

TEST_F(FirmwareCheckTest, OnlyAnAbsoluteWebLinkWithAHostIsOpenedThroughTheDesktop) {
  const struct {
    const char* link;
    bool opens;
  } cases[] = {{"https://fw.example.com/hB8B.bin", true},
               {"http://fw.example.com/a", true},
               {"ftp://fw.example.com/a", false},
               {"https:///a.bin", false},
               {"/fw/a.bin", false},
               {"fw.example.com/a.bin", false},
               {"javascript:alert(1)", false},
               {"file:///etc/passwd", false},
               {"https://user:pw@fw.example.com/a", false},
               {"", false}};
  FwLinkRecorder recorder;
  // The refused schemes are recorded too, so a link that slipped through would show up in urls
  // instead of reaching the desktop.
  QDesktopServices::setUrlHandler("https", &recorder, "open");
  QDesktopServices::setUrlHandler("http", &recorder, "open");
  QDesktopServices::setUrlHandler("file", &recorder, "open");
  QDesktopServices::setUrlHandler("javascript", &recorder, "open");
  QDesktopServices::setUrlHandler("ftp", &recorder, "open");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    recorder.urls.clear();
    boxes.clear();
    TfrmCheckPrtFwVer d(form);
    d.SetNewVersionInfo("V2.0", c.link);
    EXPECT_EQ(d.btnDownPrtFwVer->isEnabled(), c.opens);
    // The handler is called directly because a disabled button ignores click(); this shows that it
    // refuses the link by itself, with one error box.
    d.btnDownPrtFwVerClick();
    if (c.opens) {
      EXPECT_EQ(recorder.urls, QList<QUrl>{QUrl(c.link)});
      EXPECT_TRUE(boxes.boxes().isEmpty());
    } else {
      EXPECT_TRUE(recorder.urls.isEmpty());
      EXPECT_EQ(Boxes(BoxKind::Error).size(), 1);
    }
  }
  // URL handlers are shared by the whole process, so they are removed before later tests run.
  for (const char* scheme : {"https", "http", "file", "javascript", "ftp"})
    QDesktopServices::unsetUrlHandler(scheme);
}

TEST_F(FirmwareCheckTest, VersionDialogShowsTheVersionAndAsksUnderTheShownName) {
  vp.store().set("printer_version", "V3.4");
  plugin.set("fw.ok", "1");
  plugin.set("fw.1", "V3.4");
  TfrmCheckVer d(form);
  d.SetPrinterName("VK306R");
  EXPECT_TRUE(d.btnCheckPrtFwVer->isEnabled());
  EXPECT_EQ(d.txtSupport_PFwCurrVer->text(), LangText("Lang_All_00010024_11"));
  d.show();
  // The printer's version arrives some time after show(), so the test waits for it before pressing
  // the check button.
  EXPECT_TRUE(WaitFor([&] { return d.edtPFwCurrVer->text() == "V3.4"; }));
  EXPECT_TRUE(d.edtPFwCurrVer->isReadOnly());
  d.btnCheckPrtFwVer->click();
  // This dialog words the latest version with another language text than the main window's field
  // does.
  EXPECT_EQ(d.edtPFwLastOutVer->text(), Filled("Lang_All_00210077_11", "V3.4"));
  EXPECT_EQ(BoxTexts(), QStringList{LangText("Lang_All_00210072_11")});
  EXPECT_TRUE(
      plugin.log().contains("Cmds_GetPrtFirmwareLastOutputInfo(" + gKotugiVar->FwVerServiceAddr + ",VK306R)"))
      << "the dialog sends the shown name unmapped";
  d.hide();

  // Without the grant the check cannot be started.
  plugin.set("perm:8523863384", "0");
  // A second dialog is built after the grant is withdrawn; its button and label show the refusal
  // straight after construction.
  TfrmCheckVer denied(form);
  EXPECT_FALSE(denied.btnCheckPrtFwVer->isEnabled());
  EXPECT_EQ(denied.txtSupport_PFwCurrVer->text(), LangText("Lang_All_00010023_11"));
}

TEST_F(FirmwareCheckTest, CheckAtStartFollowsTheSystemOption) {
  // The start has already read the printer's version into this field. The steps below build on it:
  // V10.10.0 is newer because 10 is above 2.
  ASSERT_EQ(form->Firmware().TestWidgets().edtPFwCurrVer->text(), "hB8B V10.2.0");
  // Clears the log of earlier calls, so that ServiceAsked() reports only on the checks below.
  plugin.reset();
  plugin.set("perm:8523863384", "1");
  plugin.set("fw.ok", "1");
  plugin.set("fw.1", "V10.10.0");
  plugin.set("fw.2", "https://fw.example.com/hB8B.bin");
  // With the option at "0" the check must end before it reaches the service, even though the
  // permission and a newer version are there.
  gKotugiVar->CheckFwWhenRun = "0";
  fwcheck::CheckFirmwareAtStart(*form);
  EXPECT_FALSE(ServiceAsked());

  gKotugiVar->CheckFwWhenRun = "1";
  bool shown = false;
  WhenModalShown([](QDialog&) {}, &shown);
  fwcheck::CheckFirmwareAtStart(*form);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(ServiceAsked());
  EXPECT_EQ(form->Firmware().TestWidgets().edtPFwLastOutVer->text(),
            Filled("Lang_All_00210068_11", "V10.10.0"));

  // The same version: only the note, no dialog and no box.
  plugin.set("fw.1", "V10.2.0");
  // shown is still true from the check before, so the EXPECT_FALSE below relies on WhenModalShown
  // setting it back.
  WhenModalShown([](QDialog&) {}, &shown);
  fwcheck::CheckFirmwareAtStart(*form);
  EXPECT_FALSE(shown);
  // The button reports an equal version in a box; the check at start stays silent.
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

}  // namespace
}  // namespace mwtest

#include "firmware_check_test.moc"
