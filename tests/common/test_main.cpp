#include <gtest/gtest.h>

#include <QApplication>

#include "app/ui/BoxDialogs.h"

// Every test executable runs with a real QApplication so that widgets, timers and queued calls
// behave as in the program; offscreen unless the caller asked for a real display.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // As in the program: a box that no test sink answers is a real dialog.
  InstallDialogBoxes();
  return RUN_ALL_TESTS();
}
