#ifndef CMSAVELOCALDATE_H
#define CMSAVELOCALDATE_H

#include "childCommidityListStr.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QVector>

// Hands the result of one batch edit to the goods store writer in chunks of at most 10
// products, the next chunk once the writer has committed the previous one. Progress counts
// committed products. In child mode every product's SKU rows go with its chunk and are
// stored in the same transaction.
class CMSaveLocalDate : public QObject
{
    Q_OBJECT
public:
    static CMSaveLocalDate *getInstance();
    static void Destroy();

    bool stop_flag = false;

public slots:
    void saveMainProductDate(const QStringList &list_prd_ids,
                             const QVector<QStringList> &vec_field_value,
                             const QStringList &list_field);
    void saveChildProductDate(const QStringList &list_prd_ids,
                              const QVector<QStringList> &vec_field_value,
                              const QStringList &list_field,
                              const QList<childCommidityListStr> &list_child);
    // The writer's answer to a main chunk; answers to other requesters' chunks are not ours.
    void finished(int store_flag, quint64 requestId);

signals:
    // requestId: the chunk's own id, which the writer's answer carries.
    void setSelectedGoodsData(QStringList prd_ids,
                              QStringList fields,
                              QVector<QStringList> cur_result,
                              int param,
                              quint64 requestId);
    // Products of the batch stored so far.
    void savedNum(int num);
    // A chunk could not be stored (nothing of it was written) or the batch was refused; the
    // products counted by savedNum before stay stored.
    void saveFailed(int savedNum);

private:
    CMSaveLocalDate();
    void startBatch();
    void produceChunk();

    static CMSaveLocalDate *instance;
    static QMutex instance_mutex;

    QStringList m_columns;
    QStringList m_ids;
    QVector<QStringList> m_values;
    QStringList m_childColumns;
    QList<childCommidityListStr> m_childLists;
    int m_handed = 0;
    int m_saved = 0;
    bool m_childMode = false;
    int m_batch = 0;
    struct Chunk
    {
        quint64 requestId;
        int batch;
        int size;
    };
    // One entry per main chunk the writer has not answered yet.
    QList<Chunk> m_inFlight;
};

#endif // CMSAVELOCALDATE_H
