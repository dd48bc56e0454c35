#include "app/FileDialog.h"

#include "app/BoxSink.h"
#include "app/LangSeam.h"

TFileDialog::TFileDialog(QObject* parent, bool save) : QObject(parent), save_(save) {}

bool TFileDialog::Execute() {
  BoxRequest request;
  request.kind = save_ ? BoxKind::SaveFile : BoxKind::OpenFile;
  request.filter = Filter;
  request.initialDir = InitialDir;
  request.inputDefault = FileName;
  const BoxAnswer answer = ShowBox(request);
  if (answer.text.isEmpty()) return false;
  FileName = answer.text;
  return true;
}

QString NamedFilter(const char* nameKey, const QString& patterns) {
  return LangText(QString::fromLatin1(nameKey)) + QLatin1Char('|') + patterns;
}
