/*
 * Exercises the INI profile functions in plat against real files: lookup, defaults, in-place
 * edits, deletion, encodings and refusals. A test usually seeds exact bytes with writeRaw, calls
 * the functions under test, then compares either the value read back or the whole file through
 * readRaw, so a stray change to a comment, blank or line end also fails. The fixture gives every
 * test its own temporary folder, which keeps files from leaking between tests. Inside a test the
 * steps build on the bytes the previous step left, so their order matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include <sys/stat.h>

#include "common/ScopedEnv.h"
#include "platform/ProfileIni.h"

using namespace plat;

namespace {

class ProfileIniTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path(const QString& name = "t.ini") const { return dir.filePath(name); }
  // Opens without the Text flag so that \r\n reaches the disk as written. ASSERT_TRUE returns from
  // this helper only, not from the calling test, and needs a void function; readRaw returns a
  // value and therefore uses EXPECT_TRUE.
  void writeRaw(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  QByteArray readRaw(const QString& file) {
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
};

// Puts the FF FE byte order mark in front, then copies the string's 16-bit units as they lie in
// memory, two bytes each. The result is little-endian only on a little-endian host.
QByteArray Utf16Le(const QString& s) {
  QByteArray out("\xFF\xFE", 2);
  out.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
  return out;
}

TEST_F(ProfileIniTest, ValueIsOneTextWithCommasBracesAndColonsKept) {
  ASSERT_TRUE(WriteProfileString(path(), "SysPm_LastPrtPort", "Port", "COM,BAUDRATE_9600"));
  EXPECT_EQ(ReadProfileString(path(), "SysPm_LastPrtPort", "Port"), "COM,BAUDRATE_9600");
  // Blanks around the value are dropped, while the commas, colon and braces inside it stay part of
  // one text.
  writeRaw(path(), "[A]\r\nx =  NET,192.168.1.2:9100,{a}  \r\n");
  EXPECT_EQ(ReadProfileString(path(), "A", "x"), "NET,192.168.1.2:9100,{a}");
}

TEST_F(ProfileIniTest, KeyWithBracesParensAndBlanksRoundTrips) {
  const QString key = "(a){FTN999} - (frmSysPara) - b";
  ASSERT_TRUE(WriteProfileString(path(), "Lang", key, "v1"));
  ASSERT_TRUE(WriteProfileString(path(), "Lang", "other", "v2"));
  EXPECT_EQ(ReadProfileString(path(), "Lang", key), "v1");
  // Writing an existing key must replace its line. Had the braces or blanks spoiled the match, a
  // second line would appear and the key list below would have three entries.
  ASSERT_TRUE(WriteProfileString(path(), "Lang", key, "v3"));
  EXPECT_EQ(ReadProfileString(path(), "Lang", key), "v3");
  EXPECT_EQ(ReadProfileSectionKeys(path(), "Lang"), QStringList({key, "other"}));
}

TEST_F(ProfileIniTest, HandEditBetweenReadsIsSeen) {
  writeRaw(path(), "[S]\r\nk=1\r\n");
  EXPECT_EQ(ReadProfileString(path(), "S", "k"), "1");
  writeRaw(path(), "[S]\r\nk=2\r\n");
  EXPECT_EQ(ReadProfileString(path(), "S", "k"), "2");
}

// Reads remember their answers for the bytes the file held: a change of one byte, with the same
// length and the file time put back, must still be seen, in every encoding, and a file gone reads
// the default.
TEST_F(ProfileIniTest, AnyByteChangedBetweenReadsIsSeenWhateverTheFileTime) {
  const struct {
    const char* name;
    std::function<QByteArray(const QString&)> encode;
  } encodings[] = {
      {"utf8", [](const QString& t) { return QByteArray("\xEF\xBB\xBF") + t.toUtf8(); }},
      {"utf16", [](const QString& t) { return Utf16Le(t); }},
      {"ansi", [](const QString& t) { return t.toLatin1(); }},
  };
  for (const auto& e : encodings) {
    SCOPED_TRACE(e.name);
    const QString file = path(QString::fromLatin1(e.name) + ".ini");
    writeRaw(file, e.encode("[S]\r\nk=1\r\nm=x\r\n"));
    // Taken before the first read, so that each edit below can be given the same time as the
    // content already read.
    const QDateTime written = QFileInfo(file).lastModified();
    EXPECT_EQ(ReadProfileString(file, "S", "k"), "1");
    // A miss is asked for as well as a hit, since a remembered "not there" must also be dropped
    // once z appears in the third edit.
    EXPECT_EQ(ReadProfileString(file, "S", "z", "d"), "d");
    EXPECT_EQ(ReadProfileString(file, "s", "K"), "1");
    // Every text is 15 characters long, like the first one, so the file size gives no hint of a
    // change.
    const struct {
      const char* text;
      const char* k;  // what k reads, "-" for the default
      const char* z;
    } edits[] = {
        {"[S]\r\nk=2\r\nm=x\r\n", "2", "-"},  // one digit of the value
        {"[S]\r\nj=2\r\nm=x\r\n", "-", "-"},  // one letter of the key's name
        {"[S]\r\nk=2\r\nz=x\r\n", "2", "x"},  // a key that was missing
        {"[T]\r\nk=2\r\nz=x\r\n", "-", "-"},  // one letter of the section's name
    };
    for (const auto& edit : edits) {
      SCOPED_TRACE(edit.text);
      writeRaw(file, e.encode(QString::fromLatin1(edit.text)));
      // ReadWrite without Truncate keeps the new content while the modification time is set back.
      QFile f(file);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      ASSERT_TRUE(f.setFileTime(written, QFileDevice::FileModificationTime));
      f.close();
      const auto expected = [](const char* v) { return QString::fromLatin1(v[0] == '-' ? "d" : v); };
      EXPECT_EQ(ReadProfileString(file, "S", "k", "d"), expected(edit.k));
      EXPECT_EQ(ReadProfileString(file, "S", "z", "d"), expected(edit.z));
    }
    // The last edit left [T] with k=2, so an answer kept from that content would give "2" here
    // instead of the default.
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_EQ(ReadProfileString(file, "T", "k", "gone"), "gone");
  }
}

TEST_F(ProfileIniTest, WritingOneKeyKeepsEverythingElse) {
  writeRaw(path(),
           "; head\r\n[SysPm]\r\nA = 1\r\n\r\n; mid comment\r\nB=COM,BAUDRATE_9600\r\n[Other]\r\nx=y\r\n; "
           "tail\r\n");
  // The names match in another case, yet the line keeps the file's spelling A. The blanks around
  // the equals sign are not kept: "A = 1" becomes "A=2".
  ASSERT_TRUE(WriteProfileString(path(), "syspm", "a", "2"));
  EXPECT_EQ(readRaw(path()),
            QByteArray("; head\r\n[SysPm]\r\nA=2\r\n\r\n; mid comment\r\nB=COM,BAUDRATE_9600\r\n"
                       "[Other]\r\nx=y\r\n; tail\r\n"));
  // A new key goes after the section's last key, before the comment that opens the next part.
  ASSERT_TRUE(WriteProfileString(path(), "SysPm", "C", "3"));
  // A section the file lacks is added at the very end, after the tail comment.
  ASSERT_TRUE(WriteProfileString(path(), "New", "n", "4"));
  EXPECT_EQ(readRaw(path()),
            QByteArray("; head\r\n[SysPm]\r\nA=2\r\n\r\n; mid comment\r\nB=COM,BAUDRATE_9600\r\nC=3\r\n"
                       "[Other]\r\nx=y\r\n; tail\r\n[New]\r\nn=4\r\n"));
}

// A value written again as the key already holds it leaves the file as it is (the same file, not a
// copy renamed over it); one character off, in the value or in its case, is written.
TEST_F(ProfileIniTest, AValueTheKeyAlreadyHoldsLeavesTheFileUntouched) {
  writeRaw(path(), "[S]\r\nPort=NET,1.2.3.4,9100\r\nSpaced = 1\r\n");
  // Tells whether the file was replaced: a copy renamed over the old one has another inode number,
  // even when the bytes are equal. Gives 0 if the file cannot be examined.
  const auto inode = [&] {
    struct stat st {};
    return ::stat(QFile::encodeName(path()).constData(), &st) == 0 ? st.st_ino : ino_t(0);
  };
  // The cases run in order on one file. The fourth differs from what the third wrote only in
  // letter case, and the sixth repeats the fifth, whose write has already removed the blanks.
  struct Case {
    const char *key, *value;
    bool rewritten;
  } cases[] = {
      {"Port", "NET,1.2.3.4,9100", false}, {"port", "NET,1.2.3.4,9100", false},
      {"Port", "NET,1.2.3.4,9101", true},  {"Port", "net,1.2.3.4,9101", true},
      {"Spaced", "1", true},  // the line reads "Spaced = 1": written as "Spaced=1"
      {"Spaced", "1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    const QByteArray before = readRaw(path());
    const auto id = inode();
    ASSERT_TRUE(WriteProfileString(path(), "S", c.key, c.value));
    EXPECT_EQ(inode() != id, c.rewritten);
    EXPECT_EQ(readRaw(path()) != before, c.rewritten);
    EXPECT_EQ(ReadProfileString(path(), "S", c.key, "d"), c.value);
  }
}

TEST_F(ProfileIniTest, LfOnlyFileWithoutFinalLineEndStaysSo) {
  writeRaw(path(), "[S]\nk=1\nj=2");
  ASSERT_TRUE(WriteProfileString(path(), "S", "k", "9"));
  EXPECT_EQ(readRaw(path()), QByteArray("[S]\nk=9\nj=2"));
  // The last line had no line end, so one must be put after "j=2" before the new key is added. It
  // is \n, as in the rest of the file, and the added line gets one too.
  ASSERT_TRUE(WriteProfileString(path(), "S", "z", "0"));
  EXPECT_EQ(readRaw(path()), QByteArray("[S]\nk=9\nj=2\nz=0\n"));
}

TEST_F(ProfileIniTest, NamesMatchWithoutRegardToCase) {
  writeRaw(path(), "[SysPm_LastPrtPort]\r\nLastPrtPort=USB\r\n");
  EXPECT_EQ(ReadProfileString(path(), "syspm_lastprtport", "lastprtport"), "USB");
  EXPECT_TRUE(ProfileKeyExists(path(), "SYSPM_LASTPRTPORT", "LASTPRTPORT"));
  ASSERT_TRUE(WriteProfileString(path(), "SYSPM_lastprtport", "LASTPRTPORT", "COM1"));
  EXPECT_EQ(readRaw(path()), QByteArray("[SysPm_LastPrtPort]\r\nLastPrtPort=COM1\r\n"));
}

TEST_F(ProfileIniTest, MissingFileSectionOrKeyReadsDefault) {
  EXPECT_EQ(ReadProfileString(path("none.ini"), "S", "k", "def"), "def");
  writeRaw(path(), "[S]\r\nempty=\r\n");
  EXPECT_EQ(ReadProfileString(path(), "T", "k", "def"), "def");
  EXPECT_EQ(ReadProfileString(path(), "S", "k", "def"), "def");
  // Present but empty differs from missing: here the default must not be used.
  EXPECT_EQ(ReadProfileString(path(), "S", "empty", "def"), "") << "a present empty value is not the default";
  EXPECT_FALSE(QFile::exists(path("none.ini"))) << "reads never create files";
}

TEST_F(ProfileIniTest, ReadProfileIntTakesLeadingDigits) {
  writeRaw(path(), "[S]\r\na=42\r\nb=-7\r\nc=12abc\r\nd=abc\r\ne=\r\n");
  // With 5 as the default, "12abc" gives 12 and text without leading digits gives 0. The default
  // is returned for a missing key and also for an empty value, unlike in ReadProfileString.
  struct Case {
    const char* key;
    int expected;
  } cases[] = {{"a", 42}, {"b", -7}, {"c", 12}, {"d", 0}, {"e", 5}, {"missing", 5}};
  for (const Case& c : cases) EXPECT_EQ(ReadProfileInt(path(), "S", c.key, 5), c.expected) << c.key;
}

TEST_F(ProfileIniTest, Utf16LeFileReadsAndKeepsItsEncoding) {
  writeRaw(path(), Utf16Le(QString::fromUtf8("[语言]\r\nLang_Word_Waiting=请稍候\r\n")));
  EXPECT_EQ(ReadProfileString(path(), QString::fromUtf8("语言"), "lang_word_waiting"),
            QString::fromUtf8("请稍候"));
  // The added line must be encoded like the rest, with the byte order mark still there once, at
  // the start.
  ASSERT_TRUE(WriteProfileString(path(), QString::fromUtf8("语言"), "k", QString::fromUtf8("值")));
  EXPECT_EQ(readRaw(path()), Utf16Le(QString::fromUtf8("[语言]\r\nLang_Word_Waiting=请稍候\r\nk=值\r\n")));
}

TEST_F(ProfileIniTest, Utf8BomFileReadsAndKeepsItsEncoding) {
  writeRaw(path(), QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("[1041]\r\n_OK=了解\r\n").toUtf8());
  EXPECT_EQ(ReadProfileString(path(), "1041", "_OK"), QString::fromUtf8("了解"));
  ASSERT_TRUE(WriteProfileString(path(), "1041", "_Cancel", QString::fromUtf8("キャンセル")));
  EXPECT_EQ(readRaw(path()), QByteArray("\xEF\xBB\xBF") +
                                 QString::fromUtf8("[1041]\r\n_OK=了解\r\n_Cancel=キャンセル\r\n").toUtf8());
}

TEST_F(ProfileIniTest, FileWithoutBomIsReadInTheAnsiCodePage) {
  // Must be set before the first read, because bytes without a byte order mark have no meaning
  // until a code page is chosen. The write below uses the same page, turning the new value into D6
  // D0.
  ScopedEnv cp("GEMESOK_ANSI_CP", "936");
  // "打印机" in GBK
  writeRaw(path(), QByteArray("[S]\r\nname=\xB4\xF2\xD3\xA1\xBB\xFA\r\n"));
  EXPECT_EQ(ReadProfileString(path(), "S", "name"), QString::fromUtf8("打印机"));
  ASSERT_TRUE(WriteProfileString(path(), "S", "other", QString::fromUtf8("中")));
  EXPECT_EQ(readRaw(path()), QByteArray("[S]\r\nname=\xB4\xF2\xD3\xA1\xBB\xFA\r\nother=\xD6\xD0\r\n"));
}

TEST_F(ProfileIniTest, NewFileIsUtf8WithBom) {
  ASSERT_TRUE(WriteProfileString(path(), "Option", "ToolType", QString::fromUtf8("é")));
  EXPECT_EQ(readRaw(path()), QByteArray("\xEF\xBB\xBF[Option]\r\nToolType=\xC3\xA9\r\n"));
}

TEST_F(ProfileIniTest, LineBreaksInNamesOrValuesAreRefused) {
  writeRaw(path(), "[S]\r\nk=1\r\n");
  // Written as is, this value would become three lines and open a section of its own. A name such
  // as "a=b" would read back as key a with the value "b=1", since the first equals sign ends the
  // name. After all three refusals the file must be unchanged.
  EXPECT_FALSE(WriteProfileString(path(), "S", "k", "1\r\n[Evil]\r\nx=2"));
  EXPECT_FALSE(WriteProfileString(path(), "S", "a\nb", "1"));
  EXPECT_FALSE(WriteProfileString(path(), "S", "a=b", "1"));
  EXPECT_EQ(readRaw(path()), QByteArray("[S]\r\nk=1\r\n"));
}

TEST_F(ProfileIniTest, WriteIntoMissingFolderFails) {
  // Folders on the way to the file are not created; the write reports false.
  EXPECT_FALSE(WriteProfileString(dir.filePath("no/such/t.ini"), "S", "k", "v"));
}

TEST_F(ProfileIniTest, SectionListsDeleteAndErase) {
  writeRaw(path(), "[A]\r\nx=1\r\n;c\r\ny = 2 \r\n[B]\r\nz=3\r\n[C]\r\n");
  EXPECT_EQ(ReadProfileSectionNames(path()), QStringList({"A", "B", "C"}));
  // Entries come back as "key=value" with the blanks removed and the comment line left out,
  // although the file itself keeps "y = 2 ".
  EXPECT_EQ(ReadProfileSection(path(), "a"), QStringList({"x=1", "y=2"}));
  // A header with no keys under it still counts as a section.
  EXPECT_TRUE(ProfileSectionExists(path(), "c"));
  EXPECT_FALSE(ProfileSectionExists(path(), "D"));
  // Only the key's own line goes; the comment after it and the spacing of y stay as they were.
  ASSERT_TRUE(DeleteProfileKey(path(), "A", "X"));
  EXPECT_EQ(readRaw(path()), QByteArray("[A]\r\n;c\r\ny = 2 \r\n[B]\r\nz=3\r\n[C]\r\n"));
  ASSERT_TRUE(EraseProfileSection(path(), "b"));
  EXPECT_EQ(readRaw(path()), QByteArray("[A]\r\n;c\r\ny = 2 \r\n[C]\r\n"));
  EXPECT_TRUE(ReadProfileSectionKeys(path(), "B").isEmpty());
}

}  // namespace

namespace {

// The reader scans a UTF-8 file's bytes and any other file's text; both must find what the writer's
// document model finds, near misses included.
TEST_F(ProfileIniTest, ReadsTheSameFromUtf8BytesAndFromDecodedText) {
  // Holds the near misses: blanks inside the section brackets, an indented comment, a line without
  // a name, brackets in a name and a value, no-break spaces around k2, one line ending in \n
  // alone, a repeated section and a last line without an end.
  const QString text = QString::fromUtf8(
      "; comment = not a key\r\n"
      "[Other]\r\nk=other\r\n"
      "[ Lang ]\r\n"
      "  ;k=commented\r\n"
      "=no name\r\n"
      "a[1]=bracket in the name\r\n"
      "b = x=[y] \r\n"
      "k = first\r\n"
      "\xC2\xA0k2\xC2\xA0= v\r\n"
      "КЛЮЧ=Значение\n"
      "[Lang]\r\nk=second section\r\nx=only in the second\r\n"
      "[Tail]\r\nlast=no line end");
  // The first section of a name wins and a later one is not searched: k gives "first", and x,
  // found only in the second [Lang], gives the default. Blanks around the requested key are
  // ignored, and case is ignored for Cyrillic letters too.
  const struct {
    const char* section;
    const char* key;
    const char* expected;  // "?" for the default
  } cases[] = {
      {"Lang", "k", "first"},
      {"LANG", " K ", "first"},
      {"Lang", "a[1]", "bracket in the name"},
      {"Lang", "b", "x=[y]"},
      {"Lang", ";k", "?"},
      {"Lang", "", "?"},
      {"Lang", "x", "?"},
      {"Other", "k", "other"},
      {"Lang", "ключ", "Значение"},
      {"Lang", "k2", "v"},
      {"Lang", "k3", "?"},
      {"Missing", "k", "?"},
      {"Tail", "last", "no line end"},
  };
  // The byte order mark is what marks this file as UTF-8; without it the bytes would be read in
  // the ANSI code page.
  writeRaw(path("u8.ini"), "\xEF\xBB\xBF" + text.toUtf8());
  writeRaw(path("u16.ini"), Utf16Le(text));
  for (const char* file : {"u8.ini", "u16.ini"})
    for (const auto& c : cases)
      EXPECT_EQ(ReadProfileString(path(file), c.section, QString::fromUtf8(c.key), "?"),
                QString::fromUtf8(c.expected))
          << file << " [" << c.section << "] " << c.key;
}

}  // namespace
