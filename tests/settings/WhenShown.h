#ifndef WHENSHOWN_H
#define WHENSHOWN_H

#include "settings/ConnectResultDlg.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// Once a visible top-level window of type T (with that object name, when given) turns up, runs
// act on it inside whatever modal loop is running. The poller ends with it.
template<typename T>
inline void whenShown(std::function<void(T *)> act, const QString &name = QString())
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act, name] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<T *>(widget);
            if (!window || !window->isVisible()
                || (!name.isEmpty() && window->objectName() != name))
                continue;
            timer->stop();
            timer->deleteLater();
            act(window);
            return;
        }
    });
    timer->start();
}

// Answers the next proxy test result with its own "确定" and keeps what it said.
inline void answerResult(QString *said)
{
    whenShown<ConnectResultDlg>([said](ConnectResultDlg *result) {
        *said = result->findChild<QLabel *>(QStringLiteral("label_result"))->text();
        QTest::mouseClick(result->findChild<QPushButton *>(QStringLiteral("pushButton_ok")),
                          Qt::LeftButton);
    });
}

#endif // WHENSHOWN_H
