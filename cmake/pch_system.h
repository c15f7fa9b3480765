// Small precompiled header of the subsystems: Qt basics and the data layer.
#pragma once
#include <QString>
#include <QStringList>
#include <QByteArray>
#include <QVariant>
#include <QList>
#include <QDate>
#include <QDateTime>
#include <QWidget>
#include <QDialog>
#include <memory>
#include <vector>
#include <string>
