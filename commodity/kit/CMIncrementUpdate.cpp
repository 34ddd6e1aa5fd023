/*
 * Brings the local copy of uploaded products up to date, one product at a time. setUpdateData
 * fills the queue, updateMainProduct asks the server for the first code, and takeAnswer writes the
 * result to the store, announces the row and moves on to the next code. If the record cannot be
 * had, the uploaded values alone are written. m_asking and the request number decide whether an
 * answer still counts, and a single-product update releases the object when it is done.
 */
#include "CMIncrementUpdate.h"

#include "GoodsPageState.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/goodsApi.h"

#include <QDebug>
#include <QJsonArray>
#include <QMutexLocker>
#include <QPointer>

namespace {
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss.z";

// Links a key of the uploaded change to a store field; the local name is also the key under which
// the server's record holds the value.
struct Column
{
    const char *uploadKey; // empty: read from the server only
    const char *local;
};

// The first nine are the uploadable fields.
const Column kColumns[] = {
    {"cmTitle", "cmTitle"},
    {"itemCode", "supplierCmCode"},
    {"mainPrice", "price"},
    {"mainInv", "invQty"},
    {"sellPoint", "sellPoint"},
    {"assortCode", "assortCode"},
    {"saleSet", "saleStatus"},
    {"saleDate", "effectiveDate"},
    {"freightTemplateId", "freightTemplateId"},
    {"", "cmmdtyType"},
    {"", "categoryCode"},
    {"", "categoryName"},
    {"", "brandCode"},
    {"", "brandName"},
    {"", "lastModifyTime"},
    {"", "freightTemplateName"},
    {"", "assortName"},
};
// Has to equal the number of leading rows in kColumns that have an upload key, since both
// setModifyInfo overloads use it as their limit.
constexpr int kUploadable = 9;
} // namespace

CMIncrementUpdate *CMIncrementUpdate::instance = nullptr;
QMutex CMIncrementUpdate::instance_mutex;

CMIncrementUpdate *CMIncrementUpdate::getInstance()
{
    if (!instance) {
        QMutexLocker locker(&instance_mutex);
        // The second check, made under the lock, keeps two callers that both found no instance
        // from creating two.
        if (!instance)
            instance = new CMIncrementUpdate;
    }
    return instance;
}

void CMIncrementUpdate::deleteInstance()
{
    CMIncrementUpdate *current = nullptr;
    {
        // The pointer is taken and cleared under the lock, and the object is released outside it.
        // The next getInstance then makes a fresh one.
        QMutexLocker locker(&instance_mutex);
        current = instance;
        instance = nullptr;
    }
    if (current)
        current->release();
}

bool CMIncrementUpdate::exists()
{
    return instance != nullptr;
}

QString CMIncrementUpdate::localWriteFailedText()
{
    return QStringLiteral("上传成功，但本地商品信息未能更新");
}

CMIncrementUpdate::CMIncrementUpdate()
{
    qRegisterMetaType<QList<mainCommidityStr>>("QList<mainCommidityStr>");
    // The goods manager redraws the refreshed rows.
    connect(this,
            &CMIncrementUpdate::sendUpdateDate,
            GoodsPageState::getInstance(),
            &GoodsPageState::itemsChanged);
}

CMIncrementUpdate::~CMIncrementUpdate() = default;

// Cancels whatever is still open: a queued takeAnswer stops at m_asking, and a late server reply
// no longer matches the request number. Deletion is deferred because takeAnswer calls this on its
// own object.
void CMIncrementUpdate::release()
{
    m_asking = false;
    m_pending.clear();
    ++m_request;
    deleteLater();
}

QDateTime CMIncrementUpdate::parseTime(const QString &text)
{
    QDateTime time = QDateTime::fromString(text, QLatin1String(kTimeFormat));
    // A text that ends at the seconds fails the first format and is read by this one. If both
    // fail, the time returned is invalid, which checkTimeValid handles.
    if (!time.isValid())
        time = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return time;
}

// Replaces the queue. Changes are matched to codes by their productCode, so the two lists need not
// have the same order.
void CMIncrementUpdate::setUpdateData(const QStringList &codes,
                                      const QList<QMap<QString, QVariant>> &changes)
{
    m_pending = codes;
    m_changes = changes;
    updateMainProduct();
}

// Updates one product, after which takeAnswer releases the object instead of going on, so
// incrementUpdateOver is not emitted on this path.
void CMIncrementUpdate::setUpdateData(const QMap<QString, QVariant> &change)
{
    m_pending.append(change.value(QStringLiteral("productCode")).toString());
    m_changes.append(change);
    updateMainProduct();
    m_single = true;
}

void CMIncrementUpdate::updateMainProduct()
{
    if (m_pending.isEmpty()) {
        m_asking = false;
        emit incrementUpdateOver();
        return;
    }
    // The two shortcuts below queue takeAnswer instead of calling it. A direct call would nest one
    // level deeper for each product in a long batch, and for a single product it would run before
    // m_single is set. Their code 1 stands for no record; any value but 0 does.
    m_asking = true;
    if (m_silent) {
        // The server met the limit for an earlier product: the others do not wait it out too.
        QMetaObject::invokeMethod(
            this, [this] { takeAnswer(1, QJsonObject()); }, Qt::QueuedConnection);
        return;
    }
    if (goodsApi::getInstance()->getDownloadStatus()) {
        // A download holds the goods API: the record cannot be asked for, the uploaded
        // values are written alone.
        qDebug() << "CMIncrementUpdate: a download runs, the record is not asked for";
        QMetaObject::invokeMethod(
            this, [this] { takeAnswer(1, QJsonObject()); }, Qt::QueuedConnection);
        return;
    }
    // An answer of a request before a restart is not the open request's.
    const int request = ++m_request;
    goodsApi::getInstance()->call(
        goodsApi::OpMainProductList,
        goodsApi::ParamMap {{QStringLiteral("productCode"), m_pending.first()},
                            {QStringLiteral("updateType"), QStringLiteral("2")}},
        this,
        [this, request](int err_code, const QJsonObject &obj) {
            if (request != m_request)
                return;
            if (err_code == goodsApi::NoAnswer)
                m_silent = true;
            takeAnswer(err_code, obj);
        });
}

void CMIncrementUpdate::takeAnswer(int err_code, const QJsonObject &reply)
{
    // Drops an answer that arrives after release() or after the product was already handled.
    if (!m_asking || m_pending.isEmpty())
        return;
    m_asking = false;
    const QString code = m_pending.first();
    QMap<QString, QVariant> change;
    for (int i = 0; i < m_changes.size(); ++i) {
        if (m_changes.at(i).value(QStringLiteral("productCode")).toString() == code) {
            change = m_changes.takeAt(i);
            break;
        }
    }

    QStringList fields;
    QStringList values;
    if (err_code == 0) {
        // An empty or missing list gives an empty record, whose time is invalid, so only the
        // uploaded values are written.
        const QJsonObject record
            = reply.value(QStringLiteral("resultInfo")).toArray().first().toObject();
        const QDateTime serverTime
            = parseTime(GoodsJson::textOf(record.value(QStringLiteral("lastModifyTime"))));
        // A clearly newer server record replaces all listed fields, with the uploaded values on
        // top; otherwise only the uploaded values are stored.
        if (checkTimeValid(code, serverTime))
            setModifyInfo(record, change, fields, values);
        else
            setModifyInfo(change, fields, values);
    } else {
        setModifyInfo(change, fields, values);
    }
    // Fields and values are parallel lists, so both get the same three additions in the same
    // order. They clear the modified mark, the failure mark and the failure reason.
    fields << QStringLiteral("isModified") << QStringLiteral("upLoadFail")
           << QStringLiteral("upLoadFailReson");
    values << QStringLiteral("0") << QStringLiteral("0") << QString();

    CommidityDataStore *store = CommidityDataStore::getInstance();
    QVector<QStringList> rows {values};
    // Not written, the product stays marked modified as stored.
    const bool written = store->setCurHisMainPrdData({code}, fields, rows) == 0;
    if (!written)
        qDebug() << "CMIncrementUpdate: the local copy of an uploaded product was not updated";
    QVector<mainCommidityStr> records;
    // Read back from the store even after a failed write, so the row that is announced shows what
    // is really stored.
    store->getSelectedGoodsData({code}, QStringList(), records);

    // A slot connected to these signals may delete this object, so no member is touched after an
    // emit until the pointer has been checked.
    QPointer<CMIncrementUpdate> self(this);
    if (!records.isEmpty())
        emit sendUpdateDate({records.first()});
    if (self && !written)
        emit localWriteFailed(code);
    if (!self)
        return;
    if (m_single) {
        // The pointer is cleared only if it still refers to this object, as deleteInstance may
        // already have detached it and a new instance may have taken its place.
        if (instance == this) {
            QMutexLocker locker(&instance_mutex);
            instance = nullptr;
        }
        release();
        return;
    }
    // Removes every repeat of the code, so a code queued twice is handled once.
    m_pending.removeAll(code);
    updateMainProduct();
}

// True only if the server's time is later than the stored one by more than NewerBySeconds; a
// difference of exactly that many seconds is not enough. A product that is not in the store gives
// false.
bool CMIncrementUpdate::checkTimeValid(const QString &code, const QDateTime &serverTime)
{
    QVector<QStringList> rows;
    CommidityDataStore::getInstance()->getSelectedGoodsData(
        {code}, {QStringLiteral("lastModifyTime")}, rows, 0);
    if (rows.isEmpty())
        return false;
    const QDateTime local = parseTime(rows.first().value(0));
    // An unreadable time on either side counts as no difference.
    if (!local.isValid() || !serverTime.isValid())
        return false;
    return local.secsTo(serverTime) > NewerBySeconds;
}

// Collects only the fields present in the change, so the store keeps its values for the others.
void CMIncrementUpdate::setModifyInfo(const QMap<QString, QVariant> &change,
                                      QStringList &fields,
                                      QStringList &values)
{
    for (int i = 0; i < kUploadable; ++i) {
        const QString key = QLatin1String(kColumns[i].uploadKey);
        if (!change.contains(key))
            continue;
        fields << QLatin1String(kColumns[i].local);
        values << change.value(key).toString();
    }
}

// Fills all 17 fields. If the change holds only mainPrice, price comes from the change and the
// other 16, lastModifyTime among them, come from the server's record.
void CMIncrementUpdate::setModifyInfo(const QJsonObject &record,
                                      const QMap<QString, QVariant> &change,
                                      QStringList &fields,
                                      QStringList &values)
{
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        const QString local = QLatin1String(kColumns[i].local);
        const QString key = QLatin1String(kColumns[i].uploadKey);
        fields << local;
        if (i < kUploadable && change.contains(key))
            values << change.value(key).toString();
        else
            values << GoodsJson::textOf(record.value(local));
    }
}
