// The main window's creation and start-up against the virtual printer.
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <vector>

#include "MainWindowFixture.h"
#include "app/LangSeam.h"
#include "common/TimerGate.h"
#include "downloads/firmware/FirmwareController.h"
#include "mainwindow/UiParts.h"
#include "parameters/ParamPageShell.h"
#include "printer/mdlDevPrt.h"

namespace mwtest {
namespace {

// Records, at each showing and hiding of the waiting panel, how many connections the printer had
// seen and the probe's "before open" time stamp in PrtInfo.ini.
class PanelWatch : public QObject {
 public:
  PanelWatch(QWidget* panel, vprinter::VirtualPrinter& vp, QString prtInfo)
      : vp_(vp), prtInfo_(std::move(prtInfo)) {
    panel->installEventFilter(this);
  }
  struct Mark {
    bool shown;
    size_t connections;
    QString beforeOpen;
  };
  std::vector<Mark> marks;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
      const bool shown = event->type() == QEvent::Show;
      // A connection opened by the probe behind the panel reaches the printer's thread a moment
      // later; nothing else opens one, so waiting for it here is safe.
      if (!shown) vp_.waitForConnections(2, std::chrono::milliseconds(2000));
      marks.push_back({shown, vp_.connections().size(),
                       plat::ReadProfileString(prtInfo_, "PrtInfo_OpenPort", "OpenPortBeforeInfo")});
    }
    return false;
  }

 private:
  vprinter::VirtualPrinter& vp_;
  QString prtInfo_;
};

TEST_F(MainWindowTest, StartsAgainstTheSavedPortAndProbesItBehindTheWaitingPanel) {
  SaveLastModelPort("hB8B", "4", Descriptor());
  TimerGate gate({"timStartUp"});  // armed at start-up; runs out when the test is ready for it
  TfrmSetTool* form = Start();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Boxes(BoxKind::Error).isEmpty()) << BoxesText().toStdString();

  // The saved model and its port are the current ones.
  EXPECT_EQ(form->ComboBox5->currentText(), "hB8B");
  EXPECT_EQ(form->cbbPortType->currentText(), "ETH");
  EXPECT_EQ(gCurrentPortText.get(), Descriptor());
  EXPECT_EQ(gGlobalVar->PortKind, 4);
  EXPECT_TRUE(form->btnPortSet->isEnabled());
  EXPECT_EQ(form->btnPortSet->text(), ReadLangString(gLangFileName, gLangId, "btnPortSet"));
  EXPECT_FALSE(form->btnPortSet->text().isEmpty());
  EXPECT_EQ(form->CurrentPage(), form->ParamShell()->TestWidgets().pnlConfig);

  // The model application detected the printer and then probed the port during start-up, each on
  // a connection of its own; the start-up timer is armed.
  ASSERT_TRUE(vp.waitForConnections(2));
  ASSERT_TRUE(WaitFor([&] { return !vp.connections().at(1).open; }));
  EXPECT_TRUE(form->timStartUp->isActive());
  EXPECT_EQ(form->timStartUp->interval(), 500);

  // The timer's probe runs while the waiting panel is up, and the panel goes afterwards.
  PanelWatch watch(form->pnlWaiting, vp, PrtInfoFile());
  gate.release(form->timStartUp);
  ASSERT_TRUE(WaitFor([&] { return watch.marks.size() >= 2; }));
  EXPECT_EQ(gate.fired("timStartUp"), 1);
  ASSERT_TRUE(WaitFor([&] { return vp.connections().size() == 3 && !vp.connections().at(2).open; }));
  ASSERT_EQ(watch.marks.size(), 2u);
  EXPECT_TRUE(watch.marks[0].shown);
  EXPECT_EQ(watch.marks[0].connections, 2u);  // shown before the timer's open
  EXPECT_FALSE(watch.marks[1].shown);
  EXPECT_EQ(watch.marks[1].connections, 3u);                        // hidden after it
  EXPECT_NE(watch.marks[0].beforeOpen, watch.marks[1].beforeOpen);  // the probe ran in between
  EXPECT_FALSE(gKotugiVar->DevPrt->PortIsOpen());
  EXPECT_FALSE(form->pnlWaiting->isVisible());
  EXPECT_EQ(form->pnlWaiting->width(), 430);

  // The probe's record of its outcome.
  EXPECT_EQ(plat::ReadProfileString(PrtInfoFile(), "PrtInfo_OpenPort", "OpenPortRes"), "Succ");
  EXPECT_EQ(plat::ReadProfileString(PrtInfoFile(), "PrtInfo_OpenPort", "OpenPortPrtPort"), Descriptor());
  EXPECT_EQ(plat::ReadProfileString(PrtInfoFile(), "PrtInfo", "PrinterName"), "hB8B");
  EXPECT_EQ(plat::ReadProfileString(SysPmFile(), "SysPm", "LastSelPrtName"), "hB8B");
  EXPECT_TRUE(Boxes(BoxKind::Error).isEmpty()) << BoxesText().toStdString();
}

TEST_F(MainWindowTest, WindowHoldsTheShellControlsByName) {
  TfrmSetTool* form = Start();
  ASSERT_NE(form, nullptr);

  // The tool bar's eight page buttons, in order.
  QStringList order;
  for (QObject* child : form->tlbUtility->children())
    if (auto* b = qobject_cast<QToolButton*>(child); b && b->objectName().startsWith("btnT_"))
      order << b->objectName();
  EXPECT_EQ(order, QStringList({"btnT_Config", "btnT_Fonts", "btnT_Files", "btnT_Test", "btnT_CT", "btnT_DFU",
                                "btnT_DownFontLib", "btnT_System"}));
  for (const QString& name : order) {
    auto* big = form->findChild<QToolButton*>(QString(name).replace("btnT_", "btnT2_"));
    ASSERT_NE(big, nullptr) << name.toStdString();
    EXPECT_EQ(big->height(), 92) << name.toStdString();
  }
  EXPECT_EQ(form->tlbUtility->height(), 92);
  EXPECT_EQ(form->pnlPrinter->width(), 189);
  EXPECT_EQ(form->pnlPrinter->y(), 92);
  EXPECT_EQ(form->width(), 842);
  EXPECT_EQ(form->height(), form->pnlPrinter->y() + form->pnlPrinter->height() + 6);

  // The panels that lay on the hidden tabs are on the window now.
  EXPECT_EQ(form->pnlUtility->parentWidget(), form);
  EXPECT_EQ(form->pnlWaiting->parentWidget(), form);
  EXPECT_TRUE(form->pagecA->isHidden());
  EXPECT_TRUE(form->pnlWaiting->isHidden());

  for (const char* name : {"grpPort", "grbPrinterInfo", "grbPrinterState"})
    EXPECT_EQ(form->findChild<QGroupBox*>(name)->parentWidget(), form->pnlPrinter) << name;
  for (const char* name : {"ComboBox5", "cbbPortType", "btnPortSet"})
    EXPECT_EQ(form->findChild<QWidget*>(name)->parentWidget(), form->grpPort) << name;
  for (const char* name : {"pnlConfig", "pnlFont", "pnlFiles", "pnlTest", "pnlCT", "pnlDFU", "pnlSystem"})
    EXPECT_EQ(form->findChild<QWidget*>(name)->parentWidget(), form) << name;
  EXPECT_NE(form->FontLibFrame(), nullptr);
  EXPECT_EQ(form->OtaFrame()->parentWidget(), form->Firmware().TestWidgets().grpDownDFU);
  EXPECT_NE(form->findChild<TFileDialog*>("dlgOpen"), nullptr);
  EXPECT_NE(form->findChild<TFileDialog*>("dlgSF"), nullptr);
  EXPECT_EQ(form->windowTitle().left(form->windowTitle().indexOf("  ")),
            ReadLangString(gLangFileName, gLangId, "Caption"));
}

struct TimerCase {
  const char* name;
  int interval;
  bool activeAfterStart;
};

TEST_F(MainWindowTest, TimersHaveTheirIntervalsAndStartStates) {
  // The two start-up timers are held, so that "armed" does not depend on the machine's speed.
  TimerGate gate({"timStartUp", "Timer2"});
  TfrmSetTool* form = Start();
  ASSERT_NE(form, nullptr);
  const TimerCase cases[] = {
      {"timHintTip", 3000, false}, {"timSend", 1, false},     {"timDFU", 1, false},
      {"Timer1", 10, false},       {"Timer3", 10, false},     {"Timer4", 1800000, false},
      {"Timer2", 1000, true},      {"timStartUp", 500, true}, {"timDplParaRows", 10, false}};
  for (const TimerCase& c : cases) {
    auto* timer = form->findChild<QTimer*>(c.name);
    ASSERT_NE(timer, nullptr) << c.name;
    EXPECT_EQ(timer->interval(), c.interval) << c.name;
    EXPECT_EQ(timer->isActive(), c.activeAfterStart) << c.name;
  }
  // The two start-up timers fire once each.
  gate.release(form->timStartUp);
  gate.release(form->Timer2);
  ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive() && !form->Timer2->isActive(); }));
  EXPECT_EQ(gate.fired("timStartUp"), 1);
  EXPECT_EQ(gate.fired("Timer2"), 1);
}

TEST_F(MainWindowTest, FailedPrinterObjectShowsOneBoxWithTheCodeAndTheWindowStillComesUp) {
  SaveLastModelPort("hB8B", "4", Descriptor());
  SetPrinterObjectCreator([](const QString& model) {
    EXPECT_EQ(model, "QJ459");
    SetPrinterHandleForTest(0);
    return int32_t(PORTLIB_E_NO_MEMORY);
  });
  TfrmSetTool* form = Start();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());

  // The creation's box, once; the version query of the model application that follows shows the
  // senders' open-port box, as a query on a port that cannot be opened does.
  const QList<BoxRequest> errors = Boxes(BoxKind::Error);
  ASSERT_GE(errors.size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(errors[0].text, LangText("_Err_CreatePrinter") + ":1018");
  for (qsizetype i = 1; i < errors.size(); ++i) EXPECT_EQ(errors[i].text, LangText("_Err_OpenPort"));
  EXPECT_FALSE(LangText("_Err_CreatePrinter").isEmpty());
  EXPECT_EQ(errors[0].title, LangText("_MSG_Title_Error"));
  // The creation stored its code; the version query's open after it found no printer object.
  EXPECT_EQ(gLastPortResult.load(), gNoPrinterResult);
  EXPECT_EQ(gKotugiVar->DevPrt->Created, 0);

  // Start-up went on to the end: the language step, the first page and the probe timer.
  EXPECT_EQ(form->ComboBox5->currentText(), "hB8B");
  EXPECT_EQ(form->CurrentPage(), form->ParamShell()->TestWidgets().pnlConfig);
  // Without a printer object the probe does not touch the port.
  ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
  EXPECT_TRUE(vp.connections().empty());
  EXPECT_EQ(Boxes(BoxKind::Error).size(), errors.size()) << "the probe shows nothing";
}

TEST_F(MainWindowTest, EditionWithTheBigButtonBarShowsItInPlaceOfTheToolBar) {
  TfrmSetTool* form = Start("gemesok_ZN115");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->ComboBox5->currentText(), "ZN115 PLUS");
  EXPECT_TRUE(form->pnlUtility->isVisible());
  EXPECT_FALSE(form->tlbUtility->isVisible());
  // The bar's buttons switch pages like the tool buttons.
  form->btnT2_System->click();
  EXPECT_EQ(form->CurrentPage(), form->pnlSystem);
  EXPECT_TRUE(form->btnT_System->isChecked());
}

TEST_F(MainWindowTest, MakerEditionKeepsTheToolBar) {
  TfrmSetTool* form = Start();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->tlbUtility->isVisible());
  EXPECT_FALSE(form->pnlUtility->isVisible());
}

TEST_F(MainWindowTest, HelpButtonFollowsThePresenceOfHelpChm) {
  const QString help = QCoreApplication::applicationDirPath() + "/Help.chm";
  ASSERT_FALSE(QFile::exists(help));
  {
    TfrmSetTool* form = Start();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->btnHelp->isEnabled());
  }
  delete window.data();
  ResetProgramState();
  {
    QFile file(help);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  TfrmSetTool* form = Start();
  QFile::remove(help);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->btnHelp->isEnabled());
}

}  // namespace
}  // namespace mwtest
