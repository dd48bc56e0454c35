// The command plug-in binding: loading by path, binding by name, the start-up sequence and its
// order, the wrappers' answers with and without the plug-in, the buffers' limits both ways, and the
// opening of links that come back from it.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

#include "common/ScopedEnv.h"
#include "printer/FTNClass.h"
#include "printer/mdlCmdsDll.h"
#include "support/RecordingBoxSink.h"
#include "tests/printer/cmds_plugin_fixture.h"

using cmdsplugin::ProgramFolder;

namespace {

// Reads the Entry structure as an array of function pointers, which works only while it holds
// nothing else. A field of another kind would upset this count and the check by name.
int BoundEntries(const TCmdsDll& dll) {
  int count = 0;
  const auto* table = reinterpret_cast<const QFunctionPointer*>(&dll.Entry);
  for (size_t i = 0; i < sizeof(dll.Entry) / sizeof(QFunctionPointer); ++i) count += table[i] != nullptr;
  return count;
}

QString Mapped(const QString& name) {
  QString out;
  MapPrinterName(name, 1, out);
  return out;
}

// Outside debug mode the log folder is empty, so the log file name is the bare
// "logfile20240102.log"; in debug mode the folder comes before it. The start-up cases below expect
// both forms.
TCmdsStartupSettings Settings(const ProgramFolder& folder, bool debug) {
  TCmdsStartupSettings s;
  s.programDir = folder.path();
  s.debugMode = debug;
  s.logDir = debug ? QStringLiteral("/dbg/Base_gemesok_20191110_084601/Log/DebugLog/") : QString();
  s.logFileName = s.logDir + QStringLiteral("logfile20240102.log");
  s.toolType = QStringLiteral("Tool");
  s.oemCo = QStringLiteral("gemesok");
  return s;
}

class CmdsDll : public ::testing::Test {
 protected:
  // The name hook is global, so it is cleared as well; otherwise it would outlast the binding
  // object it serves.
  void TearDown() override {
    dll.FreeCmdsDllLib();
    SetTransformPrtNameHook({});
  }
  TCmdsDll dll;
  RecordingBoxSink boxes;
};

TEST_F(CmdsDll, WithoutPrtDllEveryQuestionAnswersNo) {
  // The null argument gives a program folder without a plug-in. The path tried is still recorded,
  // but no entry is bound.
  ProgramFolder folder(nullptr);
  dll.InitCmdsDll(Settings(folder, true));
  EXPECT_FALSE(dll.IsLoaded());
  EXPECT_EQ(dll.CmdsDllPath, folder.path() + "PrtDll/PrtCommandsDll.so");
  EXPECT_EQ(BoundEntries(dll), 0);

  EXPECT_EQ(dll.GetPermissionByNo(kPermNoKeyCommands), 0);
  EXPECT_EQ(dll.GetPermissionByNo(kPermNoFirmwareCheck), 0);
  // This and the outputs below start with leftover text or numbers on purpose: without a plug-in
  // the wrappers must clear them, so a caller that ignores the return value does not use old data.
  QString name = "stale";
  EXPECT_FALSE(dll.CmdsTransformPrtName("hN9Z", name));
  EXPECT_EQ(name, "");
  EXPECT_EQ(Mapped("hN9Z"), "hN9Z");
  QString o1 = "x", o2 = "x", o3 = "x", o4 = "x", o5 = "x";
  EXPECT_EQ(dll.CmdsGetPrtFirmwareLastOutputInfo("https://a.example/", "hN9Z", o1, o2, o3, o4, o5), 0);
  EXPECT_EQ(o1 + o2 + o3 + o4 + o5, "");
  QString text = "x", handle = "x";
  int32_t number = 5;
  EXPECT_EQ(dll.CmdsPrtDownFontLib("/tmp/font.bin", text, number, handle), 0);
  EXPECT_EQ(handle, "");
  EXPECT_EQ(number, 0);
  EXPECT_EQ(dll.CmdsPrtDownFontLibStop("h"), 0);
  int32_t state = 9;
  EXPECT_EQ(dll.CmdsOpenPort(state), 0);
  EXPECT_EQ(state, PRTCMDS_OPEN_NONE);
  EXPECT_EQ(dll.CmdsIsPortOpen(), 0);
  EXPECT_EQ(dll.CmnGetHexadecimalStrNum("41 42"), 0);
  EXPECT_EQ(dll.CmnBytesToStrByCharUntilZero("AB", 2), "");
  // Shutting down with nothing loaded must work too, and neither this nor the missing plug-in may
  // show a message box.
  dll.UninitCmdsDll();
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(CmdsDll, BindsAllThirtyEightByName) {
  ProgramFolder folder;
  dll.LoadCmdsDll(folder.path());
  ASSERT_TRUE(dll.IsLoaded());
  EXPECT_EQ(BoundEntries(dll), 38);
  // Each slot holds the export of its own name.
  int count = 0;
  // The count alone would not notice two swapped slots, so each pointer is compared with the
  // address looked up under the name of the same index. Both handles refer to one loaded library,
  // hence equal addresses.
  const char* const* names = CmdsEntryNames(count);
  const auto* table = reinterpret_cast<const QFunctionPointer*>(&dll.Entry);
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(reinterpret_cast<void*>(table[i]), ::dlsym(folder.control(), names[i])) << names[i];
}

TEST_F(CmdsDll, StartupSequenceInOrder) {
  struct Case {
    bool debug;
    QStringList calls;
  };
  // The sequence hands over all settings before it asks the plug-in to become ready. Debug mode
  // adds the base path, the full log file name and one permission question at the end; in normal
  // mode the path is passed empty, but the call is still made.
  const Case cases[] = {
      {false,
       {"CmdsInit", "Cmds_SetIsDebug(0)", "Cmds_SetBaseDbgPath()", "Cmds_SetLogFile(logfile20240102.log)",
        "Cmds_SetToolType(Tool)", "Cmds_SetOemCo(gemesok)", "Cmds_TrySetAppToReady", "Cmds_GetAppIsReady"}},
      {true,
       {"CmdsInit", "Cmds_SetIsDebug(1)",
        "Cmds_SetBaseDbgPath(/dbg/Base_gemesok_20191110_084601/Log/DebugLog/)",
        "Cmds_SetLogFile(/dbg/Base_gemesok_20191110_084601/Log/DebugLog/logfile20240102.log)",
        "Cmds_SetToolType(Tool)", "Cmds_SetOemCo(gemesok)", "Cmds_TrySetAppToReady", "Cmds_GetAppIsReady",
        "Cmds_GetPermissionByNo(8523863384)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.debug ? "debug mode" : "normal mode");
    ProgramFolder folder;
    // A new object for each case, so the second start-up does not begin with the state of the
    // first.
    TCmdsDll local;
    local.InitCmdsDll(Settings(folder, c.debug));
    EXPECT_EQ(folder.log(), c.calls);
    local.FreeCmdsDllLib();
  }
}

TEST_F(CmdsDll, UninitTellsThePluginBeforeUnloading) {
  ProgramFolder folder;
  const QString logFile = folder.path() + "plugin.log";
  // Set before loading. The "unload" line is written while the library goes away, so it has to be
  // read from a file that outlives the plug-in.
  ScopedEnv env("GEM_TEST_CMDS_PLUGIN_LOG", logFile.toUtf8());
  dll.InitCmdsDll(Settings(folder, false));
  ASSERT_TRUE(dll.IsLoaded());
  dll.UninitCmdsDll();
  EXPECT_FALSE(dll.IsLoaded());
  EXPECT_EQ(BoundEntries(dll), 0);

  QFile file(logFile);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 2);
  // The plug-in must hear CmdsUnInit while its code is still loaded; the other way round the call
  // would go to memory that is gone.
  EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({"CmdsUnInit", "unload"}));
  EXPECT_EQ(lines.count("unload"), 1);
  // Unloaded, nothing reaches the plug-in any more.
  QString name;
  EXPECT_FALSE(dll.CmdsTransformPrtName("hN9Z", name));
  EXPECT_EQ(dll.GetPermissionByNo(kPermNoKeyCommands), 0);
}

TEST_F(CmdsDll, OnlyThePermissionEntry) {
  ProgramFolder folder(GEM_TEST_CMDS_PLUGIN_PERMONLY);
  // This plug-in exports a single entry, so being loaded says nothing about the other slots: each
  // wrapper has to check its own pointer before calling.
  folder.set("perm:2114478943", "1");
  dll.InitCmdsDll(Settings(folder, true));
  ASSERT_TRUE(dll.IsLoaded());
  EXPECT_EQ(BoundEntries(dll), 1);
  EXPECT_NE(dll.Entry.Cmds_GetPermissionByNo, nullptr);
  EXPECT_EQ(dll.GetPermissionByNo(kPermNoKeyCommands), 1);
  EXPECT_EQ(dll.GetPermissionByNo(kPermNoFirmwareCheck), 0);
  // With the transform entry missing, the name comes back unchanged, just as without a plug-in.
  EXPECT_EQ(Mapped("hN9Z"), "hN9Z");
  QString o1, o2, o3, o4, o5;
  EXPECT_EQ(dll.CmdsGetPrtFirmwareLastOutputInfo("https://a.example/", "hN9Z", o1, o2, o3, o4, o5), 0);
  // Only the start-up's debug-mode question reached it.
  EXPECT_EQ(folder.log(),
            QStringList({"Cmds_GetPermissionByNo(8523863384)", "Cmds_GetPermissionByNo(2114478943)",
                         "Cmds_GetPermissionByNo(8523863384)"}));
}

TEST_F(CmdsDll, PermissionAnswerIsThePluginsNumber) {
  ProgramFolder folder;
  dll.LoadCmdsDll(folder.path());
  folder.set("perm:2114478943", "1");
  folder.set("perm:8523863384", "2");
  EXPECT_EQ(dll.GetPermissionByNo(kPermNoKeyCommands), 1);
  EXPECT_EQ(dll.GetPermissionByNo(kPermNoFirmwareCheck), 2);  // callers compare with 1
  // A number the plug-in was not told about answers 0, which callers take as "not permitted".
  EXPECT_EQ(dll.GetPermissionByNo("42"), 0);
  uint8_t flag = 0;
  QString text;
  // The wrapper with the longer name keeps the three results apart: the return value says that the
  // call worked, the flag carries the permission, and the text comes with it.
  EXPECT_EQ(dll.CmdsGetPermissionByNo(kPermNoKeyCommands, flag, text), 1);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(text, "perm-text");
}

TEST_F(CmdsDll, TransformPrtNameThroughMapPrinterName) {
  ProgramFolder folder;
  dll.LoadCmdsDll(folder.path());
  // Covers the three outcomes: another name, the same name given back, and no answer at all. The
  // last two both leave the name as it was.
  folder.set("transform:hN9Z", "qG550 Plus");
  folder.set("transform:kW0Q", "kW0Q");
  EXPECT_EQ(Mapped("hN9Z"), "qG550 Plus");
  EXPECT_EQ(Mapped("kW0Q"), "kW0Q");
  EXPECT_EQ(Mapped("unmapped"), "unmapped");
  // Once the plug-in is unloaded the mapping must fall back to the given name and not call into
  // the freed library.
  dll.FreeCmdsDllLib();
  EXPECT_EQ(Mapped("hN9Z"), "hN9Z");
}

TEST_F(CmdsDll, TextBuffersAreNeverOverrun) {
  ProgramFolder folder;
  dll.LoadCmdsDll(folder.path());
  const QString longName(300, 'n');
  // A name longer than the buffer is cut to 254 characters.
  QString out;
  dll.CmdsTransformPrtName(longName, out);
  EXPECT_TRUE(folder.log().last().endsWith(" len=254")) << folder.log().last().toStdString();
  // An answer without a terminator is taken up to the buffer's end, not beyond.
  folder.set(QByteArray("transform:" + QByteArray(254, 'n')).constData(), "#fill");
  // The plug-in sees the cut name, so the answer is stored under 254 letters. It fills the buffer
  // without a closing zero, and the result is all 255 characters.
  EXPECT_TRUE(dll.CmdsTransformPrtName(longName, out));
  EXPECT_EQ(out, QString(255, 'W'));

  folder.set("fw.ok", "1");
  folder.set("fw.1", "V1.2.3");
  folder.set("fw.2", "https://fw.example/f.bin");
  // Outputs four and five are filled to the brim to show their different sizes, 255 and 1024; the
  // third is not set and has to come back empty.
  folder.set("fw.4", "#fill");
  folder.set("fw.5", "#fill");
  QString o1, o2, o3, o4, o5;
  EXPECT_EQ(dll.CmdsGetPrtFirmwareLastOutputInfo("https://svc.example/getList", longName, o1, o2, o3, o4, o5),
            1);
  EXPECT_EQ(o1, "V1.2.3");
  EXPECT_EQ(o2, "https://fw.example/f.bin");
  EXPECT_EQ(o3, "");
  EXPECT_EQ(o4, QString(255, 'W'));
  EXPECT_EQ(o5, QString(1024, 'W'));
  EXPECT_EQ(folder.log().last(),
            "Cmds_GetPrtFirmwareLastOutputInfo(https://svc.example/getList," + QString(254, 'n') + ")");
  // Cutting a name that is too long is not an error and shows no box, unlike the paths in the next
  // test.
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(CmdsDll, OverlongPathsAreRefusedWithAnError) {
  ProgramFolder folder;
  dll.LoadCmdsDll(folder.path());
  folder.reset();
  // 261 characters with the slash. Unlike a name, a path is not cut, since a shortened path would
  // mean another file; the call is refused before the plug-in is reached, which the empty log
  // proves.
  const QString longPath = "/" + QString(260, 'p');
  QString text, handle;
  int32_t number = 0;
  EXPECT_EQ(dll.CmdsPrtDownFontLib(longPath, text, number, handle), 0);
  QString o1, o2, o3, o4, o5;
  EXPECT_EQ(dll.CmdsGetPrtFirmwareLastOutputInfo("https://" + QString(260, 'a'), "hN9Z", o1, o2, o3, o4, o5),
            0);
  EXPECT_TRUE(folder.log().isEmpty()) << folder.log().join('|').toStdString();
  // One box for the path and one for the link, so each refusal is reported once.
  ASSERT_EQ(boxes.boxes().size(), 2);
  for (const BoxRequest& box : boxes.boxes()) EXPECT_EQ(box.kind, BoxKind::Error);
  // 254 characters still fit.
  const QString fits = "/" + QString(253, 'p');
  // One slash and 253 letters make exactly 254, the longest path that is passed on.
  dll.CmdsPrtDownFontLib(fits, text, number, handle);
  EXPECT_EQ(folder.log().size(), 1);
}

TEST_F(CmdsDll, FontLibDownloadHandle) {
  ScopedEnv cp("GEMESOK_ANSI_CP", "1251");
  ProgramFolder folder;
  dll.LoadCmdsDll(folder.path());
  // The handle is the block's first `length` bytes in the ANSI code page (here 0xC0 is А).
  folder.set("fl.block", "48 2D C0 31 00 FF");
  // Of the six bytes only 48 2D C0 31 belong to the handle; the 00 and FF after them must not show
  // up in it.
  folder.set("fl.len", "4");
  QString text = "x", handle;
  // The plug-in's log below shows number=0, so the wrapper clears this 3 before the call; the 7
  // afterwards is the plug-in's answer.
  int32_t number = 3;
  EXPECT_EQ(dll.CmdsPrtDownFontLib("/fonts/lib.bin", text, number, handle), 1);
  EXPECT_EQ(folder.log().last(), "Cmds_PrtDown_FontLib_font_download(/fonts/lib.bin) number=0 len=0");
  EXPECT_EQ(handle, QString::fromUtf8("H-А1"));
  EXPECT_EQ(text, "fl-text");
  EXPECT_EQ(number, 7);
  // The handle goes back through the same code page, so the plug-in gets the text it gave out,
  // with its Cyrillic letter intact.
  EXPECT_EQ(dll.CmdsPrtDownFontLibStop(handle), 1);
  EXPECT_EQ(folder.log().last(), QString::fromUtf8("Cmds_PrtDown_FontLib_font_download__Stop(H-А1)"));

  // A length beyond the 255-byte block is refused: no handle, an error box.
  for (const char* len : {"256", "-1"}) {
    // 256 is one more than the block holds and -1 lies below it; using either as a size would read
    // outside the block. The answer is 0 although the block itself has not changed.
    folder.set("fl.len", len);
    EXPECT_EQ(dll.CmdsPrtDownFontLib("/fonts/lib.bin", text, number, handle), 0) << len;
    EXPECT_EQ(handle, "") << len;
  }
  EXPECT_EQ(boxes.boxes().size(), 2);
  folder.set("fl.block", QByteArray("41 ").repeated(255));
  // The largest length allowed: the whole block is the handle, with no room for a closing zero and
  // no need of one.
  folder.set("fl.len", "255");
  dll.CmdsPrtDownFontLib("/fonts/lib.bin", text, number, handle);
  EXPECT_EQ(handle, QString(255, 'A'));
}

TEST_F(CmdsDll, SelfTestHelpers) {
  ProgramFolder folder;
  dll.LoadCmdsDll(folder.path());
  const QString hex = "1b 1c 26 20 56 31";
  EXPECT_EQ(dll.CmnGetHexadecimalStrNum(hex), 6);
  // Six bytes for six hex pairs, filled with 'x' so that a byte the conversion leaves out would be
  // seen.
  QByteArray bytes(6, 'x');
  dll.CmnHexadecimalStrToBytes(hex, 6, bytes);
  EXPECT_EQ(bytes, QByteArray::fromHex("1b1c26205631"));
  EXPECT_EQ(folder.log().last(), "Cmn_HexadecimalStrToBytes(6,0,6)");
  // The count covers all five bytes, but the text ends at the zero, so "zz" is dropped.
  EXPECT_EQ(dll.CmnBytesToStrByCharUntilZero(QByteArray("OK\0zz", 5), 5), "OK");
  // A count beyond the bytes held is held to them.
  EXPECT_EQ(dll.CmnBytesToStrByCharUntilZero("abc", 40), "abc");
  // The second number is 3, not 40: the count is reduced before the call, so the plug-in is never
  // told of more bytes than there are.
  EXPECT_EQ(folder.log().last(), "Cmn_BytesToStrByCharUntilZero(0,3)");
}

TEST_F(CmdsDll, PrinterNamesAreHandedOn) {
  ProgramFolder folder;
  dll.LoadCmdsDll(folder.path());
  // The letter outside ASCII shows that the name survives the conversion on its way to the
  // plug-in.
  dll.CmdsSetPrinterDefName(QString::fromUtf8("Drucker ß"));
  dll.CmdsSetPrinterBasName("hN9Z");
  EXPECT_EQ(folder.log(), QStringList({QString::fromUtf8("Cmds_SetPrinterDefName(Drucker ß)"),
                                       "Cmds_SetPrinterBasName(hN9Z)"}));
}

// Receives the links handed to the desktop.
class LinkCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  // Has to be a slot, because QDesktopServices calls its handler by name through the meta-object.
  // That is also why the class needs Q_OBJECT and the file includes its own moc output at the end.
  void open(const QUrl& url) { urls << url; }
};

TEST(PluginLink, OnlyHttpAndHttpsAreOpened) {
  LinkCatcher catcher;
  // The schemes to be refused get the handler too, so a link of that kind let through by mistake
  // lands in the catcher instead of starting a program on the test machine.
  for (const char* scheme : {"http", "https", "file", "ftp", "javascript", "mailto", "smb"})
    QDesktopServices::setUrlHandler(scheme, &catcher, "open");
  RecordingBoxSink boxes;
  struct Case {
    const char* link;
    bool opened;
  };
  const Case cases[] = {
      {"https://fw.example.com/files/X137_V2.bin", true},
      {"http://fw.example.com/a", true},
      {"HTTPS://fw.example.com/a", true},
      {"file:///etc/passwd", false},
      {"ftp://fw.example.com/a.bin", false},
      {"javascript:alert(1)", false},
      {"mailto:a@example.com", false},
      {"smb://host/share", false},
      {"/usr/bin/xterm", false},
      {"", false},
      {"https://", false},
  };
  int refused = 0;
  for (const Case& c : cases) {
    const int before = catcher.urls.size();
    EXPECT_EQ(OpenPluginLink(c.link), c.opened) << c.link;
    // Compares with the number before the call, so each link is judged alone: exactly one URL if
    // allowed, none if refused.
    EXPECT_EQ(catcher.urls.size() - before, c.opened ? 1 : 0) << c.link;
    refused += c.opened ? 0 : 1;
  }
  // Each refused link shows one box and the opened ones show none: 8 boxes for the 11 links above.
  EXPECT_EQ(boxes.boxes().size(), refused);
  // The handlers are registered for the whole process while the catcher is local, so they must be
  // removed before it goes out of scope.
  for (const char* scheme : {"http", "https", "file", "ftp", "javascript", "mailto", "smb"})
    QDesktopServices::unsetUrlHandler(scheme);
}

}  // namespace

#include "CmdsDll_test.moc"
