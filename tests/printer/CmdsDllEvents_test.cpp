// Communication events posted by the plug-in from threads of its own into the session store's
// queue, and the registration of the program's callbacks.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "app/StartupHooks.h"
#include "app/mdlGlobalVar.h"
#include "common/ScopedEnv.h"
#include "printer/KotugiTestEnv.h"
#include "printer/mdlCmdsDll.h"
#include "printer/mdlKotugiVar.h"
#include "tests/printer/cmds_plugin_fixture.h"

using cmdsplugin::ProgramFolder;

namespace {

using PostEventFn = int (*)(int32_t, int32_t, int32_t, int32_t, int32_t, const uint8_t* const*,
                            const int32_t*);

// Puts a fresh session store, the loaded test plug-in and the registered callbacks together for
// each test. Events go from the plug-in through the callback into the store's queue, and Drain
// takes them out again.
class PluginEvents : public KotugiFolders {
 protected:
  void SetUp() override {
    KotugiFolders::SetUp();
    gKotugiVar = new TKotugiVar(env());
    gCmdsDll.LoadCmdsDll(plugin.path());
    ASSERT_TRUE(gCmdsDll.IsLoaded());
    // Clears the plug-in's log after loading, so that it holds only the registrations made on the
    // next line; RegistrationOrder compares the whole log.
    plugin.reset();
    RegisterCmdDllCallbacks();
  }
  // The order matters: the plug-in goes first, then the gate is shut, and only then is the store
  // freed, so no event can be on its way into a store that is gone. The hooks are global and are
  // put back for the next test.
  void TearDown() override {
    gCmdsDll.FreeCmdsDllLib();
    CloseCmdEventGate();
    FreeStore();
    gStartupHooks = StartupHooks{};
  }
  // Posts one event with the given texts (bytes) from the plug-in's thread.
  int Post(int32_t eventClass, const std::vector<QByteArray>& texts, int32_t kind = 11, int32_t subKind = 12,
           int32_t num1 = 13, int32_t num2 = 14) {
    // Texts that are not given stay a null pointer with a count of 0, and texts past the seventh
    // are ignored.
    const uint8_t* bytes[7] = {};
    int32_t counts[7] = {};
    for (size_t i = 0; i < texts.size() && i < 7; ++i) {
      bytes[i] = reinterpret_cast<const uint8_t*>(texts[i].constData());
      counts[i] = static_cast<int32_t>(texts[i].size());
    }
    return plugin.fn<PostEventFn>("TP_PostEvent")(eventClass, kind, subKind, num1, num2, bytes, counts);
  }
  // Takes events until the store has none left, so it also leaves the queue empty for the next
  // step of a test.
  std::vector<TTypCEDMsg> Drain() {
    std::vector<TTypCEDMsg> out;
    TTypCEDMsg event;
    while (gKotugiVar->TakeEvent(event)) out.push_back(event);
    return out;
  }

  // The global is already null when the destructor runs, and a second call deletes a null pointer,
  // which does nothing. TearDown relies on that after a test that freed the store itself.
  static void FreeStore() { delete std::exchange(gKotugiVar, nullptr); }

  ProgramFolder plugin;
};

TEST_F(PluginEvents, RegistrationOrder) {
  EXPECT_EQ(plugin.log(),
            QStringList({"Cmds_RegCommunicationED", "Cmds_RegIoIsPortOpen", "Cmds_RegIoOpenPort",
                         "Cmds_RegIoClosePort", "Cmds_RegIoWriteData", "Cmds_RegIoReadData"}));
}

TEST_F(PluginEvents, ClassTwoIsQueuedWithItsNumbersAndTexts) {
  // Seven different texts and the four different default numbers 11 to 14 make any swapped field
  // show.
  EXPECT_EQ(Post(2, {"one", "two", "three", "four", "five", "six", "seven"}), 0);
  const auto events = Drain();
  ASSERT_EQ(events.size(), 1u);
  const TTypCEDMsg& e = events[0];
  EXPECT_EQ(e.Kind, 11);
  EXPECT_EQ(e.SubKind, 12);
  EXPECT_EQ(e.Num1, 13);
  EXPECT_EQ(e.Num2, 14);
  EXPECT_EQ(QStringList({e.Text1, e.Text2, e.Text3, e.Text4, e.Text5, e.Text6, e.Text7}),
            QStringList({"one", "two", "three", "four", "five", "six", "seven"}));
}

TEST_F(PluginEvents, OtherClassesAreNotQueued) {
  // The call still answers 0 for these classes: being ignored is not reported as a failure.
  for (int eventClass : {0, 1, 3, -2}) EXPECT_EQ(Post(eventClass, {"x"}), 0) << eventClass;
  EXPECT_TRUE(Drain().empty());
}

TEST_F(PluginEvents, TextIsExactlyItsCountOfBytes) {
  // A count of 0 gives an empty text; bytes past the count are not taken, zero bytes inside are.
  const uint8_t* bytes[7] = {};
  int32_t counts[7] = {};
  // The length is given because the constructor would otherwise stop at the zero byte. Of these 7
  // bytes the count of 4 takes a, b, zero and c.
  const QByteArray withZero("ab\0cdef", 7);
  bytes[0] = reinterpret_cast<const uint8_t*>(withZero.constData());
  counts[0] = 4;
  // The pointer is valid while the count is 0, so the count alone decides that the text is empty.
  bytes[1] = reinterpret_cast<const uint8_t*>("ignored");
  counts[1] = 0;
  plugin.fn<PostEventFn>("TP_PostEvent")(2, 0, 0, 0, 0, bytes, counts);
  const auto events = Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Text1, QString::fromLatin1("ab\0c", 4));
  EXPECT_EQ(events[0].Text2, "");
  // Here the pointer is null as well, and the text still comes out empty.
  EXPECT_EQ(events[0].Text7, "");
}

TEST_F(PluginEvents, BytesAboveSevenFDecodeInTheAnsiCodePage) {
  struct Case {
    const char* codePage;
    QByteArray bytes;
    QString text;
  };
  // Byte 0x80 is the euro sign in code page 1252 but a control character in Latin-1, which tells
  // the two apart. In 936 each character here takes two bytes, so six bytes give three characters.
  const Case cases[] = {
      {"1252", "Caf\xE9 \x80", QString::fromUtf8("Café €")},
      {"1251", "\xCF\xF0\xE8\xED\xF2\xE5\xF0", QString::fromUtf8("Принтер")},
      {"936", "\xB4\xF2\xD3\xA1\xBB\xFA", QString::fromUtf8("打印机")},
  };
  for (const Case& c : cases) {
    // The code page changes while the plug-in stays loaded, so a value kept from start-up would
    // fail from the second case on.
    ScopedEnv cp("GEMESOK_ANSI_CP", c.codePage);
    Post(2, {c.bytes, "", "", "", "", "", c.bytes});
    const auto events = Drain();
    ASSERT_EQ(events.size(), 1u) << c.codePage;
    EXPECT_EQ(events[0].Text1, c.text) << c.codePage;
    EXPECT_EQ(events[0].Text7, c.text) << c.codePage;
  }
}

TEST_F(PluginEvents, EventsFromManyPluginThreadsAllArrive) {
  constexpr int kThreads = 4, kEach = 500;
  // Each event carries its thread in Kind and a running number in Num1. Events of different
  // threads may mix in any way, so they are sorted by thread first; within one thread all 500 must
  // arrive once and in order.
  plugin.fn<void (*)(int, int)>("TP_PostMany")(kThreads, kEach);
  std::map<int, std::vector<int>> byThread;
  for (const TTypCEDMsg& e : Drain()) {
    EXPECT_EQ(e.Text1, QStringLiteral("t%1-%2").arg(e.Kind).arg(e.Num1));
    byThread[e.Kind].push_back(e.Num1);
  }
  ASSERT_EQ(byThread.size(), size_t(kThreads));
  for (const auto& [thread, numbers] : byThread) {
    ASSERT_EQ(numbers.size(), size_t(kEach)) << thread;
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(numbers[i], i) << "thread " << thread;
  }
}

TEST_F(PluginEvents, NoEventReachesAStoreBeingFreed) {
  gStartupHooks = StartupHooks{};
  bool storeFreed = false;
  gStartupHooks.FreeKotugiVar = [&] {
    // By now the gate is shut: an event posted while the store goes is dropped, not queued.
    EXPECT_EQ(Post(2, {"late"}), 0);
    // The store still exists at this point, so the empty queue shows that the shut gate dropped
    // the event, not a missing store.
    EXPECT_TRUE(Drain().empty());
    FreeStore();
    storeFreed = true;
  };
  // Comes after the hook above is set, because it puts the closing of the gate in front of
  // whatever FreeKotugiVar holds at that time.
  InstallCmdEventGateHook();
  gStartupHooks.FreeKotugiVar();
  EXPECT_TRUE(storeFreed);
  EXPECT_EQ(gKotugiVar, nullptr);
  EXPECT_EQ(Post(2, {"after"}), 0);  // no store: nothing happens
}

}  // namespace
