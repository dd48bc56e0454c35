/*
 * Builds the constant comma-framed texts that model names are tested against. Plain literals stand
 * beside lists derived at program start, by copying another list, appending to one, or passing one
 * through ModelListWithout. Objects at namespace scope are built top to bottom within one source
 * file, so a derived list has to stand below its source, or it would copy a text not yet built. No
 * such order holds between source files, so start-up initialisers elsewhere cannot count on these
 * lists being ready.
 */
#include "printer/ModelLists.h"

#include <QStringList>

// Compares whole entries with case, and drops each inner occurrence of a name, repeats included.
// An empty string in names would drop the inner empty entries too, and with them the match for no
// model chosen.
QString ModelListWithout(const QString& list, const QStringList& names) {
  // An empty text splits into one entry, so the signed index starts at -1 and the loop does not
  // run. Going from the end keeps the indexes still to be visited valid after removeAt.
  QStringList entries = list.split(QLatin1Char(','));
  // The framing commas are the empty first and last entries; only inner entries are dropped.
  for (qsizetype i = entries.size() - 2; i >= 1; --i)
    if (names.contains(entries[i])) entries.removeAt(i);
  // For ",pM0,J10," without pM0, four entries become three and join to ",J10,". With both names
  // dropped, the two framing entries are left and give ",".
  return entries.join(QLatin1Char(','));
}

// The lists in one place, each written once; a list defined from another follows it here, so that
// it is built after it.

const QString FirstFamilyModels = QStringLiteral(",qG550 Plus,gG5X,VF828,");
// Each entry here, the empty one included, is also in DetectionModels; the list refines that one
// and means nothing for a model outside it.
const QString AnyReplyGen1Models = QStringLiteral(",MXJ-76KX,VG-MVZ-G55,MJB-15GRB,FJ-JXG-J64Q,pM0,,J10,");
const QString CompactModels = QStringLiteral(",MXJ-76KX,MJB-15GRB,FJ-JXG-J64Q,VG-MVZ-G55,");
const QString DetectionModels = QStringLiteral(
    ",tQ1V,hB8B,dW0R,zH6N,hC1 PLUS,bN2G,xP2V,gM5Z,qW9J,gV6X,S-9339,MXJ-76KX,Q32,VK306R,RR985G,TV242F,QG382T,"
    "qG550,W799,F168R,CT18Z,Fasafor,Lusuvo,Daziro,Bebuse,BIGAVON,ROKAKO XK71 LCD USE,ROKAKO XK71 USE,,"
    "TIZEBU WS6635,NJG-548,QW916,PK941,VZ536,DZM-615V,MN663,TT3289Z,ZS03,Suluto,Pevefal,Suluto Pro,"
    "Pevefal Pro,MJB-15GRB,FJ-JXG-J64Q,DF66H,VG-MVZ-G55,,HB56J,J92,QZ47J,ZZ95M,pM0,nKN-870,J10,");
const QString NoLptPortModels = QStringLiteral(",MXJ-76KX,MJB-15GRB,FJ-JXG-J64Q,,VG-MVZ-G55,DZM-615V,");
const QString FirstApplyIgnoresSavedPortEditions =
    QStringLiteral(",gemesok_LESUKIK,gemesok_KARELA,gemesok_FEDODOL,gemesok_FIPOVO,");

// DS139 is on this list and on AboutHiddenTallLogoModels, so the picture size it gets depends on
// how the two tests are ordered.
const QString AboutHiddenModels =
    QStringLiteral(",ZS03,MXJ-76KX,MJB-15GRB,FJ-JXG-J64Q,,KM172,VG-MVZ-G55,DS139,,");
const QString AboutHiddenTallLogoModels = QStringLiteral(",TT3289Z,DS139,DZM-615V,");
const QString SysParaHiddenModels = QStringLiteral(
    ",RUBEKA,CF-595,,MXJ-76KX,MJB-15GRB,FJ-JXG-J64Q,,KM172,kB8W,ZN115 PLUS,VG-MVZ-G55,DS139,DZM-615V,dW0R,"
    "TT3289Z,QS10,C971,DS139,WCK6448,,WN1P,wT6781,QZ47J,ROKAKO XK71 LCD USE,ROKAKO XK71 USE,W735,QW916,PK941,"
    "N198,nKN-870,VZ536,");
// KM172, ZN115 PLUS and W735 are also on SysParaHiddenModels; KP7038 and Luneti-L are not, so for
// those two the moved button is not hidden by that list.
const QString SysParaRaisedModels = QStringLiteral(",KP7038,ZN115 PLUS,KM172,Luneti-L,W735,");
const QString CustomerBrandedModels = QStringLiteral(",RUBEKA,CF-595,");
const QString AboutLogoClearedFirstModels = QStringLiteral(",TT3289Z,");

// The result is ",qG550 Plus,gG5X,VF828,,": the added comma closes one empty entry after VF828.
// FirstFamilyModels itself stays without it, so choosing between the two decides how an empty
// model name is treated.
const QString FirstFamilyWithEmptyModels = FirstFamilyModels + QLatin1Char(',');
const QString KeyFrameOnlyModels = QStringLiteral(",X137,");
const QString FirstFamilyPairModels = QStringLiteral(",qG550 Plus,VF828,");
const QString SingleMediaModels = QStringLiteral(",DS139,");
const QString RecycleModels = QStringLiteral(",jG2J,HQ064,");
const QString EthWlanSwitchModels =
    QStringLiteral(",qG550 Plus,MXJ-76KX,MJB-15GRB,FJ-JXG-J64Q,VF828,VG-MVZ-G55,");
const QString Gen1NoMarkedAutoModels = QStringLiteral(",ROKAKO XK71 USE,ROKAKO XK71 LCD USE,qW9J,HB56J,");
const QString AutoProtocolByShownNameModels = QStringLiteral(",fX8,");
const QString RecyclePrintModeModels = QStringLiteral(",hC1 PLUS,");
// A plain copy, so a model added to DetectionModels also joins the code-page family and, through
// the next list, the print-mode family.
const QString CodePageFamilyModels = DetectionModels;
// Taking two of the 52 names away leaves 50, and the end of the text becomes "ZZ95M,nKN-870,".
// Both empty entries survive, because only the named models are removed.
const QString PrintModeFamilyModels = ModelListWithout(CodePageFamilyModels, {"pM0", "J10"});

const QString OwnPrintModeListModels = QStringLiteral(",X137,");
const QString ThirdDfuMethodModels = QStringLiteral(",,DS139,");

// Shares no name with PrintWidthFamilyModels. NoLanguageWidthModels spells out the names of both
// families again, so a model added to either one has to be added there as well.
const QString LabelWidthFamilyModels =
    QStringLiteral(",rT2D,kB6S,tW0N,vQ2F,QS10,VQ-8988,fX8,R89,jG2J,HQ064,NV2K,NV7W,N198,Rageni,");
const QString PrintWidthFamilyModels = QStringLiteral(",kB8W,Rovosa-L,KM172,WN1P,wT6781,ZN115 PLUS,");
const QString WideAboutPictureModels = QStringLiteral(",TT3289Z,KM172,");
const QString ZplTabHiddenModels =
    QStringLiteral(",qG550 Plus,VF828,MXJ-76KX,MJB-15GRB,FJ-JXG-J64Q,VG-MVZ-G55,kW0Q-H,gemesok,");
const QString DplTabHiddenModels = QStringLiteral(
    ",qG550 Plus,VF828,gG5X,MXJ-76KX,MJB-15GRB,FJ-JXG-J64Q,VG-MVZ-G55,,BK8955B,DJ-625r,gG5X,X137,KP7038,"
    "Luneti-L,W735,KM172,");
const QString SpeedUnitHiddenModels = QStringLiteral(",TT3289Z,");
const QString TabButtonsHiddenModels = QStringLiteral(",TT3289Z,ZN115 PLUS,");
const QString ReprintRowHiddenShownModels = QStringLiteral(",TIZEBU WS6635,");
const QString ClockButtonHiddenModels = QStringLiteral(",qG550 Plus,TT3289Z,VF828,pM0,J10,");
const QString TestPageHiddenModels = QStringLiteral(",MXJ-76KX,VG-MVZ-G55,");
const QString SerialTabHiddenModels = QStringLiteral(",qG550 Plus,VF828,pM0,J10,");
const QString IPv6TabModels = QStringLiteral(
    ",rT2D,DS139,jG2J,vQ2F,tW0N,fX8,T5t,R89,kB6S,RUBEKA,CF-595,Vepuzol,VQ-8988,Rageni,N198,HQ064,NV2K,NV7W,");
// Holds the four compact models, the whole label-width and print-width families and an empty
// entry, all written out; a change to one of those lists does not reach this one.
const QString ComSet2TabModels = QStringLiteral(
    ",MXJ-76KX,VG-MVZ-G55,MJB-15GRB,FJ-JXG-J64Q,kB8W,KM172,ZN115 PLUS,,rT2D,kB6S,tW0N,vQ2F,QS10,VQ-8988,fX8,"
    "R89,jG2J,Rovosa-L,HQ064,NV2K,,WN1P,wT6781,NV7W,N198,Rageni,");
// Has no name in common with ComSet2TabModels. Page2CutterRetreatModels copies this list, so a
// name added for the tab also gets whatever that list controls.
const QString ComSet2TabExtraModels =
    QStringLiteral(",zH6N,hC1 PLUS,qW9J,HB56J,gM5Z,hB8B,dW0R,DF66H,J92,QZ47J,ZZ95M,pM0,nKN-870,");
const QString WlanSwitchRowModels = QStringLiteral(",MJB-15GRB,FJ-JXG-J64Q,");
const QString TearOffUnitHiddenShownModels = QStringLiteral(",QS10,C971,");
const QString IntelligentVarTabShownModels =
    QStringLiteral(",J5f,rT2D,DS139,tW0N,TT3289Z,fX8,jG2J,vQ2F,HQ064,NV2K,NV7W,N198,Rageni,");
const QString RfidTestTabModels = QStringLiteral(",kB6S,RUBEKA,CF-595,Vepuzol,QS10,");
const QString OtherTabHiddenNamedModels = QStringLiteral(
    ",CT18Z,ROKAKO XK71 USE,ROKAKO XK71 LCD USE,TIZEBU WS6635,kB8W,KM172,rT2D,DS139,jG2J,fX8,HQ064,WN1P,"
    "wT6781,NV2K,N198,Rageni,");
const QString OtherTabHiddenShownModels = QStringLiteral(",TIZEBU WS6635,,");
const QString Page2PrintHeightModels = QStringLiteral(",MJB-15GRB,FJ-JXG-J64Q,,");
const QString Page2RfidMileageModels = QStringLiteral(",,FJ-JXG-J64Q,,VG-MVZ-G55,");
const QString Page2DetectCountModels = QStringLiteral(",kB8W,Rovosa-L,KM172,WN1P,wT6781,");
// These are the names of DetectionModels without the four compact models, 48 in all, in another
// order.
const QString Page2KeyFamilyModels = QStringLiteral(
    ",tQ1V,hB8B,dW0R,zH6N,hC1 PLUS,xP2V,S-9339,Q32,VK306R,RR985G,TV242F,QG382T,qG550,W799,F168R,CT18Z,"
    "Fasafor,Lusuvo,Daziro,Bebuse,BIGAVON,bN2G,ROKAKO XK71 LCD USE,ROKAKO XK71 USE,TIZEBU WS6635,,NJG-548,"
    "QW916,PK941,VZ536,DZM-615V,MN663,TT3289Z,gM5Z,qW9J,gV6X,ZS03,Suluto,Pevefal,Suluto Pro,Pevefal Pro,"
    "DF66H,HB56J,J92,QZ47J,,ZZ95M,pM0,nKN-870,J10,");
// The second pM0 changes nothing, since membership is all that counts; taking a model off such a
// list means removing each of its entries.
const QString Page2HeatTimeModels =
    QStringLiteral(",dW0R,hB8B,zH6N,hC1 PLUS,tQ1V,xP2V,gM5Z,DF66H,J92,QZ47J,ZZ95M,pM0,nKN-870,J10,pM0,");
const QString Page2NetPortModels = QStringLiteral(",kB8W,KM172,wT6781,WN1P,Rovosa-L,");
const QString Page2CutterRetreatModels = ComSet2TabExtraModels;
const QString TemplateButtonsOffShownModels = QStringLiteral(",pM0,J10,");
// Copies the variant with the empty entry, so an empty model name counts as read-only identity
// here.
const QString ProdIdentityReadOnlyModels = FirstFamilyWithEmptyModels;
const QString ProdIdentityKeyModels = KeyFrameOnlyModels;
const QString ProdScreenTextModels =
    QStringLiteral(",kB8W,KM172,rT2D,kB6S,tW0N,vQ2F,QS10,VQ-8988,fX8,WN1P,wT6781,NV2K,NV7W,N198,Rageni,");
const QString ProdEthSwitchModels = QStringLiteral(",tZ4K,bB6V,hN9Z,kW0Q,kW0Q-H,gemesok,");
const QString ProdModelAsPrinterModels = QStringLiteral(
    ",zH6N,hC1 PLUS,tQ1V,xP2V,hB8B,bN2G,qW9J,gM5Z,dW0R,Q32,VK306R,RR985G,TV242F,QG382T,qG550,,W799,F168R,"
    "CT18Z,Fasafor,Lusuvo,Daziro,Bebuse,BIGAVON,bN2G,ROKAKO XK71 LCD USE,ROKAKO XK71 USE,TIZEBU WS6635,"
    "NJG-548,gV6X,ZS03,DF66H,HB56J,J92,QZ47J,,ZZ95M,pM0,ROKAKO XK71 USE,nKN-870,J10,");
// Joins the names of ProdNameTrimmedModels (six) and ProdNameAsPrinterNameModels (twelve). None of
// the 18 is on ProdModelAsPrinterModels, so the order of testing the two model-row lists does not
// matter.
const QString ProdModelAsPrinterModels2 = QStringLiteral(
    ",rT2D,kB6S,tW0N,vQ2F,QS10,VQ-8988,fX8,NV2K,NV7W,N198,Rageni,tZ4K,hN9Z,bB6V,kW0Q,kW0Q-H,gemesok,DS139,");
// The first list without its repeated "ROKAKO XK71 USE": the same members.
const QString ProdNameAsModelModels = QStringLiteral(
    ",zH6N,hC1 PLUS,tQ1V,xP2V,hB8B,bN2G,qW9J,gM5Z,dW0R,Q32,VK306R,RR985G,TV242F,QG382T,qG550,,W799,F168R,"
    "CT18Z,Fasafor,Lusuvo,Daziro,Bebuse,BIGAVON,bN2G,ROKAKO XK71 LCD USE,ROKAKO XK71 USE,TIZEBU WS6635,"
    "NJG-548,gV6X,ZS03,DF66H,HB56J,J92,QZ47J,,ZZ95M,pM0,nKN-870,J10,");
// The same six models as the eth_switch list.
const QString ProdNameTrimmedModels = ProdEthSwitchModels;
const QString ProdNameAsPrinterNameModels =
    QStringLiteral(",rT2D,kB6S,tW0N,vQ2F,QS10,VQ-8988,fX8,NV2K,NV7W,N198,Rageni,DS139,");

const QString Zn115PlusModel = QStringLiteral("ZN115 PLUS");
// The bare name above suits a direct comparison; this framed form, ",ZN115 PLUS,", is the one for
// list tests.
const QString Zn115PlusModels = QLatin1Char(',') + Zn115PlusModel + QLatin1Char(',');

const QString LongReadAllModels = QStringLiteral(",kB8W,KM172,ZN115 PLUS,WN1P,wT6781,");
// Has the same 50 names as PrintModeFamilyModels in another order, but is not derived from it, so
// each has to be updated by itself.
const QString PrintModeKeyModels = QStringLiteral(
    ",tQ1V,hB8B,dW0R,zH6N,hC1 PLUS,xP2V,S-9339,MXJ-76KX,Q32,VK306R,RR985G,TV242F,QG382T,qG550,W799,F168R,"
    "CT18Z,Fasafor,Lusuvo,Daziro,Bebuse,BIGAVON,bN2G,ROKAKO XK71 LCD USE,ROKAKO XK71 USE,TIZEBU WS6635,"
    "NJG-548,,QW916,PK941,VZ536,DZM-615V,MN663,TT3289Z,gM5Z,qW9J,gV6X,ZS03,Suluto,Pevefal,Suluto Pro,"
    "Pevefal Pro,MJB-15GRB,FJ-JXG-J64Q,DF66H,VG-MVZ-G55,HB56J,J92,QZ47J,,ZZ95M,nKN-870,,");
const QString TearOffReadOnlyModels = QStringLiteral(",BK8955B,DJ-625r,");
// Tied to SpeedUnitHiddenModels: adding a model there changes its density caption as well.
const QString RussianDensityCaptionModels = SpeedUnitHiddenModels;
const QString FirstOctetFirstModels = QStringLiteral(",qG550 Plus,gG5X,VF828,pM0,J10,");
const QString WlanMacTwoReadsModels = QStringLiteral(",gG5X,");
const QString NoLanguageWidthModels = QStringLiteral(
    ",rT2D,kB6S,tW0N,vQ2F,QS10,VQ-8988,fX8,R89,jG2J,kB8W,Rovosa-L,KM172,HQ064,WN1P,wT6781,NV2K,NV7W,N198,"
    "Rageni,ZN115 PLUS,");
const QString RowOffsetWrapModels = QStringLiteral(",kB8W,WN1P,wT6781,KM172,");
// One empty entry already puts the empty name on the list; the further ones and the repeated jG2J
// and HQ064 add no member.
const QString PplAsTextModels = QStringLiteral(
    ",rT2D,,jG2J,,,,,R89,kB6S,zH6N,hC1 PLUS,bN2G,hB8B,dW0R,gM5Z,xP2V,qW9J,tQ1V,gV6X,DF66H,,,,,HQ064,,gG5X,"
    "hB8B Plus,jG2J,vQ2F,tW0N,fX8,kB8W,KM172,HB56J,J92,HQ064,WN1P,wT6781,NV2K,NV7W,QZ47J,ZZ95M,"
    "ROKAKO XK71 LCD USE,,ROKAKO XK71 USE,tZ4K,bB6V,N198,Rageni,nKN-870,");
// Each name here is also on PplAsTextModels, so the choice of word concerns models whose language
// travels as text.
const QString TsplWordModels = QStringLiteral(
    ",rT2D,N198,Rageni,jG2J,,,,,R89,kB6S,,,vQ2F,tW0N,fX8,kB8W,KM172,,HQ064,WN1P,wT6781,NV2K,NV7W,");
const QString CodePageColonModels = QStringLiteral(",,tQ1V,J10,pM0,");
// Holds the same 52 names as DetectionModels in another order. PrinterVersionReplyModels copies
// this list, so an edit here also changes how the online check asks for the version.
const QString DplCustomCode4Models = QStringLiteral(
    ",tQ1V,hB8B,dW0R,zH6N,hC1 PLUS,xP2V,S-9339,MXJ-76KX,Q32,VK306R,RR985G,TV242F,QG382T,qG550,W799,F168R,"
    "CT18Z,Fasafor,Lusuvo,Daziro,Bebuse,BIGAVON,bN2G,ROKAKO XK71 LCD USE,ROKAKO XK71 USE,TIZEBU WS6635,"
    "NJG-548,,QW916,PK941,VZ536,DZM-615V,MN663,TT3289Z,gM5Z,qW9J,gV6X,ZS03,Suluto,Pevefal,Suluto Pro,"
    "Pevefal Pro,MJB-15GRB,FJ-JXG-J64Q,DF66H,VG-MVZ-G55,HB56J,J92,QZ47J,,ZZ95M,pM0,nKN-870,J10,");
const QString TemplateOffsetQwModels = QStringLiteral(",MJB-15GRB,,");
const QString TemplateOffsetVrdkModels = QStringLiteral(",FJ-JXG-J64Q,,");
const QString PressureCalibrationModels = SingleMediaModels;
const QString Speed203To8ShownModels = QStringLiteral(",Daziro,J10,pM0,");
const QString Speed203To6ShownModels = QStringLiteral(",tQ1V,");
// J10 and pM0 are also on Speed203To8ShownModels, which is tested by shown name, so the order of
// the two tests can decide their range.
const QString Speed203To6Models =
    QStringLiteral(",qG550 Plus,VF828,gG5X,QW916,PK941,VZ536,DZM-615V,MN663,TT3289Z,tQ1V,J10,pM0,");
const QString Speed203To10Models = RecyclePrintModeModels;
const QString Speed300To6Models = QStringLiteral(",kB8W,KM172,WN1P,wT6781,");
const QString Speed600To8Models = QStringLiteral(",QS10,");
const QString CodePageListModels = QStringLiteral(",qG550 Plus,gG5X,VF828,tQ1V,J10,pM0,");
const QString PrinterVersionReplyModels = DplCustomCode4Models;
// The five firmware families share no name, so a model falls into one at most. Some detected
// models, such as gM5Z and J92, are in none. Keep a name in a single family, or the order of the
// tests would pick its images.
const QString FirmwareFamilyHB8BModels = QStringLiteral(",hB8B,VK306R,Q32,qG550,F168R,DF66H,");
const QString FirmwareFamilyTQ1VModels = QStringLiteral(",tQ1V,RR985G,W799,CT18Z,BIGAVON,J10,pM0,");
// The only firmware family with an empty entry, so an empty model name matches this one.
const QString FirmwareFamilyZH6NModels = QStringLiteral(
    ",zH6N,hC1 PLUS,ROKAKO XK71 LCD USE,ROKAKO XK71 USE,S-9339,QW916,PK941,VZ536,DZM-615V,MN663,TT3289Z,"
    "Suluto,Pevefal,Suluto Pro,Pevefal Pro,ZZ95M,,");
const QString FirmwareFamilyXP2VModels = QStringLiteral(",xP2V,TV242F,");
const QString FirmwareFamilyDW0RModels = QStringLiteral(",dW0R,QG382T,TIZEBU WS6635,NJG-548,QZ47J,nKN-870,");
const QString FontTestDriveOnlyModels = QStringLiteral(",gV6X,ZS03,");
const QString FontTestTsplModels = QStringLiteral(",gG5X,qG550 Plus,VF828,");
const QString GrfOnlyModels = QStringLiteral(",kB8W,wT6781,WN1P,Rovosa-L,KM172,");
// KM172 is here and on GrfOnlyModels, so the test made first decides which file kinds it takes.
const QString AllFileKindsModels = QStringLiteral(
    ",tZ4K,bB6V,gG5X,hB8B Plus,rT2D,jG2J,R89,kB6S,DF66H,jG2J,vQ2F,tW0N,fX8,KM172,HQ064,NV2K,NV7W,N198,"
    "Rageni,");
const QString LargePacketModels = QStringLiteral(",rT2D,kB6S,,jG2J,HQ064,");
const QString ZplImageModels = QStringLiteral(
    ",rT2D,,jG2J,,,,,R89,kB6S,zH6N,hC1 PLUS,bN2G,hB8B,dW0R,gM5Z,xP2V,qW9J,tQ1V,gV6X,DF66H,,,,,HB56J,,gG5X,"
    "hB8B Plus,jG2J,vQ2F,tW0N,fX8,kB8W,KM172,J92,HQ064,WN1P,wT6781,NV2K,NV7W,QZ47J,ZZ95M,"
    "ROKAKO XK71 LCD USE,,ROKAKO XK71 USE,tZ4K,bB6V,N198,Rageni,nKN-870,,");
// Only empty entries: no named model matches, but an empty model name does. A single comma would
// match neither.
const QString TsplImageModels = QStringLiteral(",,,,,");
// Names the 14 models of LabelWidthFamilyModels and adds empty entries.
const QString DplImageModels =
    QStringLiteral(",rT2D,jG2J,kB6S,tW0N,vQ2F,QS10,VQ-8988,fX8,R89,HQ064,NV2K,NV7W,N198,Rageni,,,");
const QString EplImageModels = QStringLiteral(",,");
const QString CutterCountModels = FirstFamilyPairModels;
