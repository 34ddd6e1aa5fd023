/*
 * Declares the tab row's interface. Positions count from 0 at the left, except in tabClose(), and
 * change for existing tabs whenever one is added or closed, so a caller should hold on to the
 * CustomTab pointer and ask positionOf() again.
 */
#ifndef CUSTOMTABBAR_H
#define CUSTOMTABBAR_H

#include "CustomWidget.h"
#include "tabOpFlag.h"

#include <QList>

class CustomTab;
class QHBoxLayout;
class QPushButton;
class QScrollArea;

// The scrolling row of page tabs: at most 30, the newest at the left end (position 0), with an
// arrow box at the right end while they do not fit.
class CustomTabBar : public CustomWidget
{
    Q_OBJECT
public:
    // MaxTabs limits addPage(); TabStep is the pixels counted per tab when judging what fits and
    // where to scroll.
    enum { MaxTabs = 30, TabStep = 161 };

    explicit CustomTabBar(QWidget *parent = nullptr);

    int addPage(const int &pageKind, const QString &title);
    int setActiveIndex(const int &index);
    void setTabText(const int &position, const QString &text);
    void updateTabText(const int &position, const QString &text);
    void closeCurrentTab();
    void closeAllTab();

    // -1 when no tab is active, but 0 before the first page is added, so check count() as well.
    int currentIndex() const { return m_current; }
    int count() const { return m_tabs.size(); }
    // Null for a position out of range.
    CustomTab *tabAt(int position) const { return m_tabs.value(position); }
    int positionOf(CustomTab *tab) const { return m_tabs.indexOf(tab); }
    QWidget *arrowBox() const { return m_arrowBox; }
    QScrollArea *scrollArea() const { return m_scrollArea; }

    void
    setIcnAttr(const QString &normal, const QString &hover, const QSize &size, const QPoint &pos);
    void setTabStyleSheet(const QString &style);
    void removeTab(const int &position);
    void controlScrollBar();
    void littleStepScroll(int n);
    void setScrollValue(int delta);

public slots:
    void menuOp(const HomeFrameDataStr::tabOpFlag &op, CustomTab *cur_tab);
    void skinSetting();
    void closeTab(CustomTab *button);
    void updateIndex();
    void on_left_pb_clicked();
    void on_right_pb_clicked();

signals:
    // Asks whether a page may close; index counts from 1. The return value is that of the slot
    // called last, so connect just one that decides, and connect it directly.
    bool tabClose(int index);
    // new_index counts from 0, and is -1 once the last tab has been closed.
    void tabSwitch(int new_index);
    void tabOp(HomeFrameDataStr::tabOpFlag op, int index = 0);
    void tabOpInfo(QPoint pos, CustomTab *cur_tab);
    void leaveTab();
    void trigerText();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void activate(CustomTab *tab, int offset);
    void styleTab(CustomTab *tab, const QString &title);
    void updateRowSize(bool growing);
    void scrollBy(int delta);
    void scrollToPosition(int position);

    QScrollArea *m_scrollArea = nullptr;
    QWidget *m_row = nullptr;
    QHBoxLayout *m_rowLayout = nullptr;
    QWidget *m_arrowBox = nullptr;
    QPushButton *m_right = nullptr;
    QPushButton *m_left = nullptr;
    // Same order as the row's layout; the tabs themselves are owned by the row widget.
    QList<CustomTab *> m_tabs;
    QString m_normalTemplate;
    QString m_activeTemplate;
    int m_current = 0;
    QString m_iconNormal;
    QString m_iconHover;
    QSize m_iconSize;
    QPoint m_iconPos;
    QString m_tabStyle;
};

#endif // CUSTOMTABBAR_H
