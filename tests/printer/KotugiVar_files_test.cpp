// The session store's settings files, against real files in a temporary tree.
#include <gtest/gtest.h>

#include <QDirIterator>

#include "platform/ProfileIni.h"
#include "printer/KotugiTestEnv.h"
#include "printer/mdlKotugiVar.h"

namespace {

// Builds stores over a temporary tree and compares what they return with what lies on disk, read
// through the profile layer or as plain text. The constructor creates the files and fills in
// missing keys, so a test that needs prepared content writes it first. Later reads must reflect
// the file as it is at that moment. User configuration gets a folder per model under the edition
// folder, while the other files go to the program folder or, when that is read-only or marked, to
// the per-user folder.
TEST_F(KotugiFolders, CreationOnEmptyFoldersMakesTheThreeFilesWithTheSysPmDefaults) {
  TKotugiVar store(env());
  EXPECT_TRUE(QFile::exists(programDir() + "PrtInfo.ini"));
  EXPECT_TRUE(QFile::exists(programDir() + "PrtConfig_User.ini"));
  const QString sysPm = editionDir() + "PrtConfig_SysPm.ini";
  ASSERT_TRUE(QFile::exists(sysPm));
  EXPECT_EQ(store.SysPmPath, sysPm);
  EXPECT_EQ(store.PrtInfoPath, programDir() + "PrtInfo.ini");
  EXPECT_EQ(store.DefaultSettingsPath, programDir() + "DefaultSettings.ini");

  // The whole section is compared as a list of key=value lines, so an extra key or another order
  // fails as well.
  EXPECT_EQ(plat::ReadProfileSection(sysPm, "SysPm"),
            (QStringList{"LastSelPrtName=", QString("PFwVServiceUrlAddr=") + kFwVerServiceDefaultAddr,
                         "CheckPrtFwVerWhenRun=0", "CheckPrtFwVerWhenSelPrt=0"}));
  EXPECT_EQ(store.LastSelPrtName, "");
  EXPECT_EQ(store.FwVerServiceAddr, kFwVerServiceDefaultAddr);
  EXPECT_TRUE(QString(kFwVerServiceDefaultAddr).endsWith("/portal/gemesok/getList"));
  EXPECT_EQ(store.CheckFwWhenRun, "0");
  EXPECT_EQ(store.CheckFwWhenSelPrt, "0");
}

TEST_F(KotugiFolders, ASysPmSectionWithOnlyTheModelGainsTheOtherKeysAndKeepsTheModel) {
  // The second row spells the names in other letter cases: the file layer finds them all the same,
  // so they must count as present, or the default would overwrite the model.
  const char* files[] = {"[SysPm]\r\nLastSelPrtName=hB8B Plus\r\n",
                         "[sysPM]\r\nlastselprtname=hB8B Plus\r\n"};
  for (const char* content : files) {
    SCOPED_TRACE(content);
    const QString sysPm = editionDir() + "PrtConfig_SysPm.ini";
    // Replaces the file left by the previous row, and does so before the store is built, because
    // the constructor is what adds the missing keys.
    writeFile(sysPm, content);
    TKotugiVar store(env());
    EXPECT_EQ(store.LastSelPrtName, "hB8B Plus");
    EXPECT_EQ(plat::ReadProfileString(sysPm, "SysPm", "LastSelPrtName"), "hB8B Plus");
    EXPECT_EQ(plat::ReadProfileString(sysPm, "SysPm", "PFwVServiceUrlAddr"), kFwVerServiceDefaultAddr);
    EXPECT_EQ(plat::ReadProfileString(sysPm, "SysPm", "CheckPrtFwVerWhenRun"), "0");
    EXPECT_EQ(plat::ReadProfileString(sysPm, "SysPm", "CheckPrtFwVerWhenSelPrt"), "0");
    // One key was there and three were added. A fifth would mean that the differently spelled
    // model key had been taken as missing.
    EXPECT_EQ(plat::ReadProfileSectionKeys(sysPm, "SysPm").size(), 4);
  }
}

TEST_F(KotugiFolders, TheFileDecidesTheChecksButNeverTheServiceAddress) {
  writeFile(editionDir() + "PrtConfig_SysPm.ini",
            "[SysPm]\r\nLastSelPrtName=X137\r\nPFwVServiceUrlAddr=http://elsewhere.example/x\r\n"
            "CheckPrtFwVerWhenRun=1\r\nCheckPrtFwVerWhenSelPrt=1\r\n");
  TKotugiVar store(env());
  // The address in the file differs from the default on purpose: the store must hold its built-in
  // one, while the two check flags and the model come from the file.
  EXPECT_EQ(store.FwVerServiceAddr, kFwVerServiceDefaultAddr);
  EXPECT_EQ(store.CheckFwWhenRun, "1");
  EXPECT_EQ(store.CheckFwWhenSelPrt, "1");
  EXPECT_EQ(store.LastSelPrtName, "X137");
}

TEST_F(KotugiFolders, AHandEditBetweenTwoReadsIsSeen) {
  TKotugiVar store(env());
  store.WritePrtInfoValue("T1", "DefPrt", "hB8B");
  EXPECT_EQ(store.ReadPrtInfoValue("T1", "DefPrt"), "hB8B");
  // The file is replaced behind the store's back, so a value remembered from the write above would
  // show up as hB8B.
  writeFile(store.PrtInfoPath, "[T1]\r\nDefPrt=X137\r\n");
  EXPECT_EQ(store.ReadPrtInfoValue("T1", "DefPrt"), "X137");

  store.WriteSysPmValue("SysPm_LastPrtPort", "X137_LastPrtPort", "USB");
  QString text = readFile(store.SysPmPath);
  // Just this value is edited in the text, leaving the other sections as the store wrote them. The
  // new value has commas in it and must come back whole.
  text.replace("X137_LastPrtPort=USB", "X137_LastPrtPort=NET,10.0.0.9,9100");
  writeFile(store.SysPmPath, text.toUtf8());
  EXPECT_EQ(store.ReadSysPmValue("SysPm_LastPrtPort", "X137_LastPrtPort"), "NET,10.0.0.9,9100");
}

TEST_F(KotugiFolders, AMissingFileIsCreatedAgainBeforeAReadOrWrite) {
  TKotugiVar store(env());
  // Construction has already made both files, so what is tested is the check made by each later
  // access. A key absent from the new file reads as an empty string.
  QFile::remove(store.PrtInfoPath);
  QFile::remove(store.SysPmPath);
  EXPECT_EQ(store.ReadPrtInfoValue("PrtInfo_OpenPort", "OpenPortRes"), "");
  EXPECT_TRUE(QFile::exists(store.PrtInfoPath));
  EXPECT_EQ(store.ReadSysPmValue("SysPm", "LastSelPrtName"), "");
  EXPECT_TRUE(QFile::exists(store.SysPmPath));
}

TEST_F(KotugiFolders, ValuesWithCommasBracesAndKeysEndingInAColonAreWrittenRaw) {
  TKotugiVar store(env());
  const QString model = "qG550 Plus";
  // The store builds these keys by appending a suffix to the model, so "qG550 Plus" gives "qG550
  // Plus_LastPrt", and the space stays in the key.
  store.WriteSysPmValue("SysPm_LastPrtPort", store.GetLastPrtKey(model), model);
  store.WriteSysPmValue("SysPm_LastPrtPort", store.GetLastPortTypeIdKey(model), "2");
  store.WriteSysPmValue("SysPm_LastPrtPort", store.GetLastPrtPortKey(model), "COM,BAUDRATE_9600");
  // The colon belongs to the key and the equals sign ends it, so the line in the file holds ":="
  // and the lookup must include the colon.
  store.WritePrtInfoValue("PrtInfo", "PrtNameReadTime:", "2024-05-06 07:08:09-010");
  store.WritePrtInfoValue("PrtInfo", "PrtName", "{qG550 Plus},V1");

  EXPECT_EQ(plat::ReadProfileSection(store.SysPmPath, "SysPm_LastPrtPort"),
            (QStringList{"qG550 Plus_LastPrt=qG550 Plus", "qG550 Plus_LastPortTypeId=2",
                         "qG550 Plus_LastPrtPort=COM,BAUDRATE_9600"}));
  const QString info = readFile(store.PrtInfoPath);
  EXPECT_TRUE(info.contains("PrtNameReadTime:=2024-05-06 07:08:09-010")) << info.toStdString();
  EXPECT_TRUE(info.contains("PrtName={qG550 Plus},V1")) << info.toStdString();
  EXPECT_EQ(store.ReadPrtInfoValue("PrtInfo", "PrtNameReadTime:"), "2024-05-06 07:08:09-010");
  EXPECT_EQ(store.ReadSysPmValue("SysPm_LastPrtPort", "qG550 Plus_LastPrtPort"), "COM,BAUDRATE_9600");
}

// ---- User-configuration files ----

struct UserCfgCase {
  // Null selects the 70-character name built in the test. An empty string is a case of its own,
  // meaning that no model is set.
  const char* model;
  // The model as it stands in the key, filled up with underscores to 60 characters: "ABCDE" gets
  // 55 of them and "qG550 Plus" 50. A longer name is kept whole, not cut.
  QString paddedModel;
};

TEST_F(KotugiFolders, UserConfigurationKeyAndFileGoldenCases) {
  const QString name70 = QString(70, 'M');
  const UserCfgCase cases[] = {
      {"ABCDE", "ABCDE" + QString(55, '_')},
      {"qG550 Plus", "qG550 Plus" + QString(50, '_')},
      {"", QString(60, '_')},
      {nullptr, name70},  // 70 characters: unpadded
  };
  for (const UserCfgCase& c : cases) {
    const QString model = c.model ? QString(c.model) : name70;
    SCOPED_TRACE(model.toStdString());
    TKotugiVar store(env());
    store.SetPrtModel(model);
    ASSERT_TRUE(store.SetUserCfgValue("ProtocolType_Auto_Support_Para1", "ProtocolType_Auto_Support", "1"));

    // An empty model adds no folder level, so its file lies directly in UcByPrt.
    const QString dir = editionDir() + "UcByPrt/" + (model.isEmpty() ? QString() : model + "/");
    const QString file = dir + "Uc__frmSysPara__ProtocolType_Auto_Support.ini";
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    // The first argument of SetUserCfgValue ends up in the key and the second in the file name,
    // which is how several parameters can share one file.
    const QString key =
        "(" + c.paddedModel + "){FTN999} - (frmSysPara) - ProtocolType_Auto_Support_Para1_CfgValue";
    EXPECT_EQ(plat::ReadProfileSection(file, "UserConfig"), QStringList{key + "=1"});
    EXPECT_EQ(store.GetUserCfgValue("ProtocolType_Auto_Support_Para1", "ProtocolType_Auto_Support"), "1");
    // Reading a value that was not set gives an empty string, yet still creates the file for that
    // group.
    EXPECT_EQ(store.GetUserCfgValue("DplModuleStyleA_Para1", "DplModuleStyleA"), "");
    EXPECT_TRUE(QFile::exists(dir + "Uc__frmSysPara__DplModuleStyleA.ini"));
  }
}

TEST_F(KotugiFolders, TheEditionFolderIsCreatedAndTheWorkingFolderNeverUsed) {
  // Removes the folder that SetUp made, so that the store has to create it along with the levels
  // below.
  QDir(editionDir()).removeRecursively();
  {
    TKotugiVar store(env());
    store.SetPrtModel("X137");
    EXPECT_TRUE(store.SetUserCfgValue("DplModuleStyleA_Para1", "DplModuleStyleA", "2"));
    EXPECT_TRUE(QFile::exists(editionDir() + "UcByPrt/X137/Uc__frmSysPara__DplModuleStyleA.ini"));
    EXPECT_TRUE(QFile::exists(editionDir() + "PrtConfig_SysPm.ini"));
  }
  // Without any edition folder there is no user configuration at all, rather than files dropped in
  // whatever folder the program was started from.
  TKotugiEnvironment noEdition = env();
  noEdition.editionDataDir.clear();
  // A path built on an empty base would be relative and land in the working folder, so its files
  // are listed now and compared at the end.
  const QStringList before = QDir::current().entryList(QDir::Files);
  TKotugiVar store(noEdition);
  store.SetPrtModel("X137");
  EXPECT_EQ(store.GetUserCfgDir(), "");
  EXPECT_FALSE(store.SetUserCfgValue("DplModuleStyleA_Para1", "DplModuleStyleA", "2"));
  EXPECT_EQ(store.GetUserCfgValue("DplModuleStyleA_Para1", "DplModuleStyleA"), "");
  EXPECT_EQ(store.SysPmPath, "");
  // The two kinds of settings fail differently without an edition folder: user configuration
  // returns false or an empty string, but a SysPm write throws, and its callers must be ready for
  // that.
  EXPECT_THROW(store.WriteSysPmValue("SysPm", "LastSelPrtName", "X137"), std::runtime_error);
  EXPECT_EQ(QDir::current().entryList(QDir::Files), before);
}

TEST_F(KotugiFolders, AModelNameNeverLeavesItsFolder) {
  // Covers climbing and absolute paths, both kinds of slash, bare and embedded dots, a control
  // character, a zero character and a percent sign. The literal with \x01 is split because the hex
  // escape would otherwise take in the "d", and the explicit length 4 keeps the text after the
  // zero.
  const QString unsafe[] = {"../../escape",
                            "a/b",
                            "a\\b",
                            "..",
                            ".",
                            "x..y",
                            QString("c\x01"
                                    "d"),
                            QString::fromUtf16(u"n\0ul", 4),
                            "50%",
                            "/abs"};
  QStringList folders;
  for (const QString& model : unsafe) {
    SCOPED_TRACE(model.toStdString());
    TKotugiVar store(env());
    store.SetPrtModel(model);
    const QString dir = store.GetUserCfgDir();
    ASSERT_FALSE(dir.isEmpty());
    // One folder directly under UcByPrt, whatever the name holds.
    EXPECT_EQ(QDir::cleanPath(dir + ".."), QDir::cleanPath(editionDir() + "UcByPrt"));
    ASSERT_TRUE(store.SetUserCfgValue("DplModuleStyleA_Para1", "DplModuleStyleA", "2"));
    EXPECT_EQ(store.GetUserCfgValue("DplModuleStyleA_Para1", "DplModuleStyleA"), "2");
    folders << QDir(dir).dirName();
  }
  folders.removeDuplicates();
  // Ten names must give ten folders. If two were mapped to the same one, those models would
  // overwrite each other's settings.
  EXPECT_EQ(folders.size(), static_cast<int>(std::size(unsafe)));  // distinct names, distinct folders
  // Nothing was made outside the user-configuration folder.
  QDirIterator it(root(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                  QDirIterator::Subdirectories);
  // Hidden entries are part of the walk, since a stray folder whose name starts with a dot would
  // otherwise go unnoticed.
  while (it.hasNext()) {
    const QString path = QDir::cleanPath(it.next());
    auto under = [&](const QString& base) { return path.startsWith(QDir::cleanPath(base)); };
    const bool inUc = under(editionDir() + "UcByPrt");
    const bool known = under(programDir()) || under(userDir()) || under(root() + "/runtime") ||
                       path == QDir::cleanPath(editionDir()) || path == editionDir() + "PrtConfig_SysPm.ini";
    EXPECT_TRUE(inUc || known) << path.toStdString();
  }
  // An ordinary name, even with a space, is used unchanged as the folder name.
  EXPECT_EQ(ModelFolderName("qG550 Plus"), "qG550 Plus");
}

// ---- Files beside a read-only program ----

TEST_F(KotugiFolders, AReadOnlyProgramFolderSendsWritesToThePerUserFolderAndReadsFallBack) {
  // A copy shipped beside the program holds a value put there by hand.
  writeFile(programDir() + "PrtInfo.ini", "[T1]\r\nDefLangID=2052\r\nDefPrt=hB8B\r\n");
  const QByteArray shipped = readFile(programDir() + "PrtInfo.ini").toUtf8();
  TKotugiEnvironment e = env();
  // The answer is injected instead of changing permissions, which would not stop a test run as
  // root. Comparing QDir objects makes a trailing slash irrelevant.
  e.isDirWritable = [this](const QString& dir) { return QDir(dir) != QDir(programDir()); };
  TKotugiVar store(e);

  EXPECT_EQ(store.PrtInfoPath, userDir() + "PrtInfo.ini");
  EXPECT_TRUE(QFile::exists(userDir() + "PrtConfig_User.ini"));
  EXPECT_FALSE(QFile::exists(programDir() + "PrtConfig_User.ini"));
  EXPECT_EQ(store.DefaultSettingsPath, userDir() + "DefaultSettings.ini");

  // The per-user file has no such key yet, so the read goes on to the program's copy.
  EXPECT_EQ(store.ReadPrtInfoValue("T1", "DefLangID"), "2052");  // from the copy beside the program
  store.WritePrtInfoValue("T1", "DefPrt", "X137");
  // Both files now hold DefPrt, hB8B beside the program and X137 in the per-user folder, which
  // shows that the per-user file takes precedence.
  EXPECT_EQ(store.ReadPrtInfoValue("T1", "DefPrt"), "X137");  // the user's own value wins
  EXPECT_EQ(store.ReadPrtInfoValue("T1", "Missing"), "");
  EXPECT_EQ(readFile(programDir() + "PrtInfo.ini").toUtf8(), shipped);  // untouched
}

// An installed program's folder (the install leaves its mark there) takes none of the files even
// while it can be written, as it can by root; a file one letter off the mark is no mark.
TEST_F(KotugiFolders, AMarkedProgramFolderSendsWritesToThePerUserFolderEvenWhileWritable) {
  struct Case {
    const char* mark;
    bool perUser;
  };
  for (const Case& c : {Case{"installed.mark", true}, Case{"installed.mar", false}, Case{"", false}}) {
    SCOPED_TRACE(c.mark);
    // Both folders are emptied for each row, because files left by the row before would break the
    // checks that the other folder holds none.
    for (const QString& dir : {programDir(), userDir()}) {
      QDir(dir).removeRecursively();
      ASSERT_TRUE(QDir().mkpath(dir));
    }
    // The mark is an empty file, so its name alone decides. The row with an empty name writes
    // nothing and stands for a program folder without a mark.
    if (*c.mark) writeFile(programDir() + c.mark, "");
    TKotugiVar store(env());  // the system's answer: the program folder can be written
    const QString written = c.perUser ? userDir() : programDir();
    const QString other = c.perUser ? programDir() : userDir();
    EXPECT_EQ(store.PrtInfoPath, written + "PrtInfo.ini");
    EXPECT_EQ(store.DefaultSettingsPath, written + "DefaultSettings.ini");
    store.WritePrtInfoValue("T1", "DefPrt", "X137");
    EXPECT_EQ(store.ReadPrtInfoValue("T1", "DefPrt"), "X137");
    for (const char* file : {"PrtInfo.ini", "PrtConfig_User.ini"}) {
      EXPECT_TRUE(QFile::exists(written + file)) << file;
      EXPECT_FALSE(QFile::exists(other + file)) << file;
    }
  }
}

TEST_F(KotugiFolders, PathsAreCheckedToStayUnderTheirBase) {
  EXPECT_TRUE(PathIsUnder("/a/b/c.ini", "/a/b"));
  EXPECT_TRUE(PathIsUnder("/a/b/", "/a/b"));
  // The path is resolved before the comparison: "/a/b/../c.ini" is really "/a/c.ini", outside the
  // base although it begins with it.
  EXPECT_FALSE(PathIsUnder("/a/b/../c.ini", "/a/b"));
  // The match must end at a folder boundary, as "/a/bc" merely shares its first letters with
  // "/a/b".
  EXPECT_FALSE(PathIsUnder("/a/bc/d.ini", "/a/b"));
  // An empty base contains nothing, so an unset folder does not let every path through.
  EXPECT_FALSE(PathIsUnder("/a/b/x", ""));
  TKotugiEnvironment e = env();
  // A name that climbs out of the folder yields an empty write path, which callers have to check
  // before writing.
  EXPECT_TRUE(LocateProgramFile(e, "../PrtInfo.ini").writePath.isEmpty());
}

}  // namespace
