// Time from choosing a model in the model combo to the end of its model application and port probe,
// offscreen, against two virtual printers on loopback TCP (a text-command printer and a key-frame
// printer, each the saved port of its model). The program starts as it does for a user; the two
// models are then chosen in turn. Real pauses and read time-outs: the protocol's own pauses are the
// floor. Not a test: run by hand (scripts/bench-model-select.sh).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/ProgramMain.h"
#include "app/StartupHooks.h"
#include "app/mdlConstLangVar.h"
#include "app/mdlOemClass.h"
#include "mainwindow/MainWindowStartup.h"
#include "mainwindow/frm_SetTool.h"
#include "mainwindow/mdlModelDetect.h"
#include "platform/ProfileIni.h"
#include "printer/mdlCmdsDll.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "support/RecordingBoxSink.h"
#include "vprinter/VirtualPrinter.h"

namespace {

// The maker's edition, as Option.ini beside the program names it.
constexpr const char* kEditionFolder = "SW47995Gbh/OcUserData/";

void SavePort(const QString& sysPm, const QString& model, const QString& descriptor) {
  plat::WriteProfileString(sysPm, "SysPm_LastPrtPort", model + "_LastPrt", model);
  plat::WriteProfileString(sysPm, "SysPm_LastPrtPort", model + "_LastPortTypeId", "4");
  plat::WriteProfileString(sysPm, "SysPm_LastPrtPort", model + "_LastPrtPort", descriptor);
}

bool WaitFor(const std::function<bool()>& condition, int ms) {
  QElapsedTimer t;
  t.start();
  while (!condition()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Chooses a model as a user does: the item above it is current, a Down key activates it.
double ChooseMs(TfrmSetTool* form, const QString& model) {
  const int target = form->ComboBox5->findText(model);
  form->ComboBox5->setCurrentIndex(target - 1);
  form->ComboBox5->setFocus();
  QElapsedTimer t;
  t.start();
  QTest::keyClick(form->ComboBox5, Qt::Key_Down);
  return t.nsecsElapsed() / 1e6;
}

void Report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-34s runs %2zu  min %7.1f  median %7.1f  max %7.1f ms\n", what, ms.size(), ms.front(),
              ms[ms.size() / 2], ms.back());
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  QApplication app(argc, argv);
  QTemporaryDir temp;
  const QString local = temp.filePath("local"), root = temp.filePath("root") + "/",
                program = temp.filePath("program") + "/";
  for (const QString& d : {local + "/" + kEditionFolder, root, program}) QDir().mkpath(d);
  qputenv("LOCALAPPDATA", local.toUtf8());
  qputenv("GEMESOK_DRIVE_ROOT", root.toUtf8());
  RecordingBoxSink boxes;  // any box is answered at once, as a user's quickest click would

  vprinter::VirtualPrinter textPrinter(*vprinter::findProfile("hB8B"));
  vprinter::VirtualPrinter keyPrinter(*vprinter::findProfile("tQ1V"));
  const QString textPort = QString("NET,127.0.0.1,%1").arg(textPrinter.listenTcp(0));
  const QString keyPort = QString("NET,127.0.0.1,%1").arg(keyPrinter.listenTcp(0));
  const QString sysPm = local + "/" + kEditionFolder + "PrtConfig_SysPm.ini";
  plat::WriteProfileString(sysPm, "SysPm", "LastSelPrtName", "hB8B");
  SavePort(sysPm, "hB8B", textPort);
  SavePort(sysPm, "tQ1V", keyPort);

  gStartupHooks.CreateConstLangV = [] { CreateConstLangV(); };
  gStartupHooks.FreeConstLangV = [] { FreeConstLangV(); };
  gStartupHooks.CreateEditionProfile = [](const QString& toolType, const QString& oemCo) {
    return std::shared_ptr<TOemClass>(CreateEditionProfileFor(toolType, oemCo));
  };
  gStartupHooks.CreateKotugiVar = [program] {
    TKotugiEnvironment env = CurrentKotugiEnvironment();
    env.programDir = program;
    CreateKotugiVar(env);
  };
  gStartupHooks.FreeKotugiVar = [] { FreeKotugiVar(); };
  InstallCmdsDllHooks();
  gStartupHooks.CreateMainForm = [] { return CreateMainWindow(); };

  auto* form = qobject_cast<TfrmSetTool*>(RunStartUpSteps({QStringLiteral("gemesok-utility")}));
  if (!form || !WaitFor([&] { return !form->timStartUp->isActive(); }, 10000)) {
    std::fprintf(stderr, "the main window did not start\n");
    return 1;
  }
  if (form->ComboBox5->findText("hB8B") < 1 || form->ComboBox5->findText("tQ1V") < 1) {
    std::fprintf(stderr, "the edition offers no hB8B or tQ1V past its first item\n");
    return 1;
  }

  std::vector<double> text, key;
  for (int i = 0; i < runs; ++i) {
    key.push_back(ChooseMs(form, "tQ1V"));
    if (gCmdGeneration != 1 || gDpiText != "203") std::fprintf(stderr, "tQ1V not detected\n");
    text.push_back(ChooseMs(form, "hB8B"));
    if (gCmdGeneration != 2 || gDpiText != "300") std::fprintf(stderr, "hB8B not detected\n");
  }
  std::printf("Choosing a model in ComboBox5 (apply + probe), offscreen, loopback TCP\n");
  Report("hB8B (text commands, getval dpi)", text);
  Report("tQ1V (key frames, key 253)", key);
  std::printf(
      "target: under 1500 ms; the floor is the protocol's own pauses (2 x 250 ms after writes on\n"
      "TCP) plus one read time-out per input drain (GEMESOK_PORT_READ_MS, 500 ms by default)\n");
  delete form;
  FreeGlobalObjects();
  return 0;
}
