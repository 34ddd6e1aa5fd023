#ifndef CMCOUPONTEMPTIPSWINDOW_H
#define CMCOUPONTEMPTIPSWINDOW_H

#include "commodity/kit/CMPromptBasicWindow.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QUrl>

#include <utility>

class DataMatch;
class QListWidget;

struct tempInfoStr
{
    QString tempId;
    QString tempName;
    QStringList imageLst;
};

// Picks one of the shop's coupon or seller-recommendation templates for the mobile description.
class CMCouponTempTipsWindow : public CMPromptBasicWindow
{
    Q_OBJECT
public:
    explicit CMCouponTempTipsWindow(const QString &name, QWidget *parent = nullptr);

    void setTempType(bool coupon);
    void getTempInfo();
    void getSelectedTemInfo(std::pair<QString, QStringList> &info) const;

    const QList<tempInfoStr> &templates() const { return m_templates; }
    QListWidget *listWidget() const { return m_list; }

protected slots:
    void onCancelApplyWindow() override;
    void onApplyWindow() override;
    void onSetTemp() override;

private slots:
    void netErrWithUrl(QUrl cur_url, QString err_hint, QString key);
    void dataBlock(QUrl cur_url, QByteArray data, QString file_name, QString key);
    void onCurrentRowChanged(int row);

private:
    void initImageWidget();

    QString m_basePath;
    DataMatch *m_dataMatch = nullptr;
    QString m_key;
    bool m_coupon = true;
    QList<tempInfoStr> m_templates;
    int m_selectedRow = -1;
    QListWidget *m_list = nullptr;
};

#endif // CMCOUPONTEMPTIPSWINDOW_H
