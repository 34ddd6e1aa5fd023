#include "AnnoucementWidget.h"

#include "HomeResources.h"
#include "AnnoucementItem.h"
#include "app/CommonMethod.h"
#include "net/APIDistributor.h"
#include "net/APIHepler.h"
#include "net/Url.h"
#include "settings/skinManagerApi.h"
#include "telemetry/DataCollection.h"
#include "ui_AnnoucementWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const int kMaxRows = 5;
}

AnnoucementWidget::AnnoucementWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::AnnoucementWidget)
{
    HomeResources::ensureLoaded();
    ui->setupUi(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    ui->btn_more->setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(270);
    connect(APIDistributor::getInstance(),
            &APIDistributor::annoucementReady,
            this,
            &AnnoucementWidget::annoucementComming);
    APIHepler::getAnnouncement();
    changeIconSkin(skinManagerApi::getInstance()->getSkinData());
    connect(skinManagerApi::getInstance(),
            &skinManagerApi::skinSetting,
            this,
            &AnnoucementWidget::changeIconSkin);
}

AnnoucementWidget::~AnnoucementWidget()
{
    delete ui;
}

void AnnoucementWidget::annoucementComming(QByteArray array)
{
    const QJsonArray list = QJsonDocument::fromJson(array)
                                .object()
                                .value(QLatin1String("vm_responseContent"))
                                .toObject()
                                .value(QLatin1String("vm_body"))
                                .toObject()
                                .value(QLatin1String("queryAnnouncement"))
                                .toArray();
    QVector<AnnoucementInfo> infos;
    for (const QJsonValue &value : list) {
        const QJsonObject object = value.toObject();
        infos.append({object.value(QLatin1String("title")).toString(),
                      object.value(QLatin1String("sendTime")).toString(),
                      object.value(QLatin1String("linkUrl")).toString()});
    }
    const int w = infos.size();
    const int c = m_items.size();
    for (int i = 0; i < qMin(w, c); ++i) {
        m_items.at(i)->setItemContent(infos.at(i));
        m_items.at(i)->setVisible(true);
    }
    const int end = qMin(qMax(w, c), kMaxRows);
    for (int i = qMin(w, c); i < end; ++i) {
        if (c < w) {
            auto *item = new AnnoucementItem(this);
            ui->layout_content->addWidget(item);
            item->setItemContent(infos.at(i));
            m_items.append(item);
        } else {
            m_items.at(i)->setVisible(false);
        }
    }
}

void AnnoucementWidget::on_btn_more_clicked()
{
    CommonMethod::getInstance()->addNewTabPage(PageWeb, Url::infoAnnoucement());
    DataCollection::getInstance()->collectData(QStringLiteral("SY02010001"), QByteArray());
}

void AnnoucementWidget::changeIconSkin(HomeFrameDataStr::skinColorStr skin)
{
    ui->label_icon->setStyleSheet(QStringLiteral("QLabel{background:%1}").arg(skin.singleColorNumber));
    ui->label_icon->setPixmap(QPixmap(QStringLiteral(":/Resource/homepage/annoucement.png"))
                                  .scaled(22, 22, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void AnnoucementWidget::InitInfoAnnoucement()
{
    setAttribute(Qt::WA_StyledBackground);
    APIHepler::getAnnouncement();
}

void AnnoucementWidget::resetWidgetLayout(float scale)
{
    const int margin = int(20 * scale);
    ui->verticalLayout->setContentsMargins(margin, margin, margin, margin);
    ui->verticalLayout->setSpacing(int(15 * scale));
    ui->layout_content->setSpacing(int(10 * scale));
}
