#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vestoria"));
    QApplication::setOrganizationName(QStringLiteral("Brenmoor"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vestoria"));
    window.resize(690, 470);
    window.show();
    return app.exec();
}
