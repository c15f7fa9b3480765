// Precompiled header of the folders above platform: the Qt classes most of
// their dialogs and lists use, and the standard headers behind them.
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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QComboBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <QDialogButtonBox>
#include <array>
#include <functional>
#include <memory>
#include <vector>
#include <string>
