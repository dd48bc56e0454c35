// The port kind of the printer panel and its port button.
#include <QComboBox>
#include <QPushButton>
#include <QScopedValueRollback>

#include "app/mdlConstLangVar.h"
#include "app/mdlGlobalVar.h"
#include "mainwindow/PortChooser.h"
#include "mainwindow/frm_SetTool.h"
#include "printer/PortOwner.h"
#include "printer/dialogs/PortDialogs.h"
#include "printer/dialogs/frm_LPTSet.h"
#include "printer/dialogs/frm_NetSet.h"
#include "printer/dialogs/frm_RS232Set.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"

namespace {

// The four port words, in kind order 1 to 4.
QString PortWord(int kind) {
  static const char* const fixed[] = {"USB", "COM", "LPT", "ETH"};
  // The range check guards both array accesses below: kinds 0 and 5 give an empty text.
  if (kind < 1 || kind > 4) return QString();
  // The fallback works word by word, so a language table lacking one word still supplies the other
  // three.
  if (gConstLangV && !gConstLangV->PortWords[kind - 1].isEmpty()) return gConstLangV->PortWords[kind - 1];
  return QString::fromLatin1(fixed[kind - 1]);
}

}  // namespace

void PortTypeTextFromIndex(int index, QString& text) {
  text = PortWord(index);
}

int PortTypeIndexFromText(const QString& text) {
  // The text must come from the language in force, since it is compared with the current words.
  // With no table "LPT" gives 3; an empty combo gives 0, because no kind has an empty word.
  for (int kind = 1; kind <= 4; ++kind)
    if (text == PortWord(kind)) return kind;
  return 0;
}

void TfrmSetTool::cbbPortTypeChange() {
  if (!FPortTypeChangeEnabled) return;
  // A new descriptor under a running operation would send its next open elsewhere: the choice goes
  // back to the kind in force.
  if (RefuseWhenPrinterBusy()) {
    // Without this, setting the index back would run this handler again while the printer is still
    // busy.
    const QScopedValueRollback quiet(FPortTypeChangeEnabled, false);
    cbbPortType->setCurrentIndex(FPortTypeIndex);
    return;
  }
  ApplyPortType();
}

void TfrmSetTool::ApplyPortType() {
  // This is the position in the combo, not the kind number; a refused change goes back to it.
  FPortTypeIndex = cbbPortType->currentIndex();
  const QString text = cbbPortType->currentText();
  const int kind = PortTypeIndexFromText(text);
  QString shown, canonical;
  GetSelectedModelNames(shown, canonical);
  SavePortTypeForModel(shown, kind);
  // The first position disables the button whichever kind stands there; the USB case without a
  // model enables it again below.
  btnPortSet->setEnabled(cbbPortType->currentIndex() != 0);
  btnPortSet->setText(FPortSetCaption);

  TDevPrt* dev = gKotugiVar ? gKotugiVar->DevPrt : nullptr;
  switch (kind) {
    case 1:
      if (gGlobalVar) gGlobalVar->PortKind = 1;
      if (dev) dev->PortKind = 1;
      if (!canonical.isEmpty()) {
        // A known model finds its USB printer by itself: nothing to set up.
        btnPortSet->setText(FPortAutoUsbCaption);
        gCurrentPortText = gLastUsbPortText.get();
        // The automatic USB port is stored as this model's last port at once. The other kinds
        // store nothing under that key here.
        if (gKotugiVar)
          gKotugiVar->WriteSysPmValue(gKotugiVar->SysPmSec_LastPrtPort, gKotugiVar->GetLastPrtPortKey(shown),
                                      gLastUsbPortText.get());
      } else {
        btnPortSet->setText(FPortSetCaption);
        btnPortSet->setEnabled(true);
      }
      break;
    case 2:
    case 3:
    case 4: {
      // Each kind remembers its own last descriptor, so going from COM to ETH and back brings the
      // earlier COM port again.
      const QString descriptor = kind == 2   ? gLastComPortText.get()
                                 : kind == 3 ? gLastLptPortText.get()
                                             : gLastNetPortText.get();
      gCurrentPortText = descriptor;
      if (dev) dev->PortKind = kind;
      if (gGlobalVar) gGlobalVar->PortKind = kind;
      break;
    }
    // Kind 0, a text matching no port word, leaves the descriptor and both PortKind values as they
    // were, though SavePortTypeForModel has already been given the 0.
    default:
      break;
  }
}

void TfrmSetTool::btnPortSetClick() {
  // A new descriptor under a running exchange would send its next open elsewhere.
  if (RefuseWhenPrinterBusy()) return;
  QString shown, canonical;
  GetSelectedModelNames(shown, canonical);
  const int kind = PortTypeIndexFromText(cbbPortType->currentText());
  // Matches the automatic caption set in ApplyPortType: USB with a known model offers no choice.
  // Without a model the chooser opens.
  if (kind == 1 && !canonical.isEmpty()) return;
  ShowPortDialog(kind, shown);
}

std::function<void(const QString&)> gShowUsbPortChooser;

void TfrmSetTool::ShowPortDialog(int kind, const QString& shownName) {
  switch (kind) {
    case 1:
      // Calling an empty std::function throws, so the hook is tested first; until it is set, USB
      // opens nothing.
      if (gShowUsbPortChooser) gShowUsbPortChooser(shownName);
      break;
    case 2:
      if (frmRS232Set) {
        // The prefix must be set before exec, which does not return until the dialog is closed.
        frmRS232Set->SetLastPortPrefix(shownName);
        frmRS232Set->exec();
      }
      break;
    case 3:
      if (frmLPTSet) {
        frmLPTSet->SetLastPortPrefix(shownName);
        frmLPTSet->exec();
      }
      break;
    case 4:
      if (frmNetSet) {
        frmNetSet->SetLastPortPrefix(shownName);
        frmNetSet->exec();
      }
      break;
    default:
      break;
  }
}
