/*
 * Presents fifteen models in the FAMAMAR edition, with the edition's name in the caption suffix
 * and the about box. The constructor hands these values to ApplyEdition(), and InitIdentity() sets
 * the ids and the folder in a later step.
 */
#include "app/editions/mdlOemGemesokFamamar.h"

#include "app/ModelNames.h"

TGemesokFamamar::TGemesokFamamar() {
  EditionValues v;
  // The first three names come from functions that take an argument, here 0; the other twelve
  // functions take none.
  v.printers = {SelectAliasModel_QMQ936(0), SelectAliasModel_SWZ246(0), SelectAliasModel_DMZ818(0),
                AliasModel_KKM924(),        AliasModel_FAMAMAR_Q686(),  AliasModel_FAMAMAR_B399(),
                AliasModel_FAMAMAR_J222(),  AliasModel_FAMAMAR_H161(),  AliasModel_FAMAMAR_V554(),
                AliasModel_FAMAMAR_M522(),  AliasModel_FAMAMAR_Q938(),  AliasModel_FAMAMAR_R491(),
                AliasModel_FAMAMAR_Q547(),  AliasModel_FAMAMAR_H296(),  AliasModel_FAMAMAR_Z315()};
  v.languageIds = QStringLiteral("2052,1028,1033,1034,1049");
  v.version = QStringLiteral("V1.0.0.6");
  v.captionStyle = 1;
  v.captionSuffix = QStringLiteral("FAMAMAR");
  v.aboutPanelVisible = 0;
  v.logoFile = QStringLiteral("LGPic.png");
  v.aboutName = QStringLiteral("FAMAMAR Utility For Label");
  v.appTitle = QStringLiteral("Printer Utility");
  v.debugExtraNameKeys = {"Lang_Word_JP", "Lang_Word_Fy"};
  ApplyEdition(v);
}

void TGemesokFamamar::InitIdentity() {
  TOemClass::InitIdentity();
  SetIdentity(QStringLiteral("C31BF247891FDDB1E81CB2FE26819D8E"), QStringLiteral("ZJ74501Hn"));
}
