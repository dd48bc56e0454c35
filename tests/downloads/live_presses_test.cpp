// Presses during an operation that talks to the printer: another button that would reach the
// printer says once that the printer is busy and sends nothing, and a page switch is not lost. The
// presses come as the user's input does, while the operation waits for the printer; the operation
// ends as it ends when left alone.
#include <QImage>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "TransferWindowFixture.h"
#include "app/UiWaits.h"
#include "common/CaseNames.h"
#include "parameters/ParamPage.h"
#include "parameters/ParameterPageServices.h"
#include "parameters/ParameterServices.h"
#include "printer/PortOwner.h"

namespace xferwin {
namespace {

using gem_test::PrintTo;

class LivePresses;

struct Operation {
  const char* name;
  std::function<void(LivePresses&, TfrmSetTool*)> start;
  // Before both runs: what the operation needs to have something to do (a write sends what was read).
  std::function<void(LivePresses&, TfrmSetTool*)> prepare = nullptr;
};

enum class HeldPress { PrinterButton, PageSwitch };

struct PressCase {
  const Operation* operation;
  HeldPress press;
  std::string name;
};

class LivePresses : public TransferWindowTest, public ::testing::WithParamInterface<PressCase> {
 protected:
  void SetUp() override {
    TransferWindowTest::SetUp();
    SetParameterServices(MakeParameterPageServices());
  }

 public:
  static void ClickNamed(TfrmSetTool* form, const char* name) {
    QAbstractButton* b = form->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  QString Picture() {
    QImage picture(16, 4, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QString path = temp.filePath("logo.png");
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
  }

  // The operation to its end: no run holds the printer and what it held has followed.
  void RunToEnd(TfrmSetTool* form, const Operation& op) {
    op.start(*this, form);
    ASSERT_TRUE(WaitFor([] { return !PrinterBusy(); }, 30000));
    WaitFor([] { return false; }, 30);
  }
  std::vector<std::string> Sent() const { return Commands(); }
  int BusyBoxes(int from) const {
    int n = 0;
    const QList<BoxRequest> all = boxes.boxes();
    for (int i = from; i < all.size(); ++i)
      if (all[i].text == PrinterBusyText()) ++n;
    return n;
  }
  QStringList OtherBoxes(int from) const {
    QStringList out;
    const QList<BoxRequest> all = boxes.boxes();
    for (int i = from; i < all.size(); ++i)
      if (all[i].text != PrinterBusyText()) out << all[i].text;
    return out;
  }
};

const Operation kOperations[] = {
    {"TabRead", [](LivePresses&, TfrmSetTool* form) { LivePresses::ClickNamed(form, "Button22"); }},
    {"TabWrite", [](LivePresses&, TfrmSetTool* form) { LivePresses::ClickNamed(form, "Button23"); }},
    {"WriteAll", [](LivePresses&, TfrmSetTool* form) { LivePresses::ClickNamed(form, "btnSet"); },
     [](LivePresses& t, TfrmSetTool* form) {
       t.RunToEnd(form, {"ReadAll", [](LivePresses&, TfrmSetTool* f) { LivePresses::ClickNamed(f, "btnGet"); }});
     }},
    {"ReadAll", [](LivePresses&, TfrmSetTool* form) { LivePresses::ClickNamed(form, "btnGet"); }},
    {"FilesPageEntry", [](LivePresses&, TfrmSetTool* form) { LivePresses::ClickNamed(form, "btnT_Files"); }},
    {"PictureDownload",
     [](LivePresses& t, TfrmSetTool* form) {
       form->Files().TestWidgets().cmbFileType->setCurrentIndex(form->FileTypeBitmaps());
       form->Files().TestWidgets().txtFilePath->setText(t.Picture());
       QTest::mouseClick(form->Transfer().TestWidgets().btnDLFile, Qt::LeftButton);
     }},
};

std::vector<PressCase> Cases() {
  std::vector<PressCase> out;
  for (const Operation& op : kOperations) {
    out.push_back({&op, HeldPress::PrinterButton, std::string(op.name) + "_PrinterButton"});
    out.push_back({&op, HeldPress::PageSwitch, std::string(op.name) + "_PageSwitch"});
  }
  return out;
}

TEST_P(LivePresses, APrinterPressIsBusyOnceAndSendsNothingAPageSwitchIsNotLost) {
  const PressCase& c = GetParam();
  TfrmSetTool* form = StartWith("hB8B");
  ASSERT_NE(form, nullptr);
  // The printer takes its time, so that the operation waits for it.
  printer->setFault(vprinter::Fault(vprinter::Fault::Kind::Delay, -1, 20));
  if (c.operation->prepare) c.operation->prepare(*this, form);
  printer->clearRecord();
  boxes.clear();

  // Left alone.
  RunToEnd(form, *c.operation);
  const std::vector<std::string> alone = Sent();
  const QStringList aloneBoxes = OtherBoxes(0);
  ASSERT_FALSE(alone.empty());

  // The same again, with the press made while it runs: from the event loop, as the user's input
  // comes, on the first turn the loop gets (inside the operation's first wait).
  printer->clearRecord();
  boxes.clear();
  const char* pressed = c.press == HeldPress::PrinterButton ? "btnGetState" : "btnT_System";
  bool pressedDuring = false;
  QTimer::singleShot(0, form, [&] {
    pressedDuring = PrinterBusy() || UiWaitHolds();
    ClickNamed(form, pressed);
  });
  RunToEnd(form, *c.operation);
  EXPECT_TRUE(pressedDuring) << "the press came after the operation";
  EXPECT_EQ(Sent(), alone) << "the press sent something, or changed what the operation sent";
  EXPECT_EQ(OtherBoxes(0), aloneBoxes);
  if (c.press == HeldPress::PrinterButton) {
    EXPECT_EQ(BusyBoxes(0), 1) << BoxesText().toStdString();
  } else {
    EXPECT_EQ(BusyBoxes(0), 0) << BoxesText().toStdString();
    EXPECT_TRUE(form->pnlSystem->isVisible()) << "the page switch was lost";
  }

  // The printer is free again: the same press now reaches it.
  printer->clearRecord();
  boxes.clear();
  if (c.press == HeldPress::PrinterButton) {
    ClickNamed(form, pressed);
    WaitFor([] { return false; }, 30);
    EXPECT_FALSE(Sent().empty());
    EXPECT_EQ(BusyBoxes(0), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EachOperation, LivePresses, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace xferwin
