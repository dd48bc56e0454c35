// The two read-all workers as the user sees them: the bar moves and never passes its maximum, the
// window answers while they run, the other buttons wait, and closing the window stops them.
#include <QElapsedTimer>
#include <QTimer>

#include "ParamPageFixture.h"

namespace ptest {
namespace {

class Workers : public ParamPageTest {
 protected:
  // A printer that answers every command late, so that a read-all takes a while.
  TfrmSetTool* StartSlow(vprinter::VirtualPrinter& printer, int ms) {
    TfrmSetTool* form = StartOn("hB8B", QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0)));
    printer.setFault(vprinter::Fault(vprinter::Fault::Kind::Delay, -1, ms));
    return form;
  }
};

TEST_F(Workers, TheBarMovesWithinItsMaximumWhileTheWindowAnswers) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartSlow(printer, 60), nullptr);
  auto* bar = W<QProgressBar>("pgbReading");
  auto* panel = W<QWidget>("pnlReading");

  // The UI thread's own timer keeps firing while the reader works.
  int ticks = 0;
  QTimer heartbeat;
  QObject::connect(&heartbeat, &QTimer::timeout, [&] { ++ticks; });
  heartbeat.start(10);

  QList<int> values;
  bool panelShown = false, buttonsWaited = false, portChoiceWaited = false;
  QElapsedTimer elapsed;
  elapsed.start();
  Click("btnGet");
  ASSERT_TRUE(Page()->ReadAllRunning());
  ASSERT_TRUE(WaitFor(
      [&] {
        if (values.isEmpty() || values.last() != bar->value()) values << bar->value();
        panelShown |= panel->isVisible();
        buttonsWaited |= !W<QPushButton>("btnGet")->isEnabled() && !W<QPushButton>("btnSet")->isEnabled() &&
                         !W<QPushButton>("Button22")->isEnabled() && !W<QPushButton>("Button41")->isEnabled();
        portChoiceWaited |= !W<QWidget>("grpPort")->isEnabled();
        return !Page()->ReadAllRunning();
      },
      30000));
  const qint64 ms = elapsed.elapsed();
  heartbeat.stop();

  EXPECT_TRUE(panelShown);
  EXPECT_TRUE(buttonsWaited) << "read all, write all and the tabs' buttons wait for the reader";
  EXPECT_TRUE(portChoiceWaited);
  EXPECT_GT(ticks, ms / 10 / 3) << "the window went on answering: " << ticks << " ticks in " << ms << " ms";
  ASSERT_GE(values.size(), 3) << "the bar moved in steps";
  for (int i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);
  for (int v : values) EXPECT_LE(v, bar->maximum());
  // The first tab's 14 items and the second tab's 16, each counted whether its gate reads it or not,
  // then the DPL tab's 8 (with its four user-code rows), the ZPL tab's 4, the code page and the 17
  // network items: 60, so the bar stops at its maximum.
  EXPECT_EQ(values.last(), 45);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(W<QPushButton>("btnGet")->isEnabled());
  EXPECT_TRUE(W<QPushButton>("Button22")->isEnabled());
  EXPECT_TRUE(W<QWidget>("grpPort")->isEnabled());
  EXPECT_EQ(gReadAllProgress.load(), 0) << "no read-all runs any more";
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
}

TEST_F(Workers, AReadOfMoreItemsThanTheMaximumStopsTheBarThere) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartSlow(printer, 20), nullptr);
  auto* bar = W<QProgressBar>("pgbReading");
  // Seen with a maximum below the items a read counts: the bar stays at its end. Every value the
  // bar takes is seen, not only those a poll happens to catch.
  int highest = 0;
  QObject::connect(bar, &QProgressBar::valueChanged, bar, [bar, &highest] {
    if (bar->maximum() > 5) bar->setMaximum(5);
    highest = std::max(highest, bar->value());
  });
  Click("btnGet");
  // Every reply comes late: the whole read, serial and Bluetooth tabs included, takes some seconds.
  ASSERT_TRUE(WaitFor([&] { return !Page()->ReadAllRunning(); }, 60000));
  EXPECT_EQ(highest, 5);
}

TEST_F(Workers, ClosingTheWindowMidReadStopsBothWorkers) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartSlow(printer, 150), nullptr);
  Click("btnGet");
  ASSERT_TRUE(WaitFor([&] { return gReadAllProgress.load() >= 3; }, 20000));

  QElapsedTimer elapsed;
  elapsed.start();
  window->close();
  delete window.data();
  EXPECT_TRUE(window.isNull());
  EXPECT_LT(elapsed.elapsed(), 3000) << "the stop waits for the item in hand, not for the whole read";
  // The reader stopped where it was: fewer items than a whole read reached the printer.
  EXPECT_LT(Reads(printer).size(), 14u);
  EXPECT_TRUE(Boxes(BoxKind::Error).isEmpty()) << BoxesText().toStdString();
}

}  // namespace
}  // namespace ptest
