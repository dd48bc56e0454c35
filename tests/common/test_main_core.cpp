#include <gtest/gtest.h>

#include <QGuiApplication>

// The test executables of the layers without widgets run with a QGuiApplication (offscreen unless
// the caller asked for a real display), so that nothing in them can reach a widget.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QGuiApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
