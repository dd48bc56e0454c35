#pragma once
// A temporary tree with a program folder, a per-user folder and an edition folder for the session
// store, and small file helpers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "common/ScopedEnv.h"
#include "printer/mdlKotugiVar.h"

class KotugiFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    for (const char* sub : {"program", "user", "edition", "runtime"}) ASSERT_TRUE(QDir(root()).mkpath(sub));
    // The shared mutexes live in the user's runtime folder: a test's own folder keeps test programs
    // that run at the same time (and a running copy of the program) off each other's locks.
    runtime_.emplace("XDG_RUNTIME_DIR", (root() + "/runtime").toUtf8());
  }
  void TearDown() override { runtime_.reset(); }
  QString root() const { return tmp_.path(); }
  QString programDir() const { return root() + "/program/"; }
  QString userDir() const { return root() + "/user/"; }
  QString editionDir() const { return root() + "/edition/"; }
  TKotugiEnvironment env() const {
    TKotugiEnvironment e;
    e.programDir = programDir();
    e.userDataDir = userDir();
    e.editionDataDir = editionDir();
    return e;
  }
  static void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
  }
  static QString readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
  }

 private:
  QTemporaryDir tmp_;
  std::optional<ScopedEnv> runtime_;
};
