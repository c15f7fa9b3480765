#pragma once

// Command ids of the menus and the toolbar that the code refers to by name.
// The full menus with every id and text are in frame/MenuTable.cpp.
namespace cmd {
// Record commands of "&Súbor".
constexpr unsigned New = 32778;
constexpr unsigned Show = 32780;
constexpr unsigned Delete = 32776;
constexpr unsigned CommonDocument = 32801;
constexpr unsigned Find = 32781;
constexpr unsigned Filter = 32799;
constexpr unsigned Print = 32779;
constexpr unsigned Preview = 32800;
constexpr unsigned Export = 32808;
constexpr unsigned Login = 32773;
constexpr unsigned PageSetup = 57606;
// The framework's print commands of the lists printed record by record (no menu item).
constexpr unsigned FilePrint = 57607; // Ctrl+P
constexpr unsigned FilePrintDirect = 57608;
constexpr unsigned FilePrintPreview = 57609;
constexpr unsigned AppExit = 57665;
constexpr unsigned AppAbout = 57664;

// "&Nastavenia".
constexpr unsigned User = 32772;
constexpr unsigned Groups = 32802;
constexpr unsigned Settings = 32834;
constexpr unsigned CommonNumbering = 32824;
constexpr unsigned NumberingSpisy = 32847;
constexpr unsigned KurzovyListok = 216;
constexpr unsigned FakturacneUdaje = 32841;
constexpr unsigned FakturaVzory = 32842;
constexpr unsigned Zostavy = 32854;
constexpr unsigned CallCentrum = 224;

// Bars of "Nás&troje" (bar ids).
constexpr unsigned ToolBar = 59392;
constexpr unsigned NajdiBar = 103;
constexpr unsigned ProjektStatus = 107;
constexpr unsigned PartnerBar = 109;
constexpr unsigned KontaktBar = 111;
constexpr unsigned ProjektBar = 113;
constexpr unsigned DokumentBar = 115;
constexpr unsigned DiarBar = 117;
constexpr unsigned VydavkyBar = 220;
constexpr unsigned VydavkyStatus = 229;
constexpr unsigned PostaBar = 32814;
constexpr unsigned FakturyBar = 32838;
constexpr unsigned FakturyStatus = 32839;
constexpr unsigned DiarTypStandard = 32822;
constexpr unsigned DiarTypTimesheet = 32823;
constexpr unsigned OutlookAtStart = 32818;
constexpr unsigned MailSettings = 32870; // the user's mail account
constexpr unsigned Vytacat = 225;
constexpr unsigned Prijimat = 226;

// Menu 206: the records of the current context.
constexpr unsigned OpenPartner = 32815;
constexpr unsigned OpenKontakt = 32816;
constexpr unsigned OpenSpis = 32817;

// Menu 215: the found set of a list.
constexpr unsigned AddToFound = 32819;
constexpr unsigned ExcludeFromFound = 32820;
} // namespace cmd

// Menu resources.
namespace menu {
constexpr unsigned Main = 128;
constexpr unsigned OpenRecord = 206;
constexpr unsigned ListRow = 215;
} // namespace menu
