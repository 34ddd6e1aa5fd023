#ifndef GETTESTINFO_H
#define GETTESTINFO_H

#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVector>

class GetlocalInfo;
class GetOutInfo;

// The network test window's only contact: owns the local and the outside worker, forwards the
// window's requests and passes their results on unchanged.
class GetTestInfo : public QObject
{
    Q_OBJECT
public:
    explicit GetTestInfo(QObject *parent = nullptr);
    ~GetTestInfo() override;

    void freshDns();
    void setIplist(QStringList &list);
    void getUrlTest(QString url);

public slots:
    void closeDlg();

signals:
    void outIpInfo(int info_type, QStringList ip_text);
    void localInfo(QMap<int, QVector<QStringList>> cur_local_info);
    void pingOriginalText(QStringList ping_texts);

private:
    GetlocalInfo *m_local = nullptr;
    GetOutInfo *m_out = nullptr;
};

#endif // GETTESTINFO_H
