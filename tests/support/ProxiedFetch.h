#ifndef PROXIEDFETCH_H
#define PROXIEDFETCH_H

#include "net/LimitedAccessManager.h"
#include "net/ProxyFailure.h"
#include "settings/ProxySetWidget.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QNetworkReply>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <memory>

// Requests through the tests' proxy, and 代理设置 as the merchant confirms it.
namespace ProxiedFetch {

// Qt sends loopback addresses past any proxy: names of the far side's own show where requests
// go. A plain request is answered by the proxy itself; an https one opens a CONNECT tunnel.
inline const QUrl kPlain(QStringLiteral("http://proxied.toravi.example/goods"));
inline const QUrl kTunnel(QStringLiteral("https://proxied.toravi.example/goods"));

struct Outcome
{
    bool ended = false;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString reason;
};

// What became of one request, read when it finished: the program's own manager lets its
// replies go as they end.
inline Outcome fetch(QNetworkAccessManager *manager, const QUrl &url)
{
    auto outcome = std::make_shared<Outcome>();
    QNetworkReply *reply = manager->get(QNetworkRequest(url));
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, outcome] {
        outcome->ended = true;
        outcome->error = reply->error();
        outcome->reason = ProxyFailure::reason(reply);
    });
    TestSupport::waitUntil([outcome] { return outcome->ended; }, 5000);
    return *outcome;
}

// The first request through a proxy asks it how it wants the password, from a thread of its
// own, and goes after its answer; a test starts from a proxy that said so. (A refused Digest
// answer makes the next request ask again: the proxy's nonce may have gone stale.)
inline bool learnScheme()
{
    auto *manager = new LimitedAccessManager;
    QNetworkReply *reply = manager->get(QNetworkRequest(kTunnel));
    const bool learned = TestSupport::waitUntil([reply] { return reply->isFinished(); }, 5000);
    manager->deleteLater();
    return learned;
}

// 代理设置 as the merchant fills it in and confirms it.
inline bool confirmProxy(quint16 port, const QString &user, const QString &password)
{
    ProxySetWidget dialog;
    dialog.show();
    dialog.findChild<QComboBox *>(QStringLiteral("proxystyleBox"))->setCurrentIndex(1);
    for (const char *name : {"addressEdit", "portEdit", "accountEdit", "pedEdit"})
        dialog.findChild<QLineEdit *>(QLatin1String(name))->clear();
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("addressEdit")),
                     QStringLiteral("127.0.0.1"));
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("portEdit")),
                     QString::number(port));
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("accountEdit")), user);
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("pedEdit")), password);
    bool confirmed = false;
    QObject::connect(
        &dialog, &ProxySetWidget::signalokBtnClicked, [&confirmed] { confirmed = true; });
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("okBtn")), Qt::LeftButton);
    return confirmed;
}

} // namespace ProxiedFetch

#endif // PROXIEDFETCH_H
