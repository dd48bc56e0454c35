#include "parameters/ParamFiles.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QWidget>
#include <optional>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "parameters/ParamPage.h"
#include "parameters/core/ParamItems.h"
#include "parameters/core/PageLists.h"
#include "platform/ProfileIni.h"
#include "platform/secrets/ProtectedValue.h"
#include "printer/mdlKotugiVar.h"

namespace paramfiles {
namespace {

using F = TValueForm;

const QString kModelKey = QStringLiteral("_PrintMode");  // holds the model name, not a print mode
const QString kUnitKey = QStringLiteral("_Unit");
const QString kPinKey = QStringLiteral("_BTPWD");
const QString kWifiKeyKey = QStringLiteral("_WPWD");
const QString kCutterKey = QStringLiteral("cmbCutterRetreat");
const QString kCodesKey = QStringLiteral("_DControlCodes");
const QString kPplKey = QStringLiteral("_PPL");
const QString kFileFilter = QStringLiteral("(*.prt)|*.prt");

// The Bluetooth name: a parameter file puts the second tab's keys before it (and reads them after it).
const QString kBtNameKey = QStringLiteral("_BTName");
// The second basic tab's keys, as stored files name them. The cutter retreat, older, stands among
// the first tab's keys under a name of its own.
const QLatin1String kPage2Prefix("page2_");

// The page's keys, taken from the rows that carry them.
std::vector<TPageKey> BuildPageKeys() {
  std::vector<TPageKey> k;
  for (const TFileKey& key : FileKeyOrder()) k.push_back({key.key, key.control, key.combo ? F::Index : F::Text});
  return k;
}

bool IsSecret(const TPageKey& k) {
  return k.key == kPinKey || k.key == kWifiKeyKey;
}

bool IsPage2(const TPageKey& k) {
  return k.key.startsWith(kPage2Prefix);
}

// Positions in PageKeys() in the order of a parameter file: the defaults' order with the second
// tab's keys taken out and put before the key `before`.
std::vector<int> FileOrder(const QString& before) {
  std::vector<int> page2, order;
  const int count = static_cast<int>(PageKeys().size());
  for (int i = 0; i < count; ++i)
    if (IsPage2(PageKeys()[static_cast<size_t>(i)])) page2.push_back(i);
  for (int i = 0; i < count; ++i) {
    const TPageKey& k = PageKeys()[static_cast<size_t>(i)];
    if (IsPage2(k)) continue;
    if (k.key == before) order.insert(order.end(), page2.begin(), page2.end());
    order.push_back(i);
  }
  return order;
}

std::vector<int> TableOrder() {
  std::vector<int> order;
  for (int i = 0; i < static_cast<int>(PageKeys().size()); ++i) order.push_back(i);
  return order;
}

QString ShownModel(TParamPage& page) {
  QString shown, canonical;
  page.Host().GetSelectedModelNames(shown, canonical);
  return shown;
}

QString ControlValue(QWidget& form, const TPageKey& k) {
  if (k.form == F::Index) {
    const auto* combo = form.findChild<QComboBox*>(k.control);
    return QString::number(combo ? combo->currentIndex() : -1);
  }
  const auto* edit = form.findChild<QLineEdit*>(k.control);
  return edit ? edit->text() : QString();
}

void Warn(const QString& key) {
  BoxRequest r;
  r.kind = BoxKind::Warning;
  r.title = LangText(QStringLiteral("_MSG_Title_Warn"));
  r.text = LangText(key);
  ShowBox(r);
}

void WriteFailed(const QString& path) {
  ShowErrorBox(
      ReplaceFirst(LangText(QStringLiteral("Lang_ParamFile_WriteFailed")), QStringLiteral("{0}"), path));
}

// Writes the keys one by one (each write opens and closes the file). Stops at the first key that
// cannot be written; the keys before it stay in the file.
bool WriteKeys(TParamPage& page, const QString& path, const QString& section,
               const std::vector<std::pair<QString, QString>>& head, const std::vector<int>& order) {
  plat::TSecretBox secrets(plat::SecretStore());
  for (const auto& [key, value] : head)
    if (!plat::WriteProfileString(path, section, key, value)) {
      WriteFailed(path);
      return false;
    }
  bool secretDropped = false;
  for (int i : order) {
    const TPageKey& k = PageKeys()[static_cast<size_t>(i)];
    QString value = ControlValue(page.Form(), k);
    if (IsSecret(k)) {
      const bool had = !value.isEmpty();
      value = secrets.Protect(k.key, value);
      secretDropped = secretDropped || (had && value.isEmpty());
    }
    if (!plat::WriteProfileString(path, section, k.key, value)) {
      WriteFailed(path);
      return false;
    }
  }
  if (secretDropped) Warn(QStringLiteral("Lang_ParamFile_SecretNotSaved"));
  return true;
}

// ---- Loading: every key read and checked first, then applied ----

enum class TLoadKind { ParamFile, Defaults };

struct TLoadedValue {
  const TPageKey* key;
  int index = 0;
  QString text;
};

struct TLoaded {
  std::vector<TLoadedValue> values;
  QStringList bad;  // one line per key that did not convert
  bool secretLost = false;
};

TLoaded ReadValues(TParamPage& page, const QString& path, const QString& section, TLoadKind kind) {
  TLoaded out;
  plat::TSecretBox secrets(plat::SecretStore());
  std::vector<int> order;
  // A parameter file is read in this order: the keys up to the Bluetooth name, the page-2 keys,
  // the PIN, then the network keys (the order matters only for the report of bad keys).
  if (kind == TLoadKind::ParamFile) {
    order = FileOrder(kPinKey);
  } else {
    order = TableOrder();
  }
  for (int i : order) {
    const TPageKey& k = PageKeys()[static_cast<size_t>(i)];
    // The defaults leave the printer language at the entry the model application chose.
    if (kind == TLoadKind::Defaults && k.key == kPplKey) continue;
    const QString raw = plat::ReadProfileString(path, section, k.key);
    // Defaults kept before the second basic tab existed lack its keys: its controls stay as they are.
    if (kind == TLoadKind::Defaults && IsPage2(k) && raw.isEmpty()) continue;
    TLoadedValue v{&k, 0, {}};
    if (k.form == F::Text) {
      v.text = raw;
      if (IsSecret(k)) {
        if (secrets.Unprotect(k.key, raw, v.text) == plat::TUnprotect::Lost) out.secretLost = true;
      }
      out.values.push_back(v);
      continue;
    }
    // A file without a cutter retreat kept none: the combo shows no choice rather than its first
    // item, which a write would send as one nobody chose.
    if (k.key == kCutterKey && raw.isEmpty()) {
      v.index = -1;
      out.values.push_back(v);
      continue;
    }
    bool ok = false;
    v.index = raw.toInt(&ok, 10);
    if (!ok) {
      QString line = LangText(QStringLiteral("Lang_ParamFile_NotInteger"));
      line = ReplaceFirst(line, QStringLiteral("{0}"), raw);
      line = ReplaceFirst(line, QStringLiteral("{1}"), k.key);
      out.bad.append(line);
      continue;
    }
    if (k.key == kCodesKey) {
      const auto* combo = page.Form().findChild<QComboBox*>(k.control);
      if (!combo || v.index >= combo->count()) continue;
    }
    out.values.push_back(v);
  }
  return out;
}

// Puts the values into their controls; a combo's change handlers do not run.
void Apply(TParamPage& page, const TLoaded& loaded) {
  for (const TLoadedValue& v : loaded.values) {
    if (v.key->form == F::Index) {
      auto* combo = page.Form().findChild<QComboBox*>(v.key->control);
      if (!combo) continue;
      const QSignalBlocker blocker(combo);
      // An index outside the list selects nothing.
      combo->setCurrentIndex(v.index >= 0 && v.index < combo->count() ? v.index : -1);
    } else if (auto* edit = page.Form().findChild<QLineEdit*>(v.key->control)) {
      edit->setText(v.text);
      // The file's value is the user's choice; an empty one is no value (a secret the file could
      // not keep among them), so that a write sends nothing for it and names it.
      MarkUnread(edit, v.text.isEmpty());
    }
  }
}

void Report(const TLoaded& loaded) {
  if (!loaded.bad.isEmpty()) ShowErrorBox(loaded.bad.join(QStringLiteral("\r\n")));
  if (loaded.secretLost) Warn(QStringLiteral("Lang_ParamFile_SecretLost"));
}

// Shows the unit the file was saved in. The lengths the file carries are cleared first, so the
// unit switch converts only the lengths the file does not replace. False when the switch refused
// (it said why); the page is then as it was.
bool SwitchUnit(TParamPage& page, bool inch) {
  QWidget& form = page.Form();
  auto* rdoInch = form.findChild<QRadioButton*>(QStringLiteral("rdoInch"));
  auto* rdoMM = form.findChild<QRadioButton*>(QStringLiteral("rdoMM"));
  if (!rdoInch || !rdoMM) return true;
  QRadioButton* target = inch ? rdoInch : rdoMM;
  if (target->isChecked()) return true;
  std::vector<std::pair<QLineEdit*, QString>> kept;
  for (const TPageKey& k : PageKeys()) {
    if (k.form != F::Text) continue;
    if (auto* edit = form.findChild<QLineEdit*>(k.control)) {
      kept.emplace_back(edit, edit->text());
      edit->clear();
    }
  }
  // The two buttons exclude each other: checking one unchecks the other.
  target->setChecked(true);
  if (target->isChecked()) return true;
  for (const auto& [edit, text] : kept) edit->setText(text);
  return false;
}

QString DefaultsPath() {
  return gKotugiVar ? gKotugiVar->DefaultSettingsPath : QString();
}

}  // namespace

const std::vector<TPageKey>& PageKeys() {
  static const std::vector<TPageKey> keys = BuildPageKeys();
  return keys;
}

QString ParamFileName(const QString& chosen) {
  const QFileInfo info(chosen);
  const QString name = info.fileName();
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot >= 0 && name.mid(dot) == QStringLiteral(".prt")) return chosen;
  const QString stem = dot > 0 ? name.left(dot) : name;
  const QString dir = chosen.left(chosen.size() - name.size());
  return dir + stem + QStringLiteral(".prt");
}

void AttachButtons(TParamPage& page) {
  if (QPushButton* save = page.Shell().btnSave)
    ConnectGuarded(save, &QPushButton::clicked, &page, "frmSetTool.btnSaveClick",
                   [&page] { btnSaveClick(page); });
  if (QPushButton* load = page.Shell().btnLoad)
    ConnectGuarded(load, &QPushButton::clicked, &page, "frmSetTool.btnLoadClick",
                   [&page] { btnLoadClick(page); });
}

void btnSaveClick(TParamPage& page) {
  BoxRequest r;
  r.kind = BoxKind::SaveFile;
  r.filter = kFileFilter;
  const BoxAnswer answer = ShowBox(r);
  if (answer.text.isEmpty()) return;
  SaveParamFile(page, ParamFileName(answer.text));
}

void btnLoadClick(TParamPage& page) {
  BoxRequest r;
  r.kind = BoxKind::OpenFile;
  r.filter = kFileFilter;
  const BoxAnswer answer = ShowBox(r);
  if (answer.text.isEmpty()) return;
  LoadParamFile(page, answer.text);
}

bool SaveParamFile(TParamPage& page, const QString& path) {
  // A new file (an existing one emptied) in the ANSI code page: the header line alone, no
  // byte-order mark, so the profile writes that follow keep that encoding.
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write("[" + kParamSection.toLatin1() + "]\r\n") < 0) {
      WriteFailed(path);
      return false;
    }
  }
  auto* inch = page.Form().findChild<QRadioButton*>(QStringLiteral("rdoInch"));
  const QString unit = inch && inch->isChecked() ? QStringLiteral("inch") : QStringLiteral("mm");
  return WriteKeys(page, path, kParamSection, {{kModelKey, ShownModel(page)}, {kUnitKey, unit}}, FileOrder(kBtNameKey));
}

bool LoadParamFile(TParamPage& page, const QString& path) {
  if (QPushButton* set = page.Shell().btnSet) set->setEnabled(true);
  if (plat::ReadProfileString(path, kParamSection, kModelKey) != ShownModel(page)) {
    BoxRequest r;
    r.kind = BoxKind::Info;
    r.title = LangText(QStringLiteral("_MSG_Title_Message"));
    r.text = LangText(QStringLiteral("PrintCfgSame"));
    ShowBox(r);
    return false;
  }
  const TLoaded loaded = ReadValues(page, path, kParamSection, TLoadKind::ParamFile);
  const bool inch = plat::ReadProfileString(path, kParamSection, kUnitKey) != QStringLiteral("mm");
  if (!SwitchUnit(page, inch)) return false;
  Apply(page, loaded);
  Report(loaded);
  return true;
}

void SaveDefaultSettings(TParamPage& page, const QString& modelName) {
  const QString path = DefaultsPath();
  if (path.isEmpty()) return;
  // The first write creates the file; like the profile calls it makes ANSI text.
  if (!QFile::exists(path)) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
      WriteFailed(path);
      return;
    }
  }
  WriteKeys(page, path, modelName, {}, TableOrder());
}

void LoadDefaultSettings(TParamPage& page, const QString& modelName) {
  const QString path = DefaultsPath();
  if (path.isEmpty()) return;
  if (plat::ReadProfileString(path, modelName, PageKeys().front().key).isEmpty()) return;
  const TLoaded loaded = ReadValues(page, path, modelName, TLoadKind::Defaults);
  Apply(page, loaded);
  Report(loaded);
}

}  // namespace paramfiles
