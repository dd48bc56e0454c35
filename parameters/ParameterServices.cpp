/*
 * Supplies the do-nothing answers used while no other object is installed, and the access point
 * through which callers reach the object in use. Actions return without touching the window, while
 * queries answer null, false or an empty value, so callers can make every call without first
 * asking whether a page exists. An override that isn't provided falls back to these bodies.
 */
#include "parameters/ParameterServices.h"

#include <QWidget>

#include "app/Replaceable.h"
#include "parameters/ParamHost.h"

void TParameterServices::DrainPrinterReply(QWidget&) {}
void TParameterServices::ReadPrinterLanguage(QWidget&) {}
void TParameterServices::WritePrinterLanguage(QWidget&, QComboBox*) {}
void TParameterServices::cmbPPLChange(QWidget&, QComboBox*) {}
void TParameterServices::FillPaperSensorCombo(QWidget&, int) {}
void TParameterServices::FillSensorSelectCombo(QWidget&, int) {}
void TParameterServices::FillDplControlCodesCombo(QWidget&) {}
void TParameterServices::FillMediaPowerUpCombo(QWidget&) {}
void TParameterServices::FillHeadCloseCombo(QWidget&) {}
void TParameterServices::FillReprintAfterErrorCombo(QWidget&) {}
void TParameterServices::LoadDefaultSettings(QWidget&, const QString&) {}
void TParameterServices::RefillAfterDefaults(QWidget&) {}
void TParameterServices::SaveDefaultSettings(QWidget&, const QString&) {}

// An empty list lets a caller loop over the frames with no special case.
QList<QWidget*> TParameterServices::CreateIntelligentVarFrames(QWidget&) {
  return {};
}

// A caller has to test for null before it places the frame on a tab.
QWidget* TParameterServices::CreateRfidTestFrame(QWidget&) {
  return nullptr;
}

void TParameterServices::InitIntelligentVarLanguage(QWidget&) {}
void TParameterServices::InitRfidTestLanguage(QWidget&) {}
void TParameterServices::RegisterRwFlags(QWidget&, QList<TTyp_RwFlag*>&) {}
void TParameterServices::SetEthMacEditable(QWidget&, bool) {}
void TParameterServices::BuildDplDynamicRows(QWidget&) {}
void TParameterServices::LayoutDplParameterRows(QWidget&) {}

bool TParameterServices::ShowRtcDialog() {
  return false;
}

void TParameterServices::ShowAdvancedSettings(QWidget&) {}
void TParameterServices::ShowSetBtSvcmask(QWidget&) {}

// The host arrives by value and is therefore destroyed on return. That needs its complete type,
// which ParamHost.h brings in.
void TParameterServices::AttachPage(QWidget&, std::unique_ptr<TParamHost>) {}
void TParameterServices::ApplyPageLanguage(QWidget&) {}
void TParameterServices::ApplyPageLanguageLists(QWidget&) {}
void TParameterServices::ApplyPageStoreLanguage(QWidget&) {}
// No value also stands for a switch in which no text was refused, so a caller goes on as if it had
// succeeded.
std::optional<QString> TParameterServices::SwitchPageLengthUnit(QWidget&, bool, const QString&) {
  return std::nullopt;
}
void TParameterServices::ApplyPageModel(QWidget&) {}
void TParameterServices::ShowPageRowsLanguageAndBtTabs(QWidget&, const TModelRuleInput&) {}
void TParameterServices::RefillPageSerialRowsAndCustomerCodes(QWidget&, const TModelRuleInput&) {}
void TParameterServices::ShowPageButtonsPortTabsAndSwitchRows(QWidget&, const TModelRuleInput&) {}
void TParameterServices::FillPagePowerUpHeadCloseAndCharSet(QWidget&) {}
void TParameterServices::LayoutPageForModel(QWidget&, const QString&) {}
QComboBox* TParameterServices::PrintSpeedCombo(QWidget&) {
  return nullptr;
}
QComboBox* TParameterServices::CodePageCombo(QWidget&) {
  return nullptr;
}
QLineEdit* TParameterServices::CodePageCaption(QWidget&) {
  return nullptr;
}
void TParameterServices::StopPageWorkers(QWidget&) {}

// Fetch this anew for each use: a reference kept across SetParameterServices still names the
// earlier object.
TParameterServices& ParameterServices() {
  return Replaceable<TParameterServices>::Current();
}

// The replaced object passes to the caller. Dropping the result destroys it, so keep it if it is
// to be installed again later.
std::unique_ptr<TParameterServices> SetParameterServices(std::unique_ptr<TParameterServices> services) {
  return Replaceable<TParameterServices>::Install(std::move(services));
}
