/*
 * Turns the mobileNewDetail array into one record per module and one stacked page per module with
 * status 1, and later turns the records back into JSON if something was edited. The first setupUI
 * call creates records and pages, then hands the page names to the header, whose button ids equal
 * the stack indices. Template pages (0003, 0004) change the id in their record, while picture
 * pages (0002, 0007) change a list of labels that is read only on saving. Widgets and labels are
 * looked up by module id, which the labels carry as a property so that the slots can find their
 * module.
 */
#include "CMProductDetailMobileWidget.h"

#include "CMCouponTempTipsWindow.h"
#include "CMDetailReport.h"
#include "ItemWidget.h"
#include "widgets/controls/FlowLayout.h"
#include "widgets/controls/PictureCache.h"
#include "widgets/controls/QNetWorkLabel.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
// Gives a JSON number and a JSON string the same text: 1 and "1" both become "1", so one
// comparison covers both forms.
QString statusText(const QJsonValue &value)
{
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    return value.toVariant().toString();
}

// A value that is not an array gives an empty list. An item that is not a string becomes an empty
// string, so the positions of the others are kept.
QStringList strings(const QJsonValue &value)
{
    QStringList list;
    for (const QJsonValue &item : value.toArray())
        list << item.toString();
    return list;
}

// Modules whose pages take new pictures on a click and whose picture list is written on saving.
bool isAddable(const QString &id)
{
    return id == QLatin1String("0002") || id == QLatin1String("0007");
}

// Modules that show a sample picture and a note instead of editable content; saving writes just
// their status, name and id.
bool isFixed(const QString &id)
{
    return id == QLatin1String("0001") || id == QLatin1String("0005")
        || id == QLatin1String("0006");
}
} // namespace

CMProductDetailMobileWidget::CMProductDetailMobileWidget(QWidget *parent)
    : CMProductDetailBasicWidget(parent)
{
    setObjectName(QStringLiteral("CMProductDetailMobileWidget"));
    m_stackedLayout = new QStackedLayout;
    addBodyLayout(m_stackedLayout);
}

// The records are plain heap objects with no Qt parent, so they are freed here; the pages belong
// to the widget tree.
CMProductDetailMobileWidget::~CMProductDetailMobileWidget()
{
    clearModules();
}

void CMProductDetailMobileWidget::clearModules()
{
    qDeleteAll(m_modules);
    m_modules.clear();
}

void CMProductDetailMobileWidget::setupUI(const QJsonObject &detail)
{
    // Pages are built on the first call only. Later calls keep the pages and any edits, ignore the
    // new detail and just report the click. Building again would also append a second set of
    // header buttons.
    if (!m_initialized) {
        m_initialized = true;
        m_moduleWidgets.clear();
        clearModules();
        setUpuiInit(detail);
    }
    CMDetailReport::click(QStringLiteral("050004"));
}

void CMProductDetailMobileWidget::setUpuiInit(const QJsonObject &detail)
{
    clearModules();
    m_addableWidgets.clear();
    QStringList names;
    for (const QJsonValue &value : detail.value(QLatin1String("mobileNewDetail")).toArray()) {
        const QJsonObject module = value.toObject();
        auto *record = new mobileDetailModuleStr;
        const QString id = module.value(QLatin1String("moduleId")).toString();
        // A name and a page are added together, which keeps header ids and stack indices equal.
        // With statuses 1, 0, 1 the first and third modules get pages 0 and 1, and the second gets
        // neither.
        if (statusText(module.value(QLatin1String("moduleStatus"))) == QLatin1String("1")) {
            names << module.value(QLatin1String("moduleName")).toString();
            QWidget *page = getModuleWidget(module);
            record->pageIndex = m_stackedLayout->addWidget(page);
            if (isAddable(id))
                m_addableWidgets << page;
        }
        record->moduleId = id;
        record->moduleName = module.value(QLatin1String("moduleName")).toString();
        record->moduleStatus = module.value(QLatin1String("moduleStatus")).toString();
        if (id == QLatin1String("0003")) {
            // Both fields start equal; only the current one changes later, so saving can detect an
            // edit by comparing them.
            record->couponId = record->oldCouponId
                = module.value(QLatin1String("couponId")).toString();
        } else if (id == QLatin1String("0004")) {
            record->tuijianId = record->oldTuijianId
                = module.value(QLatin1String("tuijianId")).toString();
        } else if (!isFixed(id)) {
            record->imgUrl = strings(module.value(QLatin1String("imgUrl")));
        }
        // Hidden modules are recorded too, so the saved list holds every module in the order
        // received.
        m_modules.append(record);
    }
    // Must come after the pages are in the stack, because it selects index 0 at once through
    // currentWidgetChanged.
    setHeadModelList(names);
}

QWidget *CMProductDetailMobileWidget::templatePage(const QString &moduleId,
                                                   const QStringList &urls,
                                                   bool clickable)
{
    auto *page = new QWidget(this);
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *flow = new FlowLayout(page, 12, 12, 12);
    flow->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (const QString &url : urls) {
        auto *label = new QNetWorkLabel(page);
        if (clickable) {
            connect(label,
                    &QNetWorkLabel::signalImageClicked,
                    this,
                    &CMProductDetailMobileWidget::onImageClicked);
            label->setCursor(Qt::PointingHandCursor);
        }
        label->setProperty("imageLabel", true);
        label->setProperty("moduleId", moduleId);
        // As large as in the template picker: the pictures are what the merchant clicks.
        label->setImageFixHeight(ItemWidget::PictureHeight);
        label->setCurPixmap(
            QPixmap(QStringLiteral(":/Resource/CommodityManagerWindow/no-image120.png")));
        // Anything that is not a web address keeps the placeholder picture.
        if (PictureCache::isWebAddress(url))
            label->setLoadImageUrl(url);
        flow->addWidget(label);
    }
    // Replaces the entry of an earlier page with the same id, so a caller that still needs that
    // page must fetch it first.
    m_moduleWidgets.insert(moduleId, page);
    return page;
}

QNetWorkLabel *CMProductDetailMobileWidget::addPictureSlot(QWidget *page,
                                                           const QString &moduleId,
                                                           const QString &url,
                                                           bool editable)
{
    auto *label = new QNetWorkLabel(page);
    connect(label,
            &QNetWorkLabel::signaldeleteImage,
            this,
            &CMProductDetailMobileWidget::onImageDelete);
    if (editable) {
        label->setSupportChangeImage(true, false);
        label->setSupportDelete(true);
    }
    label->setProperty("imageLabel", true);
    label->setProperty("moduleId", moduleId);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label->setFixedSize(300, 300);
    label->setSvaeImageScale(true);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(QPixmap(QStringLiteral(":/Resource/CommodityManagerWindow/uploadimg.png"))
                         .scaled(300, 300, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    if (!url.isEmpty())
        label->setLoadImageUrl(url);
    // The page must already have its layout when a slot is added.
    page->layout()->addWidget(label);
    // The order of this list is the picture order that saving compares and writes.
    m_moduleLabels[moduleId].append(label);
    return label;
}

QWidget *CMProductDetailMobileWidget::getModuleWidget(const QJsonObject &module)
{
    const QString id = module.value(QLatin1String("moduleId")).toString();
    const bool editable
        = module.value(QLatin1String("moduleStatus")).toString() == QLatin1String("1");
    if (id == QLatin1String("0003") || id == QLatin1String("0004")) {
        const QStringList urls
            = strings(module.value(id == QLatin1String("0003") ? QLatin1String("couponContent")
                                                               : QLatin1String("tuijianContent")));
        return templatePage(id, urls, editable);
    }
    auto *page = new QWidget(this);
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (isFixed(id)) {
        auto *row = new QHBoxLayout(page);
        row->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        row->setContentsMargins(12, 12, 12, 12);
        row->setSpacing(12);
        auto *sample = new QLabel(page);
        const QString picture = id == QLatin1String("0001") ? QStringLiteral("temple01.png")
            : id == QLatin1String("0005")                   ? QStringLiteral("temple02.png")
                                                            : QStringLiteral("temple03.png");
        sample->setPixmap(QPixmap(QStringLiteral(":/Resource/CommodityManagerWindow/") + picture));
        auto *text = new QLabel(QStringLiteral("该模块根据您填写的售后信息自动生成手机端页面，\n"
                                               "无需编辑。当前显示页面为示意图。"),
                                page);
        text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setProperty("title", true);
        text->setStyleSheet(
            QStringLiteral("background-image:url(:/res_main/t_08.png);background-position "
                           ": left top;background-repeat:no-repeat;padding:-4px 18px;"));
        row->addWidget(sample);
        row->addWidget(text);
        row->addStretch();
        return page;
    }
    // Lets eventFilter see mouse presses on the page; it reads the moduleId property to know which
    // list to extend.
    page->installEventFilter(this);
    page->setProperty("moduleId", id);
    auto *column = new QVBoxLayout(page);
    column->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    // The subscript also creates the entry, so a module without pictures still passes the contains
    // test in eventFilter and can receive its first one.
    m_moduleLabels[id].clear();
    for (const QString &url : strings(module.value(QLatin1String("imgUrl"))))
        addPictureSlot(page, id, url, editable);
    column->addStretch();
    m_moduleWidgets.insert(id, page);
    return page;
}

void CMProductDetailMobileWidget::currentWidgetChanged(int index)
{
    m_stackedLayout->setCurrentIndex(index);
}

bool CMProductDetailMobileWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *page = qobject_cast<QWidget *>(watched);
        // Requires the left button alone, on a page registered as addable. Below MaxPictures, a
        // press adds one empty slot; deleting a picture shortens the list and so makes room again.
        if (mouse->buttons() == Qt::LeftButton && page && m_addableWidgets.contains(page)) {
            const QString id = page->property("moduleId").toString();
            if (m_moduleLabels.contains(id) && m_moduleLabels.value(id).size() < MaxPictures)
                addPictureSlot(page, id, QString(), true);
        }
    }
    // The press is not consumed here; the base class decides what happens to it.
    return CMProductDetailBasicWidget::eventFilter(watched, event);
}

void CMProductDetailMobileWidget::onImageClicked()
{
    auto *label = qobject_cast<QWidget *>(sender());
    if (!label)
        return;
    const QString id = label->property("moduleId").toString();
    if (!m_moduleWidgets.contains(id))
        return;
    // exec runs a nested event loop in which this widget or the window may be destroyed, so both
    // are held by guarded pointers and tested afterwards.
    QPointer<CMProductDetailMobileWidget> self(this);
    QPointer<CMCouponTempTipsWindow> window
        = new CMCouponTempTipsWindow(QStringLiteral("CMCouponTempTipsWindow"), nullptr);
    window->setTempType(id == QLatin1String("0003"));
    const int result = window->exec();
    std::pair<QString, QStringList> chosen;
    // For any other result the choice stays empty, and the check below leaves the page as it was.
    if (window && result == 1)
        window->getSelectedTemInfo(chosen);
    // The window has no parent, so it is deleted here; if it is already gone the pointer is null
    // and this does nothing.
    delete window.data();
    if (!self || chosen.first.isEmpty())
        return;
    for (mobileDetailModuleStr *record : qAsConst(m_modules)) {
        if (record->moduleId != id)
            continue;
        // A reference into the record, so the assignment below updates what will be saved.
        // Choosing the same template again returns without rebuilding the page. Going from A to B
        // and back to A ends equal to the old id, so it counts as unchanged.
        QString &current = id == QLatin1String("0003") ? record->couponId : record->tuijianId;
        if (current == chosen.first)
            return;
        current = chosen.first;
        break;
    }
    // Fetched before templatePage runs, because that call overwrites the map entry.
    QWidget *old = m_moduleWidgets.value(id);
    const int index = m_stackedLayout->indexOf(old);
    QWidget *page = templatePage(id, chosen.second, true);
    if (index >= 0) {
        // Inserting first and removing second keeps the other indices intact: P0, old, P2 becomes
        // P0, new, old, P2 and then P0, new, P2. Header ids and stored page indices therefore stay
        // valid.
        m_stackedLayout->insertWidget(index, page);
        m_stackedLayout->removeWidget(old);
        m_stackedLayout->setCurrentIndex(index);
    }
    old->hide();
    // The clicked label is a child of this page and is still emitting its signal, so deletion
    // waits for the event loop. Removing the page from the layout does not delete it.
    old->deleteLater();
}

void CMProductDetailMobileWidget::onImageDelete()
{
    auto *label = qobject_cast<QNetWorkLabel *>(sender());
    if (!label)
        return;
    const QString id = label->property("moduleId").toString();
    if (!m_moduleLabels.contains(id))
        return;
    // The label leaves the list before it is destroyed, so neither saving nor the picture count
    // meets a dead pointer. It is the signal's sender, hence the deferred deletion.
    m_moduleLabels[id].removeAll(label);
    label->hide();
    label->deleteLater();
}

// Returns 0 if nothing was built or changed, 1 after writing mobileNew, and -1 if a shown picture
// module has no picture. For 0 and -1 out is left untouched.
int CMProductDetailMobileWidget::getSaveDataJsonOnject(QJsonObject &out, bool)
{
    if (!m_initialized)
        return 0;
    bool changed = false;
    QJsonArray list;
    for (const mobileDetailModuleStr *record : qAsConst(m_modules)) {
        QJsonObject module {{QStringLiteral("moduleStatus"), record->moduleStatus},
                            {QStringLiteral("moduleName"), record->moduleName},
                            {QStringLiteral("moduleId"), record->moduleId}};
        if (record->moduleId == QLatin1String("0003")) {
            changed = changed || record->couponId != record->oldCouponId;
            module.insert(QStringLiteral("couponId"), record->couponId);
        } else if (record->moduleId == QLatin1String("0004")) {
            changed = changed || record->tuijianId != record->oldTuijianId;
            module.insert(QStringLiteral("tuijianId"), record->tuijianId);
        } else if (isAddable(record->moduleId)) {
            if (record->pageIndex < 0) {
                // A hidden module shows nothing to edit: it keeps what it had.
                module.insert(QStringLiteral("imgUrl"), record->imgUrl.join(QLatin1Char(';')));
            } else {
                const QList<QNetWorkLabel *> labels = m_moduleLabels.value(record->moduleId);
                QStringList urls;
                // Compares by count and by position. With stored pictures a and b, labels a and c
                // differ at the second place, and a alone differs in size. An extra empty slot
                // also counts as a change, although only a;b is written.
                bool differs = labels.size() != record->imgUrl.size();
                for (int i = 0; i < labels.size(); ++i) {
                    const QString url = labels.at(i)->getImageloadUrl();
                    if (i >= record->imgUrl.size() || url != record->imgUrl.at(i))
                        differs = true;
                    if (!url.isEmpty())
                        urls << url;
                }
                // This applies even when nothing was edited: the page that lacks pictures is
                // brought to the front, its header button is checked, and saving stops.
                if (urls.isEmpty()) {
                    setCurrentWidget(record->pageIndex);
                    return -1;
                }
                changed = changed || differs;
                module.insert(QStringLiteral("imgUrl"), urls.join(QLatin1Char(';')));
            }
        }
        list.append(module);
    }
    // One edit is enough to send the full module list, including the modules that stayed the same.
    if (!changed)
        return 0;
    out.insert(QStringLiteral("mobileNew"), QJsonObject {{QStringLiteral("module"), list}});
    return 1;
}
