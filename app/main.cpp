#include "app/TessaroApp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The command line is read by Qt and otherwise ignored: every start opens the office folder.
    CTessaroApp theApp;
    if (!theApp.InitInstance())
        return 1;
    const int rc = app.exec();
    theApp.ExitInstance();
    return rc;
}
