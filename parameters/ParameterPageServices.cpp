/*
 * Forwards each call on a main window to the page object or the printer-language part found for
 * that window. The two private templates, With and Lang, do the lookup afresh on every call and
 * skip the action when nothing is found, so no pointer is held between calls. AttachPage has to
 * come first, since a call made before it finds no page and has no effect. Methods that return
 * something start from an empty answer and fill it only when the lookup succeeds. The dialogs and
 * feature frames go to free functions instead and don't depend on the lookup.
 */
#include "parameters/ParameterPageServices.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "parameters/BluetoothDialogs.h"
#include "parameters/FormRTC.h"
#include "parameters/FrameIntelligentVar.h"
#include "parameters/FrameRfidTest.h"
#include "parameters/ParamFiles.h"
#include "parameters/ParamPage.h"
#include "parameters/PrinterLanguage.h"

namespace {

// Holds no data of its own: whatever a call needs comes from its arguments or from the lookup by
// form, so one object can serve several windows.
class TParameterPageServices : public TParameterServices {
 public:
  // A second call for the same form leaves the first page in place, and the host passed with it is
  // destroyed on return. The new page isn't stored here; later calls reach it through
  // TParamPage::Of. The buttons are attached only once the page has been constructed, as they take
  // it by reference.
  void AttachPage(QWidget& form, std::unique_ptr<TParamHost> host) override {
    if (TParamPage::Of(form)) return;
    paramfiles::AttachButtons(*new TParamPage(form, std::move(host)));
  }
  void LoadDefaultSettings(QWidget& form, const QString& shownName) override {
    With(form, [&shownName](TParamPage& p) { paramfiles::LoadDefaultSettings(p, shownName); });
  }
  void RefillAfterDefaults(QWidget& form) override {
    With(form, [](TParamPage& p) { p.RefillAfterDefaults(); });
  }
  void SaveDefaultSettings(QWidget& form, const QString& shownName) override {
    With(form, [&shownName](TParamPage& p) { paramfiles::SaveDefaultSettings(p, shownName); });
  }
  // The page and the language part are looked up separately, so if one is missing the other still
  // gets its texts.
  void ApplyPageLanguage(QWidget& form) override {
    With(form, [](TParamPage& p) { p.ApplyLanguage(); });
    Lang(form, [](TPrinterLanguagePart& l) { l.ApplyLanguage(); });
  }
  void ApplyPageLanguageLists(QWidget& form) override {
    With(form, [](TParamPage& p) { p.ApplyLanguageLists(); });
  }
  void ApplyPageStoreLanguage(QWidget& form) override {
    With(form, [](TParamPage& p) { p.ApplyStoreLanguage(); });
  }
  std::optional<QString> SwitchPageLengthUnit(QWidget& form, bool toInch,
                                              const QString& unitCaption) override {
    // Stays empty when the window has no page, so the caller sees the same answer as when no text
    // was refused. Capturing it by reference is sound because With runs the lambda before this
    // method returns.
    std::optional<QString> refused;
    With(form, [&](TParamPage& p) { refused = p.SwitchLengthUnit(toInch, unitCaption); });
    return refused;
  }
  // The page refills its lists for the model before the language part follows.
  void ApplyPageModel(QWidget& form) override {
    With(form, [](TParamPage& p) { p.ApplyModelLists(); });
    Lang(form, [](TPrinterLanguagePart& l) { l.ApplyModel(); });
  }
  void ShowPageRowsLanguageAndBtTabs(QWidget& form, const TModelRuleInput& facts) override {
    With(form, [&facts](TParamPage& p) { p.ShowRowsLanguageAndBtTabs(facts); });
  }
  void RefillPageSerialRowsAndCustomerCodes(QWidget& form, const TModelRuleInput& facts) override {
    With(form, [&facts](TParamPage& p) { p.RefillSerialRowsAndCustomerCodes(facts); });
  }
  void ShowPageButtonsPortTabsAndSwitchRows(QWidget& form, const TModelRuleInput& facts) override {
    With(form, [&facts](TParamPage& p) { p.ShowButtonsPortTabsAndSwitchRows(facts); });
  }
  void FillPagePowerUpHeadCloseAndCharSet(QWidget& form) override {
    With(form, [](TParamPage& p) { p.FillPowerUpHeadCloseAndCharSet(); });
  }
  QComboBox* PrintSpeedCombo(QWidget& form) override {
    TParamPage* page = TParamPage::Of(form);
    return page ? page->PrintSpeedCombo() : nullptr;
  }
  // Asks the language part, not the page, so this answer and that of PrintSpeedCombo can be null
  // independently of each other. The caller gets a plain pointer and has to test it.
  QComboBox* CodePageCombo(QWidget& form) override {
    TPrinterLanguagePart* part = TPrinterLanguagePart::Of(form);
    return part ? part->c.cmbCodepage.data() : nullptr;
  }
  QLineEdit* CodePageCaption(QWidget& form) override {
    TPrinterLanguagePart* part = TPrinterLanguagePart::Of(form);
    return part ? part->c.edtlbl_Codepage.data() : nullptr;
  }
  void LayoutPageForModel(QWidget& form, const QString& canonical) override {
    With(form, [&canonical](TParamPage& p) { p.LayoutForModel(canonical); });
  }
  void ReadPrinterLanguage(QWidget& form) override {
    Lang(form, [](TPrinterLanguagePart& l) { l.ReadPrinterLanguage(); });
  }
  // Without a language part nothing is sent and the combo isn't touched; the caller gets no sign
  // of that.
  void WritePrinterLanguage(QWidget& form, QComboBox* combo) override {
    Lang(form, [combo](TPrinterLanguagePart& l) { l.WritePrinterLanguage(combo); });
  }
  void cmbPPLChange(QWidget& form, QComboBox* combo) override {
    Lang(form, [combo](TPrinterLanguagePart& l) { l.cmbPPLChange(combo); });
  }
  void BuildDplDynamicRows(QWidget& form) override {
    Lang(form, [](TPrinterLanguagePart& l) { l.BuildDplDynamicRows(); });
  }
  void LayoutDplParameterRows(QWidget& form) override {
    Lang(form, [](TPrinterLanguagePart& l) { l.LayoutDplParameterRows(); });
  }
  void StopPageWorkers(QWidget& form) override {
    With(form, [](TParamPage& p) { p.StopWorkers(); });
  }

  void DrainPrinterReply(QWidget& form) override {
    With(form, [](TParamPage& p) { p.DrainPrinterReply(); });
  }
  void FillPaperSensorCombo(QWidget& form, int mode) override {
    With(form, [mode](TParamPage& p) { p.FillPaperSensorCombo(mode); });
  }
  void FillSensorSelectCombo(QWidget& form, int mode) override {
    With(form, [mode](TParamPage& p) { p.FillSensorSelectCombo(mode); });
  }
  void FillDplControlCodesCombo(QWidget& form) override {
    With(form, [](TParamPage& p) { p.FillDplControlCodesCombo(); });
  }
  void FillMediaPowerUpCombo(QWidget& form) override {
    With(form, [](TParamPage& p) { p.FillMediaPowerUpCombo(); });
  }
  void FillHeadCloseCombo(QWidget& form) override {
    With(form, [](TParamPage& p) { p.FillHeadCloseCombo(); });
  }
  void FillReprintAfterErrorCombo(QWidget& form) override {
    With(form, [](TParamPage& p) { p.FillReprintAfterErrorCombo(); });
  }
  // The list is captured by reference so that the page works on the window's own list and not on a
  // copy.
  void RegisterRwFlags(QWidget& form, QList<TTyp_RwFlag*>& list) override {
    With(form, [&list](TParamPage& p) { p.RegisterRwFlags(list); });
  }
  void SetEthMacEditable(QWidget& form, bool editable) override {
    With(form, [editable](TParamPage& p) { p.SetEthMacEditable(editable); });
  }
  // Opens over the form without asking for a page first, unlike the calls that go through With.
  void ShowAdvancedSettings(QWidget& form) override { ShowAdvancedSettingsDialog(&form); }
  void ShowSetBtSvcmask(QWidget& form) override { ShowSetBtSvcmaskDialog(&form); }

  // The feature frames of the page and the clock dialog.
  QList<QWidget*> CreateIntelligentVarFrames(QWidget& form) override {
    // The leading :: picks the free function. Without it the name would resolve to this method,
    // which would then call itself without end; the same holds for the four methods below.
    return ::CreateIntelligentVarFrames(form);
  }
  QWidget* CreateRfidTestFrame(QWidget& form) override { return ::CreateRfidTestFrame(form); }
  void InitIntelligentVarLanguage(QWidget& frame) override { ::InitIntelligentVarLanguage(frame); }
  void InitRfidTestLanguage(QWidget& frame) override { ::InitRfidTestLanguage(frame); }
  bool ShowRtcDialog() override {
    ::ShowRtcDialog();
    // True means that the dialog exists and was called. It doesn't tell how the user closed it.
    return true;
  }

 private:
  // Calls f at most once and before returning, which is why the callers may capture their
  // parameters by reference. An f that was stored for later would need copies.
  template <class F>
  static void With(QWidget& form, F f) {
    if (TParamPage* page = TParamPage::Of(form)) f(*page);
  }
  // The same contract as With, for the printer-language part of the form.
  template <class F>
  static void Lang(QWidget& form, F f) {
    if (TPrinterLanguagePart* part = TPrinterLanguagePart::Of(form)) f(*part);
  }
};

}  // namespace

// Each call makes a separate object owned by the caller; nothing is installed here.
std::unique_ptr<TParameterServices> MakeParameterPageServices() {
  return std::make_unique<TParameterPageServices>();
}
