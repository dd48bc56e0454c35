/*
 * Works out a model's print speeds as number texts. The feature and wide-range rules come first,
 * and each returns a complete range. Otherwise the list starts with 2 to 4, and at most one branch
 * of the chain appends speeds from 5 upwards. The branches are tested in order, so a model found
 * in several lists gets the earliest match.
 */
#include "mainwindow/PrintSpeedList.h"

#include "app/mdlFunction.h"
#include "printer/FTNClass.h"
#include "printer/ModelLists.h"

namespace {

// Both ends are included: Range(5, 8) gives 5, 6, 7 and 8. It is empty when from is above to.
QStringList Range(int from, int to) {
  QStringList out;
  for (int i = from; i <= to; ++i) out << QString::number(i);
  return out;
}

bool Ftn(const QString& name, const TPrintSpeedModel& m) {
  // A function supplied by the caller replaces the feature tables entirely.
  if (m.ftn) return m.ftn(name);
  QString list;
  return IsFtnSupportedByModel(name, m.canonical, list);
}

QString List(void (*getter)(QString&)) {
  QString list;
  getter(list);
  return list;
}

}  // namespace

QStringList PrintSpeedItems(const TPrintSpeedModel& m) {
  const QString& d = m.dpiText;
  const auto in = [&](void (*getter)(QString&)) { return IsModelInList(m.canonical, List(getter)); };
  const auto inList = [&](const QString& list) { return IsModelInList(m.canonical, list); };

  // This rule does not look at the resolution, so it also holds while the resolution text is
  // empty.
  if (Ftn(FTNNo_PrintSpeed_WithNoDpi__AA_From0000To0012, m) ||
      IsModelInList(m.shownName2, List(WideSpeedRangeModels)))
    return Range(2, 12);
  // The speed-type rules need an exact resolution; a type 1 model at 600 falls through to the
  // lists below.
  if (Ftn(FTNNo_SpeedType1, m) && d == QLatin1String("203")) return Range(4, 8);
  if (Ftn(FTNNo_SpeedType1, m) && d == QLatin1String("300")) return Range(3, 6);
  if (Ftn(FTNNo_SpeedType2, m) && d == QLatin1String("203")) return Range(2, 8);

  // These stay the whole answer when no branch matches, as with an empty resolution text.
  QStringList out = Range(2, 4);
  const bool d203 = d == QLatin1String("203");
  const bool d300 = d == QLatin1String("300");
  const bool d600 = d == QLatin1String("600");
  // The second shown name is asked before the canonical lists: at 203 a name found here gives 2 to
  // 8, even if the canonical name is in the list that ends at 5.
  if (IsModelInList(m.shownName2, List(GetSpeeds203To8ByNameModels)) && d203) {
    out << Range(5, 8);
  } else if (in(GetSpeeds203To5Models) && d203) {
    if (IsModelInList(m.shown, Speed203To8ShownModels))
      out << Range(5, 8);
    else if (IsModelInList(m.shown, Speed203To6ShownModels))
      out << Range(5, 6);
    else
      out << QStringLiteral("5");
  } else if ((!in(GetSpeeds203To6Models) &&
              inList(Speed203To6Models) &&
              d203) ||
             (in(GetSpeeds203To6Models) && d203)) {
    out << Range(5, 6);
  } else if (in(GetSpeeds203To7Models) && d203) {
    out << Range(5, 7);
  } else if (in(GetSpeeds203To8Models) && d203) {
    out << Range(5, 8);
  } else if (inList(Speed203To10Models) && d203) {
    out << Range(5, 10);
  } else if (in(GetSpeeds203To12Models) && d203) {
    out << Range(5, 12);
  } else if (in(GetSpeeds203To14Models) && d203) {
    out << Range(5, 14);
  } else if ((!IsModelInList(m.shownName2, List(GetSpeeds300To6ByNameModels)) &&
              inList(Speed300To6Models) && d300) ||
             (IsModelInList(m.shownName2, List(GetSpeeds300To6ByNameModels)) && d300)) {
    out << Range(5, 6);
  } else if (in(GetSpeeds300To5Models) && d300) {
    out << QStringLiteral("5");
  } else if (in(GetSpeeds300To6Models) && IsModelInList(m.shown, List(GetSpeeds300To6Models)) && d300) {
    out << Range(5, 6);
  } else if ((in(GetSpeeds300To8Models) || IsModelInList(m.shown, List(GetSpeeds300To8Models))) && d300) {
    // Either name is enough for this range, while the 300 dpi branch just above needs both the
    // canonical and the shown name in its list.
    out << Range(5, 8);
  } else if (in(GetSpeeds300To10Models) && d300) {
    out << Range(5, 10);
  } else if (in(GetSpeeds300To12Models) && d300) {
    out << Range(5, 12);
  } else if (in(GetSpeeds600To6Models) && d600) {
    out << Range(5, 6);
  } else if (inList(Speed600To8Models) && d600) {
    out << Range(5, 8);
  }
  return out;
}
