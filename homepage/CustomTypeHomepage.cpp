/*
 * Keeps the home page in step with the list of added modules. The constructor and each later data
 * update fetch that list and pass it to analysisModuleInfo, which switches the native cards and
 * the data page; an update then also tells the web page to reload. The navigation panel is made
 * last in the constructor, and the handlers that use it check for null first. Guide, menu and mask
 * events show, hide or restack the panel, while an event filter on it adjusts the room reserved at
 * the right.
 */
#include "CustomTypeHomepage.h"

#include "HomeGuidePage.h"
#include "ModuleManagerWindow.h"
#include "homepageMaskWidget.h"
#include "navigationWidget.h"

#include <QEvent>
#include <QJsonArray>

CustomTypeHomepage::CustomTypeHomepage(bool dataPage, QWidget *parent)
    : basicHomepageWidget(dataPage, parent)
{
    connect(CommonQueryData::getInstance(),
            &CommonQueryData::signalModuleManagerDataUpdate,
            this,
            &CustomTypeHomepage::onModuleDataUpdate);
    QList<ModuleManagerInfo_t> modules;
    CommonQueryData::getInstance()->getAddedModuleManagerData(modules);
    analysisModuleInfo(modules, true);
    initNavigationWidget();
}

void CustomTypeHomepage::analysisModuleInfo(const QList<ModuleManagerInfo_t> &modules, bool first)
{
    bool reminder = false;
    bool commonApps = false;
    bool rightColumn = false;
    bool dataPage = false;
    // An empty list has two meanings. On the first call with no data loaded yet it turns
    // everything on; in a later update, or once data is loaded, it means no modules and turns all
    // four flags off.
    if (modules.isEmpty()) {
        // Before any layout arrived (or after a failed query) everything shows.
        const bool everything = first && !CommonQueryData::getInstance()->moduleDataLoaded;
        reminder = commonApps = rightColumn = dataPage = everything;
    } else {
        const QMap<QString, QString> codes = moduleCodes();
        for (const ModuleManagerInfo_t &module : modules) {
            reminder = reminder || module.module_id == codes.value(QStringLiteral("remindModule"));
            commonApps
                = commonApps || module.module_id == codes.value(QStringLiteral("commonappModule"));
            rightColumn
                = rightColumn || module.module_id == codes.value(QStringLiteral("connectusModule"));
        }
        // One module of whatever kind is enough to keep the data page, even if no native card
        // matches.
        dataPage = true;
    }
    changeWebpage(dataPage);
    setNativeModuleState(reminder, commonApps, rightColumn);
}

void CustomTypeHomepage::onModuleDataUpdate()
{
    QList<ModuleManagerInfo_t> modules;
    CommonQueryData::getInstance()->getAddedModuleManagerData(modules);
    analysisModuleInfo(modules, false);
    QJsonArray ids;
    for (const ModuleManagerInfo_t &module : qAsConst(modules))
        ids.append(module.module_id);
    // Sent after the native cards are switched, with the ids in list order; an empty list goes out
    // as an empty array.
    sendMsgToH5(QStringLiteral("reloadPage"), {{QStringLiteral("moduleList"), ids}});
}

void CustomTypeHomepage::initNavigationWidget()
{
    m_navigation = new navigationWidget(this);
    m_navigation->setModuleFilter(
        [this](const QString &moduleId) { return holdsModule(moduleId); },
        [this](const QString &moduleId) { return offersModule(moduleId); });
    connect(m_navigation,
            &navigationWidget::signalModuleBtnClicked,
            this,
            &CustomTypeHomepage::onModuleBtnClicked);
    // If the guide is open now, homeGuidePageClosed shows the panel later, under the same
    // condition on the module list.
    m_navigation->setVisible(!HomeGuidePage::isHomeGuiPageVisible()
                             && !m_navigation->moduleListEmpty);
    setHasNavigation(true);
    // stackUnder only works between siblings, so the panel and the mask need the same parent.
    m_navigation->stackUnder(homepageMaskWidget::getInstance());
    // The cards leave the panel's column free while it shows, whichever road shows or hides it.
    m_navigation->installEventFilter(this);
    // The setVisible call above came before the filter was installed, so the first reserve has to
    // be set by hand.
    keepCardsClearOfTheNavigation();
}

void CustomTypeHomepage::keepCardsClearOfTheNavigation()
{
    // isHidden reflects the panel's own state, whereas isVisible would also be false while the
    // page itself is not on screen. A shown panel 60 wide reserves 74.
    const bool shown = m_navigation && !m_navigation->isHidden();
    setRightReserve(shown ? m_navigation->width() + 8 + 6 : 0);
}

bool CustomTypeHomepage::eventFilter(QObject *watched, QEvent *event)
{
    // These two events follow the panel's own show and hide calls even when the page is not
    // visible. The event is still passed on to the base class.
    if (watched == m_navigation
        && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        keepCardsClearOfTheNavigation();
    return basicHomepageWidget::eventFilter(watched, event);
}

void CustomTypeHomepage::onModuleBtnClicked(QString moduleId)
{
    moveToModule(moduleId);
}

void CustomTypeHomepage::refreshPage()
{
    if (m_navigation)
        m_navigation->refreshData();
}

void CustomTypeHomepage::maskWidgetHide()
{
    if (!m_navigation)
        return;
    // Undoes the order set by secondMenuShow: the panel comes back above the menu bar.
    if (menuBar())
        menuBar()->stackUnder(m_navigation);
    // While the module manager window exists the mask is switched through it; otherwise the shared
    // mask is hidden directly.
    if (m_navigation->moduleManagerWindow)
        m_navigation->moduleManagerWindow->setMaskWidgetVisible(false);
    else
        homepageMaskWidget::getInstance()->hide();
}

void CustomTypeHomepage::secondMenuShow()
{
    if (!m_navigation)
        return;
    if (m_navigation->moduleManagerWindow)
        m_navigation->moduleManagerWindow->setMaskWidgetVisible(true);
    m_navigation->stackUnder(homepageMaskWidget::getInstance());
}

void CustomTypeHomepage::homeGuidePageClosed()
{
    if (m_navigation && !m_navigation->moduleListEmpty)
        m_navigation->show();
}

void CustomTypeHomepage::guidePageShow()
{
    if (m_navigation)
        m_navigation->hide();
}

void CustomTypeHomepage::resizeEvent(QResizeEvent *event)
{
    basicHomepageWidget::resizeEvent(event);
    if (m_navigation)
        m_navigation->resetPos();
}
