/*
 * Fills the profile of the one-model LESUKIK edition with two languages, a logo file and general
 * texts.
 */
#include "app/editions/mdlOemGemesokLESUKIK.h"

#include "app/ModelNames.h"

TGemesokLESUKIK::TGemesokLESUKIK() {
  EditionValues v;
  v.printers = {"FJ-JXG-J64Q"};
  v.languageIds = QStringLiteral("2052,1033");
  v.secondList = false;
  v.version = QStringLiteral("V1.0.0.2");
  v.aboutPanelVisible = 0;
  v.logoFile = QStringLiteral("LGPic.png");
  v.aboutName = QStringLiteral("Printer Utility");
  v.appTitle = QStringLiteral("Printer Utility");
  ApplyEdition(v);
}

void TGemesokLESUKIK::InitIdentity() {
  // The override replaces the base version, so without this call the base identity step would not
  // run.
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("2337B6B34A20A050C8B775B6804E5438"), QStringLiteral("PI10025LESUKIK"));
}
