// Program entry: hands over to the start-up sequence of the application object.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Crossloom LE"));
    window.show();
    return app.exec();
}
