/*
 * Covers the dialog with one centred text that is switched between load failure, loading and the
 * multi-warehouse notice. The links in that text carry plain words as targets, and onLinkClicked
 * turns them into actions: asking for the warehouse type again, or opening the first product's
 * editor and closing the dialog. The panel does not judge the new answer; it passes the error code
 * on through wareTypeAnswered.
 */
#include "CMParallelwaretipwindow.h"

#include "commodity/data/goodsApi.h"
#include "net/Url.h"
#include "services/PluginOpener.h"

#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {
// The target comes back unchanged through linkActivated, so it must match a word that
// onLinkClicked compares with.
QString link(const QString &target, const QString &text)
{
    return QStringLiteral("<style> a{text-decoration: none;color: #0066FF;}</style> <a "
                          "href='%1'>%2</a>")
        .arg(target, text);
}
} // namespace

CMParallelwaretipwindow::CMParallelwaretipwindow(QWidget *parent)
    : QWidget(parent)
    , m_owner(parent)
{
    if (parent) {
        // Leaves 44 pixels above and 8 on the other sides: a parent of 800 by 600 gives a panel of
        // 784 by 548. The size is taken once and does not follow a later resize.
        setFixedSize(parent->width() - 16, parent->height() - 52);
        move(8, 44);
    }
    // The style sheet below selects by this name; without it the white background has no match.
    setObjectName(QStringLiteral("CMParallelwaretipwindow"));
    setWindowTitle(QStringLiteral("CMParallelwaretipwindow"));
    setStyleSheet(
        QStringLiteral("QWidget#CMParallelwaretipwindow{\n\tbackground-color: "
                       "#ffffff;\n\tborder-radius:4px;\n}\n\nQLabel#contenLabel{\n\tcolor:"
                       "#333333;\n\tfont-size:14px;\n}"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto *bodyWidget = new QWidget(this);
    bodyWidget->setObjectName(QStringLiteral("bodyWidget"));
    bodyWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *bodylayout = new QVBoxLayout(bodyWidget);
    bodylayout->setObjectName(QStringLiteral("bodylayout"));
    bodylayout->setSpacing(0);
    bodylayout->setContentsMargins(0, 0, 0, 0);
    contenLabel = new QLabel(QStringLiteral("TextLabel"), bodyWidget);
    contenLabel->setObjectName(QStringLiteral("contenLabel"));
    contenLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    contenLabel->setAlignment(Qt::AlignCenter);
    contenLabel->setWordWrap(true);
    // Keeps Qt from opening the targets itself, so that linkActivated is emitted instead.
    contenLabel->setOpenExternalLinks(false);
    contenLabel->setTextFormat(Qt::RichText);
    bodylayout->addWidget(contenLabel);
    verticalLayout->addWidget(bodyWidget);
    setWindowFlag(Qt::SubWindow);
    initControl();
    // Hidden explicitly, so showing the dialog does not bring the panel up with it.
    hide();
}

void CMParallelwaretipwindow::initControl()
{
    connect(contenLabel, &QLabel::linkActivated, this, &CMParallelwaretipwindow::onLinkClicked);
}

void CMParallelwaretipwindow::setLoadFailedPage()
{
    contenLabel->setText(QStringLiteral("加载失败，%1")
                             .arg(link(QStringLiteral("reload"), QStringLiteral("请重试"))));
}

void CMParallelwaretipwindow::setLoadingPage()
{
    // Until the warehouse type's own request ends: its answer or failure comes back through
    // wareTypeAnswered.
    contenLabel->setText(QStringLiteral("加载中..."));
}

void CMParallelwaretipwindow::setMutilPage()
{
    // Without a product code there is nothing to open, so the words appear as grey text and not as
    // a link.
    const QString editor = m_productCode.isEmpty()
        ? QStringLiteral("<style> span{color: #cccccc;}</style> <span>%1</span>")
              .arg(QStringLiteral("在线编辑"))
        : link(QStringLiteral("onlineedit"), QStringLiteral("在线编辑"));
    contenLabel->setText(QStringLiteral("多仓用户暂不支持批量修改库存，点击%1").arg(editor));
}

void CMParallelwaretipwindow::onLinkClicked(const QString &target)
{
    if (target == QLatin1String("onlineedit")) {
        if (m_productCode.isEmpty())
            return;
        PluginOpener::openUrl(QStringLiteral("商品详情"), Url::itemEdit(m_productCode));
        if (m_owner)
            m_owner->close();
        return;
    }
    if (target == QLatin1String("reload")) {
        // Only the error code is passed on. The owner reads the type itself from goodsApi
        // afterwards.
        goodsApi::getInstance()->call(
            goodsApi::OpParallelWareType,
            goodsApi::ParamMap(),
            this,
            [this](int err_code, const QJsonObject &) { emit wareTypeAnswered(err_code); });
        setLoadingPage();
    }
}

// A plain QWidget subclass does not draw its style sheet background by itself; without this the
// white, rounded panel would be missing.
void CMParallelwaretipwindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
