#ifndef CRASHINFOSTR_H
#define CRASHINFOSTR_H

#include <QString>
#include <QStringList>

// The crash record; its fields, in order, are the crash upload program's eleven arguments.
struct crashInfoStr
{
    QString type;
    QString errorCode;
    QString filePath;
    QString kvrTGC;
    QString kvrAuthId;
    QString idsLoginUserIdLastTime;
    QString nick;
    QString appVersion;
    QString qq;
    QString phone;
    QString account;

    QStringList fields() const
    {
        return {type,
                errorCode,
                filePath,
                kvrTGC,
                kvrAuthId,
                idsLoginUserIdLastTime,
                nick,
                appVersion,
                qq,
                phone,
                account};
    }
};

// The two texts of the crash contact dialog.
struct UpLoadInfoStr
{
    QString qq;
    QString phone;
};

#endif // CRASHINFOSTR_H
