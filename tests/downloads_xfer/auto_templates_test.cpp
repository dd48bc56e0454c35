// The auto-template service against the virtual printer, in both of its forms: the files page's
// (generation and template features) and the auto-template frame's (auto-template features). What
// each press sends, the pauses and confirmation waits, what the list and the switch caption show
// after it, the boxes, and the refusal of every press while another run holds the printer.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "XferPrinterFixture.h"
#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "common/CaseNames.h"
#include "common/Wait.h"
#include "downloads/xfer/AutoTemplates.h"
#include "printer/FTNClass.h"
#include "printer/FtnCatalogue.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"
#include "support/RecordingBoxSink.h"
#include "support/RecordingClock.h"

// Readable failures for the Qt text types.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '{';
  for (qsizetype i = 0; i < l.size(); ++i) *os << (i ? ", \"" : "\"") << l.at(i).toStdString() << '"';
  *os << '}';
}

namespace {

using namespace xfertest;

// A page's list and switch button.
class PageView final : public TAutoTemplateView {
 public:
  int Count() const override { return static_cast<int>(rows.size()); }
  QString Name(int row) const override { return rows.value(row); }
  int SelectedRow() const override { return selected; }
  void ShowNames(const QStringList& names) override { rows = names; }
  void RemoveRow(int row) override {
    if (row >= 0 && row < rows.size()) rows.removeAt(row);
  }
  void AddName(const QString& name) override { rows << name; }
  QString SwitchCaption() const override { return caption; }
  void ShowSwitchCaption(const QString& text) override { caption = text; }
  QString SwitchOnCaption() const override { return QStringLiteral("<btnSwitchAutoform1>"); }
  QString SwitchOffCaption() const override { return QStringLiteral("<btnSwitchAutoform2>"); }

  QStringList rows;
  int selected = -1;
  QString caption = QStringLiteral("<btnSwitchAutoform>");
};

const QString kOn = QStringLiteral("<btnSwitchAutoform1>");   // offers switching on: the mode is off
const QString kOff = QStringLiteral("<btnSwitchAutoform2>");  // offers switching off: the mode is on

QString Text(const char* key) {
  return QStringLiteral("<%1>").arg(QString::fromLatin1(key));
}

class AutoTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folders_.isValid());
    for (const char* sub : {"program", "user", "edition"}) ASSERT_TRUE(QDir(folders_.path()).mkpath(sub));
    oldAccess_ = gAccessLevel;
    oldPermission_ = gPermissionValue;
  }
  void TearDown() override { Stop(); }

  // The printer and the model gone, the features, levels and texts as before.
  void Stop() {
    printer.reset();
    delete std::exchange(gKotugiVar, nullptr);
    gCurrentFtnModel = QString();
    SetCmdGeneration(0);
    for (const QString& f : forced_) SetFtnModelListForTest(f, QString());
    forced_.clear();
    gAccessLevel = oldAccess_;
    gPermissionValue = oldPermission_;
    SetLangTextSource({});
    view = PageView();
  }

  // A printer of the model on the network, the model applied at that generation; the port closed.
  void Start(const std::string& model, int generation) {
    // Every text reads as its key in angle brackets, so that a box names the text it shows.
    SetLangTextSource([](const QString& key) { return QStringLiteral("<%1>").arg(key); });
    const QString name = QString::fromStdString(model);
    TKotugiEnvironment env;
    env.programDir = folders_.path() + "/program/";
    env.userDataDir = folders_.path() + "/user/";
    env.editionDataDir = folders_.path() + "/edition/";
    gKotugiVar = new TKotugiVar(env);
    gKotugiVar->SetPrtModel(name);
    gCurrentFtnModel = name;
    SetCmdGeneration(generation);
    printer = std::make_unique<XferPrinter>(model, Link::Tcp);
    ASSERT_EQ(SdkPrinterCreate("QJ459"), 0);
  }
  // The feature on for the model of this test only.
  void Force(const QString& feature, const std::string& model) {
    SetFtnModelListForTest(feature, QStringLiteral(",%1,").arg(QString::fromStdString(model)));
    forced_ << feature;
  }
  void Store(const std::vector<std::string>& names) {
    printer->vp.withDownloads([&](vprinter::Downloads& d) {
      for (const auto& n : names) d.storeFile("autoform", n, "^XA^XZ");
    });
  }
  std::vector<std::string> Commands() const {
    std::vector<std::string> out;
    for (const auto& c : printer->vp.commands()) out.push_back(vprinter::describe(c));
    return out;
  }
  // The printer files a command without an answer when it has read it: waits for that many.
  std::vector<std::string> CommandsAfter(std::size_t count) const {
    printer->vp.waitForCommands(count);
    return Commands();
  }
  std::string Described() const {
    std::string out;
    for (const auto& c : Commands()) out += c + "\n";
    return out;
  }
  QStringList BoxTexts() const {
    QStringList out;
    for (const auto& b : boxes.boxes()) out << b.text;
    return out;
  }
  // The pauses of the press (not the write pauses of the link).
  std::vector<uint32_t> Pauses(std::initializer_list<uint32_t> of) const {
    std::vector<uint32_t> out;
    for (uint32_t ms : clock.sleeps())
      if (std::find(of.begin(), of.end(), ms) != of.end()) out.push_back(ms);
    return out;
  }
  uint32_t SleptMs() const {
    const auto all = clock.sleeps();
    return std::accumulate(all.begin(), all.end(), 0u);
  }
  void Clear() {
    printer->vp.clearRecord();
    boxes.clear();
    clock.clear();
  }

  plat::RecordingClock clock;
  RecordingBoxSink boxes;
  std::unique_ptr<XferPrinter> printer;
  PageView view;

 private:
  QTemporaryDir folders_;
  QStringList forced_;
  int32_t oldAccess_ = 1;
  int32_t oldPermission_ = 0;
};

// ---- The files page's form ----

struct FilesCase {
  const char* name;
  std::string model;
  int generation;
  bool multiName;  // the model answers its names one by one
  std::vector<std::string> stored;
  QStringList shown;
  QStringList kept;         // the names kept, index for index with the rows
  std::string printedRow1;  // what a print of row 1 (or the only row) sends
};
using gem_test::PrintTo;

class FilesList : public AutoTemplatesTest, public ::testing::WithParamInterface<FilesCase> {};

TEST_P(FilesList, ShowsTheAnswerAndPrintsAndDeletesWhatTheFormSends) {
  const FilesCase& c = GetParam();
  Start(c.model, c.generation);
  if (c.multiName) Force(FTNNo_Tmp_AutoTmp_Find_ValueMultiStyle__01_Multi, c.model);
  Store(c.stored);
  TAutoTemplates service(TAutoTemplateDialect::Files);
  service.List(view);
  EXPECT_EQ(view.rows, c.shown);
  EXPECT_EQ(service.KnownNames(), c.kept);
  EXPECT_EQ(gPortOpenFlag.load(), 0);

  Clear();
  view.selected = std::min(1, view.Count() - 1);
  service.Print(view);
  EXPECT_EQ(CommandsAfter(1), std::vector<std::string>{"do \"print\" \"autoform\" \"" + c.printedRow1 + "\""});
  EXPECT_TRUE(boxes.boxes().isEmpty());

  Clear();
  const QStringList before = view.rows;
  service.Delete(view);
  EXPECT_EQ(CommandsAfter(1), std::vector<std::string>{"do \"delete\" \"autoform\" \"" + c.printedRow1 + "\""});
  QStringList left = before;
  left.removeAt(view.selected);
  EXPECT_EQ(view.rows, left);
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FilesList,
    ::testing::Values(
        // The first generation splits the answer and sends the selected name.
        FilesCase{"FirstGeneration", "tQ1V", 1, false, {"a.prn", "b.prn"}, {"a.prn", "b.prn"},
                  {"a.prn", "b.prn"}, "b.prn"},
        // The second shows one entry without its language and sends the whole answer.
        FilesCase{"SecondGenerationOneName", "hB8B", 2, false, {"auto.zpl.prn"}, {"auto.prn"}, {},
                  "auto.zpl.prn"},
        FilesCase{"SecondGenerationMultiName", "hB8B", 2, true, {"x.zpl.prn", "y.zpl.prn"},
                  {"x.zpl.prn", "y.zpl.prn"}, {"x.zpl.prn", "y.zpl.prn"}, "y.zpl.prn"},
        // An answer shorter than a name with its language: its last 4 characters at most, as the
        // frame shows it (not the answer doubled).
        FilesCase{"SecondGenerationShortAnswer", "hB8B", 2, false, {"ab.prn"}, {".prn"}, {}, "ab.prn"}));

// A delete waits before its answer is read, and again before the second answer of the models that
// send one.
TEST_F(AutoTemplatesTest, FilesDeletePausesForTheAnswerAndTheSecondOneWhereTheModelSendsIt) {
  for (const bool second : {false, true}) {
    SCOPED_TRACE(second ? "with the second answer" : "one answer");
    Start("tQ1V", 1);
    if (second) Force(FTNNo_Tmp_AutoTmp_DelCur_PrtResStyle__01_IsN, "tQ1V");
    Store({"a.prn", "b.prn"});
    TAutoTemplates service(TAutoTemplateDialect::Files);
    service.List(view);
    Clear();
    view.selected = 0;
    service.Delete(view);
    EXPECT_EQ(Pauses({800, 1000}), second ? (std::vector<uint32_t>{800, 1000}) : (std::vector<uint32_t>{800}));
    EXPECT_EQ(view.rows, QStringList{"b.prn"});
    EXPECT_EQ(service.KnownNames(), QStringList{"b.prn"});
    // The names kept follow the rows: the next print sends the name now in row 0.
    Clear();
    service.Print(view);
    EXPECT_EQ(CommandsAfter(1), std::vector<std::string>{"do \"print\" \"autoform\" \"b.prn\""});
    Stop();
  }
}

TEST_F(AutoTemplatesTest, FilesModeByTextFollowsTheCaptionAndIsReadBackWithTheList) {
  Start("hB8B", 2);
  TAutoTemplates service(TAutoTemplateDialect::Files);
  // Any caption but the off one switches on.
  service.Switch(view);
  EXPECT_EQ(view.caption, kOff);
  service.Switch(view);
  EXPECT_EQ(view.caption, kOn);
  EXPECT_EQ(CommandsAfter(2), (std::vector<std::string>{"setval \"autoform_switch\" \"on\"",
                                                        "setval \"autoform_switch\" \"off\""}))
      << Described();
  EXPECT_TRUE(boxes.boxes().isEmpty());
  EXPECT_EQ(gPortOpenFlag.load(), 0);

  // The list asks the mode also when there is nothing to list, and leaves the rows of an empty answer.
  view.rows = {"kept"};
  view.caption = QString();
  Clear();
  service.List(view);
  EXPECT_EQ(view.rows, QStringList{"kept"});
  EXPECT_EQ(view.caption, kOn) << Described();
  EXPECT_EQ(Commands(), (std::vector<std::string>{"getval \"autoform\"", "getval \"autoform_switch\""}));
}

TEST_F(AutoTemplatesTest, FilesModeByKeyUnlocksAndSavesInFactoryModeAndIsReadBack) {
  Start("tQ1V", 1);
  gAccessLevel = 0;
  TAutoTemplates service(TAutoTemplateDialect::Files);
  service.Switch(view);
  EXPECT_EQ(view.caption, kOff);
  const auto cmds = CommandsAfter(3);
  ASSERT_EQ(cmds.size(), 3u) << Described();
  EXPECT_NE(cmds[0].find("unlock_para"), std::string::npos) << cmds[0];
  EXPECT_EQ(cmds[1], "setkey 436/1 mode 0 = 01");
  EXPECT_NE(cmds[2].find("save_param_zone"), std::string::npos) << cmds[2];

  // The key read back gives the caption; the caption the list found is the page's record.
  view.caption = QString();
  service.List(view);
  EXPECT_EQ(view.caption, kOff);
  Clear();
  service.Switch(view);
  EXPECT_EQ(view.caption, kOn);
  EXPECT_TRUE(testwait::WaitUntil([&] {
    for (const auto& c : printer->vp.commands())
      if (c.kind == vprinter::Command::Kind::SetKey && c.keyId == 436 && c.value == std::string(1, '\0'))
        return true;
    return false;
  })) << Described();
}

TEST_F(AutoTemplatesTest, FilesFailedModeWritePutsTheCaptionBackAndSaysSo) {
  Start("hB8B", 2);
  TAutoTemplates service(TAutoTemplateDialect::Files);
  for (const QString& shown : {kOn, kOff}) {
    SCOPED_TRACE(shown.toStdString());
    view.caption = shown;
    // The port is open and then reset by the printer: the switch's write is the next one.
    const std::size_t links = printer->vp.connections().size();
    ASSERT_TRUE(OpenPortIfClosed());
    ASSERT_TRUE(printer->vp.waitForConnections(links + 1));
    printer->vp.setFault(printer->vp.connections().back().id, vprinter::Fault::Kind::RefuseWrite);
    ASSERT_TRUE(testwait::WaitUntil([&] { return !printer->vp.connections().back().open; }));
    boxes.clear();
    service.Switch(view);
    EXPECT_EQ(view.caption, shown);
    EXPECT_EQ(BoxTexts(), QStringList{Text("_Err_WriteData")});
    printer->vp.clearFaults();
    ClosePortQuiet();
  }
}

// ---- The frame's form ----

TEST_F(AutoTemplatesTest, FrameListOfAConfirmingModelSplitsTheAnswerAndLeavesTheModeUnasked) {
  Start("NP-G537", 2);
  Store({"A.PRN", "B.PRN"});
  TAutoTemplates service(TAutoTemplateDialect::Frame);
  service.List(view);
  EXPECT_EQ(view.rows, (QStringList{"A.PRN", "B.PRN"}));
  EXPECT_EQ(service.KnownNames(), (QStringList{"A.PRN", "B.PRN"}));
  EXPECT_EQ(view.caption, Text("btnSwitchAutoform"));
  EXPECT_EQ(Commands(), std::vector<std::string>{"getval \"autoform\""});
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  // The name check of a download: the printer's names, in either case, and no other.
  EXPECT_TRUE(service.Holds("a.prn"));
  EXPECT_TRUE(service.Holds("B.PRN"));
  EXPECT_FALSE(service.Holds("a.prm"));
  EXPECT_FALSE(service.Holds("A.PRN "));

  // A download that is not read back joins the list and the names.
  service.AddDownloaded(view, "T.PRN");
  EXPECT_EQ(view.rows, (QStringList{"A.PRN", "B.PRN", "T.PRN"}));
  EXPECT_TRUE(service.Holds("t.prn"));
}

TEST_F(AutoTemplatesTest, FrameListOfAPlainModelShowsOneNameAndAsksTheModeOnlyAfterAnAnswer) {
  Start("hB8B", 2);
  TAutoTemplates service(TAutoTemplateDialect::Frame);
  view.rows = {"kept"};
  service.List(view);
  EXPECT_EQ(view.rows, QStringList{"kept"});
  EXPECT_EQ(Commands(), std::vector<std::string>{"getval \"autoform\""});

  Store({"label.zpl.prn"});
  Clear();
  service.List(view);
  EXPECT_EQ(view.rows, QStringList{"label.prn"});
  EXPECT_EQ(view.caption, kOn);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"getval \"autoform\"", "getval \"autoform_switch\""}));
}

// After a download the list is read again and the mode asked also of the models whose list press
// does not ask it; the names of the download's check stay those of the last list press.
TEST_F(AutoTemplatesTest, FrameListAfterADownloadAsksTheModeAndKeepsTheCheckedNames) {
  Start("NP-G537", 2);
  Store({"A.PRN"});
  TAutoTemplates service(TAutoTemplateDialect::Frame);
  service.List(view);
  Store({"N.PRN"});
  Clear();
  service.ListAfterDownload(view);
  EXPECT_EQ(view.rows, (QStringList{"A.PRN", "N.PRN"}));
  EXPECT_EQ(view.caption, kOn);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"getval \"autoform\"", "getval \"autoform_switch\""}));
  EXPECT_EQ(service.KnownNames(), QStringList{"A.PRN"});
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

TEST_F(AutoTemplatesTest, FrameDeleteWaitsForTheConfirmationOnTheModelsThatSendOne) {
  Start("NP-G537", 2);
  Store({"A.PRN", "B.PRN", "C.PRN"});
  TAutoTemplates service(TAutoTemplateDialect::Frame);
  service.List(view);

  // Unconfirmed: the row stays, the wait ran its 2 s, and the box says so.
  printer->vp.setAutoformConfirms(false);
  Clear();
  view.selected = 1;
  service.Delete(view);
  EXPECT_EQ(view.rows.size(), 3);
  EXPECT_EQ(BoxTexts(), QStringList{Text("FormDownloadFont_ErrIO")});
  EXPECT_GE(SleptMs(), 2000u);
  EXPECT_EQ(Commands().front(), "do \"delete\" \"autoform\" \"B.PRN\"");

  Store({"B.PRN"});
  printer->vp.setAutoformConfirms(true);
  Clear();
  service.Delete(view);
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxTexts().join('|').toStdString();
  EXPECT_EQ(view.rows, (QStringList{"A.PRN", "C.PRN"}));
  EXPECT_EQ(service.KnownNames(), (QStringList{"A.PRN", "C.PRN"}));
  EXPECT_FALSE(printer->Stored("autoform", "B.PRN").has_value());
  EXPECT_EQ(gPortOpenFlag.load(), 0);

  // A model that does not confirm: the row goes at once, nothing is waited for.
  Stop();
  Start("hB8B", 2);
  Store({"one.zpl.prn"});
  TAutoTemplates plain(TAutoTemplateDialect::Frame);
  plain.List(view);
  Clear();
  view.selected = 0;
  plain.Delete(view);
  EXPECT_TRUE(view.rows.isEmpty());
  EXPECT_TRUE(boxes.boxes().isEmpty());
  EXPECT_LT(SleptMs(), 2000u);
  // The frame sends the name its list shows.
  ASSERT_TRUE(printer->vp.waitForCommands(1));
  EXPECT_EQ(printer->vp.commands().front().args, (std::vector<std::string>{"delete", "autoform", "one.prn"}));
}

TEST_F(AutoTemplatesTest, FrameDeleteAllGoesFromTheLastRowWhateverIsSelected) {
  Start("NP-G537", 2);
  Store({"A.PRN", "B.PRN", "C.PRN"});
  TAutoTemplates service(TAutoTemplateDialect::Frame);
  // An empty list asks nothing: the port is not even opened.
  service.DeleteAll(view);
  EXPECT_TRUE(printer->vp.connections().empty());

  service.List(view);
  Clear();
  view.selected = 0;
  service.DeleteAll(view);
  EXPECT_TRUE(view.rows.isEmpty());
  EXPECT_TRUE(service.KnownNames().isEmpty());
  EXPECT_EQ(Commands(), (std::vector<std::string>{"do \"delete\" \"autoform\" \"C.PRN\"",
                                                  "do \"delete\" \"autoform\" \"B.PRN\"",
                                                  "do \"delete\" \"autoform\" \"A.PRN\""}));
  EXPECT_FALSE(printer->Stored("autoform", "A.PRN").has_value());
  EXPECT_TRUE(boxes.boxes().isEmpty());
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

TEST_F(AutoTemplatesTest, FrameSwitchOnNamesTheSelectedTemplateAndReportsTheConfirmation) {
  Start("NP-G537", 2);
  Store({"A.PRN", "B.PRN"});
  TAutoTemplates service(TAutoTemplateDialect::Frame);
  service.List(view);
  // Without a selection nothing is sent.
  Clear();
  service.Switch(view);
  EXPECT_EQ(BoxTexts(), QStringList{Text("msgSM")});
  EXPECT_EQ(boxes.boxes()[0].title, Text("_MSG_Title_Warn"));
  EXPECT_TRUE(Commands().empty());

  view.selected = 1;
  for (const bool confirms : {true, false}) {
    SCOPED_TRACE(confirms ? "confirmed" : "unconfirmed");
    printer->vp.setAutoformConfirms(confirms);
    Clear();
    service.Switch(view);
    EXPECT_EQ(CommandsAfter(1).front(), "setval \"autoform_switch\" \"b.prn\"");
    EXPECT_EQ(BoxTexts(), QStringList{Text(confirms ? "Lang_Word_AutoTempFileOpenSucc"
                                                    : "Lang_Word_AutoTempFileOpenFail")});
    // This model keeps its caption when it switches on.
    EXPECT_EQ(view.caption, Text("btnSwitchAutoform"));
  }
  // From the off caption the press switches off and shows the on caption.
  printer->vp.setAutoformConfirms(true);
  view.caption = kOff;
  Clear();
  service.Switch(view);
  EXPECT_EQ(view.caption, kOn);
  EXPECT_EQ(CommandsAfter(1).front(), "setval \"autoform_switch\" \"off\"");
  EXPECT_TRUE(boxes.boxes().isEmpty());

  for (const bool confirms : {true, false}) {
    SCOPED_TRACE(confirms ? "off confirmed" : "off unconfirmed");
    printer->vp.setAutoformConfirms(confirms);
    Clear();
    service.SwitchOff();
    EXPECT_EQ(CommandsAfter(1).front(), "setval \"autoform_switch\" \"off\"");
    EXPECT_EQ(BoxTexts(), QStringList{Text(confirms ? "Lang_Word_AutoTempFileCloseSucc"
                                                    : "Lang_Word_AutoTempFileCloseFail")});
    EXPECT_EQ(gPortOpenFlag.load(), 0);
  }
}

TEST_F(AutoTemplatesTest, FramePlainModelSwitchesByTheWordsAndTheCaptionFollows) {
  Start("hB8B", 2);
  Store({"a.zpl.prn"});
  TAutoTemplates service(TAutoTemplateDialect::Frame);
  service.List(view);
  view.selected = 0;
  view.caption = kOn;
  Clear();
  service.Switch(view);
  EXPECT_EQ(view.caption, kOff);
  service.Switch(view);
  EXPECT_EQ(view.caption, kOn);
  EXPECT_EQ(CommandsAfter(2), (std::vector<std::string>{"setval \"autoform_switch\" \"on\"",
                                                        "setval \"autoform_switch\" \"off\""}));
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

// ---- One printer operation at a time ----

struct BusyCase {
  const char* name;
  TAutoTemplateDialect dialect;
  std::function<void(TAutoTemplates&, TAutoTemplateView&)> press;
};

class WhileARunHoldsThePrinter : public AutoTemplatesTest, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(WhileARunHoldsThePrinter, EveryPressSaysBusyOnceAndSendsNothing) {
  const BusyCase& c = GetParam();
  Start("NP-G537", 2);
  Store({"A.PRN"});
  view.rows = {"A.PRN", "B.PRN"};
  view.selected = 0;
  TAutoTemplates service(c.dialect);
  const PrinterClaim run = TPrinterClaim::Try();
  ASSERT_NE(run, nullptr);
  c.press(service, view);
  EXPECT_EQ(BoxTexts(), QStringList{Text("_Err_PrinterBusy")});
  EXPECT_TRUE(printer->vp.connections().empty());
  EXPECT_EQ(view.rows, (QStringList{"A.PRN", "B.PRN"}));
  EXPECT_EQ(view.caption, Text("btnSwitchAutoform"));
  EXPECT_EQ(gPortOpenFlag.load(), 0);
}

using P = std::function<void(TAutoTemplates&, TAutoTemplateView&)>;
const P kList = [](TAutoTemplates& s, TAutoTemplateView& v) { s.List(v); };
const P kPrint = [](TAutoTemplates& s, TAutoTemplateView& v) { s.Print(v); };
const P kDelete = [](TAutoTemplates& s, TAutoTemplateView& v) { s.Delete(v); };
const P kDeleteAll = [](TAutoTemplates& s, TAutoTemplateView& v) { s.DeleteAll(v); };
const P kSwitch = [](TAutoTemplates& s, TAutoTemplateView& v) { s.Switch(v); };
const P kSwitchOff = [](TAutoTemplates& s, TAutoTemplateView&) { s.SwitchOff(); };

INSTANTIATE_TEST_SUITE_P(Presses, WhileARunHoldsThePrinter,
                         ::testing::Values(BusyCase{"FilesList", TAutoTemplateDialect::Files, kList},
                                           BusyCase{"FilesPrint", TAutoTemplateDialect::Files, kPrint},
                                           BusyCase{"FilesDelete", TAutoTemplateDialect::Files, kDelete},
                                           BusyCase{"FilesSwitch", TAutoTemplateDialect::Files, kSwitch},
                                           BusyCase{"FrameList", TAutoTemplateDialect::Frame, kList},
                                           BusyCase{"FramePrint", TAutoTemplateDialect::Frame, kPrint},
                                           BusyCase{"FrameDelete", TAutoTemplateDialect::Frame, kDelete},
                                           BusyCase{"FrameDeleteAll", TAutoTemplateDialect::Frame, kDeleteAll},
                                           BusyCase{"FrameSwitch", TAutoTemplateDialect::Frame, kSwitch},
                                           BusyCase{"FrameSwitchOff", TAutoTemplateDialect::Frame, kSwitchOff}));

// Without a selection a print or a delete closes the port before its box and sends nothing.
TEST_F(AutoTemplatesTest, PrintOrDeleteWithoutASelectionAsksForOneWithThePortClosed) {
  Start("NP-G537", 2);
  for (const TAutoTemplateDialect dialect : {TAutoTemplateDialect::Files, TAutoTemplateDialect::Frame}) {
    for (const P& press : {kPrint, kDelete}) {
      TAutoTemplates service(dialect);
      view.rows = {"A.PRN"};
      view.selected = -1;
      std::vector<std::pair<QString, int>> shown;  // each box's text, and the port flag under it
      const BoxSink previous = SetBoxSink([&](const BoxRequest& box) {
        shown.emplace_back(box.text, gPortOpenFlag.load());
        return BoxAnswer{};
      });
      press(service, view);
      SetBoxSink(previous);
      EXPECT_EQ(shown, (std::vector<std::pair<QString, int>>{{Text("msgSM"), 0}}));
      EXPECT_EQ(view.rows, QStringList{"A.PRN"});
    }
  }
  EXPECT_TRUE(Commands().empty()) << Described();
}

}  // namespace
