#ifndef CMTABLEMODEL_H
#define CMTABLEMODEL_H

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QStringList>

// The rows of a batch-edit preview as plain string lists: a title list (column 1, with an
// optional marker in entry [1]: "checkbox…" for a check row, "number" for a row whose column 0
// shows entry [2]), then the current, modified and fourth values (columns 2, 3 and 4).
class CMTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit CMTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant
    headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setHorizontalHeader(const QStringList &header);
    void setColumnCountValue(int count);
    void setRowCountValue(int count);

    void setData(const QList<QStringList> &title, const QList<QStringList> &cur);
    void setData(const QList<QStringList> &title,
                 const QList<QStringList> &cur,
                 const QList<QStringList> &modify,
                 const QList<QStringList> &fourth);
    void updateTitleData(const QList<QStringList> &title, const QList<QStringList> &cur);
    void beginInsertRowsData(int first,
                             int last,
                             const QList<QStringList> &title,
                             const QList<QStringList> &cur);
    void setModifyData(const QList<QStringList> &modify);
    // The modified values of the refused rows stand in red: they cannot be saved.
    void setModifyData(const QList<QStringList> &modify, const QSet<int> &refused);
    QSet<int> refusedRows() const { return m_refused; }

    QList<QStringList> getTitleDataLst() const { return m_title; }
    QList<QStringList> getCurValueDataLst() const { return m_cur; }
    QList<QStringList> getModifyValueDataLst() const { return m_modify; }

    static bool isCheckRow(const QStringList &title);

private:
    void raiseRowCount();

    QStringList m_header;
    int m_columns = 0;
    int m_rows = 0;
    QList<QStringList> m_title;
    QList<QStringList> m_cur;
    QList<QStringList> m_modify;
    QList<QStringList> m_fourth;
    QSet<int> m_refused;
};

#endif // CMTABLEMODEL_H
