#include "downloads/XferServices.h"

#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

#include "app/BoxSink.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "downloads/xfer/XferAnnounce.h"
#include "printer/FTNClass.h"
#include "printer/FtnCatalogue.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"
#include "printer/mdlTextCmdVocab.h"

namespace {

QString Model() {
  return gKotugiVar ? gKotugiVar->GetPrtModel() : QString();
}

bool Feature(const QString& name) {
  QString list;
  return IsFtnSupported(name, list);
}

// The shown name of a stored one that carries its command language (label.zpl.prn -> label.prn).
QString WithoutLanguage(const QString& name) {
  return name.left(name.size() - 8) + name.right(4);
}

// An information box for a number that could not be formatted, as the storage query shows it.
void ShowFormatError(const QString& error, const char* tag) {
  BoxRequest box;
  box.kind = BoxKind::Info;
  box.title = LangText(QStringLiteral("_MSG_Title_Message"));
  box.text =
      LangText(QStringLiteral("Lang_Word_BreakDown")) + QLatin1Char(' ') + error + QString::fromLatin1(tag);
  ShowBox(box);
}

QString Grouped(const QString& number, const char* tag) {
  QString error;
  const QString text = FormatThousands(number, error);
  if (!error.isEmpty()) ShowFormatError(error, tag);
  return text;
}

}  // namespace

bool TXferServices::GetSpace(QWidget& form) {
  QString error;
  if (!EnsurePortOpenEx(error, true)) return false;
  ReopenPort();
  const TStorageSpace space = QueryStorageSpace(gCmdGeneration, Model());
  if (!space.ok) return false;
  gFreeCapacity = space.free;
  const QString used = Grouped(space.usedText, " (ERRNO:20200525_181501)");
  const QString free = Grouped(space.freeText, " (ERRNO:20200525_181502)");
  QString caption = LangText(QStringLiteral("SpaceInfo"));
  caption.replace(caption.indexOf(QStringLiteral("{0}")), 3, free);
  const qsizetype at = caption.indexOf(QStringLiteral("{1}"));
  if (at >= 0) caption.replace(at, 3, used);
  const bool hidden = (gGlobalVar && gGlobalVar->ToolType == QLatin1String("gemesok") &&
                       gGlobalVar->OemCo == QLatin1String("gemesok_QS10")) ||
                      (gGlobalVar && gGlobalVar->OemCo == QLatin1String("gemesok_DS139"));
  for (const char* name : {"lblSpace_Font", "lblSpace_File", "lblSpace"}) {
    if (auto* label = form.findChild<QLabel*>(QString::fromLatin1(name))) {
      label->setText(caption);
      label->setVisible(!hidden);
    }
  }
  return true;
}

void TXferServices::ListImages(QWidget& form) {
  auto* list = form.findChild<QListWidget*>(QStringLiteral("lsbImage"));
  if (!list || !OpenPortIfClosed()) return;
  QString drained;
  DrainInput(drained);
  list->clear();
  const QString reply = GetValRead(QByteArray(kCmd_bitmaps));
  if (!reply.isEmpty()) list->addItems(reply.split(QLatin1Char(',')));
  ClosePortIfOpen();
}

void TXferServices::ReadTemplateList(QWidget& form, int openPort, int) {
  auto* list = form.findChild<QListWidget*>(QStringLiteral("lsbTemplate"));
  if (!list) return;
  if (openPort == 1 && !OpenPortIfClosed()) return;
  const QString reply = GetValRead(QByteArray(kCmd_labels));
  list->clear();
  if (reply.isEmpty()) return;
  const bool plain = Feature(FTNNo_Tmp_Find_FileNameWithPPLStyle__01_IsN);
  for (const QString& name : reply.split(QLatin1Char(',')))
    list->addItem(!plain && gCmdGeneration == 2 ? WithoutLanguage(name) : name);
  if (openPort == 1) ClosePortIfOpen();
}

void TXferServices::ListAutoTemplates(QWidget& form) {
  auto* list = form.findChild<QListWidget*>(QStringLiteral("lsbAutoTmp"));
  if (!list || !OpenPortIfClosed()) return;
  const QString reply = GetValRead(QByteArray(kCmd_autoform));
  if (!reply.isEmpty()) {
    list->clear();
    if (Feature(FTNNo_Tmp_AutoTmp_Find_ValueMultiStyle__01_Multi) || gCmdGeneration != 2)
      list->addItems(reply.split(QLatin1Char(',')));
    else
      list->addItem(WithoutLanguage(reply));
  }
  ClosePortIfOpen();
}

void TXferServices::GetAllFonts(QWidget& form) {
  auto* view = form.findChild<QTreeWidget*>(QStringLiteral("lvFonts"));
  if (!view || !OpenPortIfClosed()) return;
  QString drained;
  DrainInput(drained);
  const QString reply = GetValRead(QByteArray(kCmd_fonts));
  view->clear();
  if (reply.isEmpty()) return;
  const QString storeR = LangText(QStringLiteral("cmbLakeBoart1"));
  const QString storeE = LangText(QStringLiteral("cmbLakeBoart2"));
  for (const QString& piece : reply.split(QLatin1Char(','))) {
    auto* row = new QTreeWidgetItem(view);
    row->setText(0, piece.startsWith(QLatin1Char('R')) ? storeR : storeE);
    row->setText(1, gCmdGeneration == 2 ? piece.mid(2) : piece);
  }
}
