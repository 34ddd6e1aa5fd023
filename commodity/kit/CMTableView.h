/*
 * Pairs a table view with its own model and delegate, so callers hand over plain string lists and
 * need not build a model themselves.
 */
#ifndef CMTABLEVIEW_H
#define CMTABLEVIEW_H

#include <QList>
#include <QSet>
#include <QStringList>
#include <QTableView>

class CheckBoxDelegate;
class CMTableModel;

// The read-only preview table of the batch edits and of the detail editor.
class CMTableView : public QTableView
{
    Q_OBJECT
public:
    explicit CMTableView(QWidget *parent = nullptr);
    ~CMTableView() override;

    void setData(const QList<QStringList> &title, const QList<QStringList> &cur);
    void setData(const QList<QStringList> &title,
                 const QList<QStringList> &cur,
                 const QList<QStringList> &modify,
                 const QList<QStringList> &fourth);
    void updateTitleData(const QList<QStringList> &title, const QList<QStringList> &cur);
    // Both lists are complete and replace the old ones; first tells from which row on they
    // changed.
    void beginInsertRows(int first,
                         int last,
                         const QList<QStringList> &title,
                         const QList<QStringList> &cur);
    void setModifyData(const QList<QStringList> &modify);
    // refused holds row numbers counted from 0.
    void setModifyData(const QList<QStringList> &modify, const QSet<int> &refused);
    QList<QStringList> getTitleDataLst() const;
    QList<QStringList> getCurValueDataLst() const;
    QList<QStringList> getModifyValueDataLst() const;

    void setHeaderData(const QStringList &header);
    void setColumnConunt(int count);
    void setRowConunt(int count);
    void setAutoHideScrollBar(bool autoHide);

    // The view keeps ownership; the pointer is dead once the view is destroyed.
    CMTableModel *tableModel() const { return m_model; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Created without a parent; the destructor deletes it.
    CMTableModel *m_model = nullptr;
    CheckBoxDelegate *m_delegate = nullptr;
    // Read by eventFilter for each event of the view itself.
    bool m_autoHideScrollBar = false;
};

#endif // CMTABLEVIEW_H
