/*
 * Reads texts from the language files, choosing between the shared master file and one file per
 * language, and loads the common messages. LangFileText and ReadLangString lead through
 * ReadLangStringIn, which settles the path, to ReadLanguageFile, which reads the key and tells the
 * recorder. Folder, master name and id come from the gLang globals, or from a worker's own set
 * when ThreadLangTexts gives one, so the globals must be set before the first read. The plain INI
 * functions bypass both the file rule and the recorder.
 */
#include "app/LangRoutines.h"

#include <utility>

#include "app/QtTranslations.h"
#include "app/WorkerLangTexts.h"
#include "platform/ProfileIni.h"

QString gLangDir;
QString gLangFileName;
QString gLangId;
QString gLangFontName;
QString gLangFontSize;
QString gLangFontCharset;

QString gTxt_MSG_Title_Message;
QString gTxt_MSG_Title_Error;
QString gTxt_MSG_Title_Warn;
QString gTxt_Err_CreatePrinter;
QString gTxt_Err_OpenPort;
QString gTxt_Err_WriteData;
QString gTxt_Err_ReadData;
QString gTxt_Err_CheckSum;
QString gTxt_E_IC;
QString gTxt_E_ITW;

namespace {

LangReadRecorder& Recorder() {
  // Created on first use and empty at first, which means that nobody is told about reads.
  static LangReadRecorder recorder;
  return recorder;
}

}  // namespace

const QStringList& KnownLanguageIds() {
  static const QStringList ids = {"2052", "1033", "1028", "1036", "1034", "1049", "1041", "1046", "1042"};
  return ids;
}

bool IsKnownLanguageId(const QString& id) {
  return KnownLanguageIds().contains(id);
}

QString PerLanguageFileName(const QString& id) {
  return QStringLiteral("UtilityLanguage_") + id + ".ini";
}

QString LanguageFilePath(const QString& dir, const QString& fileName, const QString& masterFileName,
                         const QString& currentId, const QString& section) {
  const bool sharedSection = section.compare(kLangSectionGlobal, Qt::CaseInsensitive) == 0 ||
                             section.compare(kLangSectionCollect, Qt::CaseInsensitive) == 0;
  // With the master "UtilityLanguage.ini" and the current id "1033", section "1033" goes to
  // UtilityLanguage_1033.ini, while section "1036" stays in the master file, because only the
  // current id is redirected.
  if (!sharedSection && !masterFileName.isEmpty() &&
      fileName.compare(masterFileName, Qt::CaseInsensitive) == 0 &&
      section.compare(currentId, Qt::CaseInsensitive) == 0 && IsKnownLanguageId(currentId))
    return dir + PerLanguageFileName(currentId);
  // The parts are joined without a separator, so dir must already end with "/".
  return dir + fileName;
}

LangReadRecorder SetLangReadRecorder(LangReadRecorder recorder) {
  // Hands back the previous recorder, so that a caller can put it back when done; an empty one
  // switches reporting off.
  return std::exchange(Recorder(), std::move(recorder));
}

QString ReadLanguageFile(const QString& path, const QString& section, const QString& key) {
  const QString text = plat::ReadProfileString(path, section, key);
  // Empty results are reported too, which is how an observer can notice a key without a text.
  if (Recorder()) Recorder()(path, section, key, text);
  return text;
}

namespace {

// Takes the language settings as parameters so that the global settings and a worker's own go
// through the same file rule.
QString ReadLangStringIn(const QString& dir, const QString& masterFileName, const QString& currentId,
                         const QString& fileName, const QString& section, const QString& key) {
  return ReadLanguageFile(LanguageFilePath(dir, fileName, masterFileName, currentId, section), section, key);
}

}  // namespace

QString ReadLangString(const QString& fileName, const QString& section, const QString& key) {
  // A worker reads the language of its start (app/WorkerLangTexts.h).
  if (const TLangTexts* own = ThreadLangTexts(key))
    return ReadLangStringIn(own->dir, own->fileName, own->id, fileName, section, key);
  return ReadLangStringIn(gLangDir, gLangFileName, gLangId, fileName, section, key);
}

QString LangFileText(const QString& key) {
  if (const TLangTexts* own = ThreadLangTexts(key))
    return ReadLangStringIn(own->dir, own->fileName, own->id, own->fileName, own->id, key);
  // The master name serves as both requested and master file, and the id as both section and
  // current id, so a known id leads to its own file.
  return ReadLangStringIn(gLangDir, gLangFileName, gLangId, gLangFileName, gLangId, key);
}

QString LangFileText(const char* key) {
  return LangFileText(QString::fromLatin1(key));
}

QString ReadIniString(const QString& path, const QString& section, const QString& key) {
  return plat::ReadProfileString(path, section, key);
}

bool WriteAppIniString(const QString& fileName, const QString& section, const QString& key,
                       const QString& value) {
  // The per-language rule does not apply to writes: fileName is used under gLangDir just as given.
  return plat::WriteProfileString(gLangDir + fileName, section, key, value);
}

bool WriteIniString(const QString& path, const QString& section, const QString& key, const QString& value) {
  return plat::WriteProfileString(path, section, key, value);
}

void LoadCommonLangMessages() {
  gTxt_MSG_Title_Message = LangFileText("_MSG_Title_Message");
  gTxt_MSG_Title_Error = LangFileText("_MSG_Title_Error");
  gTxt_MSG_Title_Warn = LangFileText("_MSG_Title_Warn");
  gTxt_Err_CreatePrinter = LangFileText("_Err_CreatePrinter");
  gTxt_Err_OpenPort = LangFileText("_Err_OpenPort");
  gTxt_Err_WriteData = LangFileText("_Err_WriteData");
  gTxt_Err_ReadData = LangFileText("_Err_ReadData");
  gTxt_Err_CheckSum = LangFileText("_Err_CheckSum");
  gTxt_E_IC = LangFileText("_E_IC");
  gTxt_E_ITW = LangFileText("_E_ITW");
  // Qt's own buttons and dialogs follow the same language as these texts.
  InstallQtTranslations(gLangId);
}
