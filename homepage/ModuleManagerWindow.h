#ifndef MODULEMANAGERWINDOW_H
#define MODULEMANAGERWINDOW_H

#include "widgets/BasicTipsWidget.h"
#include "widgets/QCusToolTip.h"

#include <QMap>
#include <QStringList>
#include <QTimer>

#include <functional>

class CommonMaskWidget;
class CompactLayout;
class ModuleAddItem;
class ModuleAddedItem;
struct ModuleManagerInfo_t;

namespace Ui {
class ModuleManagerWindow;
}

// The "模块管理" dialog: added modules as tiles on the left, modules that can be added on the
// right; "保存" sends the new selection.
class ModuleManagerWindow : public BasicTipsWidget
{
    Q_OBJECT
public:
    // offers: which modules the home page can show at all; the others are not listed (none
    // set: all).
    explicit ModuleManagerWindow(QWidget *parent = nullptr,
                                 const std::function<bool(const QString &moduleId)> &offers = {});
    ~ModuleManagerWindow() override;

    void showCenter();
    void setMaskWidgetVisible(bool visible);
    bool maskWidgetVisible() const;

    ModuleAddItem *addRow(const QString &moduleId) const { return m_rows.value(moduleId); }
    ModuleAddedItem *tile(const QString &moduleId) const { return m_tiles.value(moduleId); }
    QWidget *tileArea() const;
    QTimer *closeTimer() { return &m_closeTimer; }

public slots:
    void onCancelWindow() override;
    void reject() override;
    void onSaveWindow() override;
    void onCloseTimeOut();
    void onModuleManagerDataUpdate();
    void onModuleManagerDataFailed(QString error);
    void onSaveUnanswered(const QString &reason);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restoreDefault();
    void setSavingLook(bool saving);
    void showTip(const QString &text, QCusToolTip::TipType_e type);
    void alignHeader();
    void fitTileWidths();

    Ui::ModuleManagerWindow *ui = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_addedHeader = nullptr;
    CompactLayout *m_tileLayout = nullptr;
    QTimer m_closeTimer;
    QMap<QString, ModuleAddItem *> m_rows;
    QMap<QString, ModuleAddedItem *> m_tiles;
    QStringList m_initialModuleIds;
    QStringList m_initialIds;
    QStringList m_unlistedAddedIds;
    CommonMaskWidget *m_mask = nullptr;
    bool m_closing = false;
    bool m_saving = false;
    QString m_saveText;
};

#endif // MODULEMANAGERWINDOW_H
