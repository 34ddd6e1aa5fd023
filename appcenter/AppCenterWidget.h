#ifndef APPCENTERWIDGET_H
#define APPCENTERWIDGET_H

#include "CommonAppData.h"
#include "services/LogOutWidgetInterFace.h"
#include "services/PluginOpener.h"

#include <QList>
#include <QStringList>
#include <QVector>
#include <QWidget>

class DragHBoxLayout;
class FlowLayout;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
class itemOperateWidget;

// The page "应用中心": the shop's shortcut apps (a row of at most seven, reordered by
// dragging and saved on the server when the page is hidden), its ordered apps in service
// or expired with a search, and four recommended apps at a time.
class AppCenterWidget : public QWidget, public LogOutWidgetInterFace
{
    Q_OBJECT
public:
    explicit AppCenterWidget(QWidget *parent = nullptr);

    void visitReport() override;
    void refresh() { }

    // What the page shows, for its owner and its tests.
    QStringList currentShortcutOrder() const { return m_currentOrder; }
    QStringList savedShortcutOrder() const { return m_savedOrder; }
    QList<itemOperateWidget *> cards() const { return m_cards; }
    int shownCount() const { return m_shownCount; }
    int orderCount() const { return m_orderlist.size(); }
    QTimer *firstLoadTimer() const { return m_timer; }

signals:
    void refreshCommonAppList();

protected:
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void onSwitchStateChanged(int btnId);
    void onOperateBtnClicked(const QString &orderId, int operateType);
    void on_btn_search_clicked();
    void onScrollValueChanged(int value);
    void onScrollRangeChanged();
    void onTimerOut();
    void onCommonAppListChanged();
    void on_pushButton_clicked();
    void onRecommendAppList(QVector<recommendAppInfo> AppList);
    void onCommonAppListAnswered();

private:
    void buildForm();
    void setUi();
    void setCommonAppWidget(const QVector<ServiceMarketApp> &apps);
    void addShortcutTile(const QString &orderId, const QString &logo, const QString &name);
    void InitRecommandModel(const QVector<recommendAppInfo> &apps);
    void loadFwsAppWidgetList(int count);
    void refreshOrder();
    void clearLayout(QLayout *layout);
    int columns() const;
    int cardIndex(const QString &orderId) const;
    void connectScroll(bool on);
    void askForRow();

    bool m_hideOperations = false;
    QString m_category;
    int m_state = 2;
    QString m_searchText;
    QStringList m_savedOrder;
    QStringList m_currentOrder;
    // False until the row shows what the server holds: nothing is saved before that.
    bool m_rowKnown = false;
    bool m_rowAsked = false;
    QList<PluginOrder> m_orderlist;
    QList<itemOperateWidget *> m_cards;
    int m_shownCount = 0;
    FlowLayout *m_flow = nullptr;
    QTimer *m_timer = nullptr;
    int m_ticks = 0;
    int m_AppBeginIndex = 0;
    int m_AppEndIndex = 0;
    QVector<recommendAppInfo> m_recommends;

    QWidget *m_top = nullptr;
    DragHBoxLayout *m_commonApp = nullptr;
    QWidget *m_app = nullptr;
    QPushButton *m_btnUsing = nullptr;
    QPushButton *m_btnExpired = nullptr;
    QButtonGroup *m_tabs = nullptr;
    QLineEdit *m_search = nullptr;
    QPushButton *m_btnSearch = nullptr;
    QScrollArea *m_scroll = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_appList = nullptr;
    QVBoxLayout *m_emptyLayout = nullptr;
    QPushButton *m_nextBatch = nullptr;
    QWidget *m_recommend = nullptr;
    QVBoxLayout *m_recommendLayout = nullptr;
};

#endif // APPCENTERWIDGET_H
