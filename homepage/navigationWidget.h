#ifndef NAVIGATIONWIDGET_H
#define NAVIGATIONWIDGET_H

#include "CommonQueryData.h"
#include "widgets/dialogs/HomeFrameDataStr.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <functional>

class ModuleManagerWindow;
class QLabel;
class QPushButton;
class QVBoxLayout;

extern const int g_nTipsLabelPosY;
extern const int g_nTipsAreaHeight;
extern const int g_nLionHeadHeight;

// The floating "楼层导航" panel of the custom-type home page: a button per added module, the
// entry to the module manager, folding under the lion head and a tip bubble on hover.
class navigationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit navigationWidget(QWidget *parent);

    void refreshData();
    void resetPos();
    void moveWidget(QPoint point);
    void foldNavigation();
    void unfoldNavigation();
    void resizeNavigation();
    void foldTips();
    void unFoldTips();
    void tipsAnimation(bool show);
    void addTipsArea();
    void removeTipsArea();
    void setModuleWidget(const QList<ModuleManagerInfo_t> &modules);
    // Which modules the page holds: the list leaves out those it lacks (none set: all). Which it
    // can show at all: "模块管理" offers only those.
    void setModuleFilter(std::function<bool(const QString &moduleId)> holds,
                         std::function<bool(const QString &moduleId)> offers = {});

    // Timer figures of the fold animation for the current list.
    int foldInterval() const;
    int foldStep() const;
    bool isFolding() const { return m_folding; }
    QWidget *container() const { return m_container; }
    QTimer *resizeTimer() { return &m_resizeTimer; }

    bool eventFilter(QObject *watched, QEvent *event) override;

    bool moduleListEmpty = false;
    QPointer<ModuleManagerWindow> moduleManagerWindow;

signals:
    void signalModuleBtnClicked(QString moduleId);

public slots:
    void onResizeTimerOver();
    void onTipsTimerOver();
    void onModuleManagerDataUpdate();
    void onModuleManagerBtnClicked();
    void onModuleBtnClicked();
    void onModuleManagerDestroyed();
    void onChangeIconSkin(HomeFrameDataStr::skinColorStr data);

private:
    void setUi();
    void setLocalStyle();
    QPoint clamped(QPoint point) const;
    void startFold();

    bool m_tipHidden = true;
    bool m_folding = false;
    bool m_pressed = false;
    bool m_moved = false;
    QPoint m_pressPoint;
    QSize m_savedParentSize;
    QTimer m_resizeTimer;
    QTimer m_tipsTimer;
    QLabel *m_tips = nullptr;
    QWidget *m_container = nullptr;
    QLabel *m_lion = nullptr;
    QWidget *m_moduleList = nullptr;
    QVBoxLayout *m_moduleLayout = nullptr;
    QWidget *m_titleBar = nullptr;
    QLabel *m_titleText = nullptr;
    QLabel *m_arrow = nullptr;
    std::function<bool(const QString &)> m_holds;
    std::function<bool(const QString &)> m_offers;
};

#endif // NAVIGATIONWIDGET_H
