#pragma once
// The main window with the parameter page's own services, started as the program starts it, in
// front of a virtual printer on loopback TCP (or on a pseudo-terminal). Pauses are recorded by the
// clock hook, not slept; boxes are recorded and answered.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/MainWindowFixture.h"
#include "parameters/ParamPage.h"
#include "parameters/ParameterPageServices.h"
#include "platform/Clock.h"
#include "printer/mdlDevPrt.h"
#include "support/RecordingClock.h"

namespace ptest {

using mwtest::WaitFor;
using vprinter::Command;

class ParamPageTest : public mwtest::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // A silent printer costs one read time-out per read; keep it short.
    readTimeout = std::make_unique<ScopedEnv>("GEMESOK_PORT_READ_MS", "200");
    SetParameterServices(MakeParameterPageServices());
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    clock.reset();
  }

  // Starts the window on a model whose saved port is the descriptor (kind "4" TCP, "2" serial),
  // waits for the start-up probe, then records pauses instead of sleeping them.
  // edition: the OemCo whose model list holds the model (empty: the maker's own).
  TfrmSetTool* StartOn(const QString& model, const QString& descriptor, const QString& kind = "4",
                       const QString& edition = QString()) {
    SaveLastModelPort(model, kind, descriptor);
    TfrmSetTool* form = Start(edition);
    if (!form) return nullptr;
    EXPECT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
    EXPECT_EQ(form->ComboBox5->currentText(), model);
    // An edition keeps its ports in its own folder, and some take the USB port at their first model
    // application: the port is saved there and the model applied again.
    if (gCurrentPortText.get() != descriptor && gGlobalVar && gGlobalVar->EditionProfile) {
      const QString file = gGlobalVar->EditionProfile->OcUserDataDir + "PrtConfig_SysPm.ini";
      EXPECT_TRUE(plat::WriteProfileString(file, "SysPm_LastPrtPort", model + "_LastPortTypeId", kind));
      EXPECT_TRUE(plat::WriteProfileString(file, "SysPm_LastPrtPort", model + "_LastPrtPort", descriptor));
      form->ComboBox5Change();
      EXPECT_EQ(gCurrentPortText.get(), descriptor);
    }
    clock = std::make_unique<plat::RecordingClock>();
    boxes.clear();
    return form;
  }

  template <class T>
  T* W(const char* name) const {
    T* w = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  TParamPage* Page() const { return TParamPage::Of(*window); }

  // Presses a button the way a user does and lets the click run.
  void Click(const char* name) { QTest::mouseClick(W<QPushButton>(name), Qt::LeftButton); }

  // Read-all to its end: the workers are done and the buttons are back.
  bool ReadAll(int ms = 20000) {
    Click("btnGet");
    return WaitFor([&] { return !Page()->ReadAllRunning() && W<QPushButton>("btnGet")->isEnabled(); }, ms);
  }

  // Chooses an item of a combo the way a user does (the combo's activation runs its handler).
  static void Choose(QComboBox* combo, int index) {
    ASSERT_NE(combo, nullptr);
    ASSERT_LT(index, combo->count());
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
  static void Type(QLineEdit* edit, const QString& text) {
    edit->clear();
    edit->setText(text);
  }

  // The value size of each key these pages read or write, as the printer's key table gives it;
  // 0 for a key of none.
  static int KeyWidth(uint16_t key) {
    static const std::map<uint16_t, int> widths = [] {
      const struct {
        int width;
        std::vector<uint16_t> keys;
      } groups[] = {
          // One byte.
          {1, {100, 106, 109, 110, 111, 112, 120, 121, 130, 131, 132, 138, 159, 203, 205, 206, 209, 213, 234,
               236, 240, 241, 242, 256, 259, 262, 312, 313, 325, 403, 404, 410, 434, 444, 461, 462, 463, 464,
               467}},
          // 16 bits.
          {2, {136, 202, 204, 208, 210, 315, 316, 322}},
          // 32 bits, or an address of four bytes.
          {4, {108, 501, 101, 102, 103, 157, 128, 129, 133, 134, 154, 155}},
          // A MAC address.
          {6, {107, 113, 147}},
          // Texts.
          {32, {1, 3, 4, 8, 11, 104, 105, 122, 123, 124, 125, 160, 161, 258, 317, 318, 319, 437, 514}},
      };
      std::map<uint16_t, int> out;
      for (const auto& g : groups)
        for (uint16_t k : g.keys) out[k] = g.width;
      return out;
    }();
    const auto it = widths.find(key);
    return it == widths.end() ? 0 : it->second;
  }

  // A key frame's own bytes, checked wherever the helpers below decode one: the access byte is the
  // session's, and the size byte is the key's width (the printer reads the value by that byte, so
  // only the key table tells a wrong one).
  static void CheckKeyFrame(const Command& c) {
    if (c.kind != Command::Kind::GetKey && c.kind != Command::Kind::SetKey) return;
    if (c.keyId == 253) return;  // the resolution query of the model application has its own rule
    EXPECT_EQ(c.mode, static_cast<uint8_t>(gAccessLevel)) << vprinter::describe(c);
    EXPECT_NE(KeyWidth(c.keyId), 0) << "a key the table does not hold: " << vprinter::describe(c);
    EXPECT_EQ(c.size, KeyWidth(c.keyId)) << vprinter::describe(c);
    if (c.kind == Command::Kind::SetKey) {
      EXPECT_EQ(c.error, "") << vprinter::describe(c);
    }
  }

  // The parameter commands the printer received, one word each: a text name or "#key".
  static std::vector<std::string> Items(const vprinter::VirtualPrinter& printer, Command::Kind get,
                                        Command::Kind key) {
    static const std::vector<std::string> shell = {"printer_version", "version", "dpi", "printer_status"};
    std::vector<std::string> out;
    for (const Command& c : printer.commands()) {
      CheckKeyFrame(c);
      if (c.kind == get && std::find(shell.begin(), shell.end(), c.name) == shell.end())
        out.push_back(c.name);
      if (c.kind == key && c.keyId != 253) out.push_back("#" + std::to_string(c.keyId));
    }
    return out;
  }
  static std::vector<std::string> Reads(const vprinter::VirtualPrinter& p) {
    return Items(p, Command::Kind::GetVal, Command::Kind::GetKey);
  }
  static std::vector<std::string> Writes(const vprinter::VirtualPrinter& p) {
    std::vector<std::string> out;
    for (const Command& c : p.commands()) {
      CheckKeyFrame(c);
      if (c.kind == Command::Kind::SetVal) out.push_back(c.name + "=" + c.value);
      if (c.kind == Command::Kind::SetKey) {
        long long v = 0;
        for (size_t i = 0; i < c.value.size() && i < 4; ++i)
          v |= static_cast<long long>(static_cast<uint8_t>(c.value[i])) << (8 * i);
        out.push_back("#" + std::to_string(c.keyId) + "=" + std::to_string(v));
      }
      if (c.kind == Command::Kind::Do) out.push_back("do " + c.name);
    }
    return out;
  }

  // The items of the basic tabs only: the network, serial-port and Bluetooth tabs' names and keys
  // left out (their own tests look at them).
  static std::vector<std::string> Basic(const std::vector<std::string>& items) {
    static const std::vector<int> network = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
                                             111, 112, 113, 120, 121, 122, 123, 124, 125, 128, 129,
                                             130, 131, 132, 133, 134, 138, 147, 154, 155, 157, 159};
    std::vector<std::string> out;
    for (const std::string& i : items) {
      const std::string name = i.substr(0, i.find('='));
      if (name.rfind("eth_", 0) == 0 || name.rfind("ethernet_", 0) == 0 || name.rfind("wlan_", 0) == 0 ||
          name.rfind("com_", 0) == 0 || name.rfind("bt_", 0) == 0)
        continue;
      if (name.size() > 1 && name[0] == '#' &&
          std::find(network.begin(), network.end(), std::stoi(name.substr(1))) != network.end())
        continue;
      out.push_back(i);
    }
    return out;
  }

  // The printer parses on its own thread: waits until the write's last frame has arrived.
  static bool Received(const vprinter::VirtualPrinter& p, const std::string& write) {
    return WaitFor([&] {
      const auto w = Writes(p);
      return std::find(w.begin(), w.end(), write) != w.end();
    });
  }

  std::unique_ptr<ScopedEnv> readTimeout;
  std::unique_ptr<plat::RecordingClock> clock;
};

}  // namespace ptest
