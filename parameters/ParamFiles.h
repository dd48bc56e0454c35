#pragma once
// The parameter page kept outside the printer: parameter files ("*.prt", one section "ParaConfig")
// chosen with the page's load and save buttons, and the per-model defaults in DefaultSettings.ini
// that factory mode writes after every write to the printer and loads when a model is applied.
// Both hold the state of the page's controls: a list as the position of its entry, an edit as its
// text in the unit the page shows.
//
// A load reads and checks every key before it changes a control, so the page never holds half a
// file: keys that do not convert are skipped and reported together, the rest is applied.
#include <QString>
#include <vector>

class TParamPage;

namespace paramfiles {

enum class TValueForm { Index, Text };

struct TPageKey {
  QString key;
  QString control;
  TValueForm form;
};

// The 68 keys of the page in the order of DefaultSettings.ini.
const std::vector<TPageKey>& PageKeys();

inline const QString kParamSection = QStringLiteral("ParaConfig");

// The name a parameter file is saved under: the extension made ".prt" exactly.
QString ParamFileName(const QString& chosen);

// The page's buttons: the save and load buttons of the window connected to the handlers below.
void AttachButtons(TParamPage& page);
void btnSaveClick(TParamPage& page);
void btnLoadClick(TParamPage& page);
// The page written to / filled from the file (no dialog). False when nothing was written or applied;
// the user has been told why.
bool SaveParamFile(TParamPage& page, const QString& path);
bool LoadParamFile(TParamPage& page, const QString& path);

void SaveDefaultSettings(TParamPage& page, const QString& modelName);
void LoadDefaultSettings(TParamPage& page, const QString& modelName);

}  // namespace paramfiles
