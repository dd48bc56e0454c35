#pragma once
// A program folder of the test's own with the test command plug-in installed as
// PrtDll/PrtCommandsDll.so, and a second handle on that library to script it and read its log.
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace cmdsplugin {

class ProgramFolder {
 public:
  // pluginFile: the built test plug-in to install, or empty for a folder without PrtDll/.
  explicit ProgramFolder(const char* pluginFile = GEM_TEST_CMDS_PLUGIN_FULL) {
    dir_ = dir.path() + "/";
    if (pluginFile && *pluginFile) {
      QDir().mkpath(dir_ + "PrtDll");
      EXPECT_TRUE(QFile::copy(QString::fromUtf8(pluginFile), pluginPath()));
    }
  }
  QString path() const { return dir_; }
  QString pluginPath() const { return dir_ + "PrtDll/PrtCommandsDll.so"; }

  // The control handle: the same loaded library the program binds (dlopen of the same path).
  // Opened on first use, so a test that must see the library unloaded simply never asks.
  QLibrary& control() {
    if (!control_) {
      control_ = std::make_unique<QLibrary>(pluginPath());
      EXPECT_TRUE(control_->load()) << control_->errorString().toStdString();
    }
    return *control_;
  }
  template <class Fn>
  Fn fn(const char* name) {
    auto f = reinterpret_cast<Fn>(control().resolve(name));
    EXPECT_NE(f, nullptr) << name;
    return f;
  }
  void set(const char* key, const QByteArray& value) {
    fn<void (*)(const char*, const char*)>("TP_Set")(key, value.constData());
  }
  // The plug-in's call log, one call a line.
  QStringList log() {
    return QString::fromUtf8(fn<const char* (*)()>("TP_Log")()).split('\n', Qt::SkipEmptyParts);
  }
  void reset() { fn<void (*)()>("TP_Reset")(); }

  QTemporaryDir dir;

 private:
  QString dir_;
  std::unique_ptr<QLibrary> control_;
};

}  // namespace cmdsplugin
