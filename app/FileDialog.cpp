#include "app/FileDialog.h"

#include "app/BoxSink.h"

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
