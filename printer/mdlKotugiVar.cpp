// The session store's life, its model and its program-wide queries.
#include "printer/mdlKotugiVar.h"

#include <QGuiApplication>
#include <QPalette>

#include "platform/NamedMutex.h"
#include "printer/FTNClass.h"
#include "printer/mdlDevPrt.h"

namespace {
// The master language file, as the language object names it.
const QString kMasterLangFile = QStringLiteral("UtilityLanguage.ini");
}  // namespace

TKotugiVar::TKotugiVar(const TKotugiEnvironment& env) : Env(env) {
  // The per-model defaults of the parameter page (read and written by the parameter page).
  DefaultSettingsPath = LocateProgramFile(Env, QStringLiteral("DefaultSettings.ini")).writePath;

  // PrtInfo.ini beside the program (or in the per-user folder when the program folder is read-only).
  PrtInfoFile_ = LocateProgramFile(Env, QStringLiteral("PrtInfo.ini"));
  PrtInfoPath = PrtInfoFile_.writePath;
  EnsureFile(PrtInfoPath);

  // PrtConfig_User.ini: created, never read.
  UserIniPath_ = LocateProgramFile(Env, QStringLiteral("PrtConfig_User.ini")).writePath;
  EnsureFile(UserIniPath_);

  // The pick-list name, the SysPm names and PrtConfig_SysPm.ini in the edition's folder.
  HeadCloseListName = QStringLiteral("PrinterList_ZHeadClose.txt");
  SysPmSec = QStringLiteral("SysPm");
  SysPmKey_LastSelPrtName = QStringLiteral("LastSelPrtName");
  SysPmKey_FwVServiceUrlAddr = QStringLiteral("PFwVServiceUrlAddr");
  SysPmKey_CheckFwWhenRun = QStringLiteral("CheckPrtFwVerWhenRun");
  SysPmKey_CheckFwWhenSelPrt = QStringLiteral("CheckPrtFwVerWhenSelPrt");
  SysPmSec_LastPrtPort = QStringLiteral("SysPm_LastPrtPort");
  SysPmPath = SysPmFilePath();
  if (!SysPmPath.isEmpty()) EnsureFile(SysPmPath);

  // The last model and the system options saved by the previous run.
  LoadSysPm();

  // Nothing read from the printer yet: the buzzer unread, the density range its default.
  BuzzerReadOk = false;
  DensityMax = 30;
  DensityMin = 0;

  // The device channel asks the store for the model each time, so a later choice counts.
  DevPrt = new TDevPrt([this] { return PrtModel; }, Env.writeLog);

  // The Bluetooth on/off words, the empty post-print action, the edit colours and the button grid.
  for (int pair = 0; pair < 3; ++pair) {
    BtOnOffPairs[pair * 4] = QStringLiteral("enable");
    BtOnOffPairs[pair * 4 + 1] = QStringLiteral("disable");
  }
  PostPrintActionValues = QStringList{QString()};
  PostPrintActionTexts = QStringList{QString()};
  const QPalette palette = QGuiApplication::palette();
  EditColour = palette.color(QPalette::Active, QPalette::Base);
  ReadOnlyEditColour = palette.color(QPalette::Active, QPalette::Button);
  ResetButtonGrid();

  // The section and key names of PrtInfo.ini and the limits of names sent to the printer.
  PrtInfoSec_Is1 = QStringLiteral("__Is1");
  PrtInfoKey_Is1Date = QStringLiteral("__Is1Date");
  PrtInfoSec_T1 = QStringLiteral("T1");
  PrtInfoKey_DefPrt = QStringLiteral("DefPrt");
  PrtInfoKey_DefLangID = QStringLiteral("DefLangID");
  PrtInfoKey_OtaDelay = QStringLiteral("DownFirmwareOtaDelay");
  PrtInfoSec_OpenPort = QStringLiteral("PrtInfo_OpenPort");
  PrtInfoKey_OpenPortRes = QStringLiteral("OpenPortRes");
  PrtInfoSec_PrtName = QStringLiteral("PrtInfo_PrtName");
  PrtInfoKey_PrtNameRes = QStringLiteral("Get_PrtName_Res");
  PageButtonStyle = 1;
  MaxFileNameLen = 31;

  // Exactly "-Factory": another letter case is not the factory switch.
  FactoryMode = !Env.arguments.isEmpty() && Env.arguments.first() == QLatin1String("-Factory");

  // The event queue and the value lists are members, empty here.

  // The mutex of the event queue, shared with the other instances of the same user.
  OpenCedMutex();
}

TKotugiVar::~TKotugiVar() {
  delete DevPrt;
  DevPrt = nullptr;
  delete Byte2StrForm;
  Byte2StrForm = nullptr;
  FreePostPrintActions();
  // A queue that could not be locked is left to the process end rather than freed under a holder.
  if (!ClearEvents()) {
    for (auto& event : EventQueue) event.release();
  }
  CloseCedMutex();
}

void TKotugiVar::Log(const QString& text) const {
  // A note that cannot be written must not cost the caller its lock or the plug-in's thread.
  try {
    if (Env.writeLog) Env.writeLog(text);
  } catch (...) {
  }
}

bool TKotugiVar::IsFtnSupported(const QString& ftnName, QString& modelList) const {
  return ::IsFtnSupported(ftnName, modelList);
}

bool TKotugiVar::IsFtnSupportedByModel(const QString& ftnName, const QString& model) const {
  QString modelList;
  return ::IsFtnSupportedByModel(ftnName, model, modelList);
}

QString TKotugiVar::ReadLangIniString(const QString& file, const QString& section, const QString& key) const {
  if (!Env.readLangIni) return QString();
  return Env.readLangIni(file, section, key);
}

QString TKotugiVar::GetLangText(const QString& key) const {
  return ReadLangIniString(LangFileName, LangSection, key);
}

void TKotugiVar::GetPrinterList(QStringList& list, QString& langFileList, QString& editionList) const {
  langFileList = ReadLangIniString(kMasterLangFile, QStringLiteral("Global"), QStringLiteral("_PrinterList"));
  editionList = Env.printerListSet == 1 ? Env.editionPrinterList : QString();
  const QString chosen = Env.printerListUse == 1 ? editionList : langFileList;
  if (!chosen.isEmpty()) list.append(chosen.split(QLatin1Char(',')));
}
