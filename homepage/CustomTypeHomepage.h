#ifndef CUSTOMTYPEHOMEPAGE_H
#define CUSTOMTYPEHOMEPAGE_H

#include "CommonQueryData.h"
#include "basicHomepageWidget.h"

class navigationWidget;

// The home page of merchants of type "C", "Z", "P" and "LP": the module layout the merchant
// edits decides which native cards show, the data page renders the other modules, and a floor
// navigation scrolls to them and opens the module manager.
class CustomTypeHomepage : public basicHomepageWidget
{
    Q_OBJECT
public:
    explicit CustomTypeHomepage(bool dataPage, QWidget *parent = nullptr);

    void analysisModuleInfo(const QList<ModuleManagerInfo_t> &modules, bool first);
    void initNavigationWidget();
    navigationWidget *navigation() const { return m_navigation; }

public slots:
    void onModuleBtnClicked(QString moduleId);
    void onModuleDataUpdate();

protected slots:
    void refreshPage() override;
    void maskWidgetHide() override;
    void secondMenuShow() override;
    void homeGuidePageClosed() override;
    void guidePageShow() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keepCardsClearOfTheNavigation();

    navigationWidget *m_navigation = nullptr;
};

#endif // CUSTOMTYPEHOMEPAGE_H
