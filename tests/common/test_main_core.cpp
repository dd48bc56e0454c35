#include <gtest/gtest.h>

#include <QGuiApplication>

#include "app/UiWaits.h"

// The test executables of the layers without widgets run with a QGuiApplication (offscreen unless
// the caller asked for a real display), so that nothing in them can reach a widget.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QGuiApplication app(argc, argv);
  // As in the program: a wait for the printer on the UI thread keeps the event loop going.
  const TResponsiveWaits waits;
  return RUN_ALL_TESTS();
}
