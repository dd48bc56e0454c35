#include <gtest/gtest.h>

#include <QApplication>
#include <QThread>

#include "app/UiWaits.h"

#include "app/WorkerLangTexts.h"
#include "app/ui/BoxDialogs.h"

// Every test executable runs with a real QApplication so that widgets, timers and queued calls
// behave as in the program; offscreen unless the caller asked for a real display.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // As in the program: a box that no test sink answers is a real dialog.
  InstallDialogBoxes();
  // As in the program: a wait for the printer on the UI thread keeps the event loop going.
  const TResponsiveWaits waits;
  // A worker reads the language texts it took at its start: one that reads the UI thread's instead
  // races a language switch, and fails the test that ran it.
  SetOffThreadLangReadHook([](const QString& key) {
    ADD_FAILURE() << "the language text \"" << key.toStdString() << "\" was read off the UI thread by \""
                  << QThread::currentThread()->objectName().toStdString()
                  << "\", which took no texts at its start (WorkerTakesLangTexts)";
  });
  return RUN_ALL_TESTS();
}
