#include "downloads/xfer/AutoTemplates.h"

#include <QByteArray>
#include <algorithm>

#include "app/BoxSink.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "platform/Clock.h"
#include "printer/FTNClass.h"
#include "printer/FtnCatalogue.h"
#include "printer/ModelLists.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlKeyCmdFrame.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"
#include "printer/mdlTextCmdVocab.h"

namespace {

// The frame's list read takes the answer in one read of this size.
constexpr int kAutoListReplySize = 1024;
// The files page's delete: the pause before its answer is read and dropped, and the pause before
// the second answer of the models that send one.
constexpr uint32_t kAutoDeletePauseMs = 800;
constexpr uint32_t kAutoDeleteSecondReplyPauseMs = 1000;
// The frame's confirmations: how long they are waited for.
constexpr uint32_t kAutoOkWaitMs = 2000;
constexpr uint32_t kAutoOkPollPauseMs = 50;
constexpr int kAutoOkReadTries = 2;
constexpr int kAutoOkReadIntervalMs = 100;
constexpr int kSwitchOkSize = 2;
constexpr int kDeleteOkSize = 3;

void AutoInfoBox(const char* titleKey, const QString& text) {
  BoxRequest box;
  box.kind = BoxKind::Info;
  box.title = LangText(QString::fromLatin1(titleKey));
  box.text = text;
  ShowBox(box);
}

void NoSelectionBox() {
  AutoInfoBox("_MSG_Title_Warn", LangText(QStringLiteral("msgSM")));
}

// The files page's printers whose answer lists every name on its own, so that a print or a delete
// sends the selected one's name. Without the feature the listing still splits the answer on every
// generation but the second, a print or a delete sends one name only on the first.
bool FilesMultiName() {
  return FeatureSupported(FTNNo_Tmp_AutoTmp_Find_ValueMultiStyle__01_Multi);
}

// The files page's mode goes by key on the first generation, on the first family and the key-frame
// models, and with the command plug-in's grant; by text otherwise.
bool FilesKeySwitchPath() {
  return gCmdGeneration == 1 || IsModelInList(AppliedModel(), FirstFamilyModels) ||
         IsModelInList(AppliedModel(), KeyFrameOnlyModels) || gPermissionValue == 1;
}

QStringList FrameNames(const QString& answer) {
  return FeatureSupported(QStringLiteral("FTNNo_AutoTemp_GetType1"))
             ? AutoTemplateNames(answer)
             : QStringList{AutoTemplateSingleName(answer)};
}

// The caption for the mode the printer reports: the one that offers the other way.
QString CaptionForMode(const TAutoTemplateView& view, bool on) {
  return on ? view.SwitchOffCaption() : view.SwitchOnCaption();
}

// The text answer of the mode: "on", anything else is off.
void ShowTextMode(TAutoTemplateView& view) {
  view.ShowSwitchCaption(CaptionForMode(view, GetVal(QByteArray(kCmd_autoform_switch)) == QLatin1String("on")));
}

// A switch write that did not go: the caption it changed is put back, since it must not claim a
// change that failed; said unless the port did not open or the value could not be sent (their own
// boxes have spoken).
bool SwitchWritten(int result, TAutoTemplateView& view, const QString& before) {
  if (result == kCmdWritten) return true;
  view.ShowSwitchCaption(before);
  if (result != kCmdPortNotOpen && result != kCmdInvalidInput)
    ShowErrorBox(LangText(QStringLiteral("_Err_WriteData")));
  return false;
}

}  // namespace

QString AutoTemplateSingleName(const QString& answer) {
  return answer.left(std::max<qsizetype>(answer.size() - 8, 0)) + answer.right(4);
}

QStringList AutoTemplateNames(const QString& answer) {
  QStringList out;
  for (const QString& piece : answer.split(QLatin1Char(',')))
    if (!piece.isEmpty()) out << piece;
  return out;
}

bool PollForOk(int size, uint32_t limitMs) {
  const uint32_t start = plat::GetTickCount();
  for (;;) {
    QByteArray buf(size, '\0');
    uint32_t count = 0;
    gLastPortResult = SdkPortReadTimed(buf.data(), size, count, kAutoOkReadTries, kAutoOkReadIntervalMs);
    if (count == static_cast<uint32_t>(size) && buf.startsWith("OK")) return true;
    if (plat::GetTickCount() - start >= limitMs) return false;
    plat::Sleep(kAutoOkPollPauseMs);
  }
}

// ---- The list ----

void TAutoTemplates::List(TAutoTemplateView& view) {
  if (RefuseWhenPrinterBusy()) return;
  TPortSession port;
  if (!port) return;
  if (dialect_ == TAutoTemplateDialect::Files)
    ReadListFiles(view);
  else
    ReadListFrame(view);
}

void TAutoTemplates::ReadListFiles(TAutoTemplateView& view) {
  const QString reply = GetValRead(QByteArray(kCmd_autoform));
  if (!reply.isEmpty()) {
    reply_ = reply;
    if (FilesMultiName() || gCmdGeneration != 2) {
      names_ = reply.split(QLatin1Char(','));
      view.ShowNames(names_);
    } else {
      view.ShowNames({AutoTemplateSingleName(reply)});
    }
  }
  ReadModeFiles(view);
}

void TAutoTemplates::ReadModeFiles(TAutoTemplateView& view) {
  if (!FilesKeySwitchPath()) return ShowTextMode(view);
  uint8_t ok = 0;
  uint8_t value = 0;
  GetKeyByte(kKeyTypeByte, ok, false, static_cast<uint8_t>(gAccessLevel), kKeyId_autoform_switch, value);
  // Without a byte the caption stays.
  if (ok == 1 && gKotugiVar)
    view.ShowSwitchCaption(CaptionForMode(view, QString::number(value) == gKotugiVar->GetAutoformSwitchOnValue()));
}

void TAutoTemplates::ReadListFrame(TAutoTemplateView& view) {
  QString drained;
  DrainInput(drained);
  const QString reply = GetValSized(QByteArray(kCmd_autoform), kAutoListReplySize);
  if (reply.isEmpty()) return;
  names_ = FrameNames(reply);
  view.ShowNames(names_);
  // The mode is asked only of a printer that answered the list.
  if (!FeatureSupported(QStringLiteral("FTNNo_AutoTemp_Switch1"))) ShowTextMode(view);
}

void TAutoTemplates::ListAfterDownload(TAutoTemplateView& view) {
  TPortSession port;
  if (!port) return;
  const QString answer = GetVal(QByteArray(kCmd_autoform));
  if (answer.isEmpty()) return;
  view.ShowNames(FrameNames(answer));
  ShowTextMode(view);
}

void TAutoTemplates::AddDownloaded(TAutoTemplateView& view, const QString& name) {
  view.AddName(name);
  names_ << name;
}

bool TAutoTemplates::Holds(const QString& name) const {
  const QString wanted = name.toUpper();
  return std::any_of(names_.begin(), names_.end(), [&](const QString& known) { return known.toUpper() == wanted; });
}

void TAutoTemplates::ForgetName(const QString& name) {
  const qsizetype at = names_.lastIndexOf(name);
  if (at >= 0) names_.removeAt(at);
}

// ---- Print and delete ----

void TAutoTemplates::Print(TAutoTemplateView& view) {
  if (RefuseWhenPrinterBusy()) return;
  TPortSession port;
  if (!port) return;
  const int row = view.SelectedRow();
  if (row < 0) {
    port.Close();  // the port is not left open behind the box
    return NoSelectionBox();
  }
  if (dialect_ == TAutoTemplateDialect::Files) return PrintFiles(view, row);
  SendDoArgs(QByteArray(kCmd_print), QByteArray(kCmd_autoform), view.Name(row));
}

void TAutoTemplates::PrintFiles(TAutoTemplateView&, int row) {
  // The first generation lists every name on its own (as the delete uses them), so it prints the
  // selected one too, not the whole answer.
  if (FilesMultiName() || gCmdGeneration == 1) {
    if (row < names_.size()) SendDoArgs(QByteArray(kCmd_print), QByteArray(kCmd_autoform), names_.at(row));
    return;
  }
  SendDoArgs(QByteArray(kCmd_print), QByteArray(kCmd_autoform), reply_);
}

void TAutoTemplates::Delete(TAutoTemplateView& view) {
  if (RefuseWhenPrinterBusy()) return;
  TPortSession port;
  if (!port) return;
  const int row = view.SelectedRow();
  if (row < 0) {
    port.Close();
    return NoSelectionBox();
  }
  if (dialect_ == TAutoTemplateDialect::Files)
    DeleteFiles(view, row);
  else
    DeleteFrame(view, row);
}

void TAutoTemplates::DeleteFiles(TAutoTemplateView& view, int row) {
  if (FilesMultiName() || gCmdGeneration == 1) {
    if (row >= names_.size()) return;
    SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_autoform), names_.at(row));
    plat::Sleep(kAutoDeletePauseMs);
    ReadReplyToEndAndDrop(256);
    if (FeatureSupported(FTNNo_Tmp_AutoTmp_DelCur_PrtResStyle__01_IsN)) {
      plat::Sleep(kAutoDeleteSecondReplyPauseMs);
      ReadReplyAndDrop(128);
    }
    names_.removeAt(row);
    view.RemoveRow(row);
    return;
  }
  SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_autoform), reply_);
  view.RemoveRow(row);
}

void TAutoTemplates::DeleteFrame(TAutoTemplateView& view, int row) {
  const QString name = view.Name(row);
  SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_autoform), name);
  if (!FeatureSupported(QStringLiteral("FTNNo_AutoTemp_DelRetType1"))) return view.RemoveRow(row);
  if (PollForOk(kDeleteOkSize, kAutoOkWaitMs)) {
    view.RemoveRow(row);
    ForgetName(name);
    return;
  }
  ShowErrorBox(LangText(QStringLiteral("FormDownloadFont_ErrIO")));
}

void TAutoTemplates::DeleteAll(TAutoTemplateView& view) {
  if (RefuseWhenPrinterBusy()) return;
  if (view.Count() == 0) return;
  TPortSession port;
  if (!port) return;
  const bool waits = dialect_ == TAutoTemplateDialect::Frame &&
                     FeatureSupported(QStringLiteral("FTNNo_AutoTemp_DelRetType1"));
  for (int row = view.Count() - 1; row >= 0; --row) {
    const QString name = view.Name(row);
    SendDoArgs(QByteArray(kCmd_delete), QByteArray(kCmd_autoform), name);
    if (waits) PollForOk(kDeleteOkSize, kAutoOkWaitMs);  // a refused delete is not reported here
    // Exactly this row, whatever is selected.
    view.RemoveRow(row);
    ForgetName(name);
  }
}

// ---- The mode ----

void TAutoTemplates::Switch(TAutoTemplateView& view) {
  if (RefuseWhenPrinterBusy()) return;
  TPortSession port;
  if (!port) return;
  if (dialect_ == TAutoTemplateDialect::Files) return SwitchFiles(view);
  const int row = view.SelectedRow();
  if (row < 0) return NoSelectionBox();
  SwitchFrame(view, row);
}

void TAutoTemplates::SwitchFiles(TAutoTemplateView& view) {
  uint8_t ok = 0;
  if (gAccessLevel == 0 && (gCmdGeneration == 1 || FeatureSupported(FTNNo_DO_unlock_para__01_IsY)))
    KeyDo(kKeyTypeWord, ok, false, QByteArray(kKeyDo_unlock_para));

  const QString before = view.SwitchCaption();
  QString value;
  if (before != view.SwitchOffCaption()) {
    view.ShowSwitchCaption(view.SwitchOffCaption());
    value = gKotugiVar ? gKotugiVar->GetAutoformSwitchOnValue() : QStringLiteral("on");
  } else {
    view.ShowSwitchCaption(view.SwitchOnCaption());
    value = gKotugiVar ? gKotugiVar->GetAutoformSwitchOffValue() : QStringLiteral("off");
  }

  const int written =
      FilesKeySwitchPath()
          ? SetKeyByte(kKeyTypeByte, ok, false, static_cast<uint8_t>(gAccessLevel), kKeyId_autoform_switch,
                       static_cast<uint8_t>(value.toInt()))
          : SetValLower(QByteArray(kCmd_autoform_switch), value);
  if (!SwitchWritten(written, view, before)) return;

  if (gCmdGeneration == 1 || FeatureSupported(FTNNo_DO_DO_save_param_zone__01_IsY))
    KeyDo(kKeyTypeWord, ok, false, QByteArray(kKeyDo_save_param_zone));
  if (FeatureSupported(FTNNo_CleanBufWhenSaveParaFinishStyle__01_IsY)) {
    QString drained;
    DrainInput(drained);
  }
}

void TAutoTemplates::SwitchFrame(TAutoTemplateView& view, int row) {
  const QString before = view.SwitchCaption();
  if (before == view.SwitchOffCaption()) {
    view.ShowSwitchCaption(view.SwitchOnCaption());
    SwitchWritten(SetValLower(QByteArray(kCmd_autoform_switch), QStringLiteral("off")), view, before);
    return;
  }
  if (!FeatureSupported(QStringLiteral("FTNNo_AutoTemp_SwitchCloseType1")))
    view.ShowSwitchCaption(view.SwitchOffCaption());
  if (FeatureSupported(QStringLiteral("FTNNo_AutoTemp_SwitchType1"))) {
    // Switching on names the template the printer runs.
    if (!SwitchWritten(SetValLower(QByteArray(kCmd_autoform_switch), view.Name(row)), view, before)) return;
    if (PollForOk(kSwitchOkSize, kAutoOkWaitMs))
      AutoInfoBox("_MSG_Title_Message", LangText(QStringLiteral("Lang_Word_AutoTempFileOpenSucc")));
    else
      ShowErrorBox(LangText(QStringLiteral("Lang_Word_AutoTempFileOpenFail")));
    return;
  }
  SwitchWritten(SetValLower(QByteArray(kCmd_autoform_switch), QStringLiteral("on")), view, before);
}

void TAutoTemplates::SwitchOff() {
  if (RefuseWhenPrinterBusy()) return;
  TPortSession port;
  if (!port) return;
  const bool written = SetValLower(QByteArray(kCmd_autoform_switch), QStringLiteral("off")) == kCmdWritten;
  // A write that never left cannot have been confirmed.
  if (written && PollForOk(kSwitchOkSize, kAutoOkWaitMs))
    AutoInfoBox("_MSG_Title_Message", LangText(QStringLiteral("Lang_Word_AutoTempFileCloseSucc")));
  else
    ShowErrorBox(LangText(QStringLiteral("Lang_Word_AutoTempFileCloseFail")));
}
