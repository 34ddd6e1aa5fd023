// The start-up baseline: the plainest program that shows a web view in a window of the login
// window's size, as a careful engineer would write it with Qt alone.
#include <QApplication>
#include <QWebEngineView>

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWebEngineView view;
    view.resize(430, 330);
    view.show();
    return app.exec();
}
