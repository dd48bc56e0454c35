#include "app/LangRoutines.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeView>
#include <QWidget>
#include <utility>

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
  if (!sharedSection && !masterFileName.isEmpty() &&
      fileName.compare(masterFileName, Qt::CaseInsensitive) == 0 &&
      section.compare(currentId, Qt::CaseInsensitive) == 0 && IsKnownLanguageId(currentId))
    return dir + PerLanguageFileName(currentId);
  return dir + fileName;
}

LangReadRecorder SetLangReadRecorder(LangReadRecorder recorder) {
  return std::exchange(Recorder(), std::move(recorder));
}

QString ReadLanguageFile(const QString& path, const QString& section, const QString& key) {
  const QString text = plat::ReadProfileString(path, section, key);
  if (Recorder()) Recorder()(path, section, key, text);
  return text;
}

QString ReadLangString(const QString& fileName, const QString& section, const QString& key) {
  return ReadLanguageFile(LanguageFilePath(gLangDir, fileName, gLangFileName, gLangId, section), section,
                          key);
}

QString ReadIniString(const QString& path, const QString& section, const QString& key) {
  return plat::ReadProfileString(path, section, key);
}

bool WriteAppIniString(const QString& fileName, const QString& section, const QString& key,
                       const QString& value) {
  return plat::WriteProfileString(gLangDir + fileName, section, key, value);
}

bool WriteIniString(const QString& path, const QString& section, const QString& key, const QString& value) {
  return plat::WriteProfileString(path, section, key, value);
}

void LoadCommonLangMessages() {
  const auto read = [](const char* key) {
    return ReadLangString(gLangFileName, gLangId, QString::fromLatin1(key));
  };
  gTxt_MSG_Title_Message = read("_MSG_Title_Message");
  gTxt_MSG_Title_Error = read("_MSG_Title_Error");
  gTxt_MSG_Title_Warn = read("_MSG_Title_Warn");
  gTxt_Err_CreatePrinter = read("_Err_CreatePrinter");
  gTxt_Err_OpenPort = read("_Err_OpenPort");
  gTxt_Err_WriteData = read("_Err_WriteData");
  gTxt_Err_ReadData = read("_Err_ReadData");
  gTxt_Err_CheckSum = read("_Err_CheckSum");
  gTxt_E_IC = read("_E_IC");
  gTxt_E_ITW = read("_E_ITW");
}

void FillLanguageCombo(QComboBox* combo, const QString& list) {
  if (!combo) return;
  const QString text = list.isEmpty() ? ReadLangString(gLangFileName, gLangId, "cbbLanguageList") : list;
  // An empty text still gives one (empty) item, as the list splitter of the helpers does.
  const QStringList items = text.split(',', Qt::KeepEmptyParts);
  combo->clear();
  combo->addItems(items);
}

namespace {

// A decimal integer as the language files store it: optional sign, digits, nothing else.
bool ParseDecimal(const QString& text, int& value) {
  static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+$"));
  if (!re.match(text).hasMatch()) return false;
  bool ok = false;
  value = text.toInt(&ok);
  return ok;
}

bool TakesLanguageFont(const QWidget* w) {
  if (auto* label = qobject_cast<const QLabel*>(w)) return label->objectName() != QLatin1String("lblUnit");
  if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QListView*>(w) ||
      qobject_cast<const QTreeView*>(w) || qobject_cast<const QGroupBox*>(w) ||
      qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTabWidget*>(w) ||
      qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w))
    return true;
  // A panel is a plain frame, not one of the many widgets derived from QFrame.
  return w->metaObject() == &QFrame::staticMetaObject;
}

// Makes the widget's present family and size its own, so that a change of its parent's font no
// longer reaches it.
void PinFont(QWidget* w) {
  QFont f = w->font();
  f.setFamilies(f.families().isEmpty() ? QStringList{f.family()} : f.families());
  if (f.pointSizeF() > 0)
    f.setPointSizeF(f.pointSizeF());
  else if (f.pixelSize() > 0)
    f.setPixelSize(f.pixelSize());
  w->setFont(f);
}

void SetLanguageFont(QWidget* w, int size) {
  QFont f = w->font();
  f.setFamilies({gLangFontName});
  if (size > 0) f.setPointSize(size);
  w->setFont(f);
}

}  // namespace

bool ApplyLanguageFont(QWidget* form) {
  if (!form) return false;
  int size = 0;
  int charset = 0;
  if (!ParseDecimal(gLangFontSize, size) || !ParseDecimal(gLangFontCharset, charset)) return false;
  // Qt picks the script from the text itself; the character set only has to be a valid number.
  (void)charset;
  const QList<QWidget*> children = form->findChildren<QWidget*>();
  QList<QWidget*> targets;
  for (QWidget* w : children) {
    if (TakesLanguageFont(w))
      targets << w;
    else if (w->testAttribute(Qt::WA_SetFont) || w->objectName() == QLatin1String("lblUnit"))
      PinFont(w);
  }
  SetLanguageFont(form, size);
  for (QWidget* w : targets) SetLanguageFont(w, size);
  return true;
}
