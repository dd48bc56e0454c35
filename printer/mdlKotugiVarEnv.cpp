// Where the running program's session store gets its folders and readers, and the procedures that
// create and free the one store.
#include <QCoreApplication>

#include "app/editions/mdlOemClass.h"
#include "app/mdlConstLangVar.h"
#include "app/mdlGlobalVar.h"
#include "platform/UserFolders.h"
#include "printer/mdlKotugiVar.h"

TKotugiEnvironment CurrentKotugiEnvironment() {
  TKotugiEnvironment env;
  env.programDir = gGlobalVar ? gGlobalVar->AppDir : plat::ProgramDir();
  if (gGlobalVar) {
    env.userDataDir = gGlobalVar->UserDataDir;
    if (const std::shared_ptr<TOemClass> edition = gGlobalVar->EditionProfile) {
      env.editionDataDir = edition->OcUserDataDir;
      env.printerListUse = edition->PrinterListUse;
      env.printerListSet = edition->PrinterListSet;
      env.editionPrinterList = edition->PrinterList;
    }
    env.cedMutexHolder = &gGlobalVar->CedMutex;
  }
  if (QCoreApplication::instance()) env.arguments = QCoreApplication::arguments().mid(1);
  // Looked up at each read: the language object may be replaced while the store lives.
  env.readLangIni = [](const QString& file, const QString& section, const QString& key) {
    return gConstLangV ? gConstLangV->ReadIniText(file, section, key) : QString();
  };
  env.writeLog = [](const QString& text) {
    if (gGlobalVar) gGlobalVar->WriteLog(text);
  };
  return env;
}

TKotugiVar* gKotugiVar = nullptr;

QString AppliedModel() {
  return gKotugiVar ? gKotugiVar->GetPrtModel() : QString();
}

void CreateKotugiVar() {
  if (!gKotugiVar) gKotugiVar = new TKotugiVar(CurrentKotugiEnvironment());
}

void CreateKotugiVar(const TKotugiEnvironment& env) {
  if (!gKotugiVar) gKotugiVar = new TKotugiVar(env);
}

void FreeKotugiVar() {
  TKotugiVar* doomed = gKotugiVar;
  gKotugiVar = nullptr;
  delete doomed;
}
