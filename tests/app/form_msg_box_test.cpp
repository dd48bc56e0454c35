/*
 * Checks the message form both directly and through ShowFormMsgBox. Direct tests call Prepare,
 * which sets text, mode and minimum size, then show the form and measure its layout; mode 3 puts
 * Cancel beside OK, mode 1 leaves OK alone. The calls through ShowFormMsgBox are either caught by
 * a recording sink or run as a real modal form that OnNextModal operates.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>

#include "app/LangSeam.h"
#include "app/ui/mdlFormMsgBox.h"
#include "modal_helper.h"
#include "support/RecordingBoxSink.h"

namespace {

TEST(FormMsgBox, CreationState) {
  // Wrapping the key in angle brackets makes each caption show which key it was fetched with.
  SetLangTextSource([](const QString& key) { return "<" + key + ">"; });
  TfrmFormMsgBox f;
  SetLangTextSource(nullptr);
  EXPECT_EQ(f.Mode, 0);
  EXPECT_FALSE(f.Result);
  EXPECT_EQ(f.MinHeight, 113);
  EXPECT_EQ(f.MinWidth, 396);
  EXPECT_EQ(f.windowTitle(), "<_MSG_Title_Message>");
  EXPECT_EQ(f.btnOk->text(), "<_OK>");
  EXPECT_EQ(f.btnCancel->text(), "<_Cancel>");
  EXPECT_TRUE(f.mmoInfo->isReadOnly());
  EXPECT_EQ(f.btnOk->size(), QSize(75, 25));
}

TEST(FormMsgBox, ModeThreeShowsBothButtonsSpacedAroundTheCentre) {
  TfrmFormMsgBox f;
  f.Prepare("text", 3, 200, 500);
  f.show();
  EXPECT_EQ(f.MinHeight, 200);
  EXPECT_EQ(f.MinWidth, 500);
  EXPECT_EQ(f.size(), QSize(500, 200));
  EXPECT_TRUE(f.btnCancel->isVisible());
  // Two buttons of 75 and a gap of 64 take 214 of the 500 pixels, so OK starts at 143 and Cancel
  // at 282.
  EXPECT_EQ(f.btnOk->x(), (500 - 75 - 75 - 64) / 2);
  EXPECT_EQ(f.btnCancel->x(), f.btnOk->x() + 75 + 64);
  EXPECT_EQ(f.btnOk->y(), 8);
  EXPECT_EQ(f.pnlBottom->geometry(), QRect(0, 200 - 41, 500, 41));
  EXPECT_EQ(f.mmoInfo->toPlainText(), "text");
}

TEST(FormMsgBox, PlainModeCentresOkAndHidesCancel) {
  TfrmFormMsgBox f;
  f.Prepare("text", 1);
  f.show();
  f.resize(601, 300);
  EXPECT_FALSE(f.btnCancel->isVisible());
  EXPECT_EQ(f.btnOk->x(), (601 - 75) / 2);
}

TEST(FormMsgBox, ResizeIsHeldAtTheMinimum) {
  TfrmFormMsgBox f;
  f.Prepare("text", 1, 250, 450);
  f.show();
  f.resize(100, 50);
  EXPECT_EQ(f.size(), QSize(450, 250));
  // Width and height are held separately: 460 is above its minimum and stays, 90 is raised to 250.
  f.resize(460, 90);
  EXPECT_EQ(f.size(), QSize(460, 250));
}

TEST(FormMsgBox, ThroughTheSinkCarriesModeAndSize) {
  RecordingBoxSink rec;
  // One answer is queued and the first box takes it; the second box falls back on the sink's
  // default, which counts as OK.
  rec.queueAnswer({BoxCancel, QString()});
  EXPECT_FALSE(ShowFormMsgBox("ask", 3, 390, 396));
  EXPECT_TRUE(ShowFormMsgBox("tell", 1));
  ASSERT_EQ(rec.boxes().size(), 2);
  const BoxRequest r = rec.boxes()[0];
  EXPECT_EQ(r.kind, BoxKind::FormMsg);
  EXPECT_EQ(r.text, "ask");
  EXPECT_EQ(r.mode, 3);
  EXPECT_EQ(r.height, 390);
  EXPECT_EQ(r.width, 396);
  EXPECT_EQ(r.buttons, BoxOk | BoxCancel);
}

TEST(FormMsgBox, RealFormOkIsTrueCloseButtonIsFalse) {
  // The handler is set up before the call, because ShowFormMsgBox does not return until the form
  // is closed.
  OnNextModal([](QWidget* w) {
    auto* f = qobject_cast<TfrmFormMsgBox*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->btnCancel->isVisible());
    f->btnOk->click();
  });
  EXPECT_TRUE(ShowFormMsgBox("ok?", 3, 150, 400));
  OnNextModal([](QWidget* w) { w->close(); });
  EXPECT_FALSE(ShowFormMsgBox("closed?", 3, 150, 400));
  OnNextModal([](QWidget* w) { qobject_cast<TfrmFormMsgBox*>(w)->btnCancel->click(); });
  EXPECT_FALSE(ShowFormMsgBox("cancel?", 3, 150, 400));
}

}  // namespace
