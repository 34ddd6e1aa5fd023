/*
 * Shows a waybill template as a form picture with a layer of movable item boxes above it, and
 * serves the same template for preview pictures and printing. Preview fills the boxes with a
 * record's texts and grabs the canvas, while printing draws each page from the layout code and
 * leaves the boxes out. A print run goes through onPrintStatus with PrintStart, then
 * getPrintFilePath for each waybill, then onPrintStatus again to finish or abort. The printer and
 * the painter live for that run.
 */
#include "WaybillTemplateWidget.h"

#include "PrintRecords.h"
#include "PrintResources.h"
#include "WaybillLayout.h"
#include "WaybillTempLabel.h"
#include "app/ControlManagerClass.h"
#include "platform/PrinterAccess.h"

#include <QImageReader>
#include <QPainter>
#include <QPrinter>
#include <QVBoxLayout>

namespace {
const char *const kLabelNames[WaybillItemCount] = {"label_shipperName",
                                                   "label_shipperMobile",
                                                   "label_shipperTel",
                                                   "label_shipperUnit",
                                                   "label_shipperAddress",
                                                   "label_shipperZipCode",
                                                   "label_receiverName",
                                                   "label_receiverMobile",
                                                   "label_receiverTel",
                                                   "label_receiverAddress",
                                                   "label_receiverZipcode",
                                                   "label_city",
                                                   "label_orderNo",
                                                   "label_remarks",
                                                   "label_country"};

// UTF-8 captions in the same order as kLabelNames and a template's labels: 0 to 5 for the sender,
// 6 to 10 for the receiver, then city, order number, remarks and country.
const char *const kItemTexts[WaybillItemCount] = {"发货人姓名",
                                                  "发货人手机",
                                                  "发货人电话",
                                                  "发货人单位",
                                                  "发货人地址",
                                                  "发货人邮编",
                                                  "收货人姓名",
                                                  "收货人手机",
                                                  "收货人电话",
                                                  "收货人地址",
                                                  "收货人邮编",
                                                  "目标城市",
                                                  "订单编号",
                                                  "卖家备注",
                                                  "国家"};

// Pictures this large are refused before they are decoded.
constexpr int kMaxPictureSide = 10000;

// Gives an empty pixmap, which clears the picture, for a path that is not allowed, a size that
// cannot be read or a side over the limit: 10000 passes, 10001 does not.
QPixmap loadBackground(const QString &path)
{
    if (!WaybillTempData::isAllowedBackground(path))
        return {};
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
        return {};
    return QPixmap::fromImageReader(&reader);
}
} // namespace

tradeWaybillImageWidget::tradeWaybillImageWidget(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("pictureLabel"));
    m_picture->move(0, 0);
    m_picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_picture->setScaledContents(true);
    m_picture->lower();
}

// The picture is in no layout, so its size has to be set here along with the widget's.
void tradeWaybillImageWidget::setBackgroudImage(const QString &path, int width, int height)
{
    setFixedSize(width, height);
    m_picture->setFixedSize(width, height);
    m_picture->setPixmap(loadBackground(path));
}

WaybillTemplateWidget::WaybillTemplateWidget(QWidget *parent)
    : QWidget(parent)
{
    PrintResources::ensureLoaded();
    setObjectName(QStringLiteral("WaybillTemplateWidget"));
    resize(500, 200);
    setMinimumSize(500, 200);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setStyleSheet(QStringLiteral("QWidget#WaybillTemplateWidget{background-color: rgb(255, 255, "
                                 "255); border-radius: 4px;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_imageWidget = new tradeWaybillImageWidget(this);
    m_imageWidget->setObjectName(QStringLiteral("image_widget"));
    m_imageWidget->setMinimumSize(500, 200);
    m_imageWidget->setAutoFillBackground(false);
    layout->addWidget(m_imageWidget, 0, Qt::AlignLeft | Qt::AlignTop);
    auto *imageLayout = new QVBoxLayout(m_imageWidget);
    imageLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    imageLayout->setSpacing(0);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    m_labelWidget = new QWidget(m_imageWidget);
    m_labelWidget->setObjectName(QStringLiteral("label_widget"));
    m_labelWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_labelWidget->setMinimumSize(0, 0);
    imageLayout->addWidget(m_labelWidget);

    // The position in m_labels is the item's number throughout this class, so boxes must be
    // appended in table order.
    for (int i = 0; i < WaybillItemCount; ++i) {
        auto *label = new WaybillTempLabel(m_labelWidget);
        label->setObjectName(QLatin1String(kLabelNames[i]));
        m_labels.append(label);
        QString text = itemText(i);
        if (i < WaybillPrintedItemCount)
            text += QStringLiteral("\n（第2行）\n（第3行）\n（第4行）\n（第5行）");
        m_itemTexts.append(text);
    }
    // Items past the printed twelve start hidden, and the loop below gives them neither a caption
    // nor a hide connection.
    for (int i : {14, 12, 13})
        m_labels.at(i)->hide();
    for (int i = 0; i < WaybillPrintedItemCount; ++i) {
        m_labels.at(i)->setLabelText(m_itemTexts.at(i), false);
        connect(m_labels.at(i),
                &WaybillTempLabel::hideLabel,
                this,
                &WaybillTemplateWidget::onLabelWidgetHide);
    }
    // Position 11, the city, has its own text size and resize minimums above the default 80 by 20.
    WaybillTempLabel *city = m_labels.at(WaybillPrintedItemCount - 1);
    city->setLabelTextPix(WaybillLayout::CityPixelSize);
    city->minWidth = 120;
    city->minHeight = 35;
    setTemplateLabelStyle(true);
}

WaybillTemplateWidget::~WaybillTemplateWidget()
{
    releasePrint();
}

// An index outside the store leaves the canvas as it was. Boxes beyond the template's own labels
// also keep their state.
void WaybillTemplateWidget::setTemplateIndex(int templateIndex)
{
    WaybillTempData *store = WaybillTempData::getInstance();
    if (templateIndex < 0 || templateIndex >= store->templateCount())
        return;
    const waybillTemplateInfo tmpl = store->templateAt(templateIndex);
    showExpressFormImage(tmpl.imageUrl, tmpl.width, tmpl.height);
    const int count = qMin(int(tmpl.labels.size()), WaybillItemCount);
    for (int i = 0; i < count; ++i) {
        const waybillLabelInfo &label = tmpl.labels.at(i);
        setWaybillLabelState(i, label.isShow, label.x, label.y, label.width, label.height);
    }
}

void WaybillTemplateWidget::showExpressFormImage(const QString &path, int widthMm, int heightMm)
{
    const int width = WaybillTempData::getDPimmTopixel(widthMm);
    const int height = WaybillTempData::getDPimmTopixel(heightMm);
    m_labelWidget->setFixedSize(width, height);
    setFixedSize(width, height);
    m_imageWidget->setBackgroudImage(path, width, height);
}

void WaybillTemplateWidget::setWaybillLabelState(
    int item, bool visible, int x, int y, int width, int height)
{
    WaybillTempLabel *label = m_labels.value(item);
    if (!label)
        return;
    label->setVisible(visible);
    label->setGeometry(x, y, width, height);
    // Must follow setGeometry, because the caption's size is taken from the box and text is later
    // wrapped to it.
    label->setLabelFixedSize();
}

QRect WaybillTemplateWidget::getWaybillLabelRect(int item) const
{
    const WaybillTempLabel *label = m_labels.value(item);
    return label ? label->geometry() : QRect();
}

// Brings back each printed item whose box is not wholly inside the form, hidden ones included, and
// writes the new place to both the box and the caller's labels. They are stacked at the left edge,
// 120 by 25 pixels each: the first goes to y = 0, the second to y = 30. Boxes already inside keep
// their place, and their entries are not touched.
void WaybillTemplateWidget::modifyWaybillLabelParam(QVector<waybillLabelInfo> &labels)
{
    const QRect area(QPoint(0, 0), m_labelWidget->size());
    const float dpi = WaybillTempData::screenDpi();
    int n = 0;
    const int count = qMin(int(labels.size()), WaybillPrintedItemCount);
    for (int i = 0; i < count; ++i) {
        WaybillTempLabel *label = m_labels.at(i);
        if (area.contains(label->geometry()))
            continue;
        waybillLabelInfo &info = labels[i];
        info.x = 0;
        info.actualX = 0;
        info.y = 30 * n;
        info.actualY = WaybillTempData::pixelToMm(info.y, dpi);
        info.width = 120;
        info.height = 25;
        info.actualWidth = WaybillTempData::pixelToMm(120, dpi);
        info.actualHeight = WaybillTempData::pixelToMm(25, dpi);
        label->setGeometry(0, 30 * n, 120, 25);
        label->setLabelFixedSize();
        ++n;
    }
}

// Edit style also puts the sample captions back, replacing a record's texts; preview style leaves
// the text alone.
void WaybillTemplateWidget::setTemplateLabelStyle(bool edit)
{
    for (int i = 0; i < WaybillPrintedItemCount; ++i) {
        if (edit)
            m_labels.at(i)->setNomalModel(m_itemTexts.at(i), i);
        else
            m_labels.at(i)->setPreviewModel();
    }
}

// Does its work once per widget, as setPreviewModel appends to the caption's style sheet on each
// call.
void WaybillTemplateWidget::applyPreviewStyle()
{
    if (m_previewStyle)
        return;
    m_previewStyle = true;
    setTemplateLabelStyle(false);
}

// Order matters: the template sets the boxes' widths, and the texts are then wrapped to them. An
// index out of range keeps the template shown before. The offset moves the item layer against the
// form picture and stays until the layer is moved back.
void WaybillTemplateWidget::setWaybillTemplatePrintView(int &templateIndex,
                                                        const DeliverCommonInfo_t &delivrinfo)
{
    applyPreviewStyle();
    setTemplateIndex(templateIndex);
    const QStringList texts = WaybillLayout::itemTexts(delivrinfo);
    for (int i = 0; i < WaybillPrintedItemCount; ++i)
        m_labels.at(i)->setLabelText(texts.value(i), true);
    m_labelWidget->move(int(delivrinfo.offsetX), int(delivrinfo.offsetY));
}

QString WaybillTemplateWidget::itemText(int index)
{
    if (index < 0 || index >= WaybillItemCount)
        return QString();
    return QString::fromUtf8(kItemTexts[index]);
}

int WaybillTemplateWidget::getDPimmTopixel(float mm)
{
    return WaybillTempData::getDPimmTopixel(mm);
}

float WaybillTemplateWidget::getPixelToDPimm(float px)
{
    return WaybillTempData::getPixelToDPimm(px);
}

// Direct connections run the lambda before the emit returns, so its result can go back to the
// emitter. Each call adds three more connections, so call it once per widget; they end with the
// widget, their context object.
void WaybillTemplateWidget::connectToHub()
{
    ControlManagerClass *hub = ControlManagerClass::getInstance();
    // The hub carries the record in a QVariant and the phase as an int.
    connect(
        hub,
        &ControlManagerClass::signalGetWaybillImage,
        this,
        [this](int templateIndex, const QVariant &record) {
            return getWaybillImage(templateIndex, record.value<DeliverCommonInfo_t>());
        },
        Qt::DirectConnection);
    connect(
        hub,
        &ControlManagerClass::signalGetPrintFilePath,
        this,
        [this](const QVariant &record) {
            return getPrintFilePath(record.value<DeliverCommonInfo_t>());
        },
        Qt::DirectConnection);
    connect(
        hub,
        &ControlManagerClass::signalPrintStatus,
        this,
        [this](int status, const QString &printer, int templateIndex) {
            return onPrintStatus(PrintDeviceStatus(status), printer, templateIndex);
        },
        Qt::DirectConnection);
}

void WaybillTemplateWidget::onLabelWidgetHide()
{
    // sender() is set only while a signal is being delivered; without it the lookup gives -1.
    const int index = m_labels.indexOf(qobject_cast<WaybillTempLabel *>(sender()));
    emit labelWidgetHide(index);
}

void WaybillTemplateWidget::onWaybillLabelVisible(int index, bool visible)
{
    WaybillTempLabel *label = m_labels.value(index);
    if (!label)
        return;
    label->setVisible(visible);
    if (!visible)
        return;
    // A label ticked on where the paper does not reach comes back onto it, as near as it fits.
    const QRect paper(QPoint(0, 0), m_labelWidget->size());
    const QRect at = label->geometry();
    if (paper.contains(at))
        return;
    // On paper 800 wide, a box 120 wide at x = 750 moves to x = 680. The inner qMax keeps the
    // range valid for a box larger than the paper, which goes to 0.
    label->move(qBound(0, at.x(), qMax(0, paper.width() - at.width())),
                qBound(0, at.y(), qMax(0, paper.height() - at.height())));
}

QPixmap WaybillTemplateWidget::getWaybillImage(int templateIndex, DeliverCommonInfo_t delivrinfo)
{
    setWaybillTemplatePrintView(templateIndex, delivrinfo);
    const QPixmap picture = m_imageWidget->grab(QRect(QPoint(0, 0), m_imageWidget->size()));
    // Undoes the record's offset, so it does not carry over to what is shown next.
    m_labelWidget->move(0, 0);
    return picture;
}

bool WaybillTemplateWidget::preparePrinter(const QString &printname,
                                           const waybillTemplateInfo &tmpl)
{
    // Screen resolution: one canvas pixel is one printer unit.
    m_printer = PrinterAccess::createPrinter(printname, QPrinter::ScreenResolution);
    if (!m_printer)
        return false;
    m_printName = printname;
    // The queue and the job list show the job by its title.
    m_printer->setDocName(QStringLiteral("运单"));
    m_printer->setPageSize(WaybillLayout::pageSize(tmpl));
    // Full page puts the origin at the paper's corner instead of the printable area's, so
    // positions count from the paper's edge.
    m_printer->setFullPage(true);
    m_printer->setPrintRange(QPrinter::AllPages);
    return true;
}

// PrintStart opens the run once: a repeat keeps the printer, template and painter it has and
// returns true. PrintAbort drops the job, and any other status finishes it. The result is false
// when there is no such printer or the painter cannot begin.
bool WaybillTemplateWidget::onPrintStatus(PrintDeviceStatus etype,
                                          QString printname,
                                          int tmplateIndex)
{
    if (etype == PrintStart) {
        if (!m_printer) {
            // No such printer: nothing to begin, and every waybill of the run fails.
            if (!preparePrinter(printname,
                                WaybillTempData::getInstance()->templateAt(tmplateIndex)))
                return false;
            m_firstPage = true;
            applyPreviewStyle();
            setTemplateIndex(tmplateIndex);
            m_printTemplate = tmplateIndex;
            // A copy, so an edit in the store during the run does not change later pages.
            m_printTemplateInfo = WaybillTempData::getInstance()->templateAt(tmplateIndex);
        }
        if (m_painter)
            return true;
        m_painter = std::make_unique<QPainter>();
        const bool began = m_painter->begin(m_printer.get());
        // Font and pen are set after begin, which resets the painter's settings.
        QFont font(QString::fromUtf8(WaybillLayout::fontFamily()));
        font.setPixelSize(WaybillLayout::TextPixelSize);
        m_painter->setFont(font);
        m_painter->setPen(QColor(QStringLiteral("#0000FF")));
        return began;
    }
    if (etype == PrintAbort) {
        // Aborted before the painter ends, since ending the painter would complete the job.
        if (m_printer && m_printer->printerState() == QPrinter::Active)
            m_printer->abort();
        if (m_painter && m_painter->isActive())
            m_painter->end();
        // The painter goes first because it draws on the printer.
        m_painter.reset();
        m_printer.reset();
        return true;
    }
    releasePrint();
    return true;
}

// With no run open both pointers are null and this does nothing.
void WaybillTemplateWidget::releasePrint()
{
    if (m_painter && m_painter->isActive())
        PrinterAccess::endJob(*m_painter, m_printName);
    m_painter.reset();
    m_printer.reset();
}

// Adds one waybill's page to the open run; false means it was not printed, also when no PrintStart
// came before. The painter's begin already opens the first page, so three waybills call newPage
// twice.
bool WaybillTemplateWidget::getPrintFilePath(DeliverCommonInfo_t delivrinfo)
{
    if (!m_printer || !m_painter)
        return false;
    // The page is drawn from the shared layout alone: the canvas's widgets, its labels and its
    // background picture, stay as they are, so no widget or picture is rebuilt per waybill.
    if (m_printer->printerState() == QPrinter::Error)
        return false;
    // A page the printer refused is a waybill not printed: its order must not be marked.
    if (m_firstPage)
        m_firstPage = false;
    else if (!m_printer->newPage())
        return false;
    WaybillLayout::paint(*m_painter, WaybillLayout::place(m_printTemplateInfo, delivrinfo));
    // A failure may show only once the page is drawn, so both states are read again here.
    return m_painter->isActive() && m_printer->printerState() != QPrinter::Error;
}
