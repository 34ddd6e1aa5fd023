#include "ProxyAddress.h"

#include "widgets/QCusToolTip.h"

#include <QDebug>
#include <QHostAddress>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QWidget>

bool ProxyAddress::isHostOrAddress(const QString &address)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return false;
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    // Only the usual written forms: QHostAddress also takes a bare number ("8080") or fewer
    // than four parts as an IPv4 address, which is a port typed in the wrong field.
    if (text.contains(QLatin1Char(':'))) {
        QHostAddress ip;
        return ip.setAddress(text) && ip.protocol() == QAbstractSocket::IPv6Protocol;
    }
    QString name = text;
    // A fully qualified name may end with its root dot.
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    const QStringList parts = name.split(QLatin1Char('.'));
    int numeric = 0;
    for (const QString &part : parts)
        numeric += digits.match(part).hasMatch() ? 1 : 0;
    if (numeric == parts.size()) {
        if (parts.size() != 4 || name != text)
            return false;
        for (const QString &part : parts) {
            if (part.size() > 3 || part.toInt() > 255)
                return false;
        }
        return true;
    }
    const QString ace = QString::fromLatin1(QUrl::toAce(name));
    if (ace.isEmpty() || ace.size() > 253)
        return false;
    static const QRegularExpression label(
        QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    const QStringList labels = ace.split(QLatin1Char('.'));
    for (const QString &part : labels) {
        if (!label.match(part).hasMatch())
            return false;
    }
    // A name never ends in a number; and three numbers with a word after them ("999.1.1.abc")
    // are an IPv4 address typed wrong.
    if (digits.match(labels.last()).hasMatch())
        return false;
    return !(labels.size() == 4 && numeric == 3);
}

bool ProxyAddress::isPort(const QString &port)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    const QString text = port.trimmed();
    return digits.match(text).hasMatch() && text.toInt() >= 1 && text.toInt() <= 65535;
}

QString ProxyAddress::refusal(const QString &address, const QString &port)
{
    if (!isHostOrAddress(address))
        return QStringLiteral("代理地址格式不正确，请输入主机名或IP地址");
    if (!isPort(port))
        return QStringLiteral("代理端口格式不正确，请输入1-65535之间的数字");
    return QString();
}

bool ProxyAddress::acceptOrSay(QWidget *page, const QString &address, const QString &port)
{
    const QString refused = refusal(address, port);
    if (refused.isEmpty())
        return true;
    qDebug().noquote() << "proxy not saved:" << refused;
    QCusToolTip *tip = QCusToolTip::getInstance();
    tip->setIconLabel(QCusToolTip::ERROR_TYPE);
    const QPoint centre = page->mapToGlobal(page->rect().center());
    tip->setShowText(centre - QPoint(140, 24), refused, 3000);
    return false;
}
