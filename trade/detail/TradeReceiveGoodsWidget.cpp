/*
 * Shows an order's receiver and lets it be edited and saved while the order's status allows.
 * setupUI() puts the order's values in the inputs and in m_origin, the baseline for change checks;
 * the area lists then replace the single names in the boxes, each level refilling the one below
 * it, with towns asked from the server per district. saveModifyData() goes through sendShown(),
 * which copies the inputs to m_modify, checks them and sends them, and onSaveAnswer() makes
 * m_modify the new baseline on success. One save runs at a time; a press in between is remembered
 * and handled when the answer arrives. draft() and applyDraft() carry unsaved input from one page
 * to another.
 */
#include "TradeReceiveGoodsWidget.h"

#include "OrderJson.h"
#include "trade/kit/DetailResources.h"

#include "telemetry/BurPointDataManager.h"
#include "trade/data/TransactioApi.h"
#include "widgets/QCusToolTip.h"
#include "widgets/controls/MCombox.h"
#include "widgets/tables/NoFocusDelegate.h"
#include "widgets/tables/SingleLinePaste.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using OrderJson::text;

namespace {
// Stands in row 0 of the town box. Code that stores or sends a town name turns it into an empty
// string first.
const QString kChoose = QStringLiteral("请选择");
// Checked when saving, because the digit validator on the field cannot demand a leading 1 or the
// full 11 digits.
const QRegularExpression kMobile(QStringLiteral("^1\\d{10}$"));

void report(const char *element)
{
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("JYSYNDD"),
                                                        QStringLiteral("DDXQ"),
                                                        QLatin1String(element),
                                                        QStringLiteral("交易-三个月内订单"),
                                                        QJsonObject());
}

// "请选择" is the town box's prompt, not a town.
QString head(const QString &name)
{
    // Two characters decide whether names match: "北京" and "北京市" both give "北京", so a different
    // suffix in the order and in the area list is not taken for an edit.
    return name == kChoose ? QString() : name.left(2);
}
// Used to drop a repeated press. Province, city and district are compared by code, the town by
// code and name. The order code is left out because it is set once per page and cannot differ.
bool sameAddress(const ReceiveModifyInfo_t &a, const ReceiveModifyInfo_t &b)
{
    return a.customerName == b.customerName && a.mobNum == b.mobNum && a.phoneNum == b.phoneNum
        && a.zipCode == b.zipCode && a.provinceCode == b.provinceCode && a.cityCode == b.cityCode
        && a.districtCode == b.districtCode && a.townCode == b.townCode && a.townName == b.townName
        && a.detailAddress == b.detailAddress;
}
} // namespace

TradeReceiveGoodsWidget::TradeReceiveGoodsWidget(QWidget *parent)
    : TRBasicWidget(parent)
    , m_host(parent)
{
    DetailResources::ensureLoaded();
    buildForm();
    m_hookTimer = new QTimer(this);
    // Single shot: onTownsAnswer() starts the timer, and ontextComboxChanged() then connects the
    // box signals.
    m_hookTimer->setSingleShot(true);
    connect(m_hookTimer, &QTimer::timeout, this, &TradeReceiveGoodsWidget::ontextComboxChanged);
}

TradeReceiveGoodsWidget::~TradeReceiveGoodsWidget() = default;

void TradeReceiveGoodsWidget::buildForm()
{
    setObjectName(QStringLiteral("TradeReceiveGoodsWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(1054, 359);
    setStyleSheet(QStringLiteral(
        "*{font-family:Microsoft YaHei;font-size:13px;}"
        "QLineEdit{background:#FFFFFF;border:1px solid #DDDDDD;border-radius:4px;color:#666666;}"
        "QLineEdit:disabled{background:#f8f8f8;color:#999999;}"
        "QLabel{font-size:12px;color:#666666;border:none;}"
        "QComboBox{border:1px solid #DDDDDD;border-radius:4px;background:#FFFFFF;font-size:12px;"
        "color:#666666;padding:0 6px;}QComboBox:disabled{background:#f8f8f8;color:#999999;}"
        "QComboBox::drop-down{width:20px;border:none;}QComboBox::down-arrow{image:url(:/"
        "Resource/CommodityManagerWindow/drop-down.png);}"
        "QListView{font-size:12px;color:#666666;background:#FFFFFF;border:1px solid #DDDDDD;}"
        "QListView::item{height:28px;}QListView::item:selected,QListView::item:hover{"
        "color:#FFFFFF;background:rgb(51,153,255);}"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Has no parent here; scroll->setWidget() takes ownership.
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *column = new QVBoxLayout(contents);
    column->setSpacing(16);
    column->setContentsMargins(12, 20, 12, 20);
    scroll->setWidget(contents);
    outer->addWidget(scroll);

    const auto label = [contents](const QString &caption, const char *name = nullptr) {
        auto *l = new QLabel(caption, contents);
        if (name)
            l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    const auto edit = [contents](const char *name) {
        auto *e = new QLineEdit(contents);
        e->setObjectName(QLatin1String(name));
        e->setMinimumWidth(160);
        e->setMaximumWidth(1800);
        e->setFixedHeight(28);
        return e;
    };
    auto *row1 = new QHBoxLayout;
    row1->setSpacing(16);
    m_receiveMan = edit("receiveManLineEdit");
    m_mobile = edit("mobilephoneLineEdit");
    m_telephone = edit("telephoneLineEdit");
    m_post = edit("postLineEdit");
    m_postLabel = label(QStringLiteral("邮编："), "label_4");
    row1->addWidget(label(QStringLiteral("\u3000收件人：")));
    row1->addWidget(m_receiveMan);
    row1->addWidget(label(QStringLiteral("手机：")));
    row1->addWidget(m_mobile);
    row1->addWidget(label(QStringLiteral("电话：")));
    row1->addWidget(m_telephone);
    row1->addWidget(m_postLabel);
    row1->addWidget(m_post);
    row1->addStretch();
    column->addLayout(row1);

    auto *row2 = new QHBoxLayout;
    row2->setSpacing(6);
    row2->addWidget(label(QStringLiteral("所在地区：")));
    const auto combo = [contents](const char *name, int minimum) {
        auto *box = new MCombox(contents);
        box->setObjectName(QLatin1String(name));
        box->setMinimumWidth(minimum);
        box->setMaximumWidth(258);
        box->setFixedHeight(28);
        return box;
    };
    m_province = combo("provinceComboBox", 158);
    m_city = combo("cityComboBox", 158);
    m_district = combo("districtComboBox", 158);
    m_street = combo("streetComboBox", 161);
    for (MCombox *box : {m_province, m_city, m_district, m_street})
        row2->addWidget(box);
    row2->addStretch();
    column->addLayout(row2);

    auto *row3 = new QHBoxLayout;
    row3->addWidget(label(QStringLiteral("详细地址：")));
    m_detail = edit("detailLineEdit");
    SingleLinePaste::setKind(m_detail, SingleLinePaste::Kind::FreeText);
    m_detail->setFixedSize(653, 28);
    row3->addWidget(m_detail);
    row3->addStretch();
    column->addLayout(row3);
    column->addStretch();
}

// Fills the page on the first call only, so a second call with another order changes nothing on
// screen and just reports the view.
void TradeReceiveGoodsWidget::setupUI(const QJsonObject &order)
{
    if (!m_built) {
        m_built = true;
        m_postLabel->hide();
        m_post->hide();
        for (QLineEdit *e : {m_receiveMan, m_mobile, m_telephone})
            e->setFixedWidth(250);
        m_order = order;
        for (MCombox *box : {m_province, m_city, m_district, m_street}) {
            box->clear();
            auto *view = new QListWidget(box);
            // Item views do not own their delegate, so it is given the page as parent.
            view->setItemDelegate(new NoFocusDelegate(this));
            // The box must take over the list widget's own model before setView(). Otherwise
            // setView() would try to give the view the box's model, which QListWidget does not
            // allow.
            box->setModel(view->model());
            box->setView(view);
        }
        // Decides once for the life of the page. A read-only page has its inputs disabled, never
        // asks for the area lists and yields no draft.
        m_editable = text(order, QStringLiteral("orderTotalStatus")) == QLatin1String("10");
        if (!m_editable) {
            for (QWidget *w : std::initializer_list<QWidget *> {m_receiveMan,
                                                                m_mobile,
                                                                m_telephone,
                                                                m_post,
                                                                m_province,
                                                                m_city,
                                                                m_district,
                                                                m_street,
                                                                m_detail})
                w->setEnabled(false);
        } else {
            // textEdited fires for typing but not for setText(), so filling, restoring and
            // applying a draft do not run onLineChanged().
            for (QLineEdit *e : {m_receiveMan, m_mobile, m_telephone, m_post, m_detail})
                connect(e, &QLineEdit::textEdited, this, &TradeReceiveGoodsWidget::onLineChanged);
        }
        // One validator serves three fields. Line edits do not own it, hence the page as parent.
        // Empty text counts as incomplete rather than invalid, so the user can still clear a
        // field.
        auto *digits
            = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d+$")), this);
        m_modify.orderCode = text(order, QStringLiteral("orderCode"));
        // Sets one field and its baseline from the same key. A key missing in the order leaves
        // both empty, so linesChanged() still sees them as equal.
        const auto fill
            = [&](const char *key, QLineEdit *e, QValidator *v, int length, QString &origin) {
                  if (!order.contains(QLatin1String(key)))
                      return;
                  e->setMaxLength(length);
                  if (v)
                      e->setValidator(v);
                  origin = text(order, QLatin1String(key));
                  e->setText(origin);
              };
        fill("customerName", m_receiveMan, nullptr, 12, m_origin.customerName);
        fill("mobNum", m_mobile, digits, 11, m_origin.mobNum);
        fill("phoneNum", m_telephone, digits, 12, m_origin.phoneNum);
        fill("zipCode", m_post, digits, 6, m_origin.zipCode);
        const struct
        {
            const char *key;
            MCombox *box;
            QString *origin;
        } regions[] = {{"provinceName", m_province, &m_origin.provinceName},
                       {"cityName", m_city, &m_origin.cityName},
                       {"districtName", m_district, &m_origin.districtName},
                       {"townName", m_street, &m_origin.townName}};
        for (const auto &region : regions) {
            // An editable page gets a row even for a missing name, because onAreasAnswer() and
            // applyDraft() work on that single row. A read-only page leaves the box empty.
            if (!m_editable && !order.contains(QLatin1String(region.key)))
                continue;
            *region.origin = text(order, QLatin1String(region.key));
            // Until the lists arrive this name is the box's only row. The cascade later reads it
            // back with currentText() to find the same area in the full list.
            region.box->addItem(*region.origin);
            region.box->setCurrentIndex(0);
        }
        if (m_editable) {
            // A failed list leaves the kept one, which the page works with.
            TransactioApi::getInstance()->call(
                trans_areas, {}, this, [this](int, const QJsonObject &) { onAreasAnswer(); });
        }
        if (order.contains(QStringLiteral("detailAddress"))) {
            m_detail->setMaxLength(60);
            m_origin.detailAddress = text(order, QStringLiteral("detailAddress"));
            m_detail->setText(m_origin.detailAddress);
        }
    }
    report("JY02040002");
}

// Each of the three calls can emit currentIndexChanged, so callers first disconnect the slot that
// would load the next level. onComboxChanged() stays connected once hooked up and may run several
// times during one refill.
void TradeReceiveGoodsWidget::refill(MCombox *box, const Level &level, int index)
{
    box->clear();
    box->addItems(level.names);
    box->setCurrentIndex(index);
}

// Starts the cascade from the stored list rather than from the reply. With an empty list it
// returns before touching a box, and the order's own names stay visible.
void TradeReceiveGoodsWidget::onAreasAnswer()
{
    QVariant stored;
    TransactioApi::getInstance()->getStoredData(trans_areas, stored);
    // Box rows double as indexes into m_areas, as they do for m_cities and m_districts one level
    // down, so rows and array must keep the same order.
    m_areas = stored.toJsonArray();
    m_provinceLevel.reset();
    for (const QJsonValue &value : qAsConst(m_areas)) {
        const QJsonObject province = value.toObject();
        m_provinceLevel.append(text(province, QStringLiteral("text")),
                               text(province, QStringLiteral("value")));
    }
    if (m_provinceLevel.names.isEmpty())
        return;
    // Read before refill() clears the box. It is the order's name or, if applyDraft() came first,
    // the draft's.
    const QString shown = m_province->currentText();
    // Without this, clear(), addItems() and setCurrentIndex() could each start a cascade of their
    // own, ending in extra town queries. The one needed pass is called directly below.
    disconnect(m_province,
               QOverload<int>::of(&QComboBox::currentIndexChanged),
               this,
               &TradeReceiveGoodsWidget::setCityText);
    const int found = m_provinceLevel.match(shown, true);
    // A name that is not in the list falls back to the first row.
    refill(m_province, m_provinceLevel, found >= 0 ? found : 0);
    setCityText(m_province->currentIndex());
    // ontextComboxChanged() makes the same connection; UniqueConnection keeps the slot from
    // running twice per change.
    connect(m_province,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &TradeReceiveGoodsWidget::setCityText,
            Qt::UniqueConnection);
}

// Loads the cities of the province in this row. It runs from onAreasAnswer() and on each province
// change, and calls setDistrictText() itself, so one change reaches down to the town query. A row
// of -1 gives no cities and ends the pass.
void TradeReceiveGoodsWidget::setCityText(int index)
{
    m_cities = m_areas.at(index).toObject().value(QStringLiteral("children")).toArray();
    m_cityLevel.reset();
    for (const QJsonValue &value : qAsConst(m_cities)) {
        const QJsonObject city = value.toObject();
        m_cityLevel.append(text(city, QStringLiteral("text")), text(city, QStringLiteral("value")));
    }
    if (m_cityLevel.names.isEmpty())
        return;
    // The name shown so far is looked up in the new list, so a reload keeps the selection. After a
    // change of province it is usually missing, and the first city is chosen.
    const QString shown = m_city->currentText();
    disconnect(m_city,
               QOverload<int>::of(&QComboBox::currentIndexChanged),
               this,
               &TradeReceiveGoodsWidget::setDistrictText);
    const int found = m_cityLevel.match(shown, false);
    refill(m_city, m_cityLevel, found >= 0 ? found : 0);
    setDistrictText(m_city->currentIndex());
    connect(m_city,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &TradeReceiveGoodsWidget::setDistrictText,
            Qt::UniqueConnection);
}

// The same step one level down. It indexes m_cities, so setCityText() must have loaded the cities
// of the current province before.
void TradeReceiveGoodsWidget::setDistrictText(int index)
{
    m_districts = m_cities.at(index).toObject().value(QStringLiteral("children")).toArray();
    m_districtLevel.reset();
    for (const QJsonValue &value : qAsConst(m_districts)) {
        const QJsonObject district = value.toObject();
        m_districtLevel.append(text(district, QStringLiteral("text")),
                               text(district, QStringLiteral("value")));
    }
    if (m_districtLevel.names.isEmpty())
        return;
    const QString shown = m_district->currentText();
    disconnect(m_district,
               QOverload<int>::of(&QComboBox::currentIndexChanged),
               this,
               &TradeReceiveGoodsWidget::setTownText);
    const int found = m_districtLevel.match(shown, false);
    refill(m_district, m_districtLevel, found >= 0 ? found : 0);
    // Called directly because refill() ran with the slot disconnected and the row number may not
    // even have changed.
    setTownText(m_district->currentIndex());
    connect(m_district,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &TradeReceiveGoodsWidget::setTownText,
            Qt::UniqueConnection);
}

// Towns are not part of the stored area tree; they are asked for by the district's code. Without a
// valid row there is no code and no query.
void TradeReceiveGoodsWidget::setTownText(int index)
{
    const QString code = text(m_districts.at(index).toObject(), QStringLiteral("value"));
    if (code.isEmpty())
        return;
    // Numbers the queries so that only the latest answer counts. If query 4 is still open when a
    // new district starts query 5, answer 4 finds m_townsAsk at 5 and is dropped instead of
    // filling the box with the wrong district's towns.
    const int ask = ++m_townsAsk;
    // A failed query has no towns and counts as a district without them.
    TransactioApi::getInstance()->call(trans_area,
                                       {{QStringLiteral("transAreaLevel"), QStringLiteral("5")},
                                        {QStringLiteral("parentAreaCode"), code}},
                                       this,
                                       [this, ask](int, const QJsonObject &reply) {
                                           if (ask == m_townsAsk)
                                               onTownsAnswer(reply);
                                       });
}

void TradeReceiveGoodsWidget::onTownsAnswer(const QJsonObject &dataObj)
{
    m_townLevel.reset();
    // Row 0 is a blank entry with code "0", added to all three lists so that they stay parallel to
    // the box rows; a shift by one would send a neighbour's code.
    m_townLevel.names.append(QString());
    m_townLevel.shortNames.append(QString());
    m_townLevel.codes.append(QStringLiteral("0"));
    const QJsonArray towns = dataObj.value(QStringLiteral("transAreaDetail")).toArray();
    // A district without towns keeps the single blank row, so sendShown() finds code "0" for it.
    if (towns.isEmpty()) {
        m_street->clear();
        m_street->addItem(QString());
        m_street->setCurrentIndex(0);
        m_street->setEditText(QString());
        return;
    }
    for (const QJsonValue &value : towns) {
        const QJsonObject town = value.toObject();
        m_townLevel.append(text(town, QStringLiteral("TRANSPORT_NAME")),
                           text(town, QStringLiteral("TRANSPORT_CODE")));
    }
    const QString shown = m_street->currentText();
    const int found = m_townLevel.match(shown, false);
    // Falls back to row 1, the first real town, because row 0 is the blank entry.
    refill(m_street, m_townLevel, found >= 0 ? found : 1);
    // The delay lets the first fill finish before onComboxChanged() is connected, so that loading
    // the lists does not count as an edit. Later answers start the timer again, which adds no
    // second connection.
    m_hookTimer->start(100);
    // Repeated for each answer; Qt moves an already installed filter instead of adding it twice.
    m_street->installEventFilter(this);
}

// Settles one save. m_modify still holds exactly what was sent, since saveModifyData() does not
// reach sendShown() while m_saving is set.
void TradeReceiveGoodsWidget::onSaveAnswer(int error, const QJsonObject &reply)
{
    // Cleared first, because a follow-up sendShown() below sets it again.
    m_saving = false;
    const QString flag = text(reply, QStringLiteral("returnFlag"));
    // Needs both a working transport and the server's "Y"; an empty reply without an error is
    // still a failure.
    const bool ok = error == 0 && flag == QLatin1String("Y");
    if (ok) {
        toast(true, QStringLiteral("修改收货地址成功"));
        // What the server took is what the page now counts as the order's receiver.
        m_origin.customerName = m_modify.customerName;
        m_origin.mobNum = m_modify.mobNum;
        m_origin.phoneNum = m_modify.phoneNum;
        m_origin.zipCode = m_modify.zipCode;
        m_origin.provinceName = m_modify.provinceName;
        m_origin.cityName = m_modify.cityName;
        m_origin.districtName = m_modify.districtName;
        // The baseline never holds the prompt, in line with the request, which sends an empty town
        // for it.
        m_origin.townName = m_modify.townName == kChoose ? QString() : m_modify.townName;
        m_origin.detailAddress = m_modify.detailAddress;
        // Outlives a chain of saves. If the first save succeeds and a second press sends another
        // that fails, the flag still makes the end of the chain announce the first one.
        m_savedSome = true;
    } else {
        // Refused, or no verdict at all (a server error, an empty or unreadable answer): the
        // merchant's input stays, marked unsaved.
        const QString reason = text(reply, QStringLiteral("errorMsg"));
        if (error == TransactioApi::NoAnswer)
            toast(false, failureText(QStringLiteral("保存超时，请稍后重试")));
        else
            toast(false,
                  failureText(flag == QLatin1String("N")
                                  ? QStringLiteral("修改收货地址失败,%1").arg(reason)
                                  : QStringLiteral("保存失败,%1").arg(reason)));
    }
    // Copied because sendShown() overwrites m_modify before it compares with the previous values.
    const ReceiveModifyInfo_t sent = m_modify;
    if (m_pressedAgain) {
        m_pressedAgain = false;
        // Pressed again while this was on its way: what the page shows now, unless it is what
        // was just sent.
        if (sendShown(&sent))
            return;
    }
    // Reached only when no further save was sent, so the in-flight state lasts through a whole
    // chain without flickering.
    setSaveInFlight(false);
    // Compares with the baseline just updated: after a success, only input typed since the send
    // still counts as modified.
    updateModified();
    if (!m_savedSome)
        return;
    m_savedSome = false;
    emit TransactioApi::getInstance()->diliverData({m_modify.orderCode});
    // Typed while the save was on its way: kept, unsaved, rather than replaced by the reload.
    if (m_modified)
        return;
    // With the page as context, the refresh is dropped if the page is destroyed within that
    // second.
    QTimer::singleShot(1000, this, [this] { emit signalRefreshCurPage(); });
}

// Connects the edit tracking and the cascade for user changes. It can run after every town answer,
// so all connections are unique; that flag needs member function slots, as it does not work with
// lambdas.
void TradeReceiveGoodsWidget::ontextComboxChanged()
{
    const auto hook = [this](MCombox *box, void (TradeReceiveGoodsWidget::*slot)(int)) {
        connect(box,
                QOverload<int>::of(&QComboBox::currentIndexChanged),
                this,
                slot,
                Qt::UniqueConnection);
    };
    for (MCombox *box : {m_province, m_city, m_district, m_street})
        connect(box,
                QOverload<int>::of(&QComboBox::currentIndexChanged),
                this,
                &TradeReceiveGoodsWidget::onComboxChanged,
                Qt::UniqueConnection);
    hook(m_province, &TradeReceiveGoodsWidget::setCityText);
    hook(m_city, &TradeReceiveGoodsWidget::setDistrictText);
    hook(m_district, &TradeReceiveGoodsWidget::setTownText);
    m_hookTimer->stop();
}

void TradeReceiveGoodsWidget::onLineChanged()
{
    updateModified();
}

void TradeReceiveGoodsWidget::onComboxChanged()
{
    // The blank row 0 becomes the prompt as soon as any box changes. The box has no rows while
    // refill() has just cleared it, hence the count check.
    if (m_street->count() > 0)
        m_street->setItemText(0, kChoose);
    updateModified();
}

// Compares the typed fields exactly, unlike regionChanged(), which looks only at the start of each
// name.
bool TradeReceiveGoodsWidget::linesChanged() const
{
    return m_receiveMan->text() != m_origin.customerName || m_mobile->text() != m_origin.mobNum
        || m_telephone->text() != m_origin.phoneNum || m_post->text() != m_origin.zipCode
        || m_detail->text() != m_origin.detailAddress;
}

// Goes through head(), so neither the town prompt nor a differing suffix counts as a change: an
// empty baseline town equals the prompt.
bool TradeReceiveGoodsWidget::regionChanged() const
{
    return head(m_province->currentText()) != head(m_origin.provinceName)
        || head(m_city->currentText()) != head(m_origin.cityName)
        || head(m_district->currentText()) != head(m_origin.districtName)
        || head(m_street->currentText()) != head(m_origin.townName);
}

void TradeReceiveGoodsWidget::updateModified()
{
    m_modified = linesChanged() || regionChanged();
}

// Writes the prompt into row 0 before the press opens the list, so the user does not see a blank
// entry. The event is passed on, otherwise the list would not open.
bool TradeReceiveGoodsWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_street && event->type() == QEvent::MouseButtonPress && m_street->count() > 0) {
        m_street->setItemText(0, kChoose);
        m_street->update();
    }
    return TRBasicWidget::eventFilter(watched, event);
}

// May return the prompt itself; callers have to deal with it.
QString TradeReceiveGoodsWidget::shownTown() const
{
    return m_street->currentText();
}

void TradeReceiveGoodsWidget::toast(bool ok, const QString &message)
{
    QCusToolTip *tip = QCusToolTip::getInstance();
    // Tips are placed relative to the parent given at construction, or to the page itself if there
    // was none.
    QWidget *host = m_host ? m_host : this;
    const QPoint at
        = host->mapToGlobal(QPoint((host->width() - 1) / 2 - tip->getLabeltextWidth() / 2, 60));
    tip->setIconLabel(ok ? QCusToolTip::VALID_TYPE : QCusToolTip::ERROR_TYPE);
    tip->setText(message);
    tip->setShowText(at, 1000);
}

void TradeReceiveGoodsWidget::saveModifyData()
{
    report("JY02040007");
    // Two changes in flight could reach the server in either order: a press while one is
    // unanswered sends what the page shows once the answer came.
    if (m_saving) {
        // A flag, not a counter: five presses during one save lead to at most one more request,
        // with the values shown when the answer arrives.
        m_pressedAgain = true;
        return;
    }
    sendShown(nullptr);
}

// Returns true only if a request went out. False covers invalid input, no change against m_origin,
// the same address as in previous, and a call that was not accepted. m_modify is overwritten in
// each case. A fresh press passes null, which skips the comparison with the last request.
bool TradeReceiveGoodsWidget::sendShown(const ReceiveModifyInfo_t *previous)
{
    // Gives an empty code when the box has no matching entry, for example before the lists arrive:
    // row 0 is current, but codes has size 0.
    const auto codeAt = [](const Level &level, MCombox *box) {
        const int index = box->currentIndex();
        return index >= 0 && index < level.codes.size() ? level.codes.at(index) : QString();
    };
    m_modify.customerName = m_receiveMan->text();
    m_modify.mobNum = m_mobile->text();
    m_modify.phoneNum = m_telephone->text();
    m_modify.zipCode = m_post->text();
    m_modify.detailAddress = m_detail->text();
    m_modify.provinceName = m_province->currentText();
    m_modify.cityName = m_city->currentText();
    m_modify.districtName = m_district->currentText();
    m_modify.townName = shownTown();
    m_modify.provinceCode = codeAt(m_provinceLevel, m_province);
    m_modify.cityCode = codeAt(m_cityLevel, m_city);
    m_modify.districtCode = codeAt(m_districtLevel, m_district);
    m_modify.townCode = codeAt(m_townLevel, m_street);

    const int phone = m_modify.phoneNum.size();
    const int zip = m_modify.zipCode.size();
    QString refusal;
    // The first failing check decides the message: with name and mobile both empty, only the name
    // is reported. Phone and post code are optional, so length 0 passes.
    if (m_modify.customerName.isEmpty())
        refusal = QStringLiteral("收件人不能为空");
    else if (m_modify.mobNum.isEmpty())
        refusal = QStringLiteral("手机号不能为空");
    else if (!kMobile.match(m_modify.mobNum).hasMatch())
        refusal = QStringLiteral("手机号需为1开头的11位数字");
    else if (phone >= 2 && phone <= 6)
        refusal = QStringLiteral("电话需为7-12位数字");
    else if (zip >= 2 && zip <= 5)
        refusal = QStringLiteral("邮政编码需为6位数字");
    else if (m_modify.detailAddress.isEmpty())
        refusal = QStringLiteral("详细地址不能为空");
    if (!refusal.isEmpty()) {
        toast(false, refusal);
        return false;
    }
    // Nothing to save: ends without a message. The province is compared by its first two
    // characters, the levels below it by full name.
    if (m_modify.customerName == m_origin.customerName && m_modify.mobNum == m_origin.mobNum
        && m_modify.phoneNum == m_origin.phoneNum && m_modify.zipCode == m_origin.zipCode
        && m_modify.provinceName.left(2) == m_origin.provinceName.left(2)
        && m_modify.cityName == m_origin.cityName && m_modify.districtName == m_origin.districtName
        && m_modify.townName == m_origin.townName
        && m_modify.detailAddress == m_origin.detailAddress)
        return false;
    // Only for a press made during a save: what was just sent is not sent again, even if the
    // server refused it.
    if (previous && sameAddress(*previous, m_modify))
        return false;
    const QMap<QString, QString> params = {
        {QStringLiteral("customerName"), m_modify.customerName},
        {QStringLiteral("mobNum"), m_modify.mobNum},
        {QStringLiteral("detailAddress"), m_modify.detailAddress},
        {QStringLiteral("zipCode"), m_modify.zipCode},
        {QStringLiteral("provinceCode"), m_modify.provinceCode},
        {QStringLiteral("cityCode"), m_modify.cityCode},
        {QStringLiteral("districtCode"), m_modify.districtCode},
        {QStringLiteral("townCode"), m_modify.townCode},
        {QStringLiteral("provinceName"), m_modify.provinceName},
        {QStringLiteral("cityName"), m_modify.cityName},
        {QStringLiteral("districtName"), m_modify.districtName},
        {QStringLiteral("townName"), m_modify.townName == kChoose ? QString() : m_modify.townName},
        {QStringLiteral("orderCode"), m_modify.orderCode},
        {QStringLiteral("phoneNum"), m_modify.phoneNum},
    };
    const bool sent = TransactioApi::getInstance()->call(
        save_modify_info, params, this, [this](int error, const QJsonObject &reply) {
            onSaveAnswer(error, reply);
        });
    if (!sent) {
        // The server's address form cannot carry "_" inside a value.
        toast(false, QStringLiteral("收货信息不能包含字符“_”"));
        return false;
    }
    // Logs the order code only and keeps the receiver's name, phone and address out of the log.
    qDebug().noquote() << "TradeReceiveGoodsWidget: address change sent for order"
                       << m_modify.orderCode;
    // Set after call() returns, so this relies on the answer arriving later and not from inside
    // call().
    m_saving = true;
    setSaveInFlight(true);
    return true;
}

// Puts the baseline back into the inputs. The boxes go from province down, because each change
// refills the next box at once and the following lookup needs that new list.
void TradeReceiveGoodsWidget::restoreData()
{
    m_receiveMan->setText(m_origin.customerName);
    m_mobile->setText(m_origin.mobNum);
    m_telephone->setText(m_origin.phoneNum);
    m_post->setText(m_origin.zipCode);
    const int province = m_provinceLevel.match(m_origin.provinceName, true);
    m_province->setCurrentIndex(province);
    // Leaves the box as it is when the name has no exact match in the current list.
    const auto show = [](MCombox *box, const QString &name) {
        const int index = box->findText(name);
        if (index >= 0)
            box->setCurrentIndex(index);
    };
    show(m_city, m_origin.cityName);
    show(m_district, m_origin.districtName);
    show(m_street, m_origin.townName);
    m_detail->setText(m_origin.detailAddress);
    // Set last, since the box changes above run updateModified() with half-restored values.
    m_modified = false;
}

// Returns the unsaved input, or an empty object when there is nothing to keep. It compares afresh
// instead of relying on m_modified, and it stores area names without codes, as the lists are
// matched by name.
QJsonObject TradeReceiveGoodsWidget::draft() const
{
    if (!m_built || !m_editable || !(linesChanged() || regionChanged()))
        return QJsonObject();
    return {{QStringLiteral("customerName"), m_receiveMan->text()},
            {QStringLiteral("mobNum"), m_mobile->text()},
            {QStringLiteral("phoneNum"), m_telephone->text()},
            {QStringLiteral("zipCode"), m_post->text()},
            {QStringLiteral("detailAddress"), m_detail->text()},
            {QStringLiteral("provinceName"), m_province->currentText()},
            {QStringLiteral("cityName"), m_city->currentText()},
            {QStringLiteral("districtName"), m_district->currentText()},
            {QStringLiteral("townName"), shownTown()}};
}

// Counterpart of draft(); needs setupUI() to have run and is ignored on a read-only page. A
// missing key would blank its field, so a draft must carry all nine keys that draft() writes.
void TradeReceiveGoodsWidget::applyDraft(const QJsonObject &draft)
{
    if (!m_built || !m_editable || draft.isEmpty())
        return;
    const auto value = [&draft](const char *key) {
        return draft.value(QLatin1String(key)).toString();
    };
    m_receiveMan->setText(value("customerName"));
    m_mobile->setText(value("mobNum"));
    m_telephone->setText(value("phoneNum"));
    m_post->setText(value("zipCode"));
    m_detail->setText(value("detailAddress"));
    // Before the area lists came, each box holds the order's name alone, and the lists are
    // matched against what the boxes show: the draft's names lead them there.
    const auto show = [](MCombox *box, const QString &name) {
        const int index = box->findText(name);
        if (index >= 0)
            box->setCurrentIndex(index);
        else if (box->count() == 1)
            box->setItemText(0, name);
    };
    // From province down, as in restoreData(): once the lists are loaded, each change refills the
    // box searched next.
    show(m_province, value("provinceName"));
    show(m_city, value("cityName"));
    show(m_district, value("districtName"));
    show(m_street, value("townName"));
    // setText() emits no textEdited, so the flag has to be worked out here.
    updateModified();
}
