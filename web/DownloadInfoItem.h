#ifndef DOWNLOADINFOITEM_H
#define DOWNLOADINFOITEM_H

#include "webDownloadRecord.h"

#include <QWidget>

// One ended download in the pop-up: its name, size and outcome.
class DownloadInfoItem : public QWidget
{
    Q_OBJECT
public:
    explicit DownloadInfoItem(QWidget *parent = nullptr);

    void setItemInfo(const DownloadItemInfo_t &info);
    DownloadItemInfo_t itemInfo() const { return m_info; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DownloadItemInfo_t m_info;
};

#endif // DOWNLOADINFOITEM_H
