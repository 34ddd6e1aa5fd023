/*
 * Runs a print job from a dialog: it fills the form with senders, printers and templates, prints
 * the groups one by one and marks each table row with the outcome. startPrintRun opens the job and
 * arms a single-shot timer; printStep then does a small piece per timeout and rearms it, until
 * endPrintRun closes the job and calls printRunEnded. All progress lives in m_run, so the event
 * loop runs between steps and a cancel or close can take effect. After a failure or cancel the
 * steps go on without printing, because the remaining rows still need their mark. The form's
 * choices are stored when the dialog closes.
 */
#include "TradePrintRunDialog.h"

#include "app/CommonData.h"
#include "app/ControlManagerClass.h"
#include "trade/data/oneOrderInfo.h"
#include "trade/kit/PrintDelivery.h"
#include "trade/kit/PrintResources.h"
#include "trade/kit/PrintViewUtils.h"
#include "trade/kit/WaybillTempData.h"
#include "trade/kit/WaybillTemplateWidget.h"
#include "widgets/tables/CusDoubleValidator.h"
#include "widgets/tables/NoFocusDelegate.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {
// The pause between printed groups in milliseconds. All dialogs share it, and it is read as each
// printed group ends, so a change also reaches a run in progress.
int s_groupGapMs = 500;
}

void TradePrintRunDialog::setGroupGapMs(int ms)
{
    s_groupGapMs = ms;
}

int TradePrintRunDialog::groupGapMs()
{
    return s_groupGapMs;
}

TradePrintRunDialog::TradePrintRunDialog(const QString &windowName, QWidget *parent)
    : TradeRunDialog(windowName, parent)
    , m_windowName(windowName)
{
    PrintResources::ensureLoaded();
    // Any other window name means a delivery list. The type has to be settled before the print
    // utility is built with it.
    m_printType = windowName == QLatin1String("TradePrintOrderTipsWindowWaybill")
        ? PrintWaybill
        : PrintDeliveryList;
    m_frame.setupUi(this);
    useFrame(frameOf(m_frame));
    loadStyleSheet(QStringLiteral("Common"));
    loadStyleSheet(QStringLiteral("TradePrintOrderTipsWindow"));
    m_printUtils = std::make_unique<PrintViewUtils>(m_printType);
    if (isWaybillMode()) {
        setTitleName(QStringLiteral("打印运单"));
        // The canvas stays hidden: it is there to receive the waybills that a run sends through
        // the hub.
        auto *canvas = new WaybillTemplateWidget(this);
        canvas->hide();
        canvas->connectToHub();
        m_waybillCanvas = canvas;
    } else {
        setTitleName(QStringLiteral("打印发货单"));
    }
    setProgressValue(0, 100);
    setBottomtextLabel(QStringLiteral("已选中%1个订单，当前进度").arg(0));
    // Each step arms the next one itself, so two steps never overlap.
    m_stepTimer.setSingleShot(true);
    connect(&m_stepTimer, &QTimer::timeout, this, &TradePrintRunDialog::printStep);
    // With a direct connection the slot runs inside the emitting call, before the emitter
    // continues.
    connect(ControlManagerClass::getInstance(),
            &ControlManagerClass::signalTradeOrderPrintIndex,
            this,
            &TradePrintRunDialog::onTradeOrderPrintIndex,
            Qt::DirectConnection);
}

TradePrintRunDialog::~TradePrintRunDialog() = default;

// The codes are compared exactly; a line with any other status, or an empty one, is left out of
// the record by recordOf.
bool TradePrintRunDialog::isPrintableLine(const detailOrderInfo &line)
{
    return line.orderLineStatus == QLatin1String("10")
        || line.orderLineStatus == QLatin1String("21")
        || line.orderLineStatus == QLatin1String("20");
}

DeliverCommonInfo_t TradePrintRunDialog::recordOf(const oneOrderInfo &order)
{
    const commonOrderInfo &head = order.common;
    DeliverCommonInfo_t record;
    record.orderCode = head.orderCode;
    // The title comes from the first line even if that line is not printable; the test guards
    // first(), which must not be called on an empty list.
    record.productTitle = order.details.isEmpty() ? QString() : order.details.first().productName;
    record.receiverAddress = head.customerAddress;
    record.receiverName = head.customername;
    record.receiverMobile = head.mobphonenum;
    record.receiverTel = head.phonenum;
    record.city = head.mdmcityname;
    record.receiverZipCode = head.zipcode;
    record.saleTime = head.saleTime;
    // memoinformation is the buyer's message, orderremark the seller's own remark (卖家备注).
    record.buyerMessage = head.memoinformation;
    record.sellerRemark = head.orderremark;
    record.totalPayment = head.totalPayment;
    for (const detailOrderInfo &detail : order.details) {
        if (!isPrintableLine(detail))
            continue;
        DeliverCommonProduct_t line;
        line.orderCode = detail.orderCode;
        line.commodityCode = detail.commoditycode;
        line.itemNo = detail.omsitemno;
        line.productName = detail.productName;
        line.saleNum = detail.saleNum;
        line.unitPrice = detail.unitPrice;
        line.transportFee = detail.transportfee;
        line.payAmount = detail.payAmount;
        // Lines shipped without logistics carry no company or waybill of their own.
        if (detail.sendType != QLatin1String("2")) {
            line.expressCompany = detail.expressComany;
            line.expressNo = detail.expressno;
        }
        // Lines start out selected. One that is deselected later stays in the record, because
        // printStep counts it to find the table row.
        line.selected = true;
        record.lines.append(line);
    }
    return record;
}

QString TradePrintRunDialog::merchantName()
{
    const userinfo_t user = CommonData::getInstance()->getUserInfo();
    // The order is the preference: the first name that is not empty wins.
    for (const QString &name : {user.companyName, user.shopName, user.accountName, user.userName}) {
        if (!name.isEmpty())
            return name;
    }
    return QString();
}

void TradePrintRunDialog::fillCombo(QComboBox *box, const QStringList &items, bool tooltips)
{
    // A QListWidget keeps its own model, so the box takes over that model before it gets the view.
    // Items added to the list then appear in the box.
    auto *view = new QListWidget(box);
    view->setItemDelegate(new NoFocusDelegate(view));
    box->setModel(view->model());
    box->setView(view);
    for (const QString &text : items) {
        auto *item = new QListWidgetItem(text);
        if (tooltips)
            item->setToolTip(text);
        view->addItem(item);
    }
    box->setEditable(false);
}

void TradePrintRunDialog::addPrintForm(const QList<BusinessInfo_t> &senders,
                                       bool templateAtItsIndex)
{
    m_senders = senders;
    m_childWidget = new QWidget(this);
    m_form.setupUi(m_childWidget);
    QComboBox *deliverBox = m_form.deliverBox;
    // Connected before the box is filled, so the initial selection sets the tooltip as well.
    connect(deliverBox, &QComboBox::currentTextChanged, deliverBox, [deliverBox](const QString &t) {
        deliverBox->setToolTip(t);
    });

    // Radio buttons under one parent exclude each other; a group for each pair lets one vertical
    // and one horizontal choice stand together.
    auto *vertical = new QButtonGroup(m_childWidget);
    vertical->addButton(m_form.upBtn);
    vertical->addButton(m_form.downBtn);
    auto *horizontal = new QButtonGroup(m_childWidget);
    horizontal->addButton(m_form.leftBtn);
    horizontal->addButton(m_form.rightBtn);
    auto *validator = new CusDoubleValidator(m_childWidget);
    // The range starts at 0 because the direction is held by the button pairs, not by a sign.
    validator->setRange(0.0, 300.0, 1);
    m_form.udEdit->setValidator(validator);
    m_form.lrEdit->setValidator(validator);
    if (!isWaybillMode())
        m_form.tmpaltewidget->hide();

    const TradePrintOffset_t offset = PrintViewUtils::readDefaultOffsetInfo(m_printType);
    m_form.udEdit->setText(QString::number(double(offset.udOffset), 'f', 1));
    m_form.lrEdit->setText(QString::number(double(offset.lrOffset), 'f', 1));
    (offset.up ? m_form.upBtn : m_form.downBtn)->setChecked(true);
    (offset.left ? m_form.leftBtn : m_form.rightBtn)->setChecked(true);

    QStringList senderTexts;
    int defaultSender = -1;
    for (int i = 0; i < m_senders.size(); ++i) {
        const BusinessInfo_t &sender = m_senders.at(i);
        QString text = sender.ProvinceName + sender.CityName + sender.RegionName
            + sender.streetAddress + QStringLiteral("，");
        for (const QString &part : {sender.invContact, sender.telePhone, sender.phoneNum}) {
            if (!part.isEmpty())
                text += part + QStringLiteral("，");
        }
        // Every part ends with a comma, so exactly one is left over. Address A with only the phone
        // number 1 gives "A，1，" and becomes "A，1".
        text.chop(1);
        senderTexts.append(text);
        // The last address of the kind this print wants (or of both kinds) is the default.
        const QString &kind = sender.invAddrProp;
        const bool preferred = isWaybillMode()
            ? kind == QLatin1String("0") || kind == QLatin1String("2")
            : kind == QLatin1String("1") || kind == QLatin1String("2");
        if (preferred)
            defaultSender = i;
    }
    fillCombo(deliverBox, senderTexts, true);
    deliverBox->setCurrentIndex(0);
    deliverBox->setCurrentIndex(qMax(defaultSender, 0));

    QStringList printers;
    {
        PrintDelivery delivery;
        printers = delivery.getPrinterNames();
    }
    fillCombo(m_form.printBox, printers, false);
    // indexOf gives -1 when the stored printer is no longer listed; the first entry is taken then.
    const int storedPrinter = printers.indexOf(PrintViewUtils::readDefaultPrintInfo(m_printType));
    m_form.printBox->setCurrentIndex(storedPrinter >= 0 ? storedPrinter : 0);

    if (isWaybillMode()) {
        QStringList templates = WaybillTempData::getInstance()->getTemplateList();
        // The first 12 templates, 0 to 11, get the system prefix and the rest the custom one. The
        // stored name is the box's text, prefix included, so the prefixes must be in place before
        // the search below.
        for (int i = 0; i < templates.size(); ++i)
            templates[i].prepend(i < 12 ? QStringLiteral("系统-") : QStringLiteral("自定义-"));
        fillCombo(m_form.tmplateBox, templates, false);
        const QPair<int, QString> stored = PrintViewUtils::readDefaultOrderInfo();
        const int at = templates.indexOf(stored.second);
        // With templateAtItsIndex the name must also stand at its stored position: a template
        // stored at 13 and now found at 12 is dropped in favour of the first.
        const bool found = at >= 0 && (!templateAtItsIndex || at == stored.first);
        m_form.tmplateBox->setCurrentIndex(found ? at : 0);
    }
}

bool TradePrintRunDialog::askCancel()
{
    // A yes is only recorded here. printStep acts on it by printing nothing more and marking the
    // remaining rows as cancelled.
    const bool cancel = askRunCancel(RunKind::Print, m_paused);
    if (cancel)
        m_cancelled = true;
    return cancel;
}

void TradePrintRunDialog::startPrintRun(const QList<DeliverCommonInfoList_t> &groups,
                                        int rowBefore,
                                        bool single)
{
    m_run = PrintRun();
    m_run.groups = groups;
    m_run.single = single;
    // rowBefore is the row just above the first one to mark, since printStep increments before it
    // marks; -1 starts at row 0.
    m_run.row = rowBefore;
    // A single run gets a utility of its own, which m_run owns and destroys when it is reset;
    // other runs borrow the dialog's.
    if (single) {
        m_run.pageUtility = std::make_unique<PrintViewUtils>(m_printType);
        m_run.utility = m_run.pageUtility.get();
    } else {
        m_run.utility = printUtils();
    }
    // A refused start does not end the run: ok stays false and the steps still mark the selected
    // rows with failText.
    m_run.ok = m_run.utility->startPrePrint(m_form.printBox->currentText(),
                                            m_form.tmplateBox ? m_form.tmplateBox->currentIndex()
                                                              : -1);
    m_run.failText = failedText(m_run.utility->refusal());
    m_run.doneText = m_run.utility->queueHint().isEmpty() ? QStringLiteral("传输完成")
                                                          : m_run.utility->queueHint();
    m_printing = true;
    m_stepTimer.start(0);
}

// One turn handles at most one record. A group of three records takes three turns: the first
// prints the whole group and marks record 0, the others only mark records 1 and 2.
void TradePrintRunDialog::printStep()
{
    // The cancel question is open: the run waits for its answer.
    if (m_paused) {
        m_stepTimer.start(50);
        return;
    }
    PrintRun &run = m_run;
    if (!run.started) {
        // Checked only between groups, so a group already begun has its rows marked to the end
        // before the run stops.
        if (run.next >= run.groups.size() || run.stopped || isClosing()) {
            endPrintRun();
            return;
        }
        // Within a run ok never returns to true, so one cancel or failure stops the printing of
        // all later groups.
        if (m_cancelled)
            run.ok = false;
        const DeliverCommonInfoList_t &group = run.groups.at(run.next);
        // A group without a selected line is not printed and leaves ok as it is.
        if (run.ok && !group.positions.isEmpty()) {
            if (run.utility->printType() == PrintWaybill) {
                // One waybill for the whole group.
                const DeliverCommonInfo_t &record = group.records.at(group.positions.first());
                run.ok = ControlManagerClass::getInstance()->NotifyGetPrintFilePath(
                    QVariant::fromValue(record));
            } else {
                run.ok = run.utility->printPageOut(group, run.next != 0);
            }
        }
        run.started = true;
        run.record = 0;
    }
    const DeliverCommonInfoList_t &group = run.groups.at(run.next);
    if (run.record < group.records.size()) {
        // The row moves in step with the table: after row -1, an order with one line takes row 0,
        // and the next one with two lines has its header at 1 and its lines at 2 and 3. Deselected
        // lines count too, or later marks would land on the wrong rows.
        const DeliverCommonInfo_t &record = group.records.at(run.record++);
        if (record.lines.size() >= 2)
            ++run.row; // the order's header row
        for (const DeliverCommonProduct_t &line : record.lines) {
            ++run.row;
            if (!line.selected)
                continue;
            // A cancel answered while a group is marked reaches the rest of its rows too.
            if (!m_cancelled && run.ok)
                run.doneRows.append(run.row);
            // The cancel is tested first because it also clears ok; otherwise cancelled rows would
            // read as failed.
            markPrintRow(run.row,
                         m_cancelled  ? QStringLiteral("取消传输")
                             : run.ok ? run.doneText
                                      : run.failText);
        }
        if (run.record < group.records.size()) {
            m_stepTimer.start(0);
            return;
        }
    }
    run.started = false;
    ++run.next;
    if (!m_cancelled && !run.single)
        setProgressValue(run.next, run.groups.size());
    // Once ok is false nothing more is printed: the rest is only marked.
    m_stepTimer.start(run.ok ? groupGapMs() : 0);
}

QString TradePrintRunDialog::failedText(const QString &reason)
{
    return reason.isEmpty() ? QStringLiteral("传输失败") : QStringLiteral("传输失败：") + reason;
}

void TradePrintRunDialog::endPrintRun()
{
    // The queue answers for the job only once it has it all.
    const QString refused = m_run.utility->endPrint();
    if (!refused.isEmpty()) {
        // These rows were already marked as done, so a late refusal has to overwrite them; failed
        // and cancelled rows keep their text.
        for (int row : qAsConst(m_run.doneRows))
            markPrintRow(row, failedText(refused));
    }
    // Copied out because the reset below clears it. The reset comes before printRunEnded, so a run
    // started from there would not be wiped.
    const bool single = m_run.single;
    m_run = PrintRun();
    m_printing = false;
    printRunEnded(single);
}

void TradePrintRunDialog::aboutToClose()
{
    TradePrintOffset_t offset;
    offset.left = m_form.leftBtn && m_form.leftBtn->isChecked();
    offset.up = m_form.upBtn && m_form.upBtn->isChecked();
    offset.lrOffset = m_form.lrEdit ? m_form.lrEdit->text().toFloat() : 0.0f;
    offset.udOffset = m_form.udEdit ? m_form.udEdit->text().toFloat() : 0.0f;
    // Without the form there are no choices to keep, and writing would replace the stored settings
    // with blanks and zeros.
    if (m_childWidget) {
        if (isWaybillMode())
            PrintViewUtils::writeDefaultOrderInfo(m_form.tmplateBox->currentIndex(),
                                                  m_form.tmplateBox->currentText());
        PrintViewUtils::writeDefaultPrintInfo(m_printType, m_form.printBox->currentText());
        PrintViewUtils::writeDefaultOffsetInfo(m_printType, offset);
    }
    m_printUtils->abortPrint();
}
