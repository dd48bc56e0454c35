/*
 * Exercises the helper object behind gGlobalFunc: text replacement, URL coding, byte packing,
 * conversion to UTC, boxes and opening addresses. The fixture creates the global before each test
 * and frees it afterwards. Boxes are caught by a recording sink that answers from a queue, and
 * opened addresses by a recorder, so neither a person nor a desktop program is needed.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimeZone>

#include "app/mdlGlobalFunc.h"
#include "support/RecordingBoxSink.h"
#include "url_recorder.h"

namespace {

class GlobalFuncTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateGlobalFunc(); }
  void TearDown() override { FreeGlobalFunc(); }
  // Reads the global afresh on each call, so it follows a release and a new creation; it must not
  // be used while the global is null.
  TGlobalFunc& f() { return *gGlobalFunc; }
};

TEST_F(GlobalFuncTest, CreateOnceFreeClears) {
  TGlobalFunc* first = gGlobalFunc;
  // A second creation keeps the existing object, so pointers to it remain valid.
  CreateGlobalFunc();
  EXPECT_EQ(gGlobalFunc, first);
  FreeGlobalFunc();
  EXPECT_EQ(gGlobalFunc, nullptr);
  FreeGlobalFunc();  // an empty global is fine
  CreateGlobalFunc();
  EXPECT_NE(gGlobalFunc, nullptr);
}

TEST_F(GlobalFuncTest, ReplaceFirstAndReplaceText) {
  EXPECT_EQ(f().ReplaceFirst("{0} of {0}", "{0}", "3"), "3 of {0}");
  EXPECT_EQ(f().ReplaceFirst("Abc abc", "abc", "x"), "Abc x") << "case-sensitive";
  // An empty search text matches nothing, and the input comes back as it was.
  EXPECT_EQ(f().ReplaceFirst("abc", "", "x"), "abc");
  // ReplaceText ignores case and changes every match, in contrast to ReplaceFirst.
  EXPECT_EQ(f().ReplaceText("Abc ABC abc", "abc", "x"), "x x x");
  EXPECT_EQ(f().ReplaceText("abc", "", "x"), "abc");
}

TEST_F(GlobalFuncTest, SplitAppendKeepsWhatIsThere) {
  QStringList list{"x"};
  f().SplitAppend("a,,b", ",", list);
  EXPECT_EQ(list, QStringList({"x", "a", "", "b"}));
}

TEST_F(GlobalFuncTest, UrlEncodeUtf8) {
  // Form-style coding: a blank becomes a plus sign, so a real plus has to be escaped as %2b.
  // Escapes use lower-case digits and stand for UTF-8 bytes, which gives two for the accented
  // letter.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"aZ09!$'()*-._@", "aZ09!$'()*-._@"},
      {"a b", "a+b"},
      {"a+b&c=d/é", "a%2bb%26c%3dd%2f%c3%a9"},
      {"中", "%e4%b8%ad"},
  };
  for (const Case& c : cases) {
    QString error;
    EXPECT_EQ(f().UrlEncodeUtf8(QString::fromUtf8(c.in), error), c.out) << c.in;
    EXPECT_TRUE(error.isEmpty());
  }
  QString error;
  // Half of a surrogate pair has no UTF-8 form, so the text is returned uncoded and the error is
  // filled.
  const QString lone(QChar(0xD800));
  EXPECT_EQ(f().UrlEncodeUtf8(lone, error), lone);
  EXPECT_FALSE(error.isEmpty());
}

TEST_F(GlobalFuncTest, UrlDecodeUtf8) {
  // A doubled percent sign stands for one. With a broken escape the whole input comes back
  // undecoded together with an error, not the part decoded so far.
  struct Case {
    const char* in;
    const char* out;
    bool error;
  } cases[] = {
      {"a+b", "a b", false},    {"%e4%b8%ad", "中", false}, {"100%%", "100%", false}, {"%41%4a", "AJ", false},
      {"bad%4", "bad%4", true}, {"bad%zz", "bad%zz", true}, {"end%", "end%", true},
  };
  for (const Case& c : cases) {
    QString error;
    EXPECT_EQ(f().UrlDecodeUtf8(c.in, error), QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(!error.isEmpty(), c.error) << c.in;
  }
}

TEST_F(GlobalFuncTest, LittleEndianPacking) {
  uint8_t buf[8] = {0};
  // Starting at index 1 the low byte goes first: 78 56 34 12. At index 5, -2 is 0xFFFE and becomes
  // FE FF. Bytes 0 and 7 have to stay zero, which shows that neither call writes outside its
  // range.
  f().PutInt32LE(0x12345678, buf, 1);
  f().PutInt16LE(-2, buf, 5);
  const uint8_t expected[8] = {0, 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0};
  EXPECT_EQ(0, memcmp(buf, expected, 8));
}

TEST_F(GlobalFuncTest, WideBuffersAndBytes) {
  char16_t buf[8];
  f().StrToWideBuf(buf, QString::fromUtf8("a中"));
  // The buffer was never initialised, so the terminator after the two characters has to come from
  // the copy.
  EXPECT_EQ(buf[2], 0);
  EXPECT_EQ(f().WideBufToStr(buf), QString::fromUtf8("a中"));
  // Start 1 and count 3 select the bytes 0, "y" and 0, of which the zeros are left out. In the
  // next line the count of 10 runs past the end and stops there.
  EXPECT_EQ(f().BytesToStrNoZero(QByteArray("x\0y\0z", 5), 1, 3), "y");
  EXPECT_EQ(f().BytesToStrNoZero(QByteArray("ab\xE9", 3), 0, 10), QString::fromUtf8("abé"));
}

TEST_F(GlobalFuncTest, LocalToUtcAddsTheStandardBias) {
  // A day in July, when many zones are on summer time, shows that the standard offset is used all
  // the same. In a zone one hour ahead of UTC the bias is -60, and 12:00 becomes 11:00.
  const QDateTime local(QDate(2024, 7, 1), QTime(12, 0));
  int bias = 0;
  const QDateTime utc = f().LocalToUtc(local, bias);
  EXPECT_EQ(bias, -QTimeZone::systemTimeZone().standardTimeOffset(local) / 60);
  // Only the time of day is compared, because QTime wraps at midnight.
  EXPECT_EQ(utc.time(), QTime(12, 0).addSecs(bias * 60));
}

TEST_F(GlobalFuncTest, BoxesGoThroughTheSink) {
  RecordingBoxSink rec;
  f().ShowInfo("done");
  // Queued after ShowInfo, so that this answer meets the first Confirm; the second one finds the
  // queue empty and gets the default button.
  rec.queueAnswer({BoxOk, {}});
  EXPECT_TRUE(f().Confirm("Enter DMode?"));
  EXPECT_FALSE(f().Confirm("again")) << "Cancel is the default";
  rec.queueAnswer({BoxOk, "typed"});
  EXPECT_EQ(f().InputText("cap", "prompt", "def"), "typed");
  rec.queueAnswer({BoxCancel, ""});
  // The answer was Cancel with an empty text, yet the caller receives the default, so cancelling
  // cannot be told from accepting it.
  EXPECT_EQ(f().InputText("cap", "prompt", "def"), "def") << "cancel gives the default";
  const auto boxes = rec.boxes();
  ASSERT_EQ(boxes.size(), 5);
  EXPECT_EQ(boxes[0].kind, BoxKind::Info);
  EXPECT_EQ(boxes[0].title, "Info");
  EXPECT_EQ(boxes[1].kind, BoxKind::Question);
  EXPECT_EQ(boxes[1].title, "Warn");
  EXPECT_EQ(boxes[1].buttons, BoxOk | BoxCancel);
  EXPECT_EQ(boxes[1].defaultButton, BoxCancel);
  EXPECT_TRUE(boxes[1].onTop);
  EXPECT_EQ(boxes[3].kind, BoxKind::Input);
  EXPECT_EQ(boxes[3].title, "cap");
  EXPECT_EQ(boxes[3].text, "prompt");
  EXPECT_EQ(boxes[3].inputDefault, "def");
}

TEST_F(GlobalFuncTest, ShellOpenHandsAddressesAndFilesToTheDesktop) {
  UrlRecorder rec;
  // Both schemes are routed to the recorder, so the calls below start no program on the machine
  // running the test.
  QDesktopServices::setUrlHandler("https", &rec, "open");
  QDesktopServices::setUrlHandler("file", &rec, "open");
  QTemporaryDir dir;
  // The blank in the name checks that a plain path is turned into a proper file address.
  const QString file = dir.filePath("Help file.chm");
  QFile(file).open(QIODevice::WriteOnly);
  EXPECT_TRUE(f().ShellOpen("https://example.com/a?b=1"));
  EXPECT_TRUE(f().ShellOpen(file));
  // The handlers are removed while the recorder still exists, as they would otherwise point to a
  // destroyed object.
  QDesktopServices::unsetUrlHandler("https");
  QDesktopServices::unsetUrlHandler("file");
  // Nothing on this desktop opens a file: the caller hears of it.
  EXPECT_FALSE(f().ShellOpen(file));
  ASSERT_EQ(rec.urls.size(), 2);
  EXPECT_EQ(rec.urls[0], QUrl("https://example.com/a?b=1"));
  EXPECT_EQ(rec.urls[1], QUrl::fromLocalFile(file));
}

TEST_F(GlobalFuncTest, SetEditReadOnlyPaintsInButtonFace) {
  QLineEdit e;
  QPlainTextEdit t;
  f().SetEditReadOnly(&e);
  f().SetEditReadOnly(&t);
  EXPECT_TRUE(e.isReadOnly());
  EXPECT_TRUE(t.isReadOnly());
  EXPECT_EQ(e.palette().color(QPalette::Base), f().ButtonFaceColor);
}

}  // namespace
