/*
 * Edits waybill templates: tick boxes choose the items to print, and a canvas lets them be moved
 * and resized over the form's picture. The page works on m_list, its own copy of the template
 * list, while the selected index stays in WaybillTempData. Edits travel in stages: from the canvas
 * into m_list when the user agrees or saves, from there to WaybillTempData by handBack, and to
 * disk by saveNow. Whatever leaves a template first calls handleTemplateChange, while canvas and
 * selection still belong together.
 */
#include "TradeManagerWaybillTemplate.h"

#include "WaybilltempParamWindow.h"
#include "WaybilltempTipsWindow.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/ControlManagerClass.h"
#include "telemetry/BurPointDataManager.h"
#include "trade/kit/PrintResources.h"
#include "trade/kit/WaybillTempLabel.h"
#include "trade/kit/WaybillTemplateWidget.h"
#include "widgets/BasicWindow.h"
#include "widgets/QCusToolTip.h"
#include "widgets/Question.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVector>

namespace {
// The position in this table is the item index used throughout: for the boxes, the canvas items
// and the labels of a template. Changing the order would tie boxes to the wrong items.
const char *const kBoxNames[WaybillItemCount] = {"checkBox_shipperName",
                                                 "checkBox_shipperMobile",
                                                 "checkBox_shipperTel",
                                                 "checkBox_shipperUnit",
                                                 "checkBox_shipperAddress",
                                                 "checkBox_shipperZipCode",
                                                 "checkBox_receiverName",
                                                 "checkBox_receiverMobile",
                                                 "checkBox_receiverTel",
                                                 "checkBox_receiverAddress",
                                                 "checkBox_receiverZipcode",
                                                 "checkBox_city",
                                                 "checkBox_orderNo",
                                                 "checkBox_remarks",
                                                 "checkBox_country"};
// On screen the three hidden boxes sit among the sender and receiver items.
const int kScreenOrder[WaybillItemCount] = {0, 1, 2, 3, 4, 5, 12, 13, 6, 7, 8, 9, 10, 11, 14};

// A picture loaded only when its header names a sane size.
QImage loadChosenPicture(const QString &path)
{
    // A refused or unreadable file gives a null image, which the callers check before they save.
    if (!WaybilltempParamWindow::isUsablePicture(path))
        return {};
    QImage picture(path);
    if (picture.isNull() || !picture.hasAlphaChannel())
        return picture;
    // Saved as JPEG, which has no transparency: clear parts become the paper's white, not black.
    QImage flat(picture.size(), QImage::Format_RGB32);
    // The resolution is carried over, as a new image would start with the screen's and change the
    // picture's physical size.
    flat.setDotsPerMeterX(picture.dotsPerMeterX());
    flat.setDotsPerMeterY(picture.dotsPerMeterY());
    flat.fill(Qt::white);
    {
        // The inner block ends the painter before the image is returned; an image should not be
        // handed on while it is still painted on.
        QPainter painter(&flat);
        painter.drawImage(0, 0, picture);
    }
    return flat;
}

// Where an item of the given size goes on the paper: where it stands when that is well on the
// paper and clear of the other items, else the free place nearest to it, else on the paper at
// least. A form's printed frame stands a little inside its picture's edge, and an item touching
// another reads as part of it: a free place keeps a margin from both where the paper has room.
QPoint freePlace(const QRect &at, const QRect &paper, const QVector<QRect> &taken)
{
    const int edgeMargin = 20;
    const int gap = 8;
    const QSize size = at.size().boundedTo(paper.size());
    // The margin shrinks on small paper so that the item still fits: a 120 px item on 140 px of
    // paper gets 10 px at each side instead of 20.
    const int marginX = qMin(edgeMargin, (paper.width() - size.width()) / 2);
    const int marginY = qMin(edgeMargin, (paper.height() - size.height()) / 2);
    const QRect inner = paper.adjusted(marginX, marginY, -marginX, -marginY);
    // The wanted place pushed back onto the paper. On paper of 500 by 200, an item of 120 by 25 at
    // (450, 190) gets (380, 175). Distances are measured from here, and it is the answer when no
    // free place exists.
    const QPoint near(qBound(0, at.x(), paper.width() - size.width()),
                      qBound(0, at.y(), paper.height() - size.height()));
    const auto isFree = [&](const QPoint &topLeft, int clearance) {
        // The place is grown on each side before the test. With a clearance of 8, an item ending
        // at pixel 119 needs its neighbour to start at 128 or later, which leaves 8 clear pixels.
        const QRect place
            = QRect(topLeft, size).adjusted(-clearance, -clearance, clearance, clearance);
        for (const QRect &other : taken) {
            if (other.intersects(place))
                return false;
        }
        return true;
    };
    // An item that already stands well is not moved, not even to the 5 px grid.
    if (inner.contains(QRect(at.topLeft(), size)) && isFree(at.topLeft(), gap))
        return at.topLeft();
    // Every 5 px, and the far edges themselves.
    const auto stops = [](int first, int last) {
        QVector<int> out;
        for (int v = first; v < last; v += 5)
            out.append(v);
        // The last stop is added apart because the step may miss it: 20 to 33 gives 20, 25, 30,
        // 33. Where first and last are equal there is a single stop.
        out.append(qMax(first, last));
        return out;
    };
    const auto nearestFree = [&](const QRect &area, int clearance, QPoint *best) {
        qint64 bestDistance = -1;
        // The last stop is where the item just touches the far edge. In the example above the
        // inner area ends the search at x 360 and y 155, so with nothing else on the paper the
        // item lands at (360, 155).
        for (int y : stops(area.top(), area.top() + area.height() - size.height())) {
            for (int x : stops(area.left(), area.left() + area.width() - size.width())) {
                if (!isFree({x, y}, clearance))
                    continue;
                const qint64 dx = x - near.x();
                const qint64 dy = y - near.y();
                // Squared distances order the places just as well without a root. The strict
                // comparison keeps the first of two equal places, the upper one and then the left
                // one.
                if (bestDistance < 0 || dx * dx + dy * dy < bestDistance) {
                    *best = {x, y};
                    bestDistance = dx * dx + dy * dy;
                }
            }
        }
        return bestDistance >= 0;
    };
    QPoint best = near;
    // First with the margin and the gap, then anywhere on the paper without overlap. A failed
    // search leaves best untouched, so near remains as the last resort, overlap included.
    if (!nearestFree(inner, gap, &best))
        nearestFree(paper, 0, &best);
    return best;
}

const char *kButtonStyle
    = "QPushButton{background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #009AFF, stop:1 "
      "#0066FF); color: white; font-size: 12px; border-radius: 4px;}"
      "QPushButton:hover, QPushButton:pressed{background: #0066FF;}";
} // namespace

TradeManagerWaybillTemplate::TradeManagerWaybillTemplate(QWidget *parent)
    : QWidget(parent)
{
    PrintResources::ensureLoaded();
    buildForm();
    initContorl();
    // The text form of connect is checked at run time: renaming the slot would compile and quietly
    // lose the notice.
    connect(ControlManagerClass::getInstance(),
            SIGNAL(signalClosedMainTab()),
            this,
            SLOT(onNotifyCloseMainTabClosed()));
}

TradeManagerWaybillTemplate::~TradeManagerWaybillTemplate()
{
    // Edits still held in m_list have to be handed over before destroy() ends the shared data.
    if (m_list.isModified)
        handBack();
    WaybillTempData::getInstance();
    WaybillTempData::destroy();
}

void TradeManagerWaybillTemplate::buildForm()
{
    setObjectName(QStringLiteral("TradeManagerWaybillTemplate"));
    setWindowTitle(QStringLiteral("Form"));
    resize(1046, 717);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *menu = new QWidget(this);
    menu->setObjectName(QStringLiteral("Menu_widget"));
    menu->setFixedWidth(180);
    menu->setAttribute(Qt::WA_StyledBackground);
    menu->setStyleSheet(QStringLiteral(
        "QWidget#Menu_widget{background: white; border-radius: 4px;}"
        "QLabel{font-family: \"Microsoft YaHei\"; font-weight: bold; font-size: 12px; color: "
        "#666666;}"
        "QCheckBox{font-size: 12px; color: #666666;}"
        "QCheckBox::indicator:unchecked{image: "
        "url(:/Resource/CommodityManagerWindow/box-normal-unchecked.png);}"
        "QCheckBox::indicator:checked{image: "
        "url(:/Resource/CommodityManagerWindow/box-normal-checked.png);}"
        "QCheckBox::indicator:unchecked:hover{image: "
        "url(:/Resource/CommodityManagerWindow/box-hover.png);}"));
    auto *menuLayout = new QVBoxLayout(menu);
    menuLayout->setSpacing(15);
    menuLayout->setContentsMargins(20, 20, 20, 20);
    auto *heading = new QLabel(QStringLiteral("打印项："), menu);
    heading->setObjectName(QStringLiteral("label_print"));
    menuLayout->addWidget(heading);
    QVector<QCheckBox *> boxes(WaybillItemCount);
    for (int i = 0; i < WaybillItemCount; ++i) {
        boxes[i] = new QCheckBox(WaybillTemplateWidget::itemText(i), menu);
        // initContorl finds the boxes again by these names, so they must come from the same table.
        boxes[i]->setObjectName(QLatin1String(kBoxNames[i]));
        boxes[i]->setFixedWidth(115);
    }
    // Created in item order but laid out in screen order; the layout alone is affected, not the
    // index of a box.
    for (int i : kScreenOrder)
        menuLayout->addWidget(boxes[i]);
    menuLayout->addStretch();
    layout->addWidget(menu);

    auto *form = new QWidget(this);
    form->setObjectName(QStringLiteral("ExpressForm_widget"));
    form->setAttribute(Qt::WA_StyledBackground);
    form->setStyleSheet(QStringLiteral(
        "QWidget#ExpressForm_widget{background: white; border-radius: 4px;}"
        "QScrollBar:vertical, QScrollBar:horizontal{background: #ffffff; width: 6px; height: "
        "6px;}"
        "QScrollBar::handle{background: #cccccc; border-radius: 3px;}"));
    auto *formLayout = new QVBoxLayout(form);
    formLayout->setSpacing(0);
    formLayout->setContentsMargins(0, 0, 0, 0);
    auto *show = new QWidget(form);
    show->setObjectName(QStringLiteral("widget_show"));
    auto *showLayout = new QVBoxLayout(show);
    showLayout->setContentsMargins(20, 18, 20, 20);
    auto *tips = new QLabel(QStringLiteral("打印项可以移动位置、拉伸大小"), show);
    tips->setObjectName(QStringLiteral("label_tips"));
    tips->setFixedHeight(16);
    tips->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12px; color: #666666;"));
    showLayout->addWidget(tips);
    auto *scroll = new QScrollArea(show);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    m_canvas = new WaybillTemplateWidget(contents);
    m_canvas->setObjectName(QStringLiteral("image_widget"));
    m_canvas->setMinimumSize(500, 200);
    // Aligned to the top left, the canvas keeps its own size instead of being stretched across the
    // scroll area.
    contentsLayout->addWidget(m_canvas, 0, Qt::AlignLeft | Qt::AlignTop);
    contentsLayout->addStretch();
    scroll->setWidget(contents);
    showLayout->addWidget(scroll);
    formLayout->addWidget(show, 1);

    auto *operate = new QWidget(form);
    operate->setObjectName(QStringLiteral("widget_oprate"));
    operate->setAttribute(Qt::WA_StyledBackground);
    operate->setStyleSheet(QStringLiteral("QWidget#widget_oprate{border-top: 1px solid #EEEEEE;}")
                           + QLatin1String(kButtonStyle));
    auto *operateLayout = new QHBoxLayout(operate);
    operateLayout->setContentsMargins(0, 10, 0, 10);
    operateLayout->addStretch();
    m_save = new QPushButton(QStringLiteral("保存"), operate);
    m_save->setObjectName(QStringLiteral("pushButton_save"));
    m_save->setFixedSize(80, 30);
    m_revert = new QPushButton(QStringLiteral("还原"), operate);
    m_revert->setObjectName(QStringLiteral("pushButton_revert"));
    m_revert->setFixedSize(80, 30);
    operateLayout->addWidget(m_save);
    operateLayout->addWidget(m_revert);
    operateLayout->addStretch();
    formLayout->addWidget(operate);
    layout->addWidget(form, 1);
    // Binds the clicked slots of pushButton_save and pushButton_revert by their object names, so
    // it has to come after both are named.
    QMetaObject::connectSlotsByName(this);
}

void TradeManagerWaybillTemplate::initContorl()
{
    m_list = WaybillTempData::getInstance()->getWaybillTemplateList();
    // Filled in item order, because the position in m_boxes is the item index that
    // onCheckBoxClicked looks up.
    for (int i = 0; i < WaybillItemCount; ++i)
        m_boxes.append(findChild<QCheckBox *>(QLatin1String(kBoxNames[i])));
    for (int i : {14, 12, 13})
        m_boxes.at(i)->hide();
    connect(m_canvas,
            &WaybillTemplateWidget::labelWidgetHide,
            this,
            &TradeManagerWaybillTemplate::onLabelWidgetHide);
    connect(this,
            &TradeManagerWaybillTemplate::waybillLabelVisible,
            m_canvas,
            &WaybillTemplateWidget::onWaybillLabelVisible);
    // clicked, not toggled: it fires for the user's clicks but not for setChecked. Loading a
    // template therefore ticks boxes without sending each item through placeTickedItem.
    for (int i = 0; i < WaybillPrintedItemCount; ++i)
        connect(m_boxes.at(i),
                &QCheckBox::clicked,
                this,
                &TradeManagerWaybillTemplate::onCheckBoxClicked);
    // No question at the start, since the canvas does not yet hold anything the user has changed.
    setTemplateIndex(WaybillTempData::getInstance()->getCurrentSelectedTemp(), false);
    m_revert->hide();
}

void TradeManagerWaybillTemplate::report(const QString &element)
{
    if (BurPointDataManager *reports = BurPointDataManager::getInstance())
        reports->clickReportData(QStringLiteral("JYYDMB"),
                                 QStringLiteral("YDMB"),
                                 element,
                                 QStringLiteral("交易-运单模板"),
                                 QJsonObject());
}

void TradeManagerWaybillTemplate::setTemplateIndex(int index, bool ask)
{
    // The question concerns the template still selected in WaybillTempData, so a caller passing
    // ask must do so before it moves that selection. This method does not store the new index
    // itself.
    if (ask)
        handleTemplateChange();
    // An index out of range, such as -1 for no selection, leaves the canvas as it is, though the
    // question above may already have been asked.
    if (index < 0 || index >= m_list.templates.size())
        return;
    const waybillTemplateInfo &tmpl = m_list.templates.at(index);
    m_canvas->showExpressFormImage(tmpl.imageUrl, tmpl.width, tmpl.height);
    setWaybillLabelListState(tmpl.labels);
}

void TradeManagerWaybillTemplate::setWaybillLabelListState(const QVector<waybillLabelInfo> &labels)
{
    // A template may carry fewer labels than there are items; the rest keep their former state.
    const int count = qMin(int(labels.size()), WaybillItemCount);
    for (int i = 0; i < count; ++i) {
        const waybillLabelInfo &label = labels.at(i);
        m_canvas->setWaybillLabelState(
            i, label.isShow, label.x, label.y, label.width, label.height);
        m_boxes.at(i)->setChecked(label.isShow);
    }
}

bool TradeManagerWaybillTemplate::judgeWaybillTemplateChanged(int index)
{
    if (index < 0 || index >= m_list.templates.size())
        return false;
    const QVector<waybillLabelInfo> &labels = m_list.templates.at(index).labels;
    // Just the printed items are compared, as the others have no box the user can click.
    const int count = qMin(int(labels.size()), WaybillPrintedItemCount);
    for (int i = 0; i < count; ++i) {
        const waybillLabelInfo &label = labels.at(i);
        if ((m_boxes.at(i)->checkState() != Qt::Unchecked) != label.isShow)
            return true;
        const QRect rect = m_canvas->getWaybillLabelRect(i);
        // Position and size are compared in pixels, the unit the canvas works in. QRect's right
        // edge is the last pixel inside, hence the + 1: left 10 and width 120 give right 129, and
        // 129 - 10 + 1 is 120 again.
        if (rect.left() != label.x || rect.top() != label.y
            || rect.right() - rect.left() + 1 != label.width
            || rect.bottom() - rect.top() + 1 != label.height)
            return true;
    }
    return false;
}

void TradeManagerWaybillTemplate::setWaybillTemplateInfo(int index)
{
    if (index < 0 || index >= m_list.templates.size())
        return;
    // Works on a copy and puts it back at the end. Marking the list as modified is left to the
    // callers.
    waybillTemplateInfo tmpl = m_list.templates.at(index);
    const float dpi = WaybillTempData::screenDpi();
    const int count = qMin(int(tmpl.labels.size()), WaybillPrintedItemCount);
    for (int i = 0; i < count; ++i) {
        waybillLabelInfo &label = tmpl.labels[i];
        label.isShow = m_boxes.at(i)->checkState() != Qt::Unchecked;
        const QRect rect = m_canvas->getWaybillLabelRect(i);
        label.x = rect.x();
        label.y = rect.y();
        label.width = rect.width();
        label.height = rect.height();
        // Pixels and millimetres describe the same place and must change together, all with the
        // one screen resolution read above.
        label.actualX = WaybillTempData::pixelToMm(label.x, dpi);
        label.actualY = WaybillTempData::pixelToMm(label.y, dpi);
        label.actualWidth = WaybillTempData::pixelToMm(label.width, dpi);
        label.actualHeight = WaybillTempData::pixelToMm(label.height, dpi);
    }
    m_list.templates[index] = tmpl;
}

void TradeManagerWaybillTemplate::handleTemplateChange()
{
    const int current = WaybillTempData::getInstance()->getCurrentSelectedTemp();
    // Without a difference there is no question, so calling this before each change of template is
    // cheap.
    if (!judgeWaybillTemplateChanged(current))
        return;
    auto *question = new WaybilltempTipsWindow(QString());
    question->setTipsText(QStringLiteral("当前运单模板已进行修改，是否保存修改？"));
    question->setSaveButtonName(QStringLiteral("是"));
    question->setCancelButtonName(QStringLiteral("否"));
    const Question::Answer answer = Question::ask(
        Question::YesDoes::Proceeds, question, Question::yesIfAccepted, Question::Answer::No);
    if (answer == Question::Answer::Yes) {
        report(QStringLiteral("JY03010004"));
        // Yes brings the canvas into m_list, not yet to disk; the flag makes a later handBack pass
        // it on.
        setWaybillTemplateInfo(current);
        m_list.isModified = true;
        return;
    }
    // No puts the stored labels back on the canvas and the boxes, or the next comparison would
    // find the same changes and ask again.
    if (current >= 0 && current < m_list.templates.size())
        setWaybillLabelListState(m_list.templates.at(current).labels);
}

void TradeManagerWaybillTemplate::on_pushButton_save_clicked()
{
    report(QStringLiteral("JY03010004"));
    const int current = WaybillTempData::getInstance()->getCurrentSelectedTemp();
    if (judgeWaybillTemplateChanged(current)) {
        setWaybillTemplateInfo(current);
        m_list.isModified = true;
    }
    // Saved means written: a kill or a full disk before the page closes loses nothing said saved.
    if (m_list.isModified)
        handBack();
    // saveNow works on the shared data, so the hand-back has to come first. It is called even when
    // nothing new was changed, so another press after a failure reaches it again.
    const SavedFile::Outcome outcome = WaybillTempData::getInstance()->saveNow();
    QCusToolTip *toast = QCusToolTip::getInstance();
    // The toast takes screen coordinates: the button's corner, moved 38 px left and 60 px up.
    const QPoint where = m_save->mapToGlobal(QPoint(0, 0)) + QPoint(-38, -60);
    if (outcome == SavedFile::Outcome::Saved) {
        toast->setIconLabel(QCusToolTip::VALID_TYPE);
        toast->setShowText(where, QStringLiteral("保存修改成功"), 2000);
        return;
    }
    toast->setIconLabel(QCusToolTip::ERROR_TYPE);
    toast->setShowText(where, saveFailureText(outcome), QCusToolTip::FailureMs);
}

QString TradeManagerWaybillTemplate::saveFailureText(SavedFile::Outcome outcome)
{
    switch (outcome) {
    case SavedFile::Outcome::DiskFull:
        return QStringLiteral("磁盘空间不足，保存失败，请清理磁盘后重试");
    case SavedFile::Outcome::TooLarge:
        return QStringLiteral("文件超出磁盘允许的大小，保存失败");
    // Stands for each outcome without a text of its own. The caller asks just after a failure, so
    // Saved does not get here from the save button.
    default:
        return QStringLiteral("模板文件无法写入，保存失败");
    }
}

void TradeManagerWaybillTemplate::on_pushButton_revert_clicked()
{
    // Goes back to what m_list holds, not to the file. The question is left out, as it would offer
    // to save the very changes being dropped.
    setTemplateIndex(WaybillTempData::getInstance()->getCurrentSelectedTemp(), false);
}

void TradeManagerWaybillTemplate::onCheckBoxClicked(bool state)
{
    // sender() names the clicked box just while a signal is being delivered. Called in any other
    // way the cast gives null, which is not in the list, and the index is -1.
    const int index = m_boxes.indexOf(qobject_cast<QCheckBox *>(sender()));
    if (index < 0)
        return;
    // The place is settled before the item is shown, so it does not appear in its old spot first.
    // Unticking leaves the geometry alone.
    if (state)
        placeTickedItem(index);
    emit waybillLabelVisible(index, state);
}

void TradeManagerWaybillTemplate::placeTickedItem(int index)
{
    // A hidden item keeps whatever place its template gave it, often over another item or past
    // the paper's edge: it comes back whole on the paper, in free space where there is any.
    WaybillTempLabel *label = m_canvas->itemLabel(index);
    if (!label)
        return;
    const QRect paper(QPoint(0, 0), m_canvas->labelArea()->size());
    QVector<QRect> taken;
    for (int i = 0; i < WaybillPrintedItemCount; ++i) {
        WaybillTempLabel *other = m_canvas->itemLabel(i);
        // isVisibleTo asks whether the item would show along with the canvas, so the answer is
        // right even while the page itself is hidden. The ticked item is left out, or it would
        // block its own place.
        if (i != index && other && other->isVisibleTo(m_canvas))
            taken.append(other->geometry());
    }
    const QRect at = label->geometry();
    // An item larger than the paper is cut to it: 120 px wide on 100 px of paper becomes 100.
    const QSize size = at.size().boundedTo(paper.size());
    label->setGeometry(QRect(freePlace(QRect(at.topLeft(), size), paper, taken), size));
    label->setLabelFixedSize();
}

void TradeManagerWaybillTemplate::onLabelWidgetHide(int index)
{
    // value() gives null for an index out of range, where at() would fail. setChecked sends no
    // clicked, so the canvas is not told to hide the item again.
    if (QCheckBox *box = m_boxes.value(index))
        box->setChecked(false);
}

void TradeManagerWaybillTemplate::editTemplateInfo(int index)
{
    report(QStringLiteral("JY03010001"));
    // Open changes are settled first, since an accepted edit draws the stored labels on the canvas
    // and would cover unsaved ones.
    handleTemplateChange();
    if (index < 0 || index >= m_list.templates.size())
        return;
    const waybillTemplateInfo &tmpl = m_list.templates.at(index);
    auto *dialog = new WaybilltempParamWindow(QString());
    dialog->setTitleName(QStringLiteral("编辑模板"));
    templateEditInfo info;
    info.expressCompany = tmpl.expressCompany;
    info.name = tmpl.name;
    // The dialog starts with the bare file name. An unchanged picture therefore comes back equal
    // to imageName, which is how onEditInfoChanged tells that none was chosen.
    info.imagePath = tmpl.imageName;
    info.width = QString::number(tmpl.width);
    info.height = QString::number(tmpl.height);
    dialog->setTempleteInfo(info);
    // The system templates are the first entries of the list; both this test and the one in
    // onEditInfoChanged rely on that order.
    if (index < WaybillSystemTemplateCount)
        dialog->setSystemTempleteState();
    // A rename must stay unique: the other templates' names are refused.
    QStringList others = m_list.templateNames;
    if (index < others.size())
        others.removeAt(index);
    dialog->setTempleteList(others);
    // The result comes by this signal and is applied to the template selected in WaybillTempData,
    // not to index, so the two must agree when the dialog opens.
    connect(dialog,
            &WaybilltempParamWindow::editInfoChanged,
            this,
            &TradeManagerWaybillTemplate::onEditInfoChanged);
    BasicWindow::execAndRead(dialog, 0);
}

void TradeManagerWaybillTemplate::onEditInfoChanged(templateEditInfo &editInfo)
{
    const int current = WaybillTempData::getInstance()->getCurrentSelectedTemp();
    if (current < 0 || current >= m_list.templates.size())
        return;
    m_list.isModified = true;
    waybillTemplateInfo tmpl = m_list.templates.at(current);
    tmpl.width = editInfo.width.toInt();
    tmpl.height = editInfo.height.toInt();
    // A system template takes just the new width and height; company, name and picture stay as
    // they are.
    if (current >= WaybillSystemTemplateCount) {
        tmpl.expressCompany = editInfo.expressCompany;
        // The signal is sent for a real rename alone, after both the template and the list of
        // names carry the new name.
        if (editInfo.name != tmpl.name) {
            tmpl.name = editInfo.name;
            if (current < m_list.templateNames.size())
                m_list.templateNames[current] = editInfo.name;
            emit tempNameChanged(editInfo.name);
        }
        if (editInfo.imagePath != tmpl.imageName) {
            // Only the template's own numbered picture in the account's folder is overwritten.
            if (WaybillTempData::isOwnPicturePath(tmpl.imageUrl)) {
                // imageUrl keeps pointing to the same file: its content is replaced, and imageName
                // just remembers what the chosen file was called.
                const QImage picture = loadChosenPicture(editInfo.imagePath);
                if (!picture.isNull())
                    picture.save(tmpl.imageUrl, "jpg", 100);
            }
            tmpl.imageName = QFileInfo(editInfo.imagePath).fileName();
        }
    }
    // Comes after the picture has been written, so the canvas is given a path that already holds
    // the new one.
    m_canvas->showExpressFormImage(tmpl.imageUrl, tmpl.width, tmpl.height);
    m_canvas->modifyWaybillLabelParam(tmpl.labels);
    // tmpl is a copy; without this line the edit would show on the canvas but be missing from
    // m_list.
    m_list.templates[current] = tmpl;
}

void TradeManagerWaybillTemplate::newAddTemplate()
{
    // Asked while canvas and selection still belong to the old template, before a new one can take
    // their place.
    handleTemplateChange();
    auto *dialog = new WaybilltempParamWindow(QString());
    dialog->setTitleName(QStringLiteral("新建模板"));
    // The dialog gets the full list of names, as a new template has no name of its own to leave
    // out.
    dialog->setTempleteList(m_list.templateNames);
    connect(dialog,
            &WaybilltempParamWindow::newTemplateEditInfo,
            this,
            &TradeManagerWaybillTemplate::onNewTemplateEditInfo);
    BasicWindow::execAndRead(dialog, 0);
}

void TradeManagerWaybillTemplate::onNewTemplateEditInfo(templateEditInfo &editInfo)
{
    // The names and the templates are parallel lists: both get the new entry at the end, so one
    // index serves for both and the system templates stay in front.
    m_list.templateNames.append(editInfo.name);
    m_list.isModified = true;
    waybillTemplateInfo tmpl;
    tmpl.name = editInfo.name;
    tmpl.expressCompany = editInfo.expressCompany;
    tmpl.imageName = QFileInfo(editInfo.imagePath).fileName();
    tmpl.imageUrl = saveNewExpressFormImage(editInfo.imagePath);
    tmpl.width = editInfo.width.toInt();
    tmpl.height = editInfo.height.toInt();
    // The height is entered in millimetres, while the label positions are reckoned in pixels.
    setNewWaybillLabelParam(tmpl.labels, WaybillTempData::getDPimmTopixel(tmpl.height));
    m_list.templates.append(tmpl);
    // Sent last, so a listener that selects the new template at once finds it complete in m_list.
    emit newTempAdded(editInfo.name);
}

void TradeManagerWaybillTemplate::setNewWaybillLabelParam(QVector<waybillLabelInfo> &labels,
                                                          int height)
{
    const float dpi = WaybillTempData::screenDpi();
    // The number of rows of 30 px that fit, each 25 px of item and 5 px of gap, with no gap needed
    // after the last: 355 px give 360 / 30 = 12 rows, 354 px give 11.
    const int q = (height + 5) / 30;
    for (int i = 0; i < WaybillItemCount; ++i) {
        waybillLabelInfo label;
        label.index = i;
        label.isShow = i < WaybillPrintedItemCount;
        label.x = label.isShow ? 0 : 125;
        // The printed items form one column at the left edge: item 0 at y 0, item 1 at 30, item 3
        // at 90.
        label.y = label.isShow ? 30 * i : 30 * i - 30 * q;
        label.width = 120;
        label.height = 25;
        labels.append(label);
    }
    // The last printed item gets a larger box. The index counts from the front of labels, so the
    // list must be empty when it comes in.
    labels[WaybillPrintedItemCount - 1].width = 134;
    labels[WaybillPrintedItemCount - 1].height = 36;
    // A separate pass after the sizes are final; done in the first loop, the enlarged item would
    // keep the millimetres of its old size.
    for (waybillLabelInfo &label : labels) {
        label.actualX = WaybillTempData::pixelToMm(label.x, dpi);
        label.actualY = WaybillTempData::pixelToMm(label.y, dpi);
        label.actualWidth = WaybillTempData::pixelToMm(label.width, dpi);
        label.actualHeight = WaybillTempData::pixelToMm(label.height, dpi);
    }
}

QString TradeManagerWaybillTemplate::saveNewExpressFormImage(const QString &path)
{
    const QString folder = WaybillTempData::templateFolder();
    // imageSaved is the number of the next picture: at 7 the file is 7.jpg, and the next template
    // gets 8.jpg.
    const QString target = folder + QStringLiteral("/%1.jpg").arg(m_list.imageSaved);
    const QImage picture = loadChosenPicture(path);
    if (!picture.isNull() && WaybillTempData::isOwnPicturePath(target))
        picture.save(target, "jpg", 100);
    // Counts on even when no picture could be written, because the path is handed out all the same
    // and must not go to a second template. Deleting a template does not lower it either.
    ++m_list.imageSaved;
    return target;
}

bool TradeManagerWaybillTemplate::deleteTemplateInfo(int index)
{
    report(QStringLiteral("JY03010002"));
    auto *question = new WaybilltempTipsWindow(QString());
    question->setFixedWidth(430);
    question->setTipsText(QStringLiteral("确认删除该运单模板？\n删除后无法恢复。"));
    question->setSaveButtonName(QStringLiteral("确认"));
    question->setCancelButtonName(QStringLiteral("取消"));
    // Anything but Yes leaves the list and the picture alone. The result tells the caller whether
    // an entry has really gone.
    if (Question::ask(
            Question::YesDoes::Deletes, question, Question::yesIfAccepted, Question::Answer::No)
        != Question::Answer::Yes)
        return false;
    if (index < 0 || index >= m_list.templates.size())
        return false;
    // Only a numbered picture of the account's own folder is ever removed.
    const QString picture = m_list.templates.at(index).imageUrl;
    if (WaybillTempData::isOwnPicturePath(picture))
        QFile::remove(picture);
    // The name goes together with the template to keep the two lists parallel. Its bound is
    // checked separately because the list of names may be shorter.
    if (index < m_list.templateNames.size())
        m_list.templateNames.removeAt(index);
    m_list.templates.removeAt(index);
    m_list.isModified = true;
    return true;
}

void TradeManagerWaybillTemplate::handBack()
{
    // The flag is cleared after the hand-over, so the list passed on still carries isModified as
    // true, while this page does not hand the same edits over twice.
    WaybillTempData::getInstance()->setWaybillTemplateList(m_list);
    m_list.isModified = false;
}

void TradeManagerWaybillTemplate::hideEvent(QHideEvent *event)
{
    // Hands over what m_list already holds. Items moved on the canvas but not yet accepted are not
    // part of it, and no question is asked while the page is being hidden.
    if (m_list.isModified)
        handBack();
    QWidget::hideEvent(event);
}

QString TradeManagerWaybillTemplate::onNotifyCloseMainTabClosed()
{
    // Last chance to keep changes when the main tab closes. The answer does not stop the closing:
    // "close" is returned either way.
    handleTemplateChange();
    return QStringLiteral("close");
}

float TradeManagerWaybillTemplate::getPixelToDPimm(float px)
{
    return WaybillTempData::getPixelToDPimm(px);
}

int TradeManagerWaybillTemplate::getDPimmTopixel(float mm)
{
    return WaybillTempData::getDPimmTopixel(mm);
}
