#pragma once
// Precompiled into the test binaries without widgets: the test framework and the core set.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../../cmake/pch/CoreSet.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <ostream>
#include <string_view>
#include <thread>
