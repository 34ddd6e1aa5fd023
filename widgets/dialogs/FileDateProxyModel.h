#ifndef FILEDATEPROXYMODEL_H
#define FILEDATEPROXYMODEL_H

#include <QIdentityProxyModel>

// Shows a file dialog's modification dates in Chinese ("2026/12/27 21:13"), whatever the
// desktop's locale, which would give "27 Dec".
class FileDateProxyModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit FileDateProxyModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant
    headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static QString dateText(const QDateTime &time);
};

#endif // FILEDATEPROXYMODEL_H
