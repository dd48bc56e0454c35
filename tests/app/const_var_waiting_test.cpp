/*
 * Exercises the constant table behind gConstVar and the small waiting form. The first test takes
 * the global through creation, look-ups and release; the second builds the form under a replaced
 * language source, reads back its fixed geometry, flags and cursor, then swaps the source and
 * refreshes the text.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "app/LangSeam.h"
#include "app/mdlConstVar.h"
#include "app/ui/mdlFormWaiting.h"

namespace {

TEST(ConstVar, MapOnOffAndDistinctStartCodes) {
  CreateConstVar();
  ASSERT_NE(gConstVar, nullptr);
  EXPECT_EQ(gConstVar->MapOnOff("on"), gConstVar->TestEthSwitchOn);
  EXPECT_EQ(gConstVar->MapOnOff("off"), gConstVar->TestEthSwitchOff);
  // The match is case-sensitive, and a word that is not a switch value comes back unchanged.
  EXPECT_EQ(gConstVar->MapOnOff("ON"), "ON");
  EXPECT_EQ(gConstVar->MapOnOff("gap"), "gap");
  EXPECT_NE(gConstVar->FwStartNone, gConstVar->FwStartUpgrade);
  EXPECT_NE(gConstVar->FwStartUpgrade, gConstVar->FwStartDownload);
  EXPECT_NE(gConstVar->FwStartNone, gConstVar->FwStartDownload);
  EXPECT_EQ(gConstVar->PrintModeRollCutter, "roll_cutter");
  EXPECT_EQ(gConstVar->WlanKeyRequired, "YES");
  EXPECT_EQ(gConstVar->DisplayLangFrench, "3");
  FreeConstVar();
  EXPECT_EQ(gConstVar, nullptr);
  // Releasing again with the pointer already null must be harmless.
  FreeConstVar();
}

TEST(FormWaiting, SizeFlagsAndTextFromTheLanguage) {
  SetLangTextSource(
      [](const QString& key) { return key == "Lang_Word_Waiting" ? QString("Please wait") : QString(); });
  TfrmWaiting w;
  EXPECT_EQ(w.size(), QSize(170, 40));
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(w.cursor().shape(), Qt::WaitCursor);
  ASSERT_EQ(w.findChild<QLabel*>("pnlA"), w.pnlA);
  EXPECT_EQ(w.pnlA->geometry(), QRect(0, 0, 170, 40));
  EXPECT_EQ(w.pnlA->text(), "Please wait");
  EXPECT_EQ(w.windowTitle(), "Please wait");
  SetLangTextSource([](const QString&) { return QString("Bitte warten"); });
  w.SetWaitingText();
  EXPECT_EQ(w.pnlA->text(), "Bitte warten");
  // The source outlives the form, so it is reset here to keep later tests from seeing this text.
  SetLangTextSource(nullptr);
}

}  // namespace
