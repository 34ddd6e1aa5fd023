#include "RemindWidget.h"

#include "HomeResources.h"
#include "PrivateRemindWidget.h"
#include "app/CommonMethod.h"
#include "app/CommonUtils.h"
#include "app/Json.h"
#include "net/APIDistributor.h"
#include "net/APIHepler.h"
#include "net/Url.h"
#include "settings/skinManagerApi.h"
#include "telemetry/DataCollection.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

RemindWidget::RemindWidget(QWidget *parent)
    : QWidget(parent)
{
    HomeResources::ensureLoaded();
    setUi();
    loadStyleSheet(QStringLiteral("CommissionWidget"));
    setObjectName(QStringLiteral("CommissionWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(APIDistributor::getInstance(),
            &APIDistributor::commissionAndNumReady,
            this,
            &RemindWidget::parse);
    APIHepler::getCommissionAndNum();
    changeIconSkin(skinManagerApi::getInstance()->getSkinData());
    connect(skinManagerApi::getInstance(),
            &skinManagerApi::skinSetting,
            this,
            &RemindWidget::changeIconSkin);
}

void RemindWidget::setUi()
{
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("lableIcon"));
    m_icon->setFixedSize(22, 22);
    m_icon->setPixmap(QPixmap(QStringLiteral(":/Resource/homepage/commission.png"))
                          .scaled(22, 22, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_title = new QLabel(QStringLiteral("待办提醒"), this);
    m_title->setObjectName(QStringLiteral("commissionText"));
    m_title->setFixedSize(68, 22);
    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("time"));
    m_time->setFixedSize(200, 22);
    m_more = new QPushButton(QStringLiteral("更多"), this);
    m_more->setObjectName(QStringLiteral("btnMore"));
    m_more->setFixedWidth(45);
    m_more->setCursor(Qt::PointingHandCursor);
    connect(m_more, &QPushButton::clicked, this, &RemindWidget::onBtnMoreClicked);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(10);
    header->addWidget(m_icon);
    header->addWidget(m_title);
    header->addWidget(m_time);
    header->addStretch();
    header->addWidget(m_more);

    m_grid = new QGridLayout;
    m_grid->setSpacing(5);
    auto *gridRow = new QHBoxLayout;
    gridRow->setContentsMargins(0, 0, 0, 0);
    gridRow->setSpacing(0);
    gridRow->addLayout(m_grid);
    gridRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(20);
    layout->addLayout(header);
    layout->addLayout(gridRow);
    CommonUtils::usesWidgetRectLayout({m_icon, m_title, m_time, m_more});
}

void RemindWidget::loadStyleSheet(const QString &name)
{
    QFile file(QStringLiteral(":/Resource/QSS/") + name + QStringLiteral(".css"));
    if (!file.open(QIODevice::ReadOnly)) {
        // Without its sheet a window shows unstyled, often white on white.
        qWarning().noquote() << "RemindWidget::loadStyleSheet: no style sheet" << name;
        return;
    }
    setStyleSheet(styleSheet() + QString::fromUtf8(file.readAll()));
}

void RemindWidget::parse(QByteArray data)
{
    m_time->setText(QStringLiteral("更新时间：%1")
                        .arg(QDateTime::currentDateTime().toString(
                            QStringLiteral("yyyy/MM/dd hh:mm:ss"))));
    const Json json(QString::fromUtf8(data), false);
    const QJsonArray list
        = json.getJsonArray(QStringLiteral("vm_responseContent.vm_body.getCommission.commissions"));
    QVector<CommissionModule> modules;
    for (const QJsonValue &value : list) {
        const QJsonObject object = value.toObject();
        const auto text = [&object](const char *key) {
            return object.value(QLatin1String(key)).toString();
        };
        const PrivateCommission item {text("commissionName"),
                                      text("commssionNum"),
                                      text("commissionAddress"),
                                      text("commissionType"),
                                      text("commissionCode")};
        const QString moduleName = text("commissionModuleName");
        auto it = std::find_if(modules.begin(), modules.end(), [&](const CommissionModule &m) {
            return m.commissionModuleName == moduleName;
        });
        if (it == modules.end())
            modules.append(CommissionModule {moduleName, {item}});
        else
            it->commissions.append(item);
    }
    setWidgetContent(modules);
}

void RemindWidget::setWidgetContent(const QVector<CommissionModule> &modules)
{
    const int n = m_boxes.size();
    const int m = modules.size();
    for (int k = 0; k < qMin(n, m); ++k) {
        m_boxes.at(k)->refreshContent(modules.at(k));
        m_boxes.at(k)->setVisible(true);
    }
    for (int k = n; k < m; ++k) {
        auto *box = new PrivateRemindWidget(this);
        box->setModuleContent(modules.at(k));
        m_grid->addWidget(box, k / 3, k % 3);
        m_boxes.append(box);
    }
    for (int k = m; k < n; ++k)
        m_boxes.at(k)->setVisible(false);
}

void RemindWidget::resetWidgetLayout(int width)
{
    setFixedWidth(width - 30);
    const int box = (width - 80) / 3;
    for (PrivateRemindWidget *widget : qAsConst(m_boxes))
        widget->setBoxWidth(box);
}

void RemindWidget::onBtnMoreClicked()
{
    CommonMethod::getInstance()->addNewTabPage(PageWeb, Url::waitDeal());
    DataCollection::getInstance()->collectData(QStringLiteral("SY01010001"), QByteArray());
}

void RemindWidget::changeIconSkin(HomeFrameDataStr::skinColorStr skin)
{
    if (skin.skinType == QLatin1String("02") || skin.skinType == QLatin1String("03"))
        m_icon->setStyleSheet(
            QStringLiteral("QLabel{background-color:qlineargradient(spread:pad,x1:0,y1:0,x2:1,"
                           "y2:0,stop:0 %1,stop:1 %2);}")
                .arg(skin.colorNumberBegin, skin.colorNumberEnd));
    else
        m_icon->setStyleSheet(
            QStringLiteral("QLabel{background-color:%1;}").arg(skin.singleColorNumber));
}
