/*
 * Replaces just the date cells and the column headings of a file model, and only for the display
 * role; other requests pass through to the identity proxy unchanged.
 */
#include "FileDateProxyModel.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

namespace {
// The columns of QFileSystemModel.
enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn };
} // namespace

FileDateProxyModel::FileDateProxyModel(QObject *parent)
    : QIdentityProxyModel(parent)
{ }

// Months and hours are padded and hours run to 23, giving "2026/03/05 09:07"; an invalid time
// gives an empty string.
QString FileDateProxyModel::dateText(const QDateTime &time)
{
    return QLocale(QLocale::Chinese, QLocale::China)
        .toString(time, QStringLiteral("yyyy/MM/dd HH:mm"));
}

QVariant FileDateProxyModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole && index.column() == DateColumn) {
        // The index belongs to the proxy and must be mapped before the file model can use it. With
        // another kind of source, the base class answers.
        if (auto *files = qobject_cast<QFileSystemModel *>(sourceModel()))
            return dateText(files->lastModified(mapToSource(index)));
    }
    return QIdentityProxyModel::data(index, role);
}

QVariant FileDateProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        // The order must match the Column enum, whose values index this array.
        static const char *const names[] = {"名称", "大小", "类型", "修改日期"};
        if (section >= NameColumn && section <= DateColumn)
            return QString::fromUtf8(names[section]);
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}
