/*
 * Declares a card whose refresh may need two answers. onRefreshAppList is the entry; the list
 * slots accept what CommonAppData sends while a refresh is running, and the setters behind them
 * carry it on.
 */
#ifndef COMMONAPPWIDGET_H
#define COMMONAPPWIDGET_H

#include "appcenter/CommonAppData.h"
#include "widgets/dialogs/HomeFrameDataStr.h"

#include <QVector>
#include <QWidget>

namespace Ui {
class CommonAppWidget;
}

// The "常用应用" card: up to seven tiles of bought apps, then recommended ones, then "添加更多".
class CommonAppWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CommonAppWidget(QWidget *parent = nullptr);
    ~CommonAppWidget() override;

    void setCommonAppList(const QVector<commonAppInfo> &list);
    void setRecommendAppList(const QVector<recommendAppInfo> &list);
    void resetAppLayout();
    void resetWidgetLayout(int width);
    void clearLayout();
    bool isReady() const { return m_ready; }
    static int tileSpacingFor(int width);

public slots:
    void onRefreshAppList(bool refreshRecommendApp);
    void onCommonAppList(QVector<commonAppInfo> list);
    void onRecommendAppList(QVector<recommendAppInfo> list);
    void on_btn_more_clicked();
    void changeIconSkin(HomeFrameDataStr::skinColorStr skin);

private:
    Ui::CommonAppWidget *ui = nullptr;
    QVector<commonAppInfo> m_commons;
    QVector<recommendAppInfo> m_recommends;
    bool m_refreshRecommendApp = false;
    // False from the start of a refresh until its tiles or the empty page are shown; starts true
    // so that the first refresh can run.
    bool m_ready = true;
    // App tiles counted so far in this refresh, without the add tile.
    int m_tiles = 0;
};

#endif // COMMONAPPWIDGET_H
