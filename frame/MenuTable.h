#pragma once
#include <QString>
#include <map>
#include <vector>

class CCommandRouter;
class QMenu;
class QMenuBar;
class QWidget;

// One line of a menu resource: a popup, a command or a separator, nested by depth.
struct MenuItemDef
{
    unsigned menu;         // menu resource (128 main menu, 206, 215)
    int depth;             // 0 = a popup of the menu's top row
    unsigned id;           // command id; 0 for a popup or a separator
    const char* text;      // nullptr for a separator; "\t" starts the shortcut
    const char* key;       // popups only: the name the code reaches the popup by
    const char* statusTip; // the status-bar prompt, when the command has one
};

// Every menu of the program. Later subsystems add handlers to these commands,
// never menus of their own.
const std::vector<MenuItemDef>& MenuTable();

// The menu text without the shortcut part, and the shortcut part ("" = none).
QString MenuItemText(const char* text);
QString MenuItemShortcut(const char* text);

// Gives the router's action of every command of the table its text, shortcut and prompt.
void SetUpMenuActions(CCommandRouter& router);

// Fills a menu bar with menu 128; popups with a key are entered in `popups`.
// Every popup updates its commands before it shows.
void BuildMainMenu(QMenuBar* bar, CCommandRouter& router, std::map<QString, QMenu*>& popups);

// The first popup of a menu resource (206, 215) as a context menu owned by `parent`.
QMenu* BuildPopupMenu(unsigned menuId, QWidget* parent, CCommandRouter& router);
