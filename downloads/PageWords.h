#pragma once
// The few words every download page and worker speaks: a text of the current language, the model
// and its features, the log, and the message boxes. Written once so that a box or a lookup changes
// in one place for all of them.
#include <QFileInfo>
#include <QString>

#include "app/BoxSink.h"
#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "printer/FTNClass.h"
#include "printer/mdlKotugiVar.h"

namespace dlwords {

inline QString T(const char* key) {
  return LangText(QString::fromLatin1(key));
}

// The model now applied ("" before the first model application).
inline QString Model() {
  return gKotugiVar ? gKotugiVar->GetPrtModel() : QString();
}

inline bool Feature(const QString& name) {
  QString list;
  return IsFtnSupported(name, list);
}
inline bool Feature(const char* name) {
  return Feature(QString::fromLatin1(name));
}

inline void Log(const QString& line) {
  if (gGlobalVar) gGlobalVar->WriteLog(line);
}

// The file name of a path, without its folders.
inline QString FileNamePart(const QString& path) {
  return QFileInfo(path).fileName();
}

// A box whose title is already a text.
inline void TitledBox(BoxKind kind, const QString& title, const QString& text) {
  BoxRequest box;
  box.kind = kind;
  box.title = title;
  box.text = text;
  ShowBox(box);
}
// A box whose title is the language text of titleKey. (Inside a frame's members write
// dlwords::Box: QFrame's own Box hides it there.)
inline void Box(BoxKind kind, const char* titleKey, const QString& text) {
  TitledBox(kind, T(titleKey), text);
}
inline void ErrorBox(const QString& text) {
  Box(BoxKind::Error, "_MSG_Title_Error", text);
}
inline void InfoBox(const QString& text) {
  Box(BoxKind::Info, "_MSG_Title_Message", text);
}

}  // namespace dlwords
