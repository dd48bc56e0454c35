#pragma once
// Precompiled into the test binaries that drive the windows.
#include "PchCore.h"

#include "../../cmake/pch/WidgetSet.h"

#include <QDesktopServices>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
