/*
 * Describes the BUZASE edition: one model, three languages, its own logo file and no second model
 * list.
 */
#include "app/editions/mdlOemGemesokBUZASE.h"

#include "app/ModelNames.h"

TGemesokBUZASE::TGemesokBUZASE() {
  EditionValues v;
  v.printers = {"VZ536"};
  v.languageIds = QStringLiteral("2052,1046,1033");
  v.secondList = false;
  v.version = QStringLiteral("V1.0.0.1");
  v.aboutPanelVisible = 0;
  v.logoFile = QStringLiteral("LGPic.png");
  v.aboutName = QStringLiteral("BUZASE Utility");
  v.appTitle = QStringLiteral("BUZASE Utility");
  ApplyEdition(v);
}

void TGemesokBUZASE::InitIdentity() {
  TOemClass::InitIdentity();
  // The ProductId names the per-user folder, here LOCALAPPDATA/PI10025BUZASE/OcUserData/.
  SetIdentity(QStringLiteral("6D5110389F1B59BCE9C4E3A937822306"), QStringLiteral("PI10025BUZASE"));
}
