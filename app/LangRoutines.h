#pragma once
// Free routines around the language files: reading a key with the per-language file rule, plain INI
// reads and writes, the common message texts, the language combo and the language's font.
#include <QString>
#include <QStringList>
#include <functional>

// Set by the main window's start-up and by the language switch.
extern QString gLangDir;       // the language folder: the program folder with a trailing "/"
extern QString gLangFileName;  // the master file name "UtilityLanguage.ini"
extern QString gLangId;        // the current language id
extern QString gLangFontName;
extern QString gLangFontSize;
extern QString gLangFontCharset;

// Filled by LoadCommonLangMessages.
extern QString gTxt_MSG_Title_Message;
extern QString gTxt_MSG_Title_Error;
extern QString gTxt_MSG_Title_Warn;
extern QString gTxt_Err_CreatePrinter;
extern QString gTxt_Err_OpenPort;
extern QString gTxt_Err_WriteData;
extern QString gTxt_Err_ReadData;
extern QString gTxt_Err_CheckSum;
extern QString gTxt_E_IC;
extern QString gTxt_E_ITW;

inline constexpr const char* kLangMasterFileName = "UtilityLanguage.ini";
inline constexpr const char* kLangSectionGlobal = "Global";
inline constexpr const char* kLangSectionCollect = "LanguageCollect";

// The nine languages that have a file of their own, in the language object's order.
const QStringList& KnownLanguageIds();
bool IsKnownLanguageId(const QString& id);
// "UtilityLanguage_" + id + ".ini"
QString PerLanguageFileName(const QString& id);

// The file a language read goes to: dir + fileName, except that a read of the master file in the
// section of the current id, when that id is one of the nine, goes to that id's own file. Global and
// LanguageCollect always stay in the master file.
QString LanguageFilePath(const QString& dir, const QString& fileName, const QString& masterFileName,
                         const QString& currentId, const QString& section);

// Reads gLangDir + fileName with the per-language file rule (gLangFileName, gLangId); never the
// plug-in. Empty when the file, section or key is missing.
QString ReadLangString(const QString& fileName, const QString& section, const QString& key);
// The current language's text of key as its file holds it (ReadLangString of gLangFileName in the
// section gLangId); never the plug-in, unlike LangText (app/LangSeam.h).
QString LangFileText(const QString& key);
QString LangFileText(const char* key);
QString ReadIniString(const QString& path, const QString& section, const QString& key);
// Write gLangDir + fileName, or a full path. False when the file cannot be written.
bool WriteAppIniString(const QString& fileName, const QString& section, const QString& key,
                       const QString& value);
bool WriteIniString(const QString& path, const QString& section, const QString& key, const QString& value);

// The ten gTxt_ globals, in their order, from the current language.
void LoadCommonLangMessages();

// Observer of every language-file read (ReadLangString and the language object's own reads): the
// file read, section, key and the text found. For checks that a form finds all its keys.
using LangReadRecorder =
    std::function<void(const QString& path, const QString& section, const QString& key, const QString& text)>;
LangReadRecorder SetLangReadRecorder(LangReadRecorder recorder);
// Reads one key of a language file and reports it to the recorder.
QString ReadLanguageFile(const QString& path, const QString& section, const QString& key);
