#include "navigationWidget.h"

#include "HomeGuidePage.h"
#include "HomeResources.h"
#include "ModuleManagerWindow.h"
#include "homepageMaskWidget.h"
#include "settings/skinManagerApi.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

const int g_nTipsLabelPosY = 40;
const int g_nTipsAreaHeight = 55;
const int g_nLionHeadHeight = 50;

namespace {
const int kPanelWidth = 108;
const int kButtonHeight = 37;
const int kTitleHeight = 47;
const int kTopLimit = 70;
} // namespace

navigationWidget::navigationWidget(QWidget *parent)
    : QWidget(parent)
{
    HomeResources::ensureLoaded();
    setObjectName(QStringLiteral("floorNavigation"));
    setUi();
    hide();
    setLocalStyle();
    setMouseTracking(true);
    installEventFilter(this);
    m_resizeTimer.setInterval(10);
    connect(&m_resizeTimer, &QTimer::timeout, this, &navigationWidget::onResizeTimerOver);
    m_tipsTimer.setInterval(310);
    connect(&m_tipsTimer, &QTimer::timeout, this, &navigationWidget::onTipsTimerOver);
    if (parent) {
        move(parent->width() - width() - 8, kTopLimit);
        m_savedParentSize = parent->size();
    }
    onChangeIconSkin(skinManagerApi::getInstance()->getSkinData());
    connect(skinManagerApi::getInstance(),
            &skinManagerApi::skinSetting,
            this,
            &navigationWidget::onChangeIconSkin);
    connect(CommonQueryData::getInstance(),
            &CommonQueryData::signalModuleManagerDataUpdate,
            this,
            &navigationWidget::onModuleManagerDataUpdate);
    onModuleManagerDataUpdate();
}

void navigationWidget::setUi()
{
    setFixedWidth(kPanelWidth);
    setAttribute(Qt::WA_StyledBackground);
    m_tips = new QLabel(QStringLiteral("点我收起喔~"), this);
    m_tips->setObjectName(QStringLiteral("labelTips"));
    m_tips->setGeometry(0, g_nTipsLabelPosY, 116, 54);
    m_tips->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto *opacity = new QGraphicsOpacityEffect(m_tips);
    opacity->setOpacity(0);
    m_tips->setGraphicsEffect(opacity);

    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("navigationContainer"));
    m_container->setFixedWidth(116);
    m_container->move(0, 0);
    m_lion = new QLabel(m_container);
    m_lion->setObjectName(QStringLiteral("labelLionIcon"));
    m_lion->setGeometry(28, 0, 60, 56);
    m_lion->setPixmap(QPixmap(QStringLiteral(":/Resource/homepage/lion.png"))
                          .scaled(60, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_lion->setCursor(Qt::PointingHandCursor);
    m_moduleList = new QWidget(m_container);
    m_moduleList->setObjectName(QStringLiteral("moduleWidget"));
    m_moduleList->setAttribute(Qt::WA_StyledBackground);
    m_moduleList->setFixedWidth(100);
    m_moduleList->move(8, g_nLionHeadHeight);
    m_moduleLayout = new QVBoxLayout(m_moduleList);
    m_moduleLayout->setSpacing(0);
    m_moduleLayout->setContentsMargins(0, 0, 0, 0);
    m_moduleList->stackUnder(m_lion);
    m_titleBar = new QWidget(m_container);
    m_titleBar->setObjectName(QStringLiteral("navigationWidget"));
    m_titleBar->setAttribute(Qt::WA_StyledBackground);
    m_titleBar->setGeometry(8, g_nLionHeadHeight, 100, kTitleHeight);
    m_titleBar->hide();
    m_titleBar->stackUnder(m_lion);
    m_titleText = new QLabel(QStringLiteral("楼层导航"), m_titleBar);
    m_titleText->setObjectName(QStringLiteral("labelText"));
    m_titleText->setGeometry(26, 10, 48, 16);
    m_arrow = new QLabel(m_titleBar);
    m_arrow->setObjectName(QStringLiteral("arrowLabel"));
    m_arrow->setGeometry(42, 26, 16, 16);
    m_arrow->setPixmap(QPixmap(QStringLiteral(":/Resource/homepage/navigation-dropDown.png"))
                           .scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_arrow->setCursor(Qt::PointingHandCursor);
    for (QWidget *watched : {static_cast<QWidget *>(m_container),
                             static_cast<QWidget *>(m_lion),
                             static_cast<QWidget *>(m_arrow)})
        watched->installEventFilter(this);
}

void navigationWidget::setLocalStyle()
{
    setStyleSheet(QStringLiteral(
        "*{outline:none;}"
        "QWidget#moduleWidget,QWidget#navigationWidget{background-color:qlineargradient(spread:pad,"
        "x1:0,y1:0,x2:0,y2:1,stop:0 rgba(0,154,255,1),stop:1 rgba(0,102,255,1));"
        "border-radius:4px;}"
        "QPushButton{font-size:12px;font-family:\"Microsoft YaHei\";color:white;"
        "background:transparent;border:none;border-bottom:1px solid rgba(255,255,255,0.08);}"
        "QPushButton:hover{font-weight:bold;}"
        "QPushButton#moduleManagerBtn{image:url(:/Resource/homepage/moduleControl.png);"
        "image-position:left center;background-repeat:no-repeat;padding-left:20px;}"
        "QPushButton#moduleManagerBtn:hover{font-weight:bold;}"
        "QLabel#labelTips{border-image:url(:/Resource/homepage/floorTips.png);font-size:12px;"
        "color:#333333;padding-top:12px;}"
        "QLabel#labelText{font-size:12px;font-weight:bold;color:white;}"));
}

void navigationWidget::onChangeIconSkin(HomeFrameDataStr::skinColorStr data)
{
    m_moduleList->setStyleSheet(
        QStringLiteral("QWidget#moduleWidget{background-color:qlineargradient(spread:pad, x1:0, "
                       "y1:0,x2:0, y2:1,stop:0 %1,stop:1 %2);}")
            .arg(data.colorNumberBegin, data.colorNumberEnd));
    m_titleBar->setStyleSheet(
        QStringLiteral("QWidget#navigationWidget{background-color:qlineargradient(spread:pad, "
                       "x1:0,y1:0,x2:1,y2:0,stop:0 %1,stop:1 %2);}")
            .arg(data.colorNumberBegin, data.colorNumberEnd));
}

void navigationWidget::onModuleManagerDataUpdate()
{
    QList<ModuleManagerInfo_t> modules;
    CommonQueryData::getInstance()->getAddedModuleManagerData(modules);
    if (m_holds) {
        // An entry for a card the page lacks would scroll nowhere.
        modules.erase(std::remove_if(modules.begin(),
                                     modules.end(),
                                     [this](const ModuleManagerInfo_t &module) {
                                         return !m_holds(module.module_id);
                                     }),
                      modules.end());
    }
    setModuleWidget(modules);
}

void navigationWidget::setModuleFilter(std::function<bool(const QString &)> holds,
                                       std::function<bool(const QString &)> offers)
{
    m_holds = std::move(holds);
    m_offers = std::move(offers);
    onModuleManagerDataUpdate();
}

void navigationWidget::setModuleWidget(const QList<ModuleManagerInfo_t> &modules)
{
    while (QLayoutItem *item = m_moduleLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (modules.isEmpty()) {
        moduleListEmpty = true;
        hide();
        return;
    }
    moduleListEmpty = false;
    if (!HomeGuidePage::isHomeGuiPageVisible())
        show();
    for (const ModuleManagerInfo_t &module : modules) {
        const QString text = module.module_id == QLatin1String("ZORPLP03")
            ? QStringLiteral("信息公告")
            : module.module_name;
        auto *button = new QPushButton(text, m_moduleList);
        button->setFixedSize(100, kButtonHeight);
        button->setAccessibleName(module.module_id);
        button->setCursor(Qt::PointingHandCursor);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, &navigationWidget::onModuleBtnClicked);
        m_moduleLayout->addWidget(button);
    }
    auto *manager = new QPushButton(QStringLiteral("模块管理"), m_moduleList);
    manager->setObjectName(QStringLiteral("moduleManagerBtn"));
    manager->setFixedSize(100, kButtonHeight);
    manager->setCursor(Qt::PointingHandCursor);
    manager->installEventFilter(this);
    connect(manager, &QPushButton::clicked, this, &navigationWidget::onModuleManagerBtnClicked);
    m_moduleLayout->addWidget(manager);
    const int listHeight = (modules.size() + 1) * kButtonHeight;
    m_moduleList->setFixedHeight(listHeight);
    if (!m_folding) {
        m_container->setFixedHeight(listHeight + g_nLionHeadHeight);
        setFixedHeight(listHeight + g_nLionHeadHeight);
    }
}

void navigationWidget::onModuleBtnClicked()
{
    if (auto *button = qobject_cast<QPushButton *>(sender()))
        emit signalModuleBtnClicked(button->accessibleName());
}

int navigationWidget::foldInterval() const
{
    const int parts = (m_moduleList->height() - kTitleHeight) / 25;
    return parts > 0 ? 120 / parts : 120;
}

int navigationWidget::foldStep() const
{
    const int difference = m_moduleList->height() - kTitleHeight;
    return difference < 150 ? 35 : difference / 10;
}

void navigationWidget::startFold()
{
    m_folding = !m_folding;
    m_resizeTimer.start(foldInterval());
    if (!m_folding)
        unfoldNavigation();
}

void navigationWidget::resizeNavigation()
{
    startFold();
}

void navigationWidget::onResizeTimerOver()
{
    const int step = foldStep();
    int h = m_container->height();
    if (m_folding) {
        h -= step;
        if (h - g_nLionHeadHeight < kTitleHeight) {
            h = g_nLionHeadHeight + kTitleHeight;
            m_resizeTimer.stop();
            foldNavigation();
        }
    } else {
        h += step;
        if (h - g_nLionHeadHeight > m_moduleList->height()) {
            h = g_nLionHeadHeight + m_moduleList->height();
            m_resizeTimer.stop();
        }
    }
    m_container->setFixedHeight(h);
    setFixedHeight(h + g_nTipsAreaHeight);
    if (!m_folding && parentWidget()) {
        const int overflow = y() + height() - parentWidget()->height();
        if (overflow > 0)
            move(x(), y() - overflow);
    }
}

void navigationWidget::foldNavigation()
{
    m_moduleList->hide();
    m_titleBar->show();
    m_tips->setText(QStringLiteral("点我展开喔~"));
}

void navigationWidget::unfoldNavigation()
{
    m_moduleList->show();
    m_titleBar->hide();
    m_tips->setText(QStringLiteral("点我收起喔~"));
}

QPoint navigationWidget::clamped(QPoint point) const
{
    QWidget *parent = parentWidget();
    if (!parent)
        return point;
    const int x = qBound(0, point.x(), qMax(0, parent->width() - width()));
    // The lower limit wins when the two cross.
    const int y = qMin(qMax(point.y(), kTopLimit - g_nTipsAreaHeight), parent->height() - height());
    return QPoint(x, y);
}

void navigationWidget::moveWidget(QPoint point)
{
    move(clamped(point));
}

bool navigationWidget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_pressed = true;
            m_moved = false;
            m_pressPoint = mouse->globalPos();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_pressed) {
            const QPoint global = mouse->globalPos();
            move(clamped(pos() + (global - m_pressPoint)));
            m_pressPoint = global;
            m_moved = true;
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        m_pressed = false;
        if ((watched == m_lion || watched == m_arrow) && !m_moved
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            startFold();
        break;
    }
    case QEvent::Enter:
        if (watched == m_container)
            m_tipsTimer.start();
        break;
    case QEvent::Leave:
        if (watched == m_container)
            foldTips();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void navigationWidget::onTipsTimerOver()
{
    m_tipsTimer.stop();
    if (!m_tipHidden)
        return;
    m_tipHidden = false;
    tipsAnimation(true);
}

void navigationWidget::unFoldTips()
{
    m_tipsTimer.start();
}

void navigationWidget::foldTips()
{
    m_tipsTimer.stop();
    if (!m_tipHidden)
        tipsAnimation(false);
}

void navigationWidget::tipsAnimation(bool show)
{
    auto *opacity = new QGraphicsOpacityEffect(m_tips);
    opacity->setOpacity(show ? 0 : 1);
    m_tips->setGraphicsEffect(opacity);
    auto *group = new QParallelAnimationGroup(this);
    auto *position = new QPropertyAnimation(m_tips, "pos", group);
    position->setDuration(300);
    auto *fade = new QPropertyAnimation(opacity, "opacity", group);
    fade->setDuration(300);
    if (show) {
        position->setEndValue(QPoint(0, 0));
        position->setEasingCurve(QEasingCurve::OutBounce);
        fade->setEndValue(1.0);
        addTipsArea();
    } else {
        position->setEndValue(QPoint(0, g_nTipsLabelPosY));
        position->setEasingCurve(QEasingCurve::InBack);
        fade->setEndValue(0.0);
        connect(group, &QAbstractAnimation::finished, this, [this] {
            removeTipsArea();
            m_tipHidden = true;
        });
    }
    group->addAnimation(position);
    group->addAnimation(fade);
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void navigationWidget::addTipsArea()
{
    setFixedSize(width() + 8, height() + g_nTipsAreaHeight);
    m_container->move(0, g_nTipsAreaHeight);
    move(x(), y() - g_nTipsAreaHeight);
}

void navigationWidget::removeTipsArea()
{
    setFixedSize(width() - 8, height() - g_nTipsAreaHeight);
    m_container->move(0, 0);
    move(x(), y() + g_nTipsAreaHeight);
}

void navigationWidget::onModuleManagerBtnClicked()
{
    m_tipsTimer.stop();
    if (!m_tipHidden) {
        m_tips->move(0, g_nTipsLabelPosY);
        if (auto *opacity = qobject_cast<QGraphicsOpacityEffect *>(m_tips->graphicsEffect()))
            opacity->setOpacity(0);
        removeTipsArea();
        m_tipHidden = true;
    }
    homepageMaskWidget *mask = homepageMaskWidget::getInstance();
    mask->setMaskType(1);
    moduleManagerWindow = new ModuleManagerWindow(mask, m_offers);
    moduleManagerWindow->showCenter();
    connect(moduleManagerWindow.data(),
            &QObject::destroyed,
            this,
            &navigationWidget::onModuleManagerDestroyed);
    mask->raise();
    mask->show();
}

void navigationWidget::onModuleManagerDestroyed()
{
    homepageMaskWidget::getInstance()->hide();
    moduleManagerWindow = nullptr;
}

void navigationWidget::refreshData()
{
    if (moduleManagerWindow) {
        delete moduleManagerWindow.data();
        moduleManagerWindow = nullptr;
    }
    CommonQueryData::getInstance()->queryModuleManagerData();
}

void navigationWidget::resetPos()
{
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    // A page only as large as the panel plus its margins keeps the position: no range to scale.
    const int oldWidth = m_savedParentSize.width() - 8 - width();
    const int oldHeight = m_savedParentSize.height() - kTopLimit - height();
    int newX = x();
    int newY = y();
    if (oldWidth > 0)
        newX = x() * (parent->width() - 8 - width()) / oldWidth;
    if (oldHeight > 0)
        newY
            = (y() - kTopLimit) * (parent->height() - kTopLimit - height()) / oldHeight + kTopLimit;
    move(newX, newY);
    m_savedParentSize = parent->size();
    if (moduleManagerWindow)
        moduleManagerWindow->showCenter();
}
