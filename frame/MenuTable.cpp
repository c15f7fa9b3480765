/*
 * Turns one flat table of menu lines, in which depth gives the nesting, into Qt menus whose items
 * are the command router's actions. The table is expanded once, when first asked for: placeholder
 * lines become one line per list group, and every builder then reads that expanded copy. Both
 * builders first put texts, shortcuts and status tips on the router's actions, then walk the lines
 * in order, opening a submenu by recursion wherever the depth grows. The actions belong to the
 * router and are looked up by command id, so a menu holds only references to them and the line
 * order alone decides the layout.
 */
#include "frame/MenuTable.h"

#include "core/ListKinds.h"

#include "platform/sys/TextUtil.h"
#include "platform/ui/CommandRouter.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {

// Lines that stand for one line per ListGroup, from the group's row: its
// column command's, its filter bar toggle's.
constexpr unsigned kEachGroupColumns = ~0u;
// The two markers must differ from each other and from every real command id, because the
// expansion recognises a placeholder by its id alone.
constexpr unsigned kEachGroupBar = ~0u - 1;

// clang-format off
const std::vector<MenuItemDef> kMenuLines = {
    // Menu 128, the main menu.
    {128, 0, 0, "&Súbor", "Subor", nullptr},
    {128, 1, 32778, "&Nový...\tIns", nullptr, nullptr},
    {128, 1, 32780, "&Zobraziť...\tEnter", nullptr, nullptr},
    {128, 1, 32776, "&Vymazať\tDel", nullptr, nullptr},
    {128, 1, 0, nullptr, nullptr, nullptr},
    {128, 1, 32801, "&Spoločný dokument...", nullptr, nullptr},
    {128, 1, 0, nullptr, nullptr, nullptr},
    {128, 1, 32781, "&Hľadať...\tCtrl+F", nullptr, nullptr},
    {128, 1, 32799, "&Filter", nullptr, nullptr},
    {128, 1, 0, nullptr, nullptr, nullptr},
    {128, 1, 32779, "&Tlač...", nullptr, nullptr},
    {128, 1, 32800, "P&ohľad pre tlačou", nullptr, nullptr},
    {128, 1, 57606, "N&astavenie stránky...", nullptr, nullptr},
    {128, 1, 32808, "&Export...", nullptr, nullptr},
    {128, 1, 0, nullptr, nullptr, nullptr},
    {128, 1, 32773, "&Prihlásenie...", nullptr, nullptr},
    {128, 1, 0, nullptr, nullptr, nullptr},
    {128, 1, 57665, "&Koniec", nullptr, nullptr},

    {128, 0, 0, "&Nastavenia", "Nastavenia", nullptr},
    {128, 1, 32772, "&Užívateľ...", nullptr, nullptr},
    {128, 1, 32802, "&Skupiny...", nullptr, nullptr},
    {128, 1, 0, nullptr, nullptr, nullptr},
    {128, 1, 0, "&Položky zoznamu", "PolozkyZoznamu", nullptr},
    {128, 2, kEachGroupColumns, "", nullptr, nullptr},
    {128, 1, 32834, "Základné &nastavenie...", nullptr, nullptr},
    {128, 1, 0, nullptr, nullptr, nullptr},
    {128, 1, 0, "&Fakturácia", "NastaveniaFakturacia", nullptr},
    {128, 2, 32841, "&Fakturačné údaje...", nullptr, nullptr},
    {128, 2, 32842, "&Vzory...", nullptr, nullptr},
    {128, 2, 0, nullptr, nullptr, nullptr},
    {128, 2, 32836, "&Konštantný symbol...", nullptr, nullptr},
    {128, 2, 32837, "F&orma úhrady...", nullptr, nullptr},
    {128, 2, 0, nullptr, nullptr, nullptr},
    {128, 2, 32835, "Čísl&ovanie faktúr...", nullptr, nullptr},
    {128, 2, 32843, "Číslovanie &zálohových faktúr...", nullptr, nullptr},
    {128, 2, 32844, "Číslovanie &príjmových dokladov...", nullptr, nullptr},
    {128, 2, 0, nullptr, nullptr, nullptr},
    {128, 2, 216, "&Kurzový lístok...", nullptr, nullptr},
    {128, 1, 32854, "&Tlačové zostavy...", nullptr, nullptr},
    {128, 1, 224, "&Call Centrum...", nullptr, nullptr},
    {128, 1, 0, nullptr, nullptr, nullptr},
    {128, 1, 0, "Čís&elníky", "Ciselniky", nullptr},
    {128, 2, 0, "&Klienti/Subjekty", "CiselnikyPartner", nullptr},
    {128, 3, 32783, "&Právne formy...", nullptr, nullptr},
    {128, 3, 32788, "&Vzťahy...", nullptr, nullptr},
    {128, 3, 32789, "Z&amerania...", nullptr, nullptr},
    {128, 3, 32791, "&Zvláštnosti...", nullptr, nullptr},
    {128, 2, 0, "Kontakty/Klienti &občania", "CiselnikyKontakt", nullptr},
    {128, 3, 32787, "&Tituly...", nullptr, nullptr},
    {128, 3, 32786, "O&slovenia...", nullptr, nullptr},
    {128, 3, 32784, "&Funkcie kontaktu...", nullptr, nullptr},
    {128, 3, 32798, "&Styky...", nullptr, nullptr},
    {128, 3, 32785, "&Odbornosti...", nullptr, nullptr},
    {128, 3, 32790, "&Zvláštnosti...", nullptr, nullptr},
    {128, 2, 32792, "&Telefóny...", nullptr, nullptr},
    {128, 2, 32797, "&Banky...", nullptr, nullptr},
    {128, 2, 0, "Dok&umenty", "CiselnikyDokumenty", nullptr},
    {128, 3, 32794, "Ša&nóny...", nullptr, nullptr},
    {128, 3, 32795, "&Editory...", nullptr, nullptr},
    {128, 3, 32796, "&Vzory...", nullptr, nullptr},
    {128, 2, 0, "Úkon/Plá&novanie", "CiselnikyDiar", nullptr},
    {128, 3, 32826, "&Typy udalostí...", nullptr, nullptr},
    {128, 3, 32827, "&Kategórie...", nullptr, nullptr},
    {128, 3, 32828, "&Názov...", nullptr, nullptr},
    {128, 2, 0, "&Spisy", "CiselnikySpisy", nullptr},
    {128, 3, 0, "&Vec", "CiselnikyVec", nullptr},
    {128, 4, 32771, "&Trestné veci...", nullptr, nullptr},
    {128, 4, 32825, "&Sporová agenda...", nullptr, nullptr},
    {128, 4, 32829, "&Nesporová obchodná agenda...", nullptr, nullptr},
    {128, 4, 32775, "Nesporová agenda - &občania...", nullptr, nullptr},
    {128, 3, 0, "&Režijné poplatky", "Rezia", nullptr},
    {128, 4, 32830, "&Trestné veci...", nullptr, nullptr},
    {128, 4, 32831, "&Sporová agenda...", nullptr, nullptr},
    {128, 4, 32832, "&Nesporová obchodná agenda...", nullptr, nullptr},
    {128, 4, 32833, "Nesporová agenda - &občania...", nullptr, nullptr},
    {128, 3, 0, nullptr, nullptr, nullptr},
    {128, 3, 32824, "&Spoločné číslovanie", nullptr, nullptr},
    {128, 3, 0, nullptr, nullptr, nullptr},
    {128, 3, 32847, "Čísl&ovanie...", nullptr, nullptr},
    {128, 3, 0, "Čísl&ovanie", "Cislovanie", nullptr},
    {128, 4, 32848, "&Trestné veci...", nullptr, nullptr},
    {128, 4, 32849, "&Sporová agenda...", nullptr, nullptr},
    {128, 4, 32850, "&Nesporová obchodná agenda...", nullptr, nullptr},
    {128, 4, 32851, "Nesporová agenda - &občania...", nullptr, nullptr},
    {128, 2, 0, "Ko&munikácia", "CiselnikyPosta", nullptr},
    {128, 3, 32809, "&Druhy komunikácie...", nullptr, nullptr},
    {128, 3, 32810, "&Rozlíšenie...", nullptr, nullptr},
    {128, 3, 32811, "&Spôsoby doručenia...", nullptr, nullptr},
    {128, 2, 0, "&Výdavky", "CiselnikyVydavky", nullptr},
    {128, 3, 32821, "&Druhy výdavkov...", nullptr, nullptr},
    {128, 2, 222, "&DPH...", nullptr, nullptr},

    {128, 0, 0, "Nás&troje", "Nastroje", nullptr},
    {128, 1, 59392, "Panel tlači&diel", nullptr, nullptr},
    {128, 1, 103, "&Rýchle hľadanie", nullptr, nullptr},
    {128, 1, 0, nullptr, nullptr, nullptr},
    {128, 1, 107, "&Spisy status", nullptr, nullptr},
    {128, 1, 229, "Výdavk&y status", nullptr, nullptr},
    {128, 1, 32839, "F&aktúry status", nullptr, nullptr},
    {128, 1, 0, nullptr, nullptr, nullptr},
    {128, 1, kEachGroupBar, "", nullptr, nullptr},
    {128, 1, 0, nullptr, nullptr, nullptr},
    {128, 1, 0, "&Zápis úkonu", "DiarTyp", nullptr},
    {128, 2, 32822, "Št&andard", nullptr, nullptr},
    {128, 2, 32823, "&Timesheet", nullptr, nullptr},
    {128, 1, 32818, "&Pošta z poštovej schránky", nullptr, "Načítanie novej pošty z poštovej schránky"},
    {128, 1, 32870, "Nastav&enie pošty...", nullptr, nullptr},
    {128, 1, 0, nullptr, nullptr, nullptr},
    {128, 1, 225, "Vy&táčať", nullptr, nullptr},
    {128, 1, 226, "Pri&jímať", nullptr, nullptr},

    {128, 0, 0, "&Pomoc", "Pomoc", nullptr},
    {128, 1, 57664, "&Info", nullptr, nullptr},

    // Menu 206: the switch menu of the record dialogs.
    {206, 0, 0, "Prepni", "OpenRecord", nullptr},
    {206, 1, 32815, "&Klienti/Subjekty        \t", nullptr, nullptr},
    {206, 1, 32816, "Kontakty/Klienti &občania", nullptr, nullptr},
    {206, 1, 32817, "&Spis", nullptr, nullptr},

    // Menu 215: a list row's found-set commands.
    {215, 0, 0, "Vyhľadané", "ListRow", nullptr},
    {215, 1, 32819, "&Pridať k vyhľadaným", nullptr, nullptr},
    {215, 1, 32820, "&Vylúčiť z vyhľadaných", nullptr, nullptr},
};

// Copies the lines in order and replaces each placeholder by ListGroup::Count lines with the
// placeholder's menu and depth, so they land in the same submenu at the same place. The
// placeholder's own empty text is dropped.
std::vector<MenuItemDef> ExpandGroupLines()
{
    std::vector<MenuItemDef> out;
    for (const MenuItemDef& d : kMenuLines) {
        if (d.id != kEachGroupColumns && d.id != kEachGroupBar) {
            out.push_back(d);
            continue;
        }
        for (int g = 0; g < ListGroup::Count; ++g) {
            // The result is dereferenced unchecked, so every number from 0 to ListGroup::Count - 1
            // needs a row.
            const ListGroupDef& group = *ListGroupOf(g);
            if (d.id == kEachGroupColumns)
                out.push_back({d.menu, d.depth, group.columnCommand, group.columnMenu, nullptr, nullptr});
            else
                out.push_back({d.menu, d.depth, group.barCommand, group.barMenu, nullptr, group.barTip});
        }
    }
    return out;
}

// The first call expands the table and later calls return the same vector, so references to its
// lines stay valid while menus are built. It must not be called from another file's static
// initialisation: kMenuLines might still be empty then, and the empty result would be kept.
const std::vector<MenuItemDef>& Menus()
{
    static const std::vector<MenuItemDef> menus = ExpandGroupLines();
    return menus;
}
// clang-format on

// Keys of commands that no menu shows: the main window holds their actions.
struct AcceleratorDef
{
    unsigned id;
    // Written in the same notation as the part after the tab in a menu text, since ShortcutOf
    // reads both.
    const char* key;
};
const AcceleratorDef kAccelerators[] = {
    {57607, "Ctrl+P"}, // the framework's print of the lists printed record by record
};

QKeySequence ShortcutOf(const QString& name)
{
    // The menu's names for keys, as Qt spells them.
    if (name == QLatin1String("Ins"))
        return QKeySequence(Qt::Key_Insert);
    if (name == QLatin1String("Del"))
        return QKeySequence(Qt::Key_Delete);
    // Portable text does not depend on the user's language, so "Ctrl+F" in the table reads the
    // same on every system.
    return QKeySequence::fromString(name, QKeySequence::PortableText);
}

// Builds the items of menu `menuId` from line `i` on, at `depth`, into `into`; returns the next line.
size_t BuildLevel(size_t i, unsigned menuId, int depth, QMenu* into, CCommandRouter& router,
                  std::map<QString, QMenu*>* popups)
{
    // A shallower line or another menu ends the level. With depth 2 under "&Položky zoznamu", the
    // group lines are taken and "Základné &nastavenie...", at depth 1, stops the loop; its index
    // goes back to the caller, which continues there.
    while (i < Menus().size() && Menus()[i].menu == menuId && Menus()[i].depth >= depth) {
        const MenuItemDef& d = Menus()[i];
        // Must be tested before the id: a separator has id 0 too and would otherwise be taken for
        // a submenu.
        if (!d.text) {
            into->addSeparator();
            ++i;
        } else if (d.id == 0) {
            QMenu* sub = into->addMenu(MenuItemText(d.text));
            sub->setObjectName(QString::fromLatin1(d.key));
            // The key has to be unique among the submenus and top menus, as a second one would
            // replace the first in the map. A popup built on its own passes null and registers
            // nothing.
            if (popups)
                (*popups)[QString::fromLatin1(d.key)] = sub;
            router.WatchMenu(sub);
            // The recursion consumes all lines of the submenu, so i must take its result; a plain
            // increment would add those lines again at this level.
            i = BuildLevel(i + 1, menuId, depth + 1, sub, router, popups);
        } else {
            // No text is set here: it relies on SetUpMenuActions having dressed the same action,
            // which the router returns for the same id.
            into->addAction(router.Action(d.id));
            ++i;
        }
    }
    return i;
}

} // namespace

const std::vector<MenuItemDef>& MenuTable()
{
    return Menus();
}

// Cuts at the tab, then trims the blanks left before it: "&Klienti/Subjekty        \t" gives
// "&Klienti/Subjekty". The ampersand stays, as Qt reads it as the mnemonic mark.
QString MenuItemText(const char* text)
{
    QString s = QString::fromUtf8(text);
    const qsizetype tab = s.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        s.truncate(tab);
    return TrimRight(s);
}

// "&Nový...\tIns" gives "Ins". A text without a tab, or with nothing after it, gives an empty
// string, which the caller takes as no shortcut.
QString MenuItemShortcut(const char* text)
{
    const QString s = QString::fromUtf8(text);
    const qsizetype tab = s.indexOf(QLatin1Char('\t'));
    return tab < 0 ? QString() : s.mid(tab + 1).trimmed();
}

// Covers the lines of all menus, not just the one being built, and may run again, since it sets
// the same values each time. If two lines shared an id, the later one's text would win.
void SetUpMenuActions(CCommandRouter& router)
{
    for (const MenuItemDef& d : Menus()) {
        if (!d.text || d.id == 0)
            continue;
        QAction* a = router.Action(d.id);
        a->setText(MenuItemText(d.text));
        const QString shortcut = MenuItemShortcut(d.text);
        if (!shortcut.isEmpty()) {
            QList<QKeySequence> keys{ShortcutOf(shortcut)};
            // The menu shows the first: "Enter", as the menu text says; Return works as well.
            if (shortcut == QLatin1String("Enter"))
                keys = {QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)};
            // In Qt, Key_Enter is the key of the numeric keypad and Key_Return the main one, so
            // both are needed for the command to answer to either.
            a->setShortcuts(keys);
        }
        // A line without a tip leaves the action's status tip as it is.
        if (d.statusTip)
            a->setStatusTip(QString::fromUtf8(d.statusTip));
    }
}

void BuildMainMenu(QMenuBar* bar, CCommandRouter& router, std::map<QString, QMenu*>& popups)
{
    SetUpMenuActions(router);
    // A bar without a parent gets its menus but not these shortcuts, for there is no widget to
    // hold them.
    if (QWidget* window = bar->parentWidget()) {
        for (const AcceleratorDef& d : kAccelerators) {
            QAction* a = router.Action(d.id);
            a->setShortcut(ShortcutOf(QString::fromLatin1(d.key)));
            // A QAction's shortcut works only once the action is added to a widget; with no menu
            // to carry it, Ctrl+P would otherwise do nothing.
            window->addAction(a);
        }
    }
    size_t i = 0;
    while (i < Menus().size() && Menus()[i].menu != 128)
        ++i;
    while (i < Menus().size() && Menus()[i].menu == 128) {
        const MenuItemDef& d = Menus()[i];
        QMenu* top = bar->addMenu(MenuItemText(d.text));
        top->setObjectName(QString::fromLatin1(d.key));
        popups[QString::fromLatin1(d.key)] = top;
        router.WatchMenu(top);
        i = BuildLevel(i + 1, 128, 1, top, router, &popups);
    }
}

// Builds the popup from the first depth 0 line of the menu and ignores any further ones, so a
// table menu meant for this needs a single root. Each call creates a new QMenu owned by `parent`;
// with a null parent the caller must delete it.
QMenu* BuildPopupMenu(unsigned menuId, QWidget* parent, CCommandRouter& router)
{
    SetUpMenuActions(router);
    for (size_t i = 0; i < Menus().size(); ++i) {
        if (Menus()[i].menu != menuId || Menus()[i].depth != 0)
            continue;
        auto* popup = new QMenu(MenuItemText(Menus()[i].text), parent);
        popup->setObjectName(QString::fromLatin1(Menus()[i].key));
        router.WatchMenu(popup);
        BuildLevel(i + 1, menuId, 1, popup, router, nullptr);
        return popup;
    }
    // No line at depth 0 has this menu id, so callers must be ready for null.
    return nullptr;
}
