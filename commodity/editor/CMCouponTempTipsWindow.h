/*
 * A dialog that queries templates, shows them as tiles and hands out the chosen one. Call
 * setTempType() first, run the dialog, then read getSelectedTemInfo().
 */
#ifndef CMCOUPONTEMPTIPSWINDOW_H
#define CMCOUPONTEMPTIPSWINDOW_H

#include "commodity/kit/CMPromptBasicWindow.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QUrl>

#include <utility>

class QListWidget;

// One template as parsed from the answer; imageLst keeps the server's picture order.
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
    // Fills in id and picture addresses, or leaves info as it was when nothing is selected.
    void getSelectedTemInfo(std::pair<QString, QStringList> &info) const;

    const QList<tempInfoStr> &templates() const { return m_templates; }
    // Null until a usable answer has arrived.
    QListWidget *listWidget() const { return m_list; }

protected slots:
    void onCancelApplyWindow() override;
    void onApplyWindow() override;
    void onSetTemp() override;

private slots:
    void onCurrentRowChanged(int row);

private:
    void templatesAnswered(const QByteArray &data);
    void initImageWidget();

    QString m_basePath;
    // Number of the newest query; an answer with a lower number is ignored.
    int m_query = 0;
    bool m_coupon = true;
    QList<tempInfoStr> m_templates;
    // Index into templates(), -1 while nothing is selected.
    int m_selectedRow = -1;
    QListWidget *m_list = nullptr;
};

#endif // CMCOUPONTEMPTIPSWINDOW_H
