#pragma once
// The few words every download page and worker speaks: the log, a file's name and the titled
// message boxes. Written once so that a box changes in one place for all of them; the plain error
// and information boxes are ShowErrorBox and ShowInfoBox (app/BoxSink.h). The language text, the
// model and its features are LangText (app/LangSeam.h), AppliedModel (printer/mdlKotugiVar.h) and
// FeatureSupported (printer/FTNClass.h).
#include <QFileInfo>
#include <QString>

#include "app/BoxSink.h"
#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "printer/FTNClass.h"
#include "printer/mdlKotugiVar.h"

namespace dlwords {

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
  TitledBox(kind, LangText(QString::fromLatin1(titleKey)), text);
}

}  // namespace dlwords
