#pragma once
#include <QSettings>
#include <memory>

// What the registry held under the maker's key (window placement).
std::unique_ptr<QSettings> RegistrySettings();
