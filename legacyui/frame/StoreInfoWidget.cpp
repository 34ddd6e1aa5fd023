#include "StoreInfoWidget.h"

#include "BarResources.h"
#include "app/CommonData.h"
#include "app/Json.h"
#include "net/APIDistributor.h"
#include "widgets/Rt9GridImage.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QJsonValue>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

struct StoreInfoWidget::Form
{
    QLabel *shopName = nullptr;
    QLabel *scores[3] = {};
    QLabel *arrows[3] = {};
    QLabel *compares[3] = {};
};

namespace {

QLabel *label(QWidget *parent, const char *name, const QString &text, const QString &style)
{
    auto *created = new QLabel(text, parent);
    created->setObjectName(QLatin1String(name));
    created->setStyleSheet(style);
    // Names and scores come from the server: never rich text.
    created->setTextFormat(Qt::PlainText);
    return created;
}

// A JSON string, or the empty text for a missing key or a value of another type.
QString textOf(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

} // namespace

StoreInfoWidget::StoreInfoWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Form)
    , m_grid(new Rt9GridImage)
{
    BarResources::ensureLoaded();
    setObjectName(QStringLiteral("StoreInfoWidget"));
    setFixedSize(320, 174);
    const QString bold12 = QStringLiteral("font-size:12px;font-weight:bold;color:#333333;");
    const QString plain12 = QStringLiteral("font-size:12px;color:#333333;");
    const QString orange12 = QStringLiteral("font-size:12px;color:#FF7700;");

    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setSpacing(10);
    outer->setContentsMargins(20, 20, 20, 20);
    ui->shopName = label(this,
                         "label_shopname",
                         QString(),
                         QStringLiteral("font-size:14px;font-weight:bold;color:#333333;"));
    ui->shopName->setMaximumHeight(20);
    outer->addWidget(ui->shopName);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setMaximumHeight(1);
    line->setStyleSheet(QStringLiteral("background-color:#e6e6e6;border:none;"));
    outer->addWidget(line);

    auto *columns = new QHBoxLayout;
    columns->setObjectName(QStringLiteral("horizontalLayout_4"));
    auto *left = new QVBoxLayout;
    left->setObjectName(QStringLiteral("verticalLayout"));
    left->setSpacing(8);
    left->addWidget(label(this, "label_2", QStringLiteral("店铺评分"), bold12));
    const char *rowNames[3] = {"horizontalLayout", "horizontalLayout_2", "horizontalLayout_3"};
    const char *captionNames[3] = {"label_4", "label_5", "label_6"};
    const QString captions[3] = {QStringLiteral("商品满意度："),
                                 QStringLiteral("服务满意度："),
                                 QStringLiteral("物流满意度：")};
    const char *scoreNames[3]
        = {"label_goodssatisfaction", "label_servicesatisfaction", "label_logisticssatisfaction"};
    const char *arrowNames[3] = {"label_cg", "label_cs", "label_cl"};
    const char *compareNames[3]
        = {"label_compare_goods", "label_compare_service", "label_compare_logistics"};
    auto *right = new QVBoxLayout;
    right->setObjectName(QStringLiteral("verticalLayout_2"));
    right->setSpacing(8);
    right->addWidget(label(this, "label_3", QStringLiteral("与同行业相比"), bold12));
    for (int i = 0; i < 3; ++i) {
        auto *row = new QHBoxLayout;
        row->setObjectName(QLatin1String(rowNames[i]));
        row->setSpacing(6);
        row->addWidget(label(this, captionNames[i], captions[i], plain12));
        ui->scores[i] = label(this, scoreNames[i], QStringLiteral("0"), plain12);
        row->addWidget(ui->scores[i]);
        ui->arrows[i] = label(this, arrowNames[i], QString(), QString());
        ui->arrows[i]->setFixedSize(10, 11);
        row->addWidget(ui->arrows[i]);
        left->addLayout(row);
        ui->compares[i] = label(this, compareNames[i], QStringLiteral("0"), orange12);
        ui->compares[i]->setMinimumWidth(126);
        right->addWidget(ui->compares[i]);
    }
    columns->addLayout(left);
    columns->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    columns->addLayout(right);
    outer->addLayout(columns);
    outer->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));

    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setStyleSheet(QStringLiteral("QWidget{background-color:white}"));
    m_grid->setImage(QImage(QStringLiteral(":/res_main/shadow/stroeinfo.png")), QPoint(8, 8));
    connect(APIDistributor::getInstance(),
            &APIDistributor::shopInfoReady,
            this,
            &StoreInfoWidget::parse,
            Qt::QueuedConnection);
}

StoreInfoWidget::~StoreInfoWidget()
{
    delete m_grid;
    delete ui;
}

void StoreInfoWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    m_grid->draw(&painter, QRect(0, 0, width(), height()), 255);
}

void StoreInfoWidget::parse(QByteArray array)
{
    // The reply carries the shop's figures: its size is enough for the log.
    qDebug() << "StoreInfoWidget::parse: shop info reply of" << array.size() << "bytes";
    const Json json(QString::fromUtf8(array));
    const QString base = QStringLiteral("vm_responseContent.vm_body.getShopInfo.");
    const QJsonValue name = json.getJsonValue(base + QStringLiteral("shopName"));
    ui->shopName->setText(name.isString() ? name.toString() : QString());
    const QJsonValue eval = json.getJsonValue(base + QStringLiteral("shopEval"));
    const QJsonObject scores = eval.toObject();
    const QString keys[3]
        = {QStringLiteral("quality"), QStringLiteral("attitude"), QStringLiteral("deliverySpeed")};
    for (int i = 0; i < 3; ++i) {
        ui->scores[i]->setText(textOf(scores, keys[i]));
        const double percent = textOf(scores, keys[i] + QStringLiteral("Percent")).toDouble();
        setCompareLabel(percent, ui->arrows[i], ui->compares[i]);
    }
}

void StoreInfoWidget::setCompareLabel(double value, QLabel *arrow, QLabel *text)
{
    const auto percent = [](double v) {
        return QString::number(v, 'f', 2) + QLatin1Char('%');
    };
    if (value > 0) {
        text->setText(QStringLiteral("高于同行业%1").arg(percent(value)));
        arrow->setStyleSheet(QStringLiteral("QLabel{border-image:url(:/res_main/up.png);}"));
    } else if (value == 0) {
        text->setText(QStringLiteral("持平同行业%1").arg(percent(0)));
        arrow->setStyleSheet(QString());
    } else {
        text->setText(QStringLiteral("低于同行业%1").arg(percent(-value)));
        arrow->setStyleSheet(QStringLiteral("QLabel{border-image:url(:/res_main/down.png);}"));
    }
}

void StoreInfoWidget::show()
{
    if (ui->shopName->text().isEmpty()) {
        const userinfo_t info = CommonData::getInstance()->getUserInfo();
        ui->shopName->setText(info.accountName.isEmpty() ? info.userName : info.accountName);
    }
    moveToParent();
    QWidget::show();
}

void StoreInfoWidget::moveToParent()
{
    QWidget *anchor = parentWidget();
    if (anchor)
        move(anchor->mapToGlobal(QPoint(-13, 61)));
}
