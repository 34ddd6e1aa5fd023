// Plays the message sound three times in a process whose Qt finds no multimedia back end, as on
// a desktop without one; what it logs goes to standard error.
#include "message/playMediaManger.h"

#include <QCoreApplication>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir noPlugins;
    QCoreApplication::setLibraryPaths({noPlugins.path()});
    playMediaManger sound;
    sound.addMedia(msgMedia, noPlugins.filePath(QStringLiteral("msg.wav")));
    for (int push = 0; push < 3; ++push)
        sound.startPlay(msgMedia);
    // Queued after whatever the plays queued.
    QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    return app.exec();
}
