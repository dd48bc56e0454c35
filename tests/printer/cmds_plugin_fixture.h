#pragma once
// A program folder of the test's own with the test command plug-in installed as
// PrtDll/PrtCommandsDll.so, and a second handle on that library to script it and read its log.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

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

  // The control handle: the same loaded library the program binds (dlopen of the same path keeps
  // one copy, counted). Opened on first use, so a test that must see the library unloaded simply
  // never asks. Plain dlopen: Qt shares its own load count between QLibrary objects of one file.
  void* control() {
    if (!control_) {
      control_ = ::dlopen(pluginPath().toLocal8Bit().constData(), RTLD_NOW);
      EXPECT_NE(control_, nullptr) << ::dlerror();
    }
    return control_;
  }
  template <class Fn>
  Fn fn(const char* name) {
    auto f = reinterpret_cast<Fn>(::dlsym(control(), name));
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

  ~ProgramFolder() {
    if (control_) ::dlclose(control_);
  }
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  QTemporaryDir dir;

 private:
  QString dir_;
  void* control_ = nullptr;
};

}  // namespace cmdsplugin
