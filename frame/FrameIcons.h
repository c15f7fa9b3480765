#pragma once
#include <QIcon>

// The main window's small pictures, drawn rather than shipped: the toolbar's
// record commands and the thirteen images of the navigation tree.
QIcon CommandIcon(unsigned commandId);
QIcon NavigationImage(int index);
constexpr int kNavigationImageCount = 13;
