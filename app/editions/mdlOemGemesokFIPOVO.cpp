/*
 * Collects the values of the one-model FIPOVO edition and passes them to the base class in one
 * call.
 */
#include "app/editions/mdlOemGemesokFIPOVO.h"

#include "app/ModelNames.h"

TGemesokFIPOVO::TGemesokFIPOVO() {
  EditionValues v;
  v.printers = {"MJB-15GRB"};
  v.languageIds = QStringLiteral("2052,1033");
  v.secondList = false;
  v.version = QStringLiteral("V1.0.0.1");
  v.aboutPanelVisible = 1;
  v.logoFile = QStringLiteral("LGPic.png");
  v.aboutName = QStringLiteral("Printer Utility");
  v.appTitle = QStringLiteral("Printer Utility");
  // This stays last, since a value put into v after the call would not reach the profile.
  ApplyEdition(v);
}

void TGemesokFIPOVO::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("510D4E565E8808FEFCE09D924E7E7CBB"), QStringLiteral("PI10023FIPOVO"));
}
