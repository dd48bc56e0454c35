#pragma once
// The print speeds a model offers at a resolution, as the basic tab's speed combo lists them.
#include <QString>
#include <QStringList>
#include <functional>

struct TPrintSpeedModel {
  QString canonical;   // the canonical model name (the feature tables answer for it)
  QString shown;       // the name the model combo shows
  QString shownName2;  // the second shown name the session store keeps
  QString dpiText;     // "203", "300", "600" or empty while unknown
  // The feature question for the canonical name; empty: the feature tables.
  std::function<bool(const QString& ftnName)> ftn;
};

// The speeds as texts, the first rule that matches deciding; the features are asked for the
// canonical name.
QStringList PrintSpeedItems(const TPrintSpeedModel& model);
