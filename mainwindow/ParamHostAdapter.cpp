/*
 * Lets the parameter page reach the main window through the TParamHost interface. Calls are passed
 * on to the form, which is held by reference; a few also turn out parameters into return values,
 * or gather globals and radio-button states into one answer. The adapter keeps no state of its
 * own, so answers reflect the moment of the call.
 */
#include "mainwindow/ParamHostAdapter.h"

#include <QRadioButton>

#include "mainwindow/CodePageChoice.h"
#include "mainwindow/UiParts.h"
#include "mainwindow/frm_SetTool.h"
#include "printer/FTNClass.h"
#include "printer/mdlModelDetect.h"

namespace {

class TWindowParamHost : public TParamHost {
 public:
  explicit TWindowParamHost(TfrmSetTool& form) : form_(form) {}

  void ApplySelectedModel() override { form_.ApplySelectedModel(); }
  void ProbePrinterPort() override { form_.ProbePrinterPort(); }
  int DetectCmdGenerationAndDpi() override { return form_.DetectCmdGenerationAndDpi(); }
  void FillPrintSpeedList() override { form_.FillPrintSpeedList(); }
  void GetReprintAfterErrorSupport(bool& style1, bool& style2) override {
    form_.GetReprintAfterErrorSupport(style1, style2);
  }
  QString PrinterLangToUiName(const QString& name) override {
    // The form answers through an out parameter; if it leaves that untouched, the caller gets an
    // empty string.
    QString out;
    form_.PrinterLangToUiName(name, out);
    return out;
  }
  QString UiLangToPrinterName(const QString& name) override {
    QString out;
    form_.UiLangToPrinterName(name, out);
    return out;
  }
  void GetSelectedModelNames(QString& shownName, QString& canonicalName) override {
    form_.GetSelectedModelNames(shownName, canonicalName);
  }
  void ResetDevData() override {
    // The form may have no device data, and then there is nothing to reset.
    if (TDevData* data = form_.DevData()) data->Reset();
  }
  TLengthContext LengthContext() override {
    // Filled anew on each call, so a change of unit, resolution or model shows in the next context
    // asked for.
    TLengthContext context;
    context.unit = gLengthUnit;
    context.dpiText = gDpiText;
    context.dotsAsIs = FeatureSupported(FTNNo_ZdzccdType1);
    return context;
  }
  QString LengthUnitCaption() override {
    // With neither button checked the caption is empty.
    return form_.rdoMM->isChecked()     ? form_.rdoMM->text()
           : form_.rdoInch->isChecked() ? form_.rdoInch->text()
                                        : QString();
  }
  QWidget* WaitingPanel() override { return form_.pnlWaiting; }
  QList<TTyp_RwFlag*>* RwFlagList() override { return form_.RwFlagList(); }
  // Handed out by reference, as is the sensor flag below, so the page and the window work on the
  // same value.
  std::atomic<int32_t>& ReadAllDone() override { return form_.ReadAllDone(); }
  bool& SensorAutoSelect() override { return form_.SensorAutoSelect(); }
  TParamPageShell* Shell() override { return form_.ParamShell(); }

  TObj_Ult_DynamicParaManage* DynamicParaManage() override { return form_.DynamicParaManage(); }
  TObj_Ult_PrtParaManage* DplRowManage() override { return form_.DplRowManage(); }
  QStringList* CodePageList() override { return form_.CodePageList(); }
  bool CodePageReadable() override { return form_.CodePageReadable(); }
  bool CodePageWritable() override { return form_.CodePageWritable(); }
  QString DplCodeSet() override { return form_.DplCodeSet(); }
  void SetDplCodeSet(const QString& set) override { form_.SetDplCodeSet(set); }
  // The leading colons pick the free function; without them the name would find this method, which
  // takes no argument.
  void FillCodePageChoice() override { ::FillCodePageChoice(form_); }

 private:
  // Borrowed, not owned: the form must outlive this adapter.
  TfrmSetTool& form_;
};

}  // namespace

std::unique_ptr<TParamHost> MakeParamHost(TfrmSetTool& form) {
  return std::make_unique<TWindowParamHost>(form);
}
