#include "MsgCenterBodyWidget.h"

#include "MsgCenterDetailItem.h"
#include "MsgCenterProc.h"
#include "MsgCenterTitleItem.h"
#include "MsgCenterTitleWidget.h"
#include "app/CommonUtils.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const QString kAnnouncement = QStringLiteral("Toravi公告");
const QString kSixSpaces = QStringLiteral("      ");
const int kClosedHeight = 36;

qint64 wholeNumber(const QJsonValue &value)
{
    if (value.isDouble())
        return qint64(value.toDouble());
    return value.toVariant().toString().trimmed().toInt();
}

bool hasSignal(QObject *object, const char *signature)
{
    return object && object->metaObject()->indexOfSignal(signature) >= 0;
}

bool hasSlot(QObject *object, const char *signature)
{
    return object && object->metaObject()->indexOfSlot(signature) >= 0;
}
} // namespace

MsgCenterBodyWidget::MsgCenterBodyWidget(QWidget *parent)
    : QWidget(parent)
    , m_window(parent)
    , m_proc(MsgCenterProc::getInstance())
{
    setObjectName(QStringLiteral("MsgCenterBodyWidget"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_stack->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical{width: 6px;background: #ffffff;border: none;}"
        "QScrollBar::handle:vertical{background: #cccccc;border-radius: 3px;}"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{background: transparent;}"));
    verticalLayout->addWidget(m_stack);

    auto *rule = new QLabel(this);
    rule->setObjectName(QStringLiteral("label"));
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background-color: #eeeeee;"));
    verticalLayout->addWidget(rule);

    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(12);
    horizontalLayout->setContentsMargins(-1, 12, 12, 12);
    horizontalLayout->addItem(
        new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    const QString pageButtonStyle = QStringLiteral(
        "QPushButton{background-color: #ffffff;border: 1px solid #DDDDDD;border-radius: 2px;"
        "font-size: 12px;color: #666666;}"
        "QPushButton:hover{border: 1px solid #0066FF;color: #0066FF;}"
        "QPushButton:disabled{background-color: #F0F0F0;border: 1px solid #DDDDDD;color: "
        "#BBBBBB;}");
    m_previous = new QPushButton(QStringLiteral("上一页"), this);
    m_previous->setObjectName(QStringLiteral("previousPage"));
    m_pageNum = new QLabel(this);
    m_pageNum->setObjectName(QStringLiteral("pageNum"));
    m_pageNum->setFixedHeight(30);
    m_pageNum->setAlignment(Qt::AlignCenter);
    m_pageNum->setStyleSheet(QStringLiteral("font-size: 12px;\ncolor: #666666;"));
    m_next = new QPushButton(QStringLiteral("下一页"), this);
    m_next->setObjectName(QStringLiteral("nextPage"));
    for (QPushButton *button : {m_previous, m_next}) {
        button->setFixedSize(90, 30);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(pageButtonStyle);
    }
    horizontalLayout->addWidget(m_previous);
    horizontalLayout->addWidget(m_pageNum);
    horizontalLayout->addWidget(m_next);
    verticalLayout->addLayout(horizontalLayout);

    initLoadStatus();
    initTreeWidget();

    connect(m_previous, SIGNAL(clicked(bool)), this, SLOT(onpreviousBtnClicked()));
    connect(m_next, SIGNAL(clicked(bool)), this, SLOT(onnextPageBtnClicked()));
    if (hasSignal(m_window, "signalReadAllClicked()"))
        connect(m_window, SIGNAL(signalReadAllClicked()), this, SLOT(onReadAllClicked()));
    if (hasSlot(m_window, "onUpdateUnreadCount()"))
        connect(this,
                SIGNAL(signalUpdateUnreadCount()),
                m_window,
                SLOT(onUpdateUnreadCount()),
                Qt::QueuedConnection);
    initMessageInfoData();

    m_leftButton = new QPushButton(this);
    m_leftButton->setCheckable(true);
    m_leftButton->setFixedSize(140, 32);
    m_leftButton->setCursor(Qt::PointingHandCursor);
    m_leftButton->setProperty("leftBtn", true);
    CommonUtils::usesWidgetRectLayout({m_leftButton});

    m_loadStatus->setLoadingStatus();
    m_stack->setCurrentIndex(0);
    setPageBtnStatus();
}

void MsgCenterBodyWidget::initLoadStatus()
{
    if (m_loadStatus)
        return;
    m_loadStatus = new MsgCenterLoadStatus(this, true);
    m_stack->insertWidget(0, m_loadStatus);
}

void MsgCenterBodyWidget::initTreeWidget()
{
    m_titleWidget = new MsgCenterTitleWidget(this);
    m_stack->addWidget(m_titleWidget);
}

void MsgCenterBodyWidget::initMessageInfoData()
{
    connect(m_proc,
            &MsgCenterProc::msgsCenList,
            this,
            &MsgCenterBodyWidget::onMsgsCenList,
            Qt::UniqueConnection);
    connect(m_proc,
            &MsgCenterProc::msgsCenListFailed,
            this,
            &MsgCenterBodyWidget::onMsgsCenListFailed,
            Qt::UniqueConnection);
}

void MsgCenterBodyWidget::setLeftBtnData(const QJsonObject &category)
{
    m_data.categoryCode = category.value(QLatin1String("categoryCode")).toVariant().toString();
    m_data.iconUrl = category.value(QLatin1String("iconUrl")).toString();
    m_data.categoryName = category.value(QLatin1String("categoryName")).toString();
    m_data.unreadNum = qMax<qint64>(0, wholeNumber(category.value(QLatin1String("unReadNum"))));
    m_data.isTop = category.value(QLatin1String("isTop")).toVariant().toString();
    m_data.type = int(wholeNumber(category.value(QLatin1String("type"))));
    m_leftButton->setText(m_data.categoryName);
    setLeftButtonText(static_cast<unsigned long long>(m_data.unreadNum));
}

void MsgCenterBodyWidget::setLeftButtonText(unsigned long long count)
{
    const QString text = m_leftButton->text();
    const int cut = text.indexOf(kSixSpaces);
    const QString name = cut < 0 ? text : text.left(cut);
    if (count == 0)
        m_leftButton->setText(name);
    else if (count < 100)
        m_leftButton->setText(name + kSixSpaces + QStringLiteral("（%1）").arg(count));
    else
        m_leftButton->setText(name + kSixSpaces + QStringLiteral("（99+）"));
    m_data.unreadNum = qint64(count);
}

void MsgCenterBodyWidget::queryMessageInfoData()
{
    m_loadStatus->setLoadingStatus();
    m_stack->setCurrentIndex(0);
    // The page asked for is on its way: it shows that it loads until its request ends, and
    // is not asked for a second time meanwhile.
    if (m_pendingPage == m_currentPage)
        return;
    m_pendingPage = m_currentPage;
    m_proc->queryMsgList(m_data.categoryName, m_currentPage);
}

void MsgCenterBodyWidget::setMsgLoadStatus(eLoadStatus status)
{
    switch (status) {
    case eLoading:
        m_loadStatus->setLoadingStatus();
        break;
    case eLoadFailed:
        m_loadStatus->setLoadFailedStatus();
        break;
    case eNoData:
        m_loadStatus->setNoDataStatus(QString());
        break;
    }
    m_stack->setCurrentIndex(0);
}

void MsgCenterBodyWidget::onMsgsCenList(int flag, QString name, int page, int pageCount)
{
    if (name != m_data.categoryName)
        return;
    // Only the page this category asked for: a late answer to an earlier page is stale.
    if (page != m_currentPage) {
        qDebug() << "MsgCenterBodyWidget: answer for page" << page << "dropped";
        return;
    }
    if (page == m_pendingPage)
        m_pendingPage = 0;
    if (flag == no_data) {
        setMsgLoadStatus(eNoData);
        return;
    }
    QJsonArray messages;
    int format = -1;
    m_proc->getMsgList(messages, name, page, format);
    m_pageFormat = format;
    if (messages.isEmpty()) {
        setMsgLoadStatus(eNoData);
        return;
    }
    m_currentPage = page;
    m_pageCount = pageCount;
    setPageData(messages);
}

void MsgCenterBodyWidget::onMsgsCenListFailed(const QString &name, int page)
{
    if (name != m_data.categoryName || page != m_pendingPage)
        return;
    m_pendingPage = 0;
    // A page asked for since owns the view; only the page shown says that it failed.
    if (page != m_currentPage)
        return;
    m_loadStatus->setLoadFailedStatus();
    m_stack->setCurrentIndex(0);
}

void MsgCenterBodyWidget::onLinkClicked(const QString &text)
{
    Q_UNUSED(text)
    queryMessageInfoData();
}

void MsgCenterBodyWidget::onpreviousBtnClicked()
{
    --m_currentPage;
    setPageBtnStatus();
    queryMessageInfoData();
}

void MsgCenterBodyWidget::onnextPageBtnClicked()
{
    ++m_currentPage;
    setPageBtnStatus();
    queryMessageInfoData();
}

void MsgCenterBodyWidget::setPageData(const QJsonArray &messages)
{
    QVBoxLayout *layout = m_titleWidget->getTitleLayout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_rows.clear();
    m_pageUnread = 0;

    for (const QJsonValue &value : messages) {
        const QJsonObject message = value.toObject();
        if (m_data.categoryName == kAnnouncement)
            setToraviAnnouncementData(message);
        else if (m_pageFormat == 1)
            setRightNewWidgetData(message);
        else
            setRightOldWidgetData(message);
    }
    setPageBtnStatus();
    setDataPageIndex();
    updateLeftBtnUnreadNum();
    layout->addStretch();
}

void MsgCenterBodyWidget::setDataPageIndex()
{
    m_loadStatus->setLoadStatusStop();
    m_stack->setCurrentIndex(1);
}

void MsgCenterBodyWidget::updateLeftBtnUnreadNum()
{
    // The page may know of more unread messages than the count the category came with.
    if (m_pageUnread > 0 && m_data.unreadNum < m_pageUnread) {
        setLeftButtonText(static_cast<unsigned long long>(m_pageUnread));
        emit signalUpdateUnreadCount();
    }
    m_pageUnread = 0;
}

void MsgCenterBodyWidget::skipMessage(const QJsonObject &message)
{
    qWarning() << "msgTitle Is Empty QJsonObject  = " << message.keys();
    if (!isRead(message))
        lowerUnreadCount();
}

void MsgCenterBodyWidget::lowerUnreadCount()
{
    setLeftButtonText(static_cast<unsigned long long>(qMax<qint64>(0, m_data.unreadNum - 1)));
    emit signalUpdateUnreadCount();
}

void MsgCenterBodyWidget::reduceUnreadCount()
{
    lowerUnreadCount();
}

bool MsgCenterBodyWidget::isRead(const QJsonObject &message)
{
    const QJsonValue state = message.contains(QLatin1String("state"))
        ? message.value(QLatin1String("state"))
        : message.value(QLatin1String("status"));
    return state.isString() && state.toString() == QLatin1String("1");
}

void MsgCenterBodyWidget::setRightNewWidgetData(const QJsonObject &message)
{
    const QJsonArray groups = message.value(QLatin1String("groups")).toArray();
    const bool firstTemplate = message.value(QLatin1String("templateCode")).toString()
        == QLatin1String("PCmessageCentre01");
    const QStringList patterns = firstTemplate
        ? QStringList {QStringLiteral("【%1】"), QStringLiteral("(%1)"), QStringLiteral("%1")}
        : QStringList {QStringLiteral("【%1】"), QStringLiteral("%1"), QStringLiteral("%1")};
    const QJsonArray titleFields = groups.at(0).toObject().value(QLatin1String("fields")).toArray();
    QString title;
    for (int i = 0; i < titleFields.size(); ++i)
        title += patterns.value(i, QStringLiteral("%1")).arg(titleFields.at(i).toString());
    if (title.isEmpty()) {
        skipMessage(message);
        return;
    }
    if (groups.size() <= 1)
        qWarning() << "void MsgCenterBodyWidget::setRightNewWidgetData groupsJsonArray size error.";
    const QJsonArray lines
        = groups.at(groups.size() - 1).toObject().value(QLatin1String("fields")).toArray();
    setRightCommonWidget(message, lines, title);
}

void MsgCenterBodyWidget::setRightOldWidgetData(const QJsonObject &message)
{
    const QString title = message.value(QLatin1String("content")).toString();
    if (title.isEmpty()) {
        skipMessage(message);
        return;
    }
    setRightCommonWidget(message, message.value(QLatin1String("detail")).toArray(), title);
}

void MsgCenterBodyWidget::setToraviAnnouncementData(const QJsonObject &message)
{
    const QString title = message.value(QLatin1String("title")).toString();
    if (title.isEmpty()) {
        skipMessage(message);
        return;
    }
    const QString className = message.value(QLatin1String("noticeClassName")).toString();
    const QString shown = className.isEmpty()
        ? title
        : QStringLiteral("【") + className + QStringLiteral("】") + title;
    const QJsonArray lines {QJsonObject {{QStringLiteral("消息类型"), className}},
                            QJsonObject {{QStringLiteral("标题"), title}},
                            QJsonObject {{QStringLiteral("摘要"),
                                          message.value(QLatin1String("noticeDesc")).toString()}}};
    setRightCommonWidget(message, lines, shown);
}

void MsgCenterBodyWidget::setRightCommonWidget(const QJsonObject &message,
                                               const QJsonArray &lines,
                                               const QString &title)
{
    auto *row = new MsgCenterTitleItem(m_titleWidget);
    m_rows.append(row);
    connect(row,
            &MsgCenterTitleItem::signalTileClicked,
            this,
            &MsgCenterBodyWidget::onTitleItemClicked,
            Qt::QueuedConnection);
    row->setItemTitleData(title);
    row->setItemTimeData(message.value(QLatin1String("sendTime")).toString());
    const qint64 id = message.value(QLatin1String("id")).toVariant().toLongLong();
    row->setMsgType(m_data.categoryName, QString::number(id));
    if (isRead(message))
        row->setItemFontBold(false, false);
    else
        ++m_pageUnread;

    auto *detail = new MsgCenterDetailItem(row);
    detail->setLinkUrl(message.value(QLatin1String("linkUrl")).toString());
    if (m_pageFormat == 1) {
        const QString templateCode = message.value(QLatin1String("templateCode")).toString();
        detail->addNewDetailDataInfo(
            lines, !templateCode.isEmpty() && templateCode != QLatin1String("PCmessageCentre03"));
    } else {
        detail->addDetailDataInfo(lines);
    }
    detail->move(0, kClosedHeight);
    m_titleWidget->getTitleLayout()->addWidget(row);
}

void MsgCenterBodyWidget::onTitleItemClicked(QWidget *row)
{
    // The click was queued: the row may belong to a page that has been rebuilt since.
    MsgCenterTitleItem *item = nullptr;
    for (const QPointer<MsgCenterTitleItem> &known : qAsConst(m_rows)) {
        if (known && known.data() == row)
            item = known.data();
    }
    if (!item)
        return;
    auto *detail = item->findChild<MsgCenterDetailItem *>(QStringLiteral("MsgCenterDetailItem"));
    if (!detail)
        return;
    if (item->setItemFontBold(false, true))
        lowerUnreadCount();
    animateRow(item, detail);
}

void MsgCenterBodyWidget::animateRow(MsgCenterTitleItem *row, MsgCenterDetailItem *detail)
{
    auto *animation = new QPropertyAnimation(row, "fixSizeHeight");
    animation->setDuration(500);
    animation->setEasingCurve(QEasingCurve::InQuad);
    animation->setStartValue(row->height());
    const bool open = row->height() >= kClosedHeight + 1;
    animation->setEndValue(open ? kClosedHeight : detail->height() + kClosedHeight);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    if (open)
        return;
    for (const QPointer<MsgCenterTitleItem> &other : qAsConst(m_rows)) {
        if (!other || other.data() == row || other->height() < kClosedHeight + 1)
            continue;
        auto *otherDetail
            = other->findChild<MsgCenterDetailItem *>(QStringLiteral("MsgCenterDetailItem"));
        if (otherDetail)
            animateRow(other.data(), otherDetail);
    }
}

void MsgCenterBodyWidget::onReadAllClicked()
{
    for (const QPointer<MsgCenterTitleItem> &row : qAsConst(m_rows)) {
        if (row)
            row->setItemFontBold(false, false);
    }
    setLeftButtonText(0);
}

void MsgCenterBodyWidget::setPageBtnStatus()
{
    const int count = qMax(1, m_pageCount);
    if (m_currentPage < 1)
        m_currentPage = 1;
    if (m_currentPage > count)
        m_currentPage = count;
    m_previous->setEnabled(m_currentPage > 1);
    m_next->setEnabled(m_currentPage < count);
    m_pageNum->setText(
        QStringLiteral("%1/%2").arg(m_currentPage).arg(m_pageCount < 1 ? 1 : m_pageCount));
}
