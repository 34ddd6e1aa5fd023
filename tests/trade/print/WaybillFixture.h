#ifndef WAYBILLFIXTURE_H
#define WAYBILLFIXTURE_H

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace WaybillFixture {

// Logs a test account in (its data folder holds the template folder) and removes what an
// earlier test left: the store and the account's template files.
void freshAccount();
QString folder();
QString writeFile(const QString &name, const QByteArray &bytes);
// A picture file outside the account's folder, as a merchant would choose one.
QString writePicture(const QString &path, const QSize &size, const char *format = "PNG");

// Answers the next modal dialog of the type once it is up, with the given steps.
template<typename Dialog> void answerNext(std::function<void(Dialog *)> answer)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        answer(dialog);
    });
    timer->start();
}

} // namespace WaybillFixture

#endif // WAYBILLFIXTURE_H
