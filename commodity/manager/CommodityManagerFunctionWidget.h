/*
 * Declares a tool bar widget that holds its buttons as single pointers and its menus in one array
 * indexed by an enum. Outside code reaches them through menu(), button() and action(), while
 * public slots take export errors and pushed messages. The private slots come in sets for a button
 * entered, a button left and a menu left, so one pointer movement from button to menu can involve
 * several of them. The unread state of each history has its own getter and setter.
 */
#ifndef COMMODITYMANAGERFUNCTIONWIDGET_H
#define COMMODITYMANAGERFUNCTIONWIDGET_H

#include <QString>
#include <QWidget>

// Forward declarations are enough here, because the header handles these types only through
// pointers; code that calls their members must include the real headers.
class CommodityManagerFunctionButton;
class CommodityManagerMenu;
class QAction;

// The tool bar of the commodity manager: six painted buttons and their hover menus, the
// unread marks of the import and export histories, disabled while a product download runs.
class CommodityManagerFunctionWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CommodityManagerFunctionWidget(QWidget *parent = nullptr);
    ~CommodityManagerFunctionWidget() override;

    void setVisibleSomeControlWidget(bool visible);
    bool hasUnReadImportHistory();
    bool hasUnReadExportHistory();
    void SethasUnReadImportHistory(bool unread);
    void SethasUnReadExportHistory(bool unread);
    bool bShowNoticeTips();

    // MenuCount must stay last: it is no menu but the length of m_menus. A new menu goes before it
    // and the array grows by itself.
    enum Menu { DownloadMenu, BatchMenu, ItemMenu, StoreMenu, ImportMenu, ExportMenu, MenuCount };
    // Expects a value below MenuCount. The result is null as long as no menu has been put into
    // that place.
    CommodityManagerMenu *menu(Menu which) const { return m_menus[which]; }
    CommodityManagerFunctionButton *button(const QString &objectName) const;
    QAction *action(const QString &text) const;
    // Static, so the path can be had without a tool bar object.
    static QString unreadFile();

public slots:
    void onExportError(QString text);
    void onPushMsg(int msgType, QString fileId, int state);

private slots:
    void onDownloadButtonMoveIn();
    void onDownloadButtonMoveOut();
    void onDownloadMenuMoveOut();
    void onDownloadMenuTriggered(QAction *action);
    void onBatchEditButtonMoveIn();
    void onBatchEditButtonMoveOut();
    void onBatchEditMenuMoveOut();
    void onBatchEditMenuHovered(QAction *action);
    void onBatchEditItemMenuMoveOut();
    void onBatchEditItemMenuTriggered(QAction *action);
    void onBatchEditStoreMenuMoveOut();
    void onBatchEditStoreMenuTriggered(QAction *action);
    void onImportButtonMoveIn();
    void onImportButtonMoveOut();
    void onImportMenuMoveOut();
    void onImportGoodHistoryAction();
    void onExportButtonMoveIn();
    void onExportButtonMoveOut();
    void onExportMenuMoveOut();
    void onExportChoosedAction();
    void onexportHistoryAction();
    void onNetworkStatusChanged();
    void onDownloadStopped(int reason);
    void hideAllSubMenu();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void openMenu(CommodityManagerFunctionButton *button, CommodityManagerMenu *menu, int lift);
    QPoint toastPoint(QWidget *button) const;
    bool readMark(const char *group, const char *logName);
    void writeMark(const char *group, bool unread);
    QAction *addEntry(CommodityManagerMenu *menu, const char *text);

    CommodityManagerFunctionButton *m_add = nullptr;
    CommodityManagerFunctionButton *m_upload = nullptr;
    CommodityManagerFunctionButton *m_download = nullptr;
    CommodityManagerFunctionButton *m_batch = nullptr;
    CommodityManagerFunctionButton *m_import = nullptr;
    CommodityManagerFunctionButton *m_export = nullptr;
    // The empty braces set every entry to null, so a menu not yet created can be told from one
    // that exists.
    CommodityManagerMenu *m_menus[MenuCount] = {};
    QAction *m_itemEntry = nullptr;
    QAction *m_storeEntry = nullptr;
    QAction *m_exportChecked = nullptr;
    QAction *m_exportGroup = nullptr;
};

#endif // COMMODITYMANAGERFUNCTIONWIDGET_H
