#pragma once
#include "controls/HtmlCtrl.h"

// The start page in the right pane of the main window (the root of the
// navigation tree). Which page it shows comes from key "url" of section "www"
// of Vestoria.ini in the office folder (the current directory):
// - a local file (a path, relative to the office folder, or a file: address) loads here;
// - an http or https address is offered as a link that opens in the user's browser;
// - without the key the start page built into the program shows.
class CWWWView : public CHtmlCtrl
{
    Q_OBJECT
public:
    // What the start page is made of.
    enum class StartKind
    {
        BuiltIn,
        File,
        WebLink,
        NotFound
    };

    explicit CWWWView(QWidget* parent = nullptr);
    ~CWWWView() override;

    virtual void OnInitialUpdate();

    // The start page's address in the ini; empty when the key is missing.
    static QString ReadStartAddress();
    static StartKind Classify(const QString& strAddress, QString& strLocalPath);
    // The built-in start page.
    static QUrl BuiltInPage();

    StartKind m_nStartKind = StartKind::BuiltIn;
};
