#ifndef CMPRODUCTDETAILMOBILEWIDGET_H
#define CMPRODUCTDETAILMOBILEWIDGET_H

#include "CMProductDetailBasicWidget.h"

#include <QList>
#include <QMap>
#include <QStringList>

class QNetWorkLabel;
class QStackedLayout;

struct mobileDetailModuleStr
{
    int pageIndex = -1;
    QString moduleStatus;
    QString moduleName;
    QString moduleId;
    QString couponId;
    QString oldCouponId;
    QString tuijianId;
    QString oldTuijianId;
    QStringList imgUrl;
};

// The page "商品详情（手机端）": one sub-page per shown module of the mobile description —
// pictures, a coupon or recommendation template, or a fixed sample.
class CMProductDetailMobileWidget : public CMProductDetailBasicWidget
{
    Q_OBJECT
public:
    explicit CMProductDetailMobileWidget(QWidget *parent = nullptr);
    ~CMProductDetailMobileWidget() override;

    void setupUI(const QJsonObject &detail) override;
    int getSaveDataJsonOnject(QJsonObject &out, bool checkOnly) override;
    void currentWidgetChanged(int index) override;
    void setUpuiInit(const QJsonObject &detail);
    QWidget *getModuleWidget(const QJsonObject &module);

    static constexpr int MaxPictures = 20;

    QStackedLayout *stackedLayout() const { return m_stackedLayout; }
    QList<QNetWorkLabel *> moduleLabels(const QString &moduleId) const
    {
        return m_moduleLabels.value(moduleId);
    }
    QWidget *moduleWidget(const QString &moduleId) const { return m_moduleWidgets.value(moduleId); }
    const QList<mobileDetailModuleStr *> &modules() const { return m_modules; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onImageClicked();
    void onImageDelete();

private:
    QNetWorkLabel *
    addPictureSlot(QWidget *page, const QString &moduleId, const QString &url, bool editable);
    QWidget *templatePage(const QString &moduleId, const QStringList &urls, bool clickable);
    void clearModules();

    QStackedLayout *m_stackedLayout = nullptr;
    QList<mobileDetailModuleStr *> m_modules;
    QMap<QString, QWidget *> m_moduleWidgets;
    QMap<QString, QList<QNetWorkLabel *>> m_moduleLabels;
    QList<QWidget *> m_addableWidgets;
};

#endif // CMPRODUCTDETAILMOBILEWIDGET_H
