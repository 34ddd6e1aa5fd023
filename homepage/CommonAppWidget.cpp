/*
 * Fills a grid with app tiles in a chain that may wait for two answers. onRefreshAppList clears
 * m_ready and asks for the bought apps; setCommonAppList takes them and, if places are left, goes
 * on to recommended apps, fresh or cached; resetAppLayout or the empty page ends the chain and
 * sets m_ready again. While m_ready is false a second refresh is ignored, and while it is true
 * arriving lists are ignored. A new way out of the chain must therefore set m_ready, or the card
 * stops refreshing.
 */
#include "CommonAppWidget.h"

#include "AppWidget.h"
#include "HomeResources.h"
#include "app/CommonMethod.h"
#include "app/CommonUtils.h"
#include "appcenter/EmptyOrderWidget.h"
#include "net/Url.h"
#include "settings/skinManagerApi.h"
#include "telemetry/BurPointDataManager.h"
#include "ui_CommonAppWidget.h"

#include <QJsonObject>
#include <QLabel>

namespace {
// Seven app tiles and the add tile fill two rows of four.
const int kAppPlaces = 7;
}

CommonAppWidget::CommonAppWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CommonAppWidget)
{
    HomeResources::ensureLoaded();
    ui->setupUi(this);
    ui->noappLayout->addWidget(new EmptyOrderWidget(3, ui->widget_noapp));
    ui->gridLayout->setVerticalSpacing(40);
    ui->gridLayout->setContentsMargins(0, 0, 0, 0);
    ui->gridLayout->setHorizontalSpacing(
        qMax(0, tileSpacingFor(parentWidget() ? parentWidget()->width() - 6 : 1280)));
    setAttribute(Qt::WA_StyledBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(270);
    ui->btn_more->setCursor(Qt::PointingHandCursor);
    CommonUtils::usesWidgetRectLayout(
        {ui->label_icon, ui->label_name, ui->btn_more, ui->stackedWidget, ui->widget_app});
    ui->label_icon->setPixmap(QPixmap(QStringLiteral(":/Resource/homepage/commonApp.png"))
                                  .scaled(22, 22, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The signal reports later changes, so the current skin is applied by hand first.
    changeIconSkin(skinManagerApi::getInstance()->getSkinData());
    connect(skinManagerApi::getInstance(),
            &skinManagerApi::skinSetting,
            this,
            &CommonAppWidget::changeIconSkin);
    connect(CommonAppData::getInstance(),
            &CommonAppData::signalCommonAppList,
            this,
            &CommonAppWidget::onCommonAppList);
    // Comes last, because the list signal has to be connected before the first request goes out.
    onRefreshAppList(true);
}

CommonAppWidget::~CommonAppWidget()
{
    delete ui;
}

// Width of the three gaps between four columns, in integer steps. For 1280: 41 * 1280 - 1886 =
// 50594, / 62 = 816, - 760 = 56, / 3 = 18. Narrow widths fall below zero, such as -1 for 1190, so
// the callers clamp with qMax.
int CommonAppWidget::tileSpacingFor(int width)
{
    return ((41 * width - 1886) / 62 - 760) / 3;
}

void CommonAppWidget::onRefreshAppList(bool refreshRecommendApp)
{
    if (!m_ready)
        return;
    m_ready = false;
    m_refreshRecommendApp = refreshRecommendApp;
    m_tiles = 0;
    ui->stackedWidget->setCurrentIndex(0);
    // An empty card says that it loads until its lists came, however slow their answers.
    if (ui->gridLayout->count() == 0) {
        // Placed in the grid so that clearLayout removes it like a tile. Tiles from an earlier
        // refresh stay in view instead of this text.
        auto *waiting = new QLabel(QStringLiteral("正在加载应用…"), ui->widget_app);
        waiting->setObjectName(QStringLiteral("appsLoading"));
        waiting->setStyleSheet(
            QStringLiteral("font-family: Microsoft YaHei;font-size: 12px;color: #999999;"));
        ui->gridLayout->addWidget(waiting, 0, 0);
    }
    CommonAppData::getInstance()->refreshCommonAppList();
}

void CommonAppWidget::onCommonAppList(QVector<commonAppInfo> list)
{
    // Lists asked for by someone else (the app center) are not ours to show.
    if (m_ready)
        return;
    setCommonAppList(list);
}

void CommonAppWidget::setCommonAppList(const QVector<commonAppInfo> &list)
{
    // Relies on onRefreshAppList having set m_tiles to 0. Seven bought apps leave no place for
    // others; five leave two for recommended ones.
    m_commons = list.mid(0, kAppPlaces - m_tiles);
    m_tiles += m_commons.size();
    if (m_tiles > kAppPlaces - 1) {
        m_recommends.clear();
        resetAppLayout();
        return;
    }
    if (m_refreshRecommendApp) {
        // Connected before the request and for one answer: onRecommendAppList disconnects it
        // again. UniqueConnection prevents a second link if an earlier one is still open.
        connect(CommonAppData::getInstance(),
                &CommonAppData::signalRecommendAppList,
                this,
                &CommonAppWidget::onRecommendAppList,
                Qt::UniqueConnection);
        CommonAppData::getInstance()->refreshRecommendAppList();
        return;
    }
    QVector<recommendAppInfo> cached;
    CommonAppData::getInstance()->getRecommendAppList(cached);
    setRecommendAppList(cached);
}

void CommonAppWidget::onRecommendAppList(QVector<recommendAppInfo> list)
{
    disconnect(CommonAppData::getInstance(),
               &CommonAppData::signalRecommendAppList,
               this,
               &CommonAppWidget::onRecommendAppList);
    if (m_ready)
        return;
    setRecommendAppList(list);
}

void CommonAppWidget::setRecommendAppList(const QVector<recommendAppInfo> &list)
{
    m_recommends = list.mid(0, kAppPlaces - m_tiles);
    m_tiles += m_recommends.size();
    if (m_tiles != 0) {
        resetAppLayout();
        return;
    }
    // Neither list had an app. Emptying the grid also lets the next refresh show its loading text.
    clearLayout();
    ui->stackedWidget->setCurrentIndex(1);
    m_ready = true;
}

void CommonAppWidget::resetAppLayout()
{
    clearLayout();
    int e = 0;
    const auto place = [this, &e](AppWidget *tile) {
        // Filled row by row: the fifth tile has e = 4 and goes to row 1, column 0.
        ui->gridLayout->addWidget(tile, e / 4, e % 4);
        ++e;
    };
    for (const commonAppInfo &app : qAsConst(m_commons)) {
        auto *tile = new AppWidget(ui->widget_app);
        tile->setAppContent(app);
        place(tile);
    }
    for (const recommendAppInfo &app : qAsConst(m_recommends)) {
        auto *tile = new AppWidget(ui->widget_app);
        tile->setAppContent(app);
        place(tile);
    }
    auto *more = new AppWidget(ui->widget_app);
    more->setAppContent();
    place(more);
    m_ready = true;
}

void CommonAppWidget::clearLayout()
{
    // takeAt hands over the item, and deleting an item leaves its widget alive, so both are
    // deleted. This happens at once: a call from inside a tile's own event would destroy the tile
    // while it runs.
    while (QLayoutItem *item = ui->gridLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->setParent(nullptr);
            delete widget;
        }
        delete item;
    }
}

void CommonAppWidget::resetWidgetLayout(int width)
{
    ui->gridLayout->setHorizontalSpacing(qMax(0, tileSpacingFor(width)));
}

// setupUi connects this slot by its name, made of on_, object and signal, so a rename would cut
// off the button without a compile error.
void CommonAppWidget::on_btn_more_clicked()
{
    CommonMethod::getInstance()->addNewTabPage(PageWeb, Url::moreApp());
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("QXSY"),
                                                        QStringLiteral("CYYY"),
                                                        QStringLiteral("SY05010001"),
                                                        QStringLiteral("Toravi首页"),
                                                        QJsonObject());
}

void CommonAppWidget::changeIconSkin(HomeFrameDataStr::skinColorStr skin)
{
    if (skin.skinType == QLatin1String("02") || skin.skinType == QLatin1String("03"))
        ui->label_icon->setStyleSheet(
            QStringLiteral("QLabel{background-color:qlineargradient(spread:pad,x1:0,y1:0,x2:1,"
                           "y2:0,stop:0 %1,stop:1 %2);}")
                .arg(skin.colorNumberBegin, skin.colorNumberEnd));
    else
        ui->label_icon->setStyleSheet(
            QStringLiteral("QLabel{background:%1;}").arg(skin.singleColorNumber));
}
