/*
 * Gives the waybill tests a known starting state: a logged-in account, no live template store and
 * no template files, plus small files and pictures to read. The account's files are written under
 * folder(), which is worked out anew at each call from the current user's directory.
 */
#include "WaybillFixture.h"

#include "app/CommonData.h"
#include "trade/kit/WaybillTempData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace WaybillFixture {

void freshAccount()
{
    WaybillTempData::destroy();
    userinfo_t info = CommonData::getInstance()->getUserInfo();
    if (info.userName.isEmpty()) {
        info.userName = QStringLiteral("waybillshop");
        info.accountName = QStringLiteral("waybillshop");
        CommonData::getInstance()->setUserInfo(info);
    }
    // Comes after destroy(), which can write a changed store back into this folder.
    QDir(folder()).removeRecursively();
}

QString folder()
{
    return CommonData::getInstance()->getCurUserDir() + QStringLiteral("/WaybillTemplate");
}

QString writeFile(const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(folder());
    const QString path = folder() + QLatin1Char('/') + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The file closes on return, so the bytes have left its buffer when the caller uses the path.
    file.write(bytes);
    return path;
}

QString writePicture(const QString &path, const QSize &size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, size.width() / 2, size.height() / 2), Qt::red);
    painter.end();
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path, format);
    return path;
}

} // namespace WaybillFixture
