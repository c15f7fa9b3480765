// Precompiled header of the test executables and their support libraries.
#pragma once
#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include "tests/support/Printers.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>
