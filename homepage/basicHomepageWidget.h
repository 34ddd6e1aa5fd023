#ifndef BASICHOMEPAGEWIDGET_H
#define BASICHOMEPAGEWIDGET_H

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

class AdvertisementWidget;
class AnnoucementWidget;
class CommonAppWidget;
class ContactUsWidget;
class ImageViewLabel;
class QScrollArea;
class QVBoxLayout;
class RemindWidget;
class RenewalWidget;
class webView;
namespace HomeFrameDataStr {
struct skinColorStr;
}

// The native home page: a scrollable column of cards under the workbench menu bar, with the
// platform's H5 data page below the cards, bridged to the program.
class basicHomepageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit basicHomepageWidget(bool dataPage, QWidget *parent = nullptr);
    ~basicHomepageWidget() override;

    void initNativeModule(bool reminder, bool commonApps, bool contactUs, bool announcements);
    void setNativeModuleState(bool reminder, bool leftColumn, bool rightColumn);
    void moveToModule(const QString &moduleId);
    // Whether the page shows the module now: its own card, or the data page for the others.
    bool holdsModule(const QString &moduleId) const;
    // Whether the page can show the module at all: every module but the native cards of
    // another merchant type.
    bool offersModule(const QString &moduleId) const;
    void changeWebpage(bool dataPage);
    static void sendMsgToH5(const QString &type, const QJsonObject &content);
    static void setH5IconColor();
    static QString getDataWebUrl();
    // The colour the page is drawn on, under its cards and its data page.
    static QColor pageGround();
    static QString getKvrUrl();
    void hideAdvertisement();

    // The card area, the cards and the data page view (null while not made).
    QScrollArea *scrollArea() const { return m_scrollArea; }
    QWidget *moduleWidget() const { return m_moduleWidget; }
    QWidget *leftColumn() const { return m_leftColumn; }
    QWidget *rightColumn() const { return m_rightColumn; }
    RemindWidget *remindWidget() const { return m_remind; }
    CommonAppWidget *commonAppWidget() const { return m_commonApp; }
    ContactUsWidget *contactUsWidget() const { return m_contactUs; }
    AnnoucementWidget *annoucementWidget() const { return m_annoucement; }
    RenewalWidget *renewalWidget() const { return m_renewal; }
    ImageViewLabel *bannerWidget() const { return m_banner; }
    AdvertisementWidget *advertisementWidget() const;
    webView *dataPageView() const { return m_view; }
    bool tradeCentreShown() const { return m_tradeCentreShown; }
    bool pageScrollsItself() const { return m_pageScrolls; }
    QMap<QString, QString> moduleCodes() const { return m_moduleCodes; }
    // The moment of the last accepted refresh (tests move it back instead of waiting).
    void setLastRefresh(const QDateTime &when) { m_lastRefresh = when; }

signals:
    void refreshAppList(bool refreshRecommendApp);

public slots:
    void onRefreshPage();

protected slots:
    virtual void refreshPage() { }
    virtual void maskWidgetHide() { }
    virtual void secondMenuShow() { }
    virtual void homeGuidePageClosed() { }
    virtual void guidePageShow() { }
    void onSecondMenuShow();
    void onMaskWidgetHide();
    void onBannerVisible(bool visible);
    void onAdvertisementVisible(bool visible);
    void onHomepageH5Msg(QJsonObject msg);
    void onHomeGuidePageClosed();
    void onRefreshCommonAppWidget();
    void changeIconSkin();
    void onRenewalDataChanged();
    void onWebviewScroll(int steps);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void resetWidgetLayout();
    void setHasNavigation(bool has) { m_hasNavigation = has; }
    // Keeps the cards clear of a panel floating at the page's right edge (0: none).
    void setRightReserve(int reserve);
    QString supplierType() const { return m_supplierType; }
    // The menu bar, when the workbench provides one, is stacked over the page.
    QWidget *menuBar() const { return m_menuBar; }

private:
    void buildDataPage();
    void loadStyleSheet(const QString &name);
    void fitTradeCentre();

    QString m_supplierType;
    int m_rightReserve = 0;
    QWidget *m_menuBar = nullptr;
    QWidget *m_secondMenu = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QWidget *m_moduleWidget = nullptr;
    QVBoxLayout *m_moduleLayout = nullptr;
    QVBoxLayout *m_cardsLayout = nullptr;
    QWidget *m_leftColumn = nullptr;
    QWidget *m_rightColumn = nullptr;
    QWidget *m_webviewWidget = nullptr;
    QVBoxLayout *m_webviewLayout = nullptr;
    ImageViewLabel *m_banner = nullptr;
    QPointer<AdvertisementWidget> m_advertisement;
    RenewalWidget *m_renewal = nullptr;
    RemindWidget *m_remind = nullptr;
    CommonAppWidget *m_commonApp = nullptr;
    ContactUsWidget *m_contactUs = nullptr;
    AnnoucementWidget *m_annoucement = nullptr;
    webView *m_view = nullptr;
    bool m_tradeCentreShown = false;
    bool m_renewalMerchant = false;
    bool m_pageScrolls = false;
    bool m_hasNavigation = false;
    QDateTime m_lastRefresh;
    QMap<QString, QString> m_moduleCodes;
};

#endif // BASICHOMEPAGEWIDGET_H
