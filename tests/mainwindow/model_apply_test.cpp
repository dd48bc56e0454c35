// The model application of the main window, driven through the model combo against virtual
// printers: detection of generation and resolution, the port saved per model, the next run's
// warning, the factory defaults and the firmware-version lookup of the probe.
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "MainWindowFixture.h"
#include "app/LangSeam.h"
#include "downloads/firmware/FirmwareController.h"
#include "mainwindow/console/DeveloperWindows.h"
#include "parameters/ParamPageShell.h"
#include "printer/FTNClass.h"
#include "printer/PrinterAnswers.h"
#include "printer/cmds_plugin_fixture.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlModelDetect.h"

namespace mwtest {
namespace {

using vprinter::Command;

class ModelApplyTest : public MainWindowTest {
 protected:
  // Starts and waits until the start-up probe has run.
  TfrmSetTool* StartAndSettle(const QString& edition = QString()) {
    TfrmSetTool* form = Start(edition);
    if (form) {
      EXPECT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
    }
    return form;
  }
  // Chooses a model the way a user does: a key press on the combo, which activates the item.
  static void ChooseModel(TfrmSetTool* form, const QString& shownName) {
    const int target = form->ComboBox5->findText(shownName);
    ASSERT_GE(target, 0) << shownName.toStdString();
    const bool fromAbove = target > 0 || form->ComboBox5->count() == 1;
    form->ComboBox5->setCurrentIndex(fromAbove ? target - 1 : target + 1);
    form->ComboBox5->setFocus();
    QTest::keyClick(form->ComboBox5, fromAbove ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(form->ComboBox5->currentText(), shownName);
  }
  QString SysPm(const QString& key) { return plat::ReadProfileString(SysPmFile(), "SysPm_LastPrtPort", key); }
  static std::vector<std::string> Queries(const vprinter::VirtualPrinter& printer) {
    std::vector<std::string> out;
    for (const Command& c : printer.commands()) {
      if (c.kind == Command::Kind::GetVal) out.push_back(c.name);
      if (c.kind == Command::Kind::GetKey) out.push_back("#" + std::to_string(c.keyId));
    }
    return out;
  }
};

TEST_F(ModelApplyTest, StartUpDetectsTheSavedModelsPrinter) {
  SaveLastModelPort("hB8B", "4", Descriptor());  // the default virtual printer: "hB8B V10.2.0", 300 dpi
  SetCmdGeneration(0);
  TfrmSetTool* form = StartAndSettle();
  ASSERT_NE(form, nullptr);

  EXPECT_EQ(gCmdGeneration, 2);
  EXPECT_EQ(gDpiText, "300");
  EXPECT_EQ(gDotsPerMm, 12);
  EXPECT_EQ(gMaxPrintWidthDots, 1248);
  EXPECT_EQ(gPrinterDpi, 300);
  EXPECT_EQ(form->txtVersion->text(), "hB8B V10.2.0");
  EXPECT_EQ(form->Firmware().TestWidgets().edtPFwCurrVer->text(), "hB8B V10.2.0");
  EXPECT_EQ(form->ParamShell()->TestWidgets().cmbDpi->currentText(), "300");
  EXPECT_EQ(plat::ReadProfileString(PrtInfoFile(), "PrtInfo", "DPI"), "300");
  const std::vector<std::string> asked = Queries(vp);
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "printer_version"), 1);
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "dpi"), 1);
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  EXPECT_FALSE(gKotugiVar->DevPrt->PortIsOpen()) << "the port is closed again after the detection";
}

TEST_F(ModelApplyTest, EachModelRestoresItsOwnPortAndAChangeIsSavedForItAlone) {
  vprinter::VirtualPrinter keyPrinter(*vprinter::findProfile("tQ1V"));  // "tQ1V V20.1.3", 203 dpi
  const QString keyDescriptor = QString("NET,127.0.0.1,%1").arg(keyPrinter.listenTcp(0));
  SaveLastModelPort("tQ1V", "4", keyDescriptor);
  SaveLastModelPort("hB8B", "4", Descriptor());  // hB8B last applied
  TfrmSetTool* form = StartAndSettle();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->ComboBox5->currentText(), "hB8B");
  EXPECT_EQ(gCurrentPortText.get(), Descriptor());

  // The user takes COM for hB8B: saved for hB8B only.
  form->cbbPortType->setCurrentIndex(form->cbbPortType->findText("COM"));
  EXPECT_EQ(SysPm("hB8B_LastPortTypeId"), "2");
  EXPECT_EQ(SysPm("tQ1V_LastPortTypeId"), "4");
  EXPECT_EQ(SysPm("tQ1V_LastPrtPort"), keyDescriptor);

  // tQ1V comes back with its own port, and the printer there is detected.
  ChooseModel(form, "tQ1V");
  EXPECT_EQ(form->cbbPortType->currentText(), "ETH");
  EXPECT_EQ(gCurrentPortText.get(), keyDescriptor);
  EXPECT_EQ(gCmdGeneration, 1);
  EXPECT_EQ(gDpiText, "203");
  EXPECT_EQ(gDotsPerMm, 8);
  EXPECT_EQ(Queries(keyPrinter), (std::vector<std::string>{"printer_version", "#253"}));
  EXPECT_EQ(plat::ReadProfileString(SysPmFile(), "SysPm", "LastSelPrtName"), "tQ1V");

  // hB8B again: the kind chosen for it, with the descriptor its serial dialog saved.
  ASSERT_TRUE(
      plat::WriteProfileString(SysPmFile(), "SysPm_LastPrtPort", "hB8B_LastPrtPort", "COM3,BAUDRATE_9600"));
  ChooseModel(form, "hB8B");
  EXPECT_EQ(form->cbbPortType->currentText(), "COM");
  EXPECT_EQ(gCurrentPortText.get(), "COM3,BAUDRATE_9600");
  EXPECT_EQ(gLastComPortText.get(), "COM3,BAUDRATE_9600");
  EXPECT_EQ(gCmdGeneration, 0) << "nothing answers on that serial port";
  EXPECT_EQ(SysPm("tQ1V_LastPortTypeId"), "4");
  EXPECT_EQ(SysPm("tQ1V_LastPrtPort"), keyDescriptor);
}

TEST_F(ModelApplyTest, ASilentPrinterLeavesGenerationZeroAndTheResolutionAsItWas) {
  SaveLastModelPort("hB8B", "4", Descriptor());
  vp.setFault(vprinter::Fault::Kind::Silence);
  SetCmdGeneration(2);
  TPrinterAnswers facts = PrinterAnswers();
  facts.dpiText = "600";
  SetPrinterAnswersForTest(facts);
  TfrmSetTool* form = StartAndSettle();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(gCmdGeneration, 0);
  EXPECT_EQ(gDpiText, "600");
  EXPECT_TRUE(form->txtVersion->text().isEmpty());
}

TEST_F(ModelApplyTest, AFailedProbeOfTheLastRunIsWarnedAboutOnce) {
  SaveLastModelPort("hB8B", "4", Descriptor());
  ASSERT_TRUE(plat::WriteProfileString(PrtInfoFile(), "PrtInfo_OpenPort", "OpenPortRes", "Failed"));
  TfrmSetTool* form = StartAndSettle();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(Boxes(BoxKind::Question).size(), 1) << BoxesText().toStdString();
  const BoxRequest warn = Boxes(BoxKind::Question)[0];
  EXPECT_EQ(warn.title, "Warn");
  EXPECT_TRUE(warn.text.startsWith(LangText("Lang_All_00210219_13") + "\r\n")) << warn.text.toStdString();
  EXPECT_FALSE(LangText("Lang_All_00210219_13").isEmpty());
  // This run's probe succeeded; the record says so.
  EXPECT_EQ(plat::ReadProfileString(PrtInfoFile(), "PrtInfo_OpenPort", "OpenPortRes"), "Succ");

  ChooseModel(form, "tQ1V");
  ChooseModel(form, "hB8B");
  EXPECT_EQ(Boxes(BoxKind::Question).size(), 1) << "once per run";
}

TEST_F(ModelApplyTest, FourEditionsIgnoreTheSavedPortAtTheFirstApplicationOnly) {
  SaveLastModelPort("hB8B", "4", Descriptor());
  TfrmSetTool* form = StartAndSettle();
  ASSERT_NE(form, nullptr);
  // One of the four editions, as if it had just started.
  const QString oemCo = gOemCo;
  gOemCo = "gemesok_KARELA";
  form->SetSavedPortAllowed(false);

  ChooseModel(form, "hB8B");
  EXPECT_EQ(form->cbbPortType->currentText(), "USB");
  EXPECT_EQ(gCurrentPortText.get(), gLastUsbPortText.get());
  EXPECT_TRUE(form->SavedPortAllowed());

  // From now on the saved port counts: the user takes ETH, its dialog saves the descriptor, and the
  // next application restores both.
  form->cbbPortType->setCurrentIndex(form->cbbPortType->findText("ETH"));
  ASSERT_TRUE(plat::WriteProfileString(SysPmFile(), "SysPm_LastPrtPort", "hB8B_LastPrtPort", Descriptor()));
  ChooseModel(form, "hB8B");
  EXPECT_EQ(form->cbbPortType->currentText(), "ETH");
  EXPECT_EQ(gCurrentPortText.get(), Descriptor());
  EXPECT_EQ(gCmdGeneration, 2);
  gOemCo = oemCo;
}

// Records the parameter page's default-settings loads.
class RecordingParameters : public TParameterServices {
 public:
  explicit RecordingParameters(QStringList* loads) : loads_(loads) {}
  void LoadDefaultSettings(QWidget&, const QString& shownName) override { loads_->append(shownName); }

 private:
  QStringList* loads_;
};

TEST_F(ModelApplyTest, FactoryDefaultsAreLoadedAndAskedForOnceInDebugMode) {
  SaveLastModelPort("hB8B", "4", Descriptor());
  TfrmSetTool* form = StartAndSettle();
  ASSERT_NE(form, nullptr);
  QStringList loads;
  SetParameterServices(std::make_unique<RecordingParameters>(&loads));
  boxes.clear();

  // Not in factory mode: nothing.
  form->ParamShell()->TestWidgets().Button9->hide();
  form->LoadFactoryDefaultSettings();
  EXPECT_TRUE(loads.isEmpty());

  // Factory mode outside debug mode: every time, without a question.
  form->ParamShell()->TestWidgets().Button9->show();
  SetDebugMode(false);
  form->LoadFactoryDefaultSettings();
  form->LoadFactoryDefaultSettings();
  EXPECT_EQ(loads, (QStringList{"hB8B", "hB8B"}));
  EXPECT_TRUE(boxes.boxes().isEmpty());

  // Debug mode: asked once; Cancel keeps the defaults out for the rest of the run.
  loads.clear();
  SetDebugMode(true);
  boxes.queueAnswer({BoxCancel, {}});
  form->LoadFactoryDefaultSettings();
  form->LoadFactoryDefaultSettings();
  EXPECT_TRUE(loads.isEmpty());
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].text, "是否载入上次读取的信息？");
  EXPECT_EQ(boxes.boxes()[0].mode, 3);
  // The size the global state keeps for this question, not an empty one.
  EXPECT_EQ(boxes.boxes()[0].height, 390);
  EXPECT_EQ(boxes.boxes()[0].width, 396);
}

TEST_F(ModelApplyTest, FactoryDefaultsAfterOkInDebugModeComeEveryTime) {
  SaveLastModelPort("hB8B", "4", Descriptor());
  TfrmSetTool* form = StartAndSettle();
  ASSERT_NE(form, nullptr);
  QStringList loads;
  SetParameterServices(std::make_unique<RecordingParameters>(&loads));
  boxes.clear();
  form->ParamShell()->TestWidgets().Button9->show();
  SetDebugMode(true);
  boxes.queueAnswer({BoxOk, {}});
  form->LoadFactoryDefaultSettings();
  form->LoadFactoryDefaultSettings();
  SetDebugMode(false);
  EXPECT_EQ(loads, (QStringList{"hB8B", "hB8B"}));
  EXPECT_EQ(boxes.boxes().size(), 1);
}

// In debug mode the probe shows its box once a day (the date kept in the printer info file), and
// every probe puts its line in the test window's log.
TEST_F(ModelApplyTest, DebugProbeShowsItsBoxOncePerDayAndLogsToTheTestWindow) {
  SaveLastModelPort("hB8B", "4", Descriptor());
  TfrmSetTool* form = StartAndSettle();
  ASSERT_NE(form, nullptr);
  SetDebugMode(true);
  gDModeAsked = 1;  // debug logging answered on: the log takes lines
  gDModeAnswer = 1;
  TfrmTestMain* test = CreateTestMainWindow();
  ASSERT_NE(test, nullptr);
  test->mmoLog->clear();
  const QString today = QDate::currentDate().toString("yyyy-MM-dd");
  gKotugiVar->WritePrtInfoValue(gKotugiVar->PrtInfoSec_Is1, gKotugiVar->PrtInfoKey_Is1Date, "2000-01-01");
  boxes.clear();
  form->ProbePrinterPort();
  form->ProbePrinterPort();
  SetDebugMode(false);
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("__:从设备读取到的机型:"));
  EXPECT_EQ(gKotugiVar->ReadPrtInfoValue(gKotugiVar->PrtInfoSec_Is1, gKotugiVar->PrtInfoKey_Is1Date), today);
  const QStringList lines = test->mmoLog->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 2) << test->mmoLog->toPlainText().toStdString();
  for (const QString& line : lines)  // each after its time stamp
    EXPECT_TRUE(line.endsWith(QStringLiteral(":test - 从设备读取到的机型:"))) << line.toStdString();
  FreeTestMainForm();
}

// The probe's firmware lookup through the command plug-in: the latest version is compared with
// the printer's by its numbers ("V10.10.0" is newer than "V10.2.0", which a text order denies).
TEST_F(ModelApplyTest, ProbeComparesTheLatestFirmwareByItsNumbers) {
  SaveLastModelPort("hB8B", "4", Descriptor());
  TfrmSetTool* form = StartAndSettle();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->Firmware().TestWidgets().edtPFwCurrVer->text(), "hB8B V10.2.0");
  cmdsplugin::ProgramFolder plugin;
  gCmdsDll.LoadCmdsDll(plugin.path());
  ASSERT_TRUE(gCmdsDll.IsLoaded());
  plugin.set("perm:8523863384", "1");
  plugin.set("fw.ok", "1");
  gKotugiVar->CheckFwWhenSelPrt = "1";
  const QString newer = LangText("Lang_All_00210068_11");
  const QString latestIs = LangText("Lang_All_00210077_11");
  ASSERT_TRUE(newer.contains("{0}") && latestIs.contains("{0}"));

  plugin.set("fw.1", "V10.10.0");
  form->ProbePrinterPort();
  EXPECT_EQ(form->Firmware().TestWidgets().edtPFwLastOutVer->text(),
            QString(newer).replace("{0}", "V10.10.0"));
  EXPECT_TRUE(
      plugin.log().contains("Cmds_GetPrtFirmwareLastOutputInfo(" + gKotugiVar->FwVerServiceAddr + ",hB8B)"))
      << plugin.log().join("\n").toStdString();

  plugin.set("fw.1", "V10.2.0");
  form->ProbePrinterPort();
  EXPECT_EQ(form->Firmware().TestWidgets().edtPFwLastOutVer->text(),
            QString(latestIs).replace("{0}", "V10.2.0") + " " + LangText("Lang_All_00210072_11"));

  // Without the setting the plug-in is not asked.
  plugin.reset();
  gKotugiVar->CheckFwWhenSelPrt = "0";
  form->ProbePrinterPort();
  EXPECT_FALSE(plugin.log().join("\n").contains("Cmds_GetPrtFirmwareLastOutputInfo"));
  gCmdsDll.FreeCmdsDllLib();
}

}  // namespace
}  // namespace mwtest

namespace mwtest {
namespace {

TEST_F(ModelApplyTest, ReprintAfterErrorSupportFollowsTheModelsFeatures) {
  TfrmSetTool* form = StartAndSettle();
  ASSERT_NE(form, nullptr);
  const struct {
    const char* model;
    bool supported;
  } cases[] = {{"hB8B", true}, {"tQ1V", true}, {"X137", false}, {"MXJ-76KX", false}};
  for (const auto& c : cases) {
    gCurrentFtnModel = QString(c.model);
    bool style1 = !c.supported, style2 = !c.supported;
    form->GetReprintAfterErrorSupport(style1, style2);
    EXPECT_EQ(style1, c.supported) << c.model;
    EXPECT_EQ(style2, c.supported) << c.model;
  }
}

}  // namespace
}  // namespace mwtest
