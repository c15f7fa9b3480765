// Precompiled header of the test executables.
#pragma once
#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include "tests/support/Printers.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <vector>
