#ifndef COMMONQUERYDATA_H
#define COMMONQUERYDATA_H

#include "net/KeyedAnswer.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <functional>

class QJsonObject;

// One module of the custom-type home page, as the layout query sends it.
struct ModuleManagerInfo_t
{
    int show_id = 0;
    double width = 0;
    double heigh = 0;
    QString id;
    QString businesstype;
    QString module_id;
    QString module_state;
    QString module_name;
    QString default_module;
    QString son_account;
    QString judge_delete;
    QString added_flag; // "0" added, "1" not added
};

// The contact data of the contact-us module.
struct ContactUsInfo_t
{
    QString sprill;
    QString qq;
    QString customerUrl;
};
Q_DECLARE_METATYPE(ContactUsInfo_t)

// The workbench's small server conversations: the home-page module layout and its saving, and
// the contact-us data.
class CommonQueryData : public QObject
{
    Q_OBJECT
public:
    static CommonQueryData *getInstance();

    void initCommon();
    void queryModuleManagerData();
    void setModuleManagerData(const QMap<QString, QStringList> &params);
    void queryContactUsData();

    void getAddedModuleManagerData(QList<ModuleManagerInfo_t> &out) const;
    void getNotAddedModuleManagerData(QList<ModuleManagerInfo_t> &out) const;
    void getAllModuleManagerData(QList<ModuleManagerInfo_t> &out) const;

    // True after the last layout query was accepted, false after it failed.
    bool moduleDataLoaded = false;

signals:
    void signalModuleManagerDataUpdate();
    void signalModuleManagerDataFailed();
    void signalModuleManagerSaveDataFailed(QString error);
    // The save got no answer (the network failed, or the time limit ended it): whether the
    // server took it is not known, and the merchant's choice must stay to be sent again.
    void signalModuleManagerSaveUnanswered(QString reason);
    // A refused contact query; it is not a failed layout save.
    void signalContactUsDataFailed(QString error);
    void signalContactUsInfoData(ContactUsInfo_t tContactUsInfo);

private:
    using Handler = std::function<void(const KeyedAnswer::Reply &)>;

    CommonQueryData();

    // Sends url with a key kept in *key; onReply hears the answer while it is still the latest.
    QString send(const QString &url, QString CommonQueryData::*key, Handler onReply);
    // For a save: never sent again by the HTTP layer; a drop after it went out is unanswered.
    QString sendOnce(const QString &url, QString CommonQueryData::*key, Handler onReply);
    void layoutReply(const QJsonObject &reply);
    void saveReply(const QJsonObject &reply);
    void contactReply(const QJsonObject &reply);

    QString m_basePath;
    bool m_initialised = false;
    QList<ModuleManagerInfo_t> m_added;
    QList<ModuleManagerInfo_t> m_notAdded;
    QString m_moduleKey;
    QString m_saveKey;
    QString m_contactKey;
};

#endif // COMMONQUERYDATA_H
