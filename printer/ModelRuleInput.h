#pragma once
// What a model's rules decide on: the model's names, the protocol generation and the switches that
// change what a page offers. Taken once when a model is applied and handed to every page, so that
// each page decides on the same facts.
#include <QString>
#include <functional>

struct TModelRuleInput {
  QString shown;      // the text of the model combo
  QString canonical;  // the name the model lists and feature tables hold
  int generation = 0;
  bool factory = false;
  bool debug = false;           // debug mode
  bool debugLog = false;        // the detailed debug log is written
  bool fwCheckAllowed = false;  // the command plug-in grants the firmware-version check
  // The feature question for the canonical name; empty: the feature tables.
  std::function<bool(const QString& ftnName)> ftn;

  bool Ftn(const QString& ftnName) const;
  bool In(const QString& list) const;       // the canonical name is on the comma-framed list
  bool ShownIn(const QString& list) const;  // the shown name is
};
