/*
 * Declares a strip that hides its two parts, a home tab and a tab row, behind one set of slots and
 * signals. Requests enter through the public slots, and the results leave through tabSwitch, tabOp
 * and tabClose for the owner to act on.
 */
#ifndef TABWIDGET_H
#define TABWIDGET_H

#include "CustomWidget.h"
#include "app/CommonMethod.h"
#include "tabOpFlag.h"
#include "widgets/dialogs/HomeFrameDataStr.h"

class CustomTab;
class CustomTabBar;
class QHBoxLayout;
class tabMenu;

// The tab strip of the main window: the fixed home tab (index 0) and the row of page tabs
// (index t is row position t - 1).
class TabWidget : public CustomWidget
{
    Q_OBJECT
public:
    explicit TabWidget(QWidget *parent = nullptr);

    int getActtiveIndex() const;
    CustomTab *homeTab() const { return m_mainPage; }
    CustomTabBar *tabBar() const { return m_tabBar; }
    tabMenu *menu() const { return m_menu; }
    void setMainPage(const pageType &kind, const QString &title);
    void setNewStyle(CustomTab *tab, const QString &text);
    QString setNewColor();
    void initMenu();
    void initActions();

public slots:
    int addTab(pageType page_type, QString title);
    void udpateTabTxt(int new_index, QString new_text);
    void setCurrentIndex(int index = -1);
    void loadFinished();
    void skinSetting(HomeFrameDataStr::skinColorStr data);
    void leaveTab();
    void processShortKey(int key);
    void tabOpInfo(QPoint pos, CustomTab *cur_tab);
    void closeAll();

signals:
    // A signal with an answer: the emitter receives what the connected slot returns, and false
    // when nothing is connected.
    bool tabClose(int index);
    void tabSwitch(int new_index);
    void tabOp(HomeFrameDataStr::tabOpFlag op, int index = 0);

private:
    void init();
    void showHome();
    void onRowSwitch(int position);

    QHBoxLayout *m_layout = nullptr;
    CustomTab *m_mainPage = nullptr;
    CustomTabBar *m_tabBar = nullptr;
    // Style sheets with numbered marks, set in init; setNewStyle needs them filled in before it
    // runs.
    QString m_normalTemplate;
    QString m_activeTemplate;
    tabMenu *m_menu = nullptr;
    // The tab of the latest tabOpInfo call, not owned here.
    CustomTab *m_menuTab = nullptr;
};

#endif // TABWIDGET_H
