#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QEL2009"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("QEL2009"));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
