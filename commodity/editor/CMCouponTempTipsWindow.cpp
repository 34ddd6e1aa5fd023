/*
 * Loads the shop's templates and shows them as selectable picture tiles. setTempType fixes the
 * kind and starts the query; the first usable answer is parsed into m_templates, from which the
 * list widget is built in the same order. A selection is kept as a row number, which
 * getSelectedTemInfo uses as an index into m_templates after the dialog has ended. The list is not
 * rebuilt afterwards, so one window serves one kind of template.
 */
#include "CMCouponTempTipsWindow.h"

#include "ItemWidget.h"
#include "app/CommonData.h"
#include "net/KeyedAnswer.h"
#include "net/Url.h"
#include "services/PluginOpener.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>

CMCouponTempTipsWindow::CMCouponTempTipsWindow(const QString &name, QWidget *parent)
    : CMPromptBasicWindow(name, parent)
{
    m_basePath = CommonData::getInstance()->getBasepath(true);
    // The request paths are appended without a leading slash, so the base has to end with one.
    if (!m_basePath.endsWith(QLatin1Char('/')))
        m_basePath += QLatin1Char('/');
    setBodylayoutMargin(15, 15, 15, 15);
    setFixedSize(992, 560);
    // Closing must not delete the window, since the caller reads the chosen template after the
    // dialog has finished.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void CMCouponTempTipsWindow::setTempType(bool coupon)
{
    setTittle(coupon ? QStringLiteral("选择优惠券模板") : QStringLiteral("选择卖家推荐模板"));
    setSetBtnProperty(
        true, coupon ? QStringLiteral("设置优惠券模板") : QStringLiteral("设置卖家推荐模板"));
    // Set before getTempInfo(), which picks the address by it; templatesAnswered() later picks the
    // JSON keys by it as well.
    m_coupon = coupon;
    getTempInfo();
}

void CMCouponTempTipsWindow::getTempInfo()
{
    const QString url = m_basePath
        + (m_coupon ? QStringLiteral("zorpweb/contract/product/coupon")
                    : QStringLiteral("zorpweb/contract/product/recommend"));
    // Only the newest query's answer builds the list.
    const int query = ++m_query;
    KeyedAnswer::get(url, this, [this, query](const KeyedAnswer::Reply &reply) {
        if (query != m_query)
            return;
        if (reply.ok)
            templatesAnswered(reply.data);
        else
            qDebug() << "CMCouponTempTipsWindow netErrWithUrl" << reply.error;
    });
}

void CMCouponTempTipsWindow::getSelectedTemInfo(std::pair<QString, QStringList> &info) const
{
    // With no valid selection info is left untouched, so the caller should pass it in empty to be
    // able to tell.
    if (m_selectedRow < 0 || m_selectedRow >= m_templates.size())
        return;
    info.first = m_templates.at(m_selectedRow).tempId;
    info.second = m_templates.at(m_selectedRow).imageLst;
}

void CMCouponTempTipsWindow::onCancelApplyWindow()
{
    done(0);
}

void CMCouponTempTipsWindow::onApplyWindow()
{
    // The result code is the caller's signal: 1 for apply, 0 for cancel, the values of QDialog's
    // Accepted and Rejected.
    done(1);
}

void CMCouponTempTipsWindow::onSetTemp()
{
    PluginOpener::openUrl(m_coupon ? QStringLiteral("设置优惠券模板")
                                               : QStringLiteral("设置卖家推荐模板"),
                                      m_coupon ? Url::setCouponTemp() : Url::setRecommendTemp());
    // Ends as a cancel, so going off to set up templates does not apply the tile selected at that
    // moment.
    onCancelApplyWindow();
}

void CMCouponTempTipsWindow::templatesAnswered(const QByteArray &data)
{
    // The list is built once per window.
    if (m_list)
        return;
    const QJsonObject root = QJsonDocument::fromJson(data).object();
    // A body that is not a JSON object parses to an empty one and also stops here. m_list then
    // stays null, so a later query can still build the list.
    if (root.value(QLatin1String("returnFlag")).toVariant().toString() != QLatin1String("Y"))
        return;
    const QString arrayKey = m_coupon ? QStringLiteral("coupon") : QStringLiteral("recommend");
    const QString idKey = m_coupon ? QStringLiteral("couponId") : QStringLiteral("tuijianId");
    const QString nameKey = m_coupon ? QStringLiteral("couponName") : QStringLiteral("tuijianName");
    const QString picturesKey
        = m_coupon ? QStringLiteral("couponInfo") : QStringLiteral("recommendInfo");
    const QString pictureKey = m_coupon ? QStringLiteral("couponPic") : QStringLiteral("imgUrl");
    for (const QJsonValue &value : root.value(arrayKey).toArray()) {
        const QJsonObject object = value.toObject();
        tempInfoStr info;
        // Going through QVariant takes an id sent as a number as well as one sent as a string;
        // toString() on the JSON value would give an empty text for a number.
        info.tempId = object.value(idKey).toVariant().toString();
        info.tempName = object.value(nameKey).toVariant().toString();
        for (const QJsonValue &picture : object.value(picturesKey).toArray())
            info.imageLst << picture.toObject().value(pictureKey).toVariant().toString();
        m_templates.append(info);
    }
    initImageWidget();
}

void CMCouponTempTipsWindow::initImageWidget()
{
    m_list = new QListWidget(this);
    // The style sheet below selects on this property, so without it none of the QListView rules
    // would match.
    m_list->setProperty("listWidget", true);
    m_list->setStyleSheet(QStringLiteral(
        "QListView[listWidget = true]{background: #FFFFFF;border: 1px solid #EEEEEE;border-radius: "
        "4px;}"
        "QListView[listWidget = true]::item{margin-left:10px;margin-top:10px;border: 1px solid "
        "#EEEEEE;"
        "border-radius: 4px;}QListView[listWidget = true]::item:selected{border: 1px solid #F5A623;"
        "border-radius: 4px;}QScrollBar:vertical {background: #ffffff;width: "
        "6px;}QScrollBar::handle:vertical "
        "{background:#cccccc;border-radius:3px;width: 6px;}QScrollBar::sub-line:vertical "
        "{background:transparent;}"
        "QScrollBar::add-line:vertical {background:transparent;}"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMovement(QListView::Static);
    m_list->setSpacing(0);
    for (const tempInfoStr &info : qAsConst(m_templates)) {
        auto *item = new QListWidgetItem(m_list);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        auto *tile = new ItemWidget;
        tile->setLabelName(info.tempName);
        tile->setImageLst(info.imageLst);
        // The item is already in the list, which setItemWidget needs, and the list takes ownership
        // of the tile.
        m_list->setItemWidget(item, tile);
        // Taken after name and pictures are set. The extra space makes room for the 10 pixel item
        // margins: a tile of 200 x 100 gets a cell of 212 x 110.
        item->setSizeHint(tile->size() + QSize(12, 10));
    }
    addBodyWidget(m_list);
    // Connected after filling, so m_selectedRow stays -1 until the current row changes later.
    connect(m_list,
            &QListWidget::currentRowChanged,
            this,
            &CMCouponTempTipsWindow::onCurrentRowChanged);
}

void CMCouponTempTipsWindow::onCurrentRowChanged(int row)
{
    m_selectedRow = row;
}
