#ifndef COMMONMETHOD_H
#define COMMONMETHOD_H

#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

class QThread;
class NetWorkProc;

// The process-wide helper: worker threads, the road to the HTTP client, small file helpers.
class CommonMethod : public QObject
{
    Q_OBJECT
public:
    static CommonMethod *getInstance();

    static QThread *getLogicThread();
    static QThread *getDatabaseThread();

    static QSettings::Status getConfig(QVariant &value,
                                       const QString &file,
                                       const QString &key,
                                       QSettings::Format format = QSettings::IniFormat,
                                       const QString &defaultValue = QString());
    static QSettings::Status setConfig(const QString &file,
                                       const QString &key,
                                       const QString &value,
                                       QSettings::Format format = QSettings::IniFormat);

    QString createCustomPath(const QStringList &names, const QString &base = QString());
    static QString createCustomPathS(const QStringList &names, const QString &base = QString());
    static bool
    copyFileS(const QString &targetDir, const QString &sourceFile, const QString &targetName);
    static bool
    copyFile(const QString &targetDir, const QString &sourceFile, const QString &targetName);

private:
    CommonMethod();

    NetWorkProc *m_net = nullptr;
};

#endif // COMMONMETHOD_H
