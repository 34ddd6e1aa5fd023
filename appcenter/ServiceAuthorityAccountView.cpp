/*
 * Shows the sub-accounts and turns clicks into authorisation requests. A press on a row's link
 * sends that one row, while the check boxes fill m_selectedIndexes, from which the batch methods
 * pick the rows that need the change. Both ways meet in childAccountGrant, which marks the rows as
 * waiting, posts them and clears the marks when the reply comes. The batch number decides how the
 * outcome is reported: 0 stands for a single row, a higher number for a batch the caller can
 * recognise again.
 */
#include "ServiceAuthorityAccountView.h"

#include "ServiceAuthorityAccountDelegate.h"
#include "ServiceAuthorityAccountHeadView.h"
#include "app/CommonData.h"
#include "app/LogMask.h"
#include "net/KeyedAnswer.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

namespace {
// The indicator is 14 px square, the same size as the area onTableViewClicked accepts; the two
// have to change together.
const char kViewStyle[] = R"(
QTableView::indicator{width:14px;height:14px;padding-left:6px;}
QTableView::indicator:unchecked{image:url(:/Resource/TradeManagerWindow/box-normal-unchecked.png);}
QTableView::indicator:checked{image:url(:/Resource/TradeManagerWindow/box-normal-checked.png);}
QTableView::item{background-color:#ffffff;color:#666666;padding-left:8px;}
QTableView::item:selected{background-color:#EBF3FF;color:#666666;}
QTableView{background-color:#ffffff;border-top:1px solid #eeeeee;border-right:none;
gridline-color:#eeeeee;font-family:MicrosoftYaHei;font-size:12px;}
QScrollBar:vertical{width:1px;border:1px solid #eeeeee;background:#ffffff;}
QScrollBar::handle:vertical{background:#cccccc;min-height:60px;}
QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}
)";
const char kHeaderStyle[] = R"(
QHeaderView{background-color:#F8F8F8;}
QHeaderView::section{background-color:#F8F8F8;color:#333333;font-family:MicrosoftYaHei;
font-size:12px;height:37px;padding-left:10px;border:none;border-right:1px solid #eeeeee;
border-bottom:1px solid #eeeeee;}
QHeaderView::section:first{border-left:1px solid #eeeeee;}
)";
} // namespace

ServiceAuthorityAccountView::ServiceAuthorityAccountView(QWidget *parent)
    : QTableView(parent)
    , m_model(new ServiceAuthorityAccountTableModel(this))
    , m_header(new ServiceAuthorityAccountHeadView(Qt::Horizontal, this))
    , m_delegate(new ServiceAuthorityAccountDelegate(this))
    , m_operateDelegate(new ServiceAuthorityAccountDelegate(this))
{
    setObjectName(QStringLiteral("tableView"));
    // The model is set before the header is installed and the widths are given: column widths are
    // stored in the header, which has sections to resize once a model supplies columns. Widths set
    // earlier would go to the default header that setHorizontalHeader replaces.
    setModel(m_model);
    m_header->setStyleSheet(QLatin1String(kHeaderStyle));
    setHorizontalHeader(m_header);
    m_header->setHighlightSections(false);
    m_header->setSectionsClickable(false);
    m_header->setMinimumSectionSize(20);
    m_header->setFixedHeight(37);
    setColumnWidth(0, 53);
    setColumnWidth(1, 174);
    setColumnWidth(2, 80);
    setItemDelegate(m_delegate);
    // A column delegate takes precedence over the view's general one. The click signal is
    // connected for this second instance alone, so the first cannot start a request.
    setItemDelegateForColumn(2, m_operateDelegate);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoScroll(false);
    // Row selection only colours the row. What a batch sends is decided by m_selectedIndexes,
    // which follows the check boxes.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->hide();
    // The 40 px row height goes with the fixed vertical offsets of the check box area in
    // onTableViewClicked.
    verticalHeader()->setDefaultSectionSize(40);
    verticalHeader()->setMinimumSectionSize(40);
    setMouseTracking(true);
    setStyleSheet(QLatin1String(kViewStyle));
    setEditTriggers(QAbstractItemView::NoEditTriggers);

    connect(this, &QTableView::clicked, this, &ServiceAuthorityAccountView::onTableViewClicked);
    connect(m_header,
            &ServiceAuthorityAccountHeadView::headCheckBoxToggled,
            this,
            &ServiceAuthorityAccountView::onHeaderCheck);
    connect(m_operateDelegate,
            &ServiceAuthorityAccountDelegate::AuthorityOperateClick,
            this,
            &ServiceAuthorityAccountView::onAuthorityOperateClick);
}

void ServiceAuthorityAccountView::setModelDataSource(const QVector<AccountStr> &accounts)
{
    // Rows read again come unchecked: so do the header box and the batch buttons.
    m_model->setData(accounts);
    // The kept indexes are row positions in the previous list; left in place, they would point a
    // batch at whichever accounts now occupy those rows.
    m_selectedIndexes.clear();
    m_header->setChecked(false);
    emit UpaDateButton(false);
}

void ServiceAuthorityAccountView::setCurOrderId(const QString &orderId)
{
    // The id is read when a request is built, so a request already sent keeps the earlier one.
    m_curOrderId = orderId;
}

void ServiceAuthorityAccountView::mousePressEvent(QMouseEvent *event)
{
    // The clicked signal comes with the release and carries an index but no position, so the press
    // position is kept here for onTableViewClicked to test.
    m_pressPos = event->pos();
    QTableView::mousePressEvent(event);
}

void ServiceAuthorityAccountView::leaveEvent(QEvent *event)
{
    // The cursor belongs to the viewport and would otherwise keep its hover shape after the mouse
    // has left.
    viewport()->unsetCursor();
    QTableView::leaveEvent(event);
}

void ServiceAuthorityAccountView::onTableViewClicked(const QModelIndex &index)
{
    if (!index.isValid() || index.column() != 0)
        return;
    // Only the check box itself counts, not the rest of its cell.
    const QRect cell = visualRect(index);
    // The box is 14 by 14 px in viewport coordinates: for a row whose cell starts at y 80 it
    // covers x 20 to 33 and y 94 to 107. The x values are fixed, so they hold while column 0
    // starts at the viewport's left edge.
    const QRect box(QPoint(20, cell.top() + 14), QPoint(33, cell.top() + 27));
    if (!box.contains(m_pressPos))
        return;
    const bool checked = m_model->account(index.row()).checked;
    m_model->setChecked(index, !checked);
    // Built for column 0 just as in onHeaderCheck, so that contains() and removeAll() find entries
    // made by either method.
    const QModelIndex cellIndex = m_model->index(index.row(), 0);
    if (m_selectedIndexes.contains(cellIndex))
        m_selectedIndexes.removeAll(cellIndex);
    else
        m_selectedIndexes.append(cellIndex);
    // The header box is ticked when every row is: with 3 rows, the third tick sets it and removing
    // any one clears it.
    if (m_header->isEnabled())
        m_header->setChecked(m_selectedIndexes.size() == m_model->rowCount());
    emit UpaDateButton(!m_selectedIndexes.isEmpty());
}

void ServiceAuthorityAccountView::onHeaderCheck(bool toggled)
{
    // Resets the model, so the indexes are collected afterwards. Unticking leaves the list empty.
    m_model->setAllChecked(toggled);
    emit UpaDateButton(toggled);
    m_selectedIndexes.clear();
    if (!toggled)
        return;
    for (int row = 0; row < m_model->rowCount(); ++row)
        m_selectedIndexes.append(m_model->index(row, 0));
}

void ServiceAuthorityAccountView::onAuthorityOperateClick(const QModelIndex &index)
{
    const AccountStr account = m_model->account(index.row());
    qDebug() << "ServiceAuthorityAccountView::onAuthorityOperateClick AuthStatus="
             << account.isAuthorize;
    // One change of a row at a time: a press while its change is unanswered sends nothing.
    if (m_model->isWaiting(index.row()))
        return;
    m_curIndex = index;
    // Any state other than "1" is turned into a grant, including values that are neither "0" nor
    // "1". The batch flag is not set here, so the request gets number 0.
    childAccountGrant({index},
                      account.isAuthorize != QLatin1String("1") ? QStringLiteral("1")
                                                                : QStringLiteral("0"));
}

int ServiceAuthorityAccountView::BatchGrantAccount()
{
    qDebug() << "ServiceAuthorityAccountView::BatchGrantAccount" << m_selectedIndexes.size();
    // Takes rows whose state is exactly "0". A row with some other value is left out by both batch
    // methods, although a press on its own link would grant it.
    return batch(QStringLiteral("0"), QStringLiteral("1"));
}

int ServiceAuthorityAccountView::BatchCancelGrantAccount()
{
    qDebug() << "ServiceAuthorityAccountView::BatchCancelGrantAccount" << m_selectedIndexes.size();
    return batch(QStringLiteral("1"), QStringLiteral("0"));
}

// Filters the ticked rows and sends the rest as one request. With ticked rows in the states "1",
// "0" and "0", the last of them waiting, a grant sends just the second row. The returned number is
// the one childAccountGrant has just assigned.
int ServiceAuthorityAccountView::batch(const QString &from, const QString &to)
{
    QModelIndexList taken;
    for (const QModelIndex &index : qAsConst(m_selectedIndexes)) {
        // A row whose own change is still unanswered is not sent a second one.
        if (m_model->account(index.row()).isAuthorize == from && !m_model->isWaiting(index.row()))
            taken.append(index);
    }
    if (taken.isEmpty())
        return 0;
    // Set after the empty check, because childAccountGrant is what clears it: a flag left standing
    // would number the next single-row change as a batch.
    m_bBatchGrantOperate = true;
    childAccountGrant(taken, to);
    return m_batchCount;
}

void ServiceAuthorityAccountView::childAccountGrant(const QModelIndexList &indexes,
                                                    const QString &isAuthorize)
{
    qDebug() << "childAccountGrant size=" << indexes.size();
    QJsonArray authList;
    QVector<int> rows;
    QStringList custCodes;
    for (const QModelIndex &index : indexes) {
        const AccountStr account = m_model->account(index.row());
        authList.append(
            QJsonObject {{QStringLiteral("authorizeCustCode"), account.authorizeCustCode},
                         {QStringLiteral("authorizeAccount"), account.authorizeAccount},
                         {QStringLiteral("isAuthorize"), isAuthorize}});
        // rows and custCodes grow in step, so entry i of both describes the same account;
        // onGrantAnswer relies on that pairing.
        rows.append(index.row());
        custCodes.append(account.authorizeCustCode);
    }
    const QJsonObject parameter {{QStringLiteral("authList"), authList},
                                 {QStringLiteral("orderId"), m_curOrderId}};
    const QByteArray body = QJsonDocument(QJsonObject {{QStringLiteral("parameter"), parameter}})
                                .toJson(QJsonDocument::Compact);
    // Batches count up from 1 and single changes get 0 without using a number: batch, single,
    // batch yields 1, 0, 2. The flag is consumed at once so that it covers this request alone.
    const int batch = m_bBatchGrantOperate ? ++m_batchCount : 0;
    m_bBatchGrantOperate = false;
    qDebug() << "ServiceAuthorityAccountView::childAccountGrant m_bBatchGrantOperate"
             << (batch != 0 ? "true" : "false");
    const QString url = CommonData::getInstance()->getBasepath(true)
        + QStringLiteral("zorpweb/contract/pcauth/childAccountAuth");
    // The answer carries the rows it was sent for: a second change sent before the first
    // answer must not make the first answer act on the second row.
    m_model->setWaiting(custCodes, true);
    // The lambda holds copies of the lists, since the locals are gone by the time a reply arrives.
    // The waiting marks are already set, and both the reply and the empty-key branch below take
    // them back.
    const QString key = KeyedAnswer::postOnce(
        url,
        body,
        this,
        [this, rows, custCodes, isAuthorize, batch](const KeyedAnswer::Reply &reply) {
            // Cleared before any outcome is reported, so slots run by the signals below already
            // find these rows free for another change.
            m_model->setWaiting(custCodes, false);
            if (!reply.ok) {
                qDebug() << "ServiceAuthorityAccountView netErrWithUrl" << reply.error;
                // Sent and never answered, the change may stand on the server: it is not sent
                // again, and the rows are read back instead.
                const bool unknown = reply.unanswered();
                failed(batch,
                       unknown ? QStringLiteral("授权结果未知，正在重新读取授权状态")
                               : QStringLiteral("网络异常，授权未完成，请重试"));
                // Follows the failure report, so a listener has the message before it is asked to
                // read the rows again. It is emitted for single changes and batches alike.
                if (unknown)
                    emit grantUnanswered();
                return;
            }
            onGrantAnswer(rows, custCodes, isAuthorize, batch, reply.data);
        });
    // An empty key is handled as a request that did not start: the marks are removed and the
    // failure is reported within this same call.
    if (key.isEmpty()) {
        m_model->setWaiting(custCodes, false);
        failed(batch, QStringLiteral("授权未完成，请稍后重试"));
    }
}

void ServiceAuthorityAccountView::failed(int batch, const QString &message)
{
    // The same message takes one of two routes: for batch 3 it becomes batchAnswered(3, false,
    // message), for 0 it becomes grantFailed(message).
    if (batch != 0)
        emit batchAnswered(batch, false, message);
    else
        emit grantFailed(message);
}

void ServiceAuthorityAccountView::onGrantAnswer(const QVector<int> &rows,
                                                const QStringList &custCodes,
                                                const QString &isAuthorize,
                                                int batch,
                                                const QByteArray &data)
{
    // Data that is not a JSON object yields an empty object here. Its returnFlag then reads as an
    // empty string, so a malformed answer ends in the failure branch with the general message.
    const QJsonObject reply = QJsonDocument::fromJson(data).object();
    qDebug().noquote() << "ServiceAuthorityAccountView::dataBlock tempObj"
                       << LogMask::maskJson(reply);
    if (reply.value(QLatin1String("returnFlag")).toString() != QLatin1String("Y")) {
        const QString refusal = reply.value(QLatin1String("errorMsg")).toString();
        failed(batch, refusal.isEmpty() ? QStringLiteral("授权未完成，请稍后重试") : refusal);
        return;
    }
    for (int i = 0; i < rows.size(); ++i) {
        const AccountStr account = m_model->account(rows.at(i));
        // The table may have been loaded again since the request went out, so a row is changed
        // only if it still holds the account that was sent. If row 4 was sent for code A and now
        // holds B, it is skipped; a row past the end gives an empty record and does not match A
        // either.
        if (account.authorizeCustCode != custCodes.value(i))
            continue;
        // Each call resets the model, which is why the index is made anew for every row. The ticks
        // and m_selectedIndexes stay as they were.
        m_model->setAuthorityStatus(m_model->index(rows.at(i), 2), isAuthorize);
    }
    // A successful single change has no signal of its own; it shows through the model's new
    // status.
    if (batch != 0)
        emit batchAnswered(batch, true, QString());
}
