/*
 * Runs three server requests, for the module layout, its saving and the contact data, and passes
 * the results on as signals. The key of the latest request of each kind is stored in a member, and
 * send or sendOnce drops an answer whose key is not the stored one. An accepted layout goes into
 * two lists that callers copy out through the getters. An accepted save starts a new layout query,
 * so its result shows up as a layout update.
 */
#include "CommonQueryData.h"

#include "app/CommonData.h"
#include "net/KeyedAnswer.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QUrl>

#include <atomic>

namespace {

// A body that is not a JSON object parses to an empty object, which has no returnFlag and so
// counts as refused.
bool accepted(const QJsonObject &reply)
{
    return reply.value(QLatin1String("returnFlag")).toString() == QLatin1String("Y");
}

// A missing key gives an empty string, and so does a value that is not a JSON string, such as a
// number.
QString text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

// The numeric fields go through QVariant, so 3 and "3" both read as 3. addedFlag comes from the
// array the module stood in, not from a field of the reply.
ModuleManagerInfo_t moduleFrom(const QJsonObject &object, const char *addedFlag)
{
    ModuleManagerInfo_t info;
    info.show_id = object.value(QLatin1String("show_id")).toVariant().toInt();
    info.width = object.value(QLatin1String("width")).toVariant().toDouble();
    info.heigh = object.value(QLatin1String("heigh")).toVariant().toDouble();
    info.id = object.value(QLatin1String("id")).toVariant().toString();
    info.businesstype = text(object, "businesstype");
    info.module_id = text(object, "module_id");
    info.module_state = text(object, "module_state");
    info.module_name = text(object, "module_name");
    info.default_module = text(object, "default_module");
    info.son_account = text(object, "son_account");
    info.judge_delete = text(object, "judge_delete");
    info.added_flag = QLatin1String(addedFlag);
    return info;
}

} // namespace

// Double-checked creation: the first load avoids the lock, and the second, under the lock, finds
// an instance that another thread made meanwhile. initCommon runs before the release store, so a
// thread that sees the pointer also sees the base path.
CommonQueryData *CommonQueryData::getInstance()
{
    static std::atomic<CommonQueryData *> instance {nullptr};
    static QMutex mutex;
    CommonQueryData *service = instance.load(std::memory_order_acquire);
    if (!service) {
        QMutexLocker locker(&mutex);
        service = instance.load(std::memory_order_relaxed);
        if (!service) {
            service = new CommonQueryData;
            service->initCommon();
            instance.store(service, std::memory_order_release);
        }
    }
    return service;
}

CommonQueryData::CommonQueryData()
{
    // Lets ContactUsInfo_t travel through queued connections.
    qRegisterMetaType<ContactUsInfo_t>("ContactUsInfo_t");
}

void CommonQueryData::initCommon()
{
    if (m_initialised)
        return;
    m_initialised = true;
    m_basePath = CommonData::getInstance()->getBasepath(true);
}

// Takes a pointer to the member, not its value, so the key is read when the answer comes. If K1
// and then K2 were sent, the member holds K2 and K1's answer is dropped. The caller has to store
// the returned key in that same member, or no answer matches.
QString CommonQueryData::send(const QString &url, QString CommonQueryData::*key, Handler onReply)
{
    // Only the latest request of each kind is answered.
    return KeyedAnswer::get(url, this, [this, key, onReply](const KeyedAnswer::Reply &reply) {
        if (reply.key == this->*key)
            onReply(reply);
    });
}

QString
CommonQueryData::sendOnce(const QString &url, QString CommonQueryData::*key, Handler onReply)
{
    return KeyedAnswer::getOnce(url, this, [this, key, onReply](const KeyedAnswer::Reply &reply) {
        if (reply.key == this->*key)
            onReply(reply);
    });
}

void CommonQueryData::queryModuleManagerData()
{
    m_moduleKey = send(m_basePath + QLatin1String("zorpweb/contract/pc/searchJurisdiction.action"),
                       &CommonQueryData::m_moduleKey,
                       [this](const KeyedAnswer::Reply &reply) {
                           if (reply.ok) {
                               layoutReply(QJsonDocument::fromJson(reply.data).object());
                               return;
                           }
                           moduleDataLoaded = false;
                           emit signalModuleManagerDataFailed();
                       });
}

void CommonQueryData::setModuleManagerData(const QMap<QString, QStringList> &params)
{
    QStringList pairs;
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        // Each value is encoded on its own so that the commas between them stay separators.
        QStringList values;
        for (const QString &value : it.value())
            values << QString::fromLatin1(QUrl::toPercentEncoding(value));
        // Values "x,y" and "z" under key "a" become a=x%2Cy,z.
        pairs << QString::fromLatin1(QUrl::toPercentEncoding(it.key())) + QLatin1Char('=')
                + values.join(QLatin1Char(','));
    }
    // The save changes the home page's modules: sent once, never again by the HTTP layer.
    m_saveKey = sendOnce(m_basePath + QLatin1String("zorpweb/contract/pc/saveJurisdiction.action?")
                             + pairs.join(QLatin1Char('&')),
                         &CommonQueryData::m_saveKey,
                         [this](const KeyedAnswer::Reply &reply) {
                             if (reply.ok)
                                 saveReply(QJsonDocument::fromJson(reply.data).object());
                             else if (reply.unanswered())
                                 emit signalModuleManagerSaveUnanswered(
                                     QStringLiteral("保存超时，请稍后重试"));
                             else
                                 emit signalModuleManagerSaveUnanswered(
                                     QStringLiteral("网络异常，保存失败，请稍后重试"));
                         });
}

void CommonQueryData::queryContactUsData()
{
    m_contactKey = send(m_basePath + QLatin1String("zorpweb/contact/contact.action"),
                        &CommonQueryData::m_contactKey,
                        [this](const KeyedAnswer::Reply &reply) {
                            // A failed request emits nothing here; signalContactUsDataFailed
                            // stands for an answer that refuses.
                            if (reply.ok)
                                contactReply(QJsonDocument::fromJson(reply.data).object());
                        });
}

// Appends to out without clearing it. Modules whose module_state is not "1" are left out, while
// getAllModuleManagerData returns them too.
void CommonQueryData::getAddedModuleManagerData(QList<ModuleManagerInfo_t> &out) const
{
    for (const ModuleManagerInfo_t &info : m_added) {
        if (info.added_flag == QLatin1String("0") && info.module_state == QLatin1String("1"))
            out.append(info);
    }
}

void CommonQueryData::getNotAddedModuleManagerData(QList<ModuleManagerInfo_t> &out) const
{
    for (const ModuleManagerInfo_t &info : m_notAdded) {
        if (info.added_flag == QLatin1String("1") && info.module_state == QLatin1String("1"))
            out.append(info);
    }
}

void CommonQueryData::getAllModuleManagerData(QList<ModuleManagerInfo_t> &out) const
{
    out.append(m_added);
    out.append(m_notAdded);
}

void CommonQueryData::layoutReply(const QJsonObject &reply)
{
    if (!accepted(reply)) {
        moduleDataLoaded = false;
        emit signalModuleManagerDataFailed();
        return;
    }
    // Cleared after the acceptance check, so a refused reply keeps the last accepted layout.
    m_added.clear();
    m_notAdded.clear();
    double lowest = 99.0;
    // Both arrays share one lowest value, so the two lists get the same scale.
    const auto fill
        = [&lowest](const QJsonArray &array, const char *flag, QList<ModuleManagerInfo_t> &list) {
              for (const QJsonValue &value : array) {
                  const ModuleManagerInfo_t info = moduleFrom(value.toObject(), flag);
                  list.append(info);
                  if (info.heigh <= lowest)
                      lowest = info.heigh;
              }
          };
    fill(reply.value(QLatin1String("added")).toArray(), "0", m_added);
    fill(reply.value(QLatin1String("notadded")).toArray(), "1", m_notAdded);
    // The lowest module becomes one row high.
    if (lowest > 0 && lowest < 1) {
        // Heights 0.5, 1 and 1.5 give a factor of 2 and become 1, 2 and 3; widths stay as sent. A
        // lowest height of 0 or of 1 and more changes nothing, nor do two empty lists, which leave
        // lowest at 99.
        const double factor = 1 / lowest;
        for (ModuleManagerInfo_t &info : m_added)
            info.heigh *= factor;
        for (ModuleManagerInfo_t &info : m_notAdded)
            info.heigh *= factor;
    }
    // Set before the signal, so a slot that reads it sees the new state.
    moduleDataLoaded = true;
    emit signalModuleManagerDataUpdate();
}

void CommonQueryData::saveReply(const QJsonObject &reply)
{
    // The reply's content is not merged into the lists; the layout is fetched anew and layoutReply
    // sends the update signal.
    if (accepted(reply))
        queryModuleManagerData();
    else
        emit signalModuleManagerSaveDataFailed(text(reply, "errorMsg"));
}

void CommonQueryData::contactReply(const QJsonObject &reply)
{
    if (!accepted(reply)) {
        emit signalContactUsDataFailed(text(reply, "errorMsg"));
        return;
    }
    ContactUsInfo_t info;
    info.sprill = text(reply, "sprill");
    info.qq = text(reply, "qq");
    info.customerUrl = text(reply, "customerUrl");
    emit signalContactUsInfoData(info);
}
