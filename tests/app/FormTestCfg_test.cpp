/*
 * Exercises the edition configuration dialog in two ways: as an object whose widgets are driven
 * directly, and through the blocking ShowEditionConfigDialog call. The pair shown in the two boxes
 * is handed over by btnChangeA alone; closing by another button or by the one-second timer leaves
 * it empty. A double-click on the memo stops that timer. The blocking tests run in real time.
 */
#include "app/ui/FormTestCfg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// Delivers the event synchronously to the given widget. Callers pass the memo's viewport, since a
// QPlainTextEdit receives its mouse events through that child.
void DoubleClick(QWidget* w) {
  const QPointF at(5, 5);
  QMouseEvent e(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

TEST(TfrmTestCfg, StartsOnTheMemoWithTheMakersPairSelectedAndTheTimerRunning) {
  TfrmTestCfg dialog;
  EXPECT_EQ(dialog.objectName(), "config");
  EXPECT_TRUE(dialog.ChosenToolType.isEmpty());
  EXPECT_TRUE(dialog.ChosenOemCo.isEmpty());
  EXPECT_EQ(dialog.pcMain->count(), 3);
  EXPECT_EQ(dialog.pcMain->currentIndex(), 0);
  EXPECT_EQ(dialog.cmbToolType->currentText(), "gemesok");
  EXPECT_EQ(dialog.cmbOemCo->currentText(), "gemesok_gemesok");
  EXPECT_EQ(dialog.cmbOemCo->count(), 6);
  auto* timer = dialog.findChild<QTimer*>("tmCloseF");
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 1000);
}

TEST(TfrmTestCfg, ChangeTakesThePairAndOkOrCancelTakeNothing) {
  struct Case {
    const char* button;
    bool takes;
  };
  for (const Case& c : {Case{"btnChangeA", true}, Case{"btnOk", false}, Case{"btnCancel", false}}) {
    TfrmTestCfg dialog;
    dialog.show();
    // Moves off the preselected gemesok_gemesok, so the result shows that the current choice is
    // read and not the default.
    dialog.cmbOemCo->setCurrentText("gemesok_METADO");
    auto* button = dialog.findChild<QPushButton*>(c.button);
    ASSERT_NE(button, nullptr) << c.button;
    button->click();
    EXPECT_FALSE(dialog.isVisible()) << c.button;
    EXPECT_EQ(dialog.ChosenToolType, c.takes ? "gemesok" : "") << c.button;
    EXPECT_EQ(dialog.ChosenOemCo, c.takes ? "gemesok_METADO" : "") << c.button;
  }
}

TEST(TfrmTestCfg, DoubleClickOnTheMemoStopsTheTimer) {
  TfrmTestCfg dialog;
  dialog.show();
  DoubleClick(dialog.mmoA->viewport());
  EXPECT_FALSE(dialog.tmCloseF->isActive());
}

TEST(ShowEditionConfigDialog, ClosesItselfAfterASecondWithNoPair) {
  QElapsedTimer t;
  t.start();
  const auto [tool, oem] = ShowEditionConfigDialog();
  // A coarse Qt timer may fire slightly early, hence 900 and not 1000; the upper limit leaves room
  // for a slow machine.
  EXPECT_GE(t.elapsed(), 900);
  EXPECT_LT(t.elapsed(), 5000);
  EXPECT_EQ(tool, "");
  EXPECT_EQ(oem, "");
}

TEST(ShowEditionConfigDialog, ReturnsThePairChosenAfterStoppingTheTimer) {
  // Has to be queued first, because the call below blocks until the dialog closes. At 100 ms the
  // timer is still running.
  QTimer::singleShot(100, [] {
    auto* dialog = qobject_cast<TfrmTestCfg*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    DoubleClick(dialog->mmoA->viewport());
    // Well past the second the dialog would otherwise have closed after.
    QTimer::singleShot(1500, dialog, [dialog] {
      dialog->cmbOemCo->setCurrentText("gemesok_Mukonur");
      dialog->btnChangeA->click();
    });
  });
  const auto [tool, oem] = ShowEditionConfigDialog();
  EXPECT_EQ(tool, "gemesok");
  EXPECT_EQ(oem, "gemesok_Mukonur");
}

}  // namespace
