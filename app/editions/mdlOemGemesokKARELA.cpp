/*
 * Describes the KARELA edition with one model, two languages, its own logo file and general texts.
 */
#include "app/editions/mdlOemGemesokKARELA.h"

#include "app/ModelNames.h"

TGemesokKARELA::TGemesokKARELA() {
  EditionValues v;
  v.printers = {"VG-MVZ-G55"};
  v.languageIds = QStringLiteral("2052,1033");
  v.secondList = false;
  v.version = QStringLiteral("V1.0.0.3");
  v.aboutPanelVisible = 0;
  v.logoFile = QStringLiteral("LGPic.png");
  v.aboutName = QStringLiteral("Printer Utility");
  v.appTitle = QStringLiteral("Printer Utility");
  ApplyEdition(v);
}

void TGemesokKARELA::InitIdentity() {
  TOemClass::InitIdentity();
  // The ids are fixed literals, and another ProductId would mean another per-user folder.
  SetIdentity(QStringLiteral("91FB068732ED02D71E3D7C03C961C03B"), QStringLiteral("PI10024KARELA"));
}
