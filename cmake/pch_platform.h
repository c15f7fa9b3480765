// Small precompiled header: the Qt headers nearly every platform file uses.
#pragma once
#include <QString>
#include <QStringList>
#include <QByteArray>
#include <QVariant>
#include <QList>
#include <QHash>
#include <QWidget>
#include <memory>
#include <vector>
#include <string>
