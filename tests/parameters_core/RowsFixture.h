#pragma once
// The parameters core without a window: a surface of plain objects that stand for the page's
// labels, edits, combos and boxes, and a virtual printer on loopback TCP with the program's shared
// port open on it (the real port layer and port library).
#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/LangSeam.h"
#include "common/ScopedEnv.h"
#include "common/Wait.h"
#include "parameters/core/ParamRows.h"
#include "parameters/core/ReadProgress.h"
#include "printer/PortOwner.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"
#include "vprinter/VirtualPrinter.h"

namespace rowstest {

// Controls are objects with their state in properties: "caption" (a label), "text" (an edit),
// "items" and "index" (a combo), "checked" (a box).
class FakeSurface : public TParamSurface {
 public:
  QObject* Label(const QString& name, const QString& caption) { return Add(name, "caption", caption); }
  QObject* Edit(const QString& name, const QString& text = {}) { return Add(name, "text", text); }
  QObject* Combo(const QString& name, const QStringList& items, int index = -1) {
    QObject* o = Add(name, "items", items);
    o->setProperty("index", index);
    return o;
  }
  QObject* Box(const QString& name, bool checked) { return Add(name, "checked", checked); }
  // Labels whose captions are their names and a colon, so a failure line shows which item it names.
  void Labels(std::initializer_list<const char*> names) {
    for (const char* name : names) Label(QString::fromLatin1(name), QString::fromLatin1(name) + ":");
  }

  void Ui(const std::function<void()>& fn) override { fn(); }
  QObject* Control(const QString& name) override { return root_.findChild<QObject*>(name); }
  bool BoxTicked(const QString& box) override {
    QObject* o = Control(box);
    return o && o->property("checked").toBool();
  }
  QString Caption(const QObject* label) override { return label->property("caption").toString(); }
  QString Text(const QObject* control) override {
    if (!IsCombo(control)) return control->property("text").toString();
    const QStringList items = control->property("items").toStringList();
    const int i = control->property("index").toInt();
    return i >= 0 && i < items.size() ? items.at(i) : QString();
  }
  void SetText(QObject* edit, const QString& text) override { edit->setProperty("text", text); }
  int Index(const QObject* combo) override { return IsCombo(combo) ? combo->property("index").toInt() : -1; }
  int Count(const QObject* combo) override { return int(combo->property("items").toStringList().size()); }
  void SetIndex(QObject* combo, int index) override {
    if (combo) combo->setProperty("index", index);
  }
  bool SelectText(QObject* combo, const QString& text, bool caseBlind) override {
    const QStringList items = combo ? combo->property("items").toStringList() : QStringList();
    for (int i = 0; i < items.size(); ++i)
      if (QString::compare(items.at(i), text, caseBlind ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0) {
        combo->setProperty("index", i);
        return true;
      }
    return false;
  }
  void Follow(const QObject* control) override { follows << control->objectName(); }
  // A control is shown and takes input unless its "hidden" / "disabled" property says otherwise.
  bool Shown(const QObject* control) override { return control && !control->property("hidden").toBool(); }
  bool Enabled(const QObject* control) override { return control && !control->property("disabled").toBool(); }
  QString PrinterLangToUiName(const QString& name) override { return name; }
  QString UiLangToPrinterName(const QString& name) override { return name; }

  QString Shown(const QString& name) { return Text(Control(name)); }

  QStringList follows;

 private:
  static bool IsCombo(const QObject* o) { return o && o->property("items").isValid(); }
  QObject* Add(const QString& name, const char* property, const QVariant& value) {
    auto* o = new QObject(&root_);
    o->setObjectName(name);
    o->setProperty(property, value);
    return o;
  }
  QObject root_;
};

// A virtual printer with the shared port open on it and a session store for the value lists.
class RowsTest : public ::testing::Test {
 protected:
  RowsTest() : vp(*vprinter::findProfile("tQ1V")) {}

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    TKotugiEnvironment env;
    env.programDir = dir.path() + QLatin1Char('/');
    env.userDataDir = dir.path() + QLatin1Char('/');
    CreateKotugiVar(env);
    ASSERT_NE(gKotugiVar, nullptr);
    oldText_ = gCurrentPortText;
    gCurrentPortText = QStringLiteral("NET,127.0.0.1,%1").arg(vp.listenTcp(0));
    SetPortOpenFlagForTest(0);
    ASSERT_EQ(SdkPrinterCreate("QJ459"), 0);
    session_ = std::make_unique<TPortSession>(PortBox::Quiet);
    ASSERT_TRUE(session_->ok());
    gReadErrors.clear();
    // Texts that show which item a failure line names and what it says of it.
    SetLangTextSource([](const QString& key) {
      if (key == QLatin1String("Lang_Word_NumRange2")) return QStringLiteral("{0} {1}..{2}");
      if (key == QLatin1String("Lang_Word_MustNum2")) return QStringLiteral("{0} not a number");
      if (key == QLatin1String("_Err_ReadData")) return QStringLiteral("unread");
      if (key == QLatin1String("Lang_Param_NotWritten")) return QStringLiteral("{0} not written");
      if (key == QLatin1String("Lang_Param_NotWrittenEmpty")) return QStringLiteral("{0} empty");
      if (key == QLatin1String("Lang_Param_NotWrittenWithout")) return QStringLiteral("{0} wants {1}");
      if (key == QLatin1String("Lang_Cert_TooLong")) return QStringLiteral("{0} over {1} bytes");
      return QString();
    });
  }
  void TearDown() override {
    session_.reset();
    SdkPortClose();
    SdkPrinterDestroy();
    SetPrinterHandleForTest(0);
    SetPortOpenFlagForTest(0);
    gCurrentPortText = oldText_;
    FreeKotugiVar();
    SetLangTextSource({});
  }

  // What the printer was asked to store, in order: "name=value" for a setval, "#id=n" for a setkey
  // (its value bytes as an unsigned little-endian number).
  std::vector<std::string> Writes() const {
    std::vector<std::string> out;
    for (const vprinter::Command& c : vp.commands()) {
      if (c.kind == vprinter::Command::Kind::SetVal) out.push_back(c.name + "=" + c.value);
      if (c.kind == vprinter::Command::Kind::SetKey) {
        long long v = 0;
        for (size_t i = 0; i < c.value.size() && i < 4; ++i)
          v |= static_cast<long long>(static_cast<uint8_t>(c.value[i])) << (8 * i);
        out.push_back("#" + std::to_string(c.keyId) + "=" + std::to_string(v));
      }
    }
    return out;
  }

  // The writes so far: a last setval of its own marks the end, since the printer parses on its own
  // thread and the stream keeps its order.
  std::vector<std::string> Sent() {
    const std::string end = "sent_end=" + std::to_string(++ends_);
    SetVal("\"sent_end\"", QString::number(ends_));
    std::vector<std::string> out;
    testwait::WaitUntil([&] {
      out = Writes();
      return std::find(out.begin(), out.end(), end) != out.end();
    });
    std::vector<std::string> before;
    for (const std::string& w : out) {
      if (w == end) break;
      if (w.rfind("sent_end=", 0) != 0) before.push_back(w);
    }
    return before;
  }

  TParamSnapshot Context() const {
    TParamSnapshot x;
    x.generation = 2;
    x.model = QStringLiteral("tQ1V");
    x.length.dpiText = QStringLiteral("203");
    return x;
  }
  // The context of another model and generation (and a plug-in grant).
  TParamSnapshot Model(const char* model, int generation, int permission = 0) const {
    TParamSnapshot x = Context();
    x.model = QString::fromLatin1(model);
    x.generation = generation;
    x.permission = permission;
    return x;
  }

  // A silent printer costs one read time-out a read: short for the tests.
  ScopedEnv readMs{"GEMESOK_PORT_READ_MS", "200"};
  QTemporaryDir dir;
  vprinter::VirtualPrinter vp;
  FakeSurface surface;

 private:
  std::unique_ptr<TPortSession> session_;
  QString oldText_;
  int ends_ = 0;
};

// Whether a key's value bytes are shown as a text (up to its padding) or in hexadecimal.
using TKeyShownAsText = bool (*)(uint16_t keyId);
inline bool AllKeysText(uint16_t) { return true; }
inline bool NoKeyText(uint16_t) { return false; }

// Each setval as "name=value" (the end marks left out), each setkey as "#id:" and its value bytes.
inline std::vector<std::string> Frames(const vprinter::VirtualPrinter& vp,
                                       TKeyShownAsText asText = AllKeysText) {
  std::vector<std::string> out;
  for (const vprinter::Command& c : vp.commands()) {
    if (c.kind == vprinter::Command::Kind::SetVal && c.name != "sent_end") out.push_back(c.name + "=" + c.value);
    if (c.kind != vprinter::Command::Kind::SetKey) continue;
    const std::string bytes = asText(c.keyId) ? c.value.substr(0, c.value.find('\0'))
                                              : QByteArray::fromStdString(c.value).toHex().toStdString();
    out.push_back("#" + std::to_string(c.keyId) + ":" + bytes);
  }
  return out;
}

inline TRowPath Always(TItemPath path) {
  return path == TItemPath::Key ? TRowPath([](const TParamSnapshot&) { return TItemPath::Key; })
                                : TRowPath([](const TParamSnapshot&) { return TItemPath::Text; });
}

}  // namespace rowstest
