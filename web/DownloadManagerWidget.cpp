/*
 * Shows the download history as a column of day blocks and lets the user filter it, change the
 * folder and pick where a new download is saved. Data flows from webDownloadRecord as a list of
 * days, which setDayDownloadWidget turns into widgets while noting where the year changes. New
 * records arrive by signal and go in at the top; a search empties the column and fills it again.
 * m_yearPositions holds layout indexes, so code that adds or removes blocks must keep it in step.
 * The year labels and the timeline float outside the layout and are placed again when m_items is
 * resized.
 */
#include "DownloadManagerWidget.h"

#include "DayDownloadWidget.h"
#include "WebResources.h"
#include "app/CommonUtils.h"
#include "app/ControlManagerClass.h"
#include "services/WindowManager.h"
#include "telemetry/BurPointDataManager.h"
#include "webDownloadRecord.h"
#include "widgets/dialogs/FileDialogs.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWebEngineDownloadItem>

DownloadManagerWidget::DownloadManagerWidget(QWidget *parent)
    : QWidget(parent)
{
    WebResources::ensureLoaded();
    buildForm();
    setUi();
    installEventFilter(this);
    connect(webDownloadRecord::getInstance(),
            &webDownloadRecord::signalNewDownloadRecord,
            this,
            &DownloadManagerWidget::onNewDownloadRecord);
    connect(ControlManagerClass::getInstance(),
            &ControlManagerClass::signalDownloadPathChanged,
            this,
            &DownloadManagerWidget::onDownloadPathChanged);
    connect(m_search, &QLineEdit::textChanged, this, &DownloadManagerWidget::onLineEditTextChanged);
    connect(m_path, &QPushButton::clicked, this, &DownloadManagerWidget::on_btn_path_clicked);
    connect(
        m_searchButton, &QPushButton::clicked, this, &DownloadManagerWidget::on_btn_search_clicked);
    connect(m_reset, &QPushButton::clicked, this, &DownloadManagerWidget::on_btn_reset_clicked);
}

DownloadManagerWidget::~DownloadManagerWidget()
{
    // Each deletion emits destroyed at once and so calls onDayDownloadWidgetDestroyed, which is
    // why the flag is set first. Left to the QWidget destructor, the blocks would go after this
    // class's own members, such as m_yearPositions, had already been destroyed.
    m_closing = true;
    // The blocks go first, while the page is whole; their notices are ignored now.
    clearLayout();
}

void DownloadManagerWidget::buildForm()
{
    setObjectName(QStringLiteral("DownloadManagerWidget"));
    setWindowTitle(QStringLiteral("文件下载"));
    resize(881, 654);
    m_searchBar = new QWidget(this);
    m_searchBar->setObjectName(QStringLiteral("widget_search"));
    m_searchBar->setFixedSize(630, 44);
    auto *searchLayout = new QHBoxLayout(m_searchBar);
    searchLayout->setObjectName(QStringLiteral("horizontalLayout"));
    searchLayout->setSpacing(5);
    searchLayout->setContentsMargins(10, 0, 6, 0);
    m_searchIcon = new QLabel(m_searchBar);
    m_searchIcon->setObjectName(QStringLiteral("label_searchIcon"));
    m_searchIcon->setFixedSize(16, 16);
    m_searchIcon->setPixmap(QPixmap(QStringLiteral(":/Resource/Common/search.png")));
    m_searchIcon->setScaledContents(true);
    searchLayout->addWidget(m_searchIcon);
    m_search = new QLineEdit(m_searchBar);
    m_search->setObjectName(QStringLiteral("lineEdit_search"));
    m_search->setFixedHeight(36);
    m_search->setPlaceholderText(QStringLiteral("请输入关键词搜索"));
    searchLayout->addWidget(m_search);
    m_reset = new QPushButton(m_searchBar);
    m_reset->setObjectName(QStringLiteral("btn_reset"));
    m_reset->setFixedSize(16, 16);
    m_reset->setIcon(
        QIcon(QStringLiteral(":/Resource/NewFrameImg/img/inactive_tab_movein_close.png")));
    searchLayout->addWidget(m_reset);
    m_searchButton = new QPushButton(QStringLiteral("搜索"), m_searchBar);
    m_searchButton->setObjectName(QStringLiteral("btn_search"));
    m_searchButton->setFixedSize(64, 36);
    searchLayout->addWidget(m_searchButton);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrollArea"));
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_scroll->setWidgetResizable(true);
    // No parent is given because setWidget below makes the scroll area its owner. The equal
    // minimum and maximum hold the width at 700 although the scroll area may resize it, so only
    // its height can change.
    m_items = new QWidget;
    m_items->setObjectName(QStringLiteral("widget_items"));
    m_items->setMinimumWidth(700);
    m_items->setMaximumWidth(700);
    m_itemsLayout = new QVBoxLayout(m_items);
    m_itemsLayout->setObjectName(QStringLiteral("layout_items"));
    m_itemsLayout->setSpacing(30);
    m_itemsLayout->setContentsMargins(0, 0, 0, 0);
    m_scroll->setWidget(m_items);

    m_pathManager = new QWidget(this);
    m_pathManager->setObjectName(QStringLiteral("widget_pathManager"));
    m_pathManager->setFixedSize(605, 30);
    auto *pathLayout = new QHBoxLayout(m_pathManager);
    pathLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    pathLayout->setSpacing(10);
    pathLayout->setContentsMargins(0, 0, 0, 0);
    m_path = new QPushButton(QStringLiteral("管理地址"), m_pathManager);
    m_path->setObjectName(QStringLiteral("btn_path"));
    m_path->setFixedSize(74, 30);
    pathLayout->addWidget(m_path);
    m_pathLabel = new QLabel(QStringLiteral("path"), m_pathManager);
    m_pathLabel->setObjectName(QStringLiteral("label_path"));
    m_pathLabel->setFixedHeight(16);
    // Shows a folder name as it is, even when it contains something that looks like markup.
    m_pathLabel->setTextFormat(Qt::PlainText);
    pathLayout->addWidget(m_pathLabel, 1);

    setStyleSheet(QStringLiteral(
        "*{font-family:\"Microsoft YaHei\";}"
        "QWidget#widget_search{background:#F8F8F8;border-radius:22px;}"
        "QScrollArea#scrollArea,QWidget#widget_items{background:transparent;}"
        "QScrollArea#scrollArea{border:none;}"
        "QWidget#line{background:#E6E6E6;}"
        "QLineEdit{font-size:12px;color:#333333;border:none;background:transparent;}"
        "QPushButton#btn_search{background:#FFFFFF;border:none;border-radius:18px;font-size:12px;"
        "color:#0066FF;}"
        "QPushButton#btn_path{background:#FFFFFF;border:1px solid #0066FF;border-radius:4px;"
        "font-size:12px;color:#0066FF;}"
        "QPushButton#btn_reset{border:none;}"
        "QLabel#title{font-size:16px;font-weight:bold;color:#333333;}"
        "QLabel#label_path{font-size:12px;color:#999999;}"
        "QLabel[yearSign=\"true\"]{font-size:22px;font-weight:bold;color:#333333;}"
        "QScrollBar:vertical{width:6px;background:transparent;}"
        "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical,QScrollBar::add-page:"
        "vertical,QScrollBar::sub-page:vertical{background:transparent;height:0px;}"
        "QScrollBar::handle:vertical{background:#999999;border-radius:3px;}"));
    for (QWidget *styled : {static_cast<QWidget *>(m_searchBar), m_items})
        styled->setAttribute(Qt::WA_StyledBackground);
}

void DownloadManagerWidget::setUi()
{
    setAttribute(Qt::WA_StyledBackground);
    m_pathLabel->setText(CommonUtils::getDownloadDirpath());
    m_title = new QLabel(QStringLiteral("下载管理"), this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setFixedSize(64, 21);
    m_title->move(35, 20);
    m_itemsLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    QList<DayDownloadRecordStr> days;
    webDownloadRecord::getInstance()->getdayDownloadRecordLst(days);
    setDayDownloadWidget(days);
    m_line = new QWidget(this);
    m_line->setObjectName(QStringLiteral("line"));
    m_line->setAttribute(Qt::WA_StyledBackground);
    m_line->setFixedWidth(1);
    m_line->resize(1, 100);
    // The scroll area is transparent, so the line shows through from behind and does not cover the
    // blocks.
    m_line->stackUnder(m_scroll);
    m_items->installEventFilter(this);
    for (QPushButton *button : {m_searchButton, m_path, m_reset})
        button->setCursor(Qt::PointingHandCursor);
    m_reset->hide();
    CommonUtils::usesWidgetRectLayout({m_searchIcon, m_reset, m_searchButton, m_search});
}

// Appends one block for each day and records the layout index at which a new year begins. The
// layout must be empty beforehand, or the indexes would not match. Days from 2024, 2024 and 2023
// give {"2023": 2}; the first year in the list gets no entry and so no label.
void DownloadManagerWidget::setDayDownloadWidget(const QList<DayDownloadRecordStr> &days)
{
    m_yearPositions.clear();
    QString previous;
    int position = 0;
    for (const DayDownloadRecordStr &day : days) {
        auto *block = new DayDownloadWidget(day, m_items);
        m_itemsLayout->addWidget(block);
        connect(
            block, &QObject::destroyed, this, &DownloadManagerWidget::onDayDownloadWidgetDestroyed);
        const QString year = day.date.left(4);
        if (!previous.isEmpty() && previous != year)
            m_yearPositions.insert(year, position);
        previous = year;
        ++position;
    }
}

// Applies the same rule as setDayDownloadWidget but touches only the map and creates no blocks.
void DownloadManagerWidget::rebuildYearPositions(const QList<DayDownloadRecordStr> &days)
{
    m_yearPositions.clear();
    QString previous;
    for (int position = 0; position < days.size(); ++position) {
        const QString year = days.at(position).date.left(4);
        if (!previous.isEmpty() && previous != year)
            m_yearPositions.insert(year, position);
        previous = year;
    }
}

// Throws away the old labels and makes new ones, because their places depend on the present
// geometry of the blocks. They are children of m_items but not in its layout, where they would
// count as rows and shift the indexes.
void DownloadManagerWidget::drawYearSign()
{
    qDeleteAll(m_yearLabels);
    m_yearLabels.clear();
    for (auto it = m_yearPositions.constBegin(); it != m_yearPositions.constEnd(); ++it) {
        QLayoutItem *item = m_itemsLayout->itemAt(it.value());
        if (!item)
            break;
        auto *label = new QLabel(it.key() + QStringLiteral("年"), m_items);
        label->setProperty("yearSign", true);
        label->adjustSize();
        label->show();
        // The layout leaves 30 pixels between blocks, so a label starting 29 above a block sits in
        // that gap.
        label->move(item->geometry().left() + 4, item->geometry().top() - 29);
        m_yearLabels.append(label);
    }
}

// Ends the line at the bottom of the content or of the visible area, whichever is shorter. With a
// scroll height of 475, content of 300 gives 300 and content of 900 gives 473.
void DownloadManagerWidget::fitLine()
{
    if (m_line)
        m_line->setFixedHeight(qMin(qMax(m_scroll->height() - 2, 0), m_items->height()));
}

bool DownloadManagerWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_items && event->type() == QEvent::Resize) {
        fitLine();
        drawYearSign();
    }
    return QWidget::eventFilter(watched, event);
}

// Keeps the search bar centred and places the rest relative to its left edge. At 881 by 654, a is
// 125: the path row and the line start at 150, the scroll area at 55 with a size of 806 by 475.
// Its right edge thus stays 20 pixels inside the page. qMax keeps a very small window from giving
// a negative size.
void DownloadManagerWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int a = (width() - m_searchBar->width()) / 2;
    m_searchBar->move(a, 93);
    m_pathManager->move(a + 25, 43);
    m_scroll->move(a - 70, 154);
    m_scroll->setFixedSize(qMax(0, width() - a + 50), qMax(0, height() - 179));
    if (m_line) {
        m_line->move(a + 25, 156);
        fitLine();
    }
    if (m_empty && m_empty->isVisible())
        m_empty->move((width() - m_empty->width()) / 2, 217);
}

void DownloadManagerWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRect(15, 0, width() - 30, height() - 15), 4, 4);
    painter.end();
    QWidget::paintEvent(event);
}

// Puts a new record into the top block when that has the same day, or else gives the day a block
// of its own at the top. While the no-results picture is up, the column is left alone.
void DownloadManagerWidget::onNewDownloadRecord(DownloadRecordStr downloadRecord)
{
    if (m_noResults)
        return;
    const QString date = downloadRecord.time.left(10);
    QLayoutItem *top = m_itemsLayout->itemAt(0);
    auto *block = top ? qobject_cast<DayDownloadWidget *>(top->widget()) : nullptr;
    if (block && block->date() == date) {
        block->insertDownloadRecord(downloadRecord);
        return;
    }
    auto *fresh = new DayDownloadWidget(DayDownloadRecordStr {date, {downloadRecord}}, m_items);
    m_itemsLayout->insertWidget(0, fresh);
    connect(fresh, &QObject::destroyed, this, &DownloadManagerWidget::onDayDownloadWidgetDestroyed);
    QList<DayDownloadRecordStr> days;
    webDownloadRecord::getInstance()->getdayDownloadRecordLst(days);
    // The new block pushes the others down, so their indexes grow by one: {"2023": 2} becomes
    // {"2023": 3}. If the top two days differ in year, the lower one's year is entered at index 1.
    // A single day has no earlier year to mark.
    if (days.size() >= 2) {
        for (auto it = m_yearPositions.begin(); it != m_yearPositions.end(); ++it)
            ++it.value();
        if (days.at(0).date.left(4) != days.at(1).date.left(4))
            m_yearPositions.insert(days.at(1).date.left(4), 1);
    }
}

// The destroyed signal does not tell which day went, so the positions are worked out again from
// the record instead of being shifted.
void DownloadManagerWidget::onDayDownloadWidgetDestroyed()
{
    if (m_closing)
        return;
    QList<DayDownloadRecordStr> days;
    webDownloadRecord::getInstance()->getdayDownloadRecordLst(days);
    rebuildYearPositions(days);
}

void DownloadManagerWidget::report(const char *element)
{
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("XZGL"),
                                                        QStringLiteral("XZGLCK"),
                                                        QString::fromLatin1(element),
                                                        QStringLiteral("下载管理"),
                                                        QJsonObject());
}

// The report comes before the comparison, so pressing the button again with the same keyword is
// still reported but does not rebuild the column. m_lastKeyword starts empty, hence an empty
// search on a fresh page changes nothing.
void DownloadManagerWidget::on_btn_search_clicked()
{
    report("XZ01010002");
    const QString keyword = m_search->text();
    if (keyword == m_lastKeyword)
        return;
    QList<DayDownloadRecordStr> days;
    if (!keyword.isEmpty())
        webDownloadRecord::getInstance()->searchDownloadRecord(keyword, days);
    else
        webDownloadRecord::getInstance()->getdayDownloadRecordLst(days);
    // Clearing must come first: a deleted block triggers a rebuild of the positions from the whole
    // record, and setDayDownloadWidget then replaces them with those of the days shown.
    clearLayout();
    setDayDownloadWidget(days);
    setSearchEmptyWidget(days.isEmpty());
    m_noResults = days.isEmpty();
    m_lastKeyword = keyword;
}

// takeAt hands the layout item to the caller, and deleting that item does not delete its widget,
// so both are deleted here. The deletion is immediate, not deferred, so the destroyed notices have
// been handled when this returns.
void DownloadManagerWidget::clearLayout()
{
    while (QLayoutItem *item = m_itemsLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->setParent(nullptr);
            delete widget;
        }
        delete item;
    }
}

void DownloadManagerWidget::initSearchEmptyWidget()
{
    m_empty = new QWidget(this);
    m_empty->setObjectName(QStringLiteral("searchEmptyWidget"));
    m_empty->setFixedSize(144, 120);
    auto *picture = new QLabel(m_empty);
    picture->setGeometry(32, 0, 80, 90);
    picture->setPixmap(QPixmap(QStringLiteral(":/Resource/homepage/serch-empty.png")));
    picture->setScaledContents(true);
    auto *text = new QLabel(QStringLiteral("未找到任何搜索结果"), m_empty);
    text->setObjectName(QStringLiteral("searchEmptyText"));
    text->setGeometry(0, 95, 144, 21);
    text->setStyleSheet(
        QStringLiteral("QLabel{font: 16px  Microsoft YaHei;font-weight:bold;color: #333333;}"));
}

void DownloadManagerWidget::setSearchEmptyWidget(bool empty)
{
    if (empty) {
        if (!m_empty)
            initSearchEmptyWidget();
        // resizeEvent moves this widget only while it is visible, so its place is worked out again
        // before each showing.
        m_empty->move((width() - m_empty->width()) / 2, 217);
        m_empty->show();
        m_empty->raise();
    } else if (m_empty) {
        m_empty->hide();
    }
}

// Clearing the text hides the button through onLineEditTextChanged, and the search with an empty
// keyword brings the whole history back.
void DownloadManagerWidget::on_btn_reset_clicked()
{
    m_search->setText(QString());
    on_btn_search_clicked();
}

void DownloadManagerWidget::onLineEditTextChanged()
{
    m_reset->setVisible(!m_search->text().isEmpty());
}

void DownloadManagerWidget::on_btn_path_clicked()
{
    WindowManager::getInstance()->openSystemSetWindow();
    ControlManagerClass::getInstance()->NotifyChangeSystemSetIndex(1);
    report("XZ01010001");
}

void DownloadManagerWidget::onDownloadPathChanged()
{
    m_pathLabel->setText(CommonUtils::getDownloadDirpath());
}

// Asks where to save a requested download and starts it there. An empty path, as from a cancelled
// dialog, returns without accept(), and Qt WebEngine drops a request that is not accepted while it
// is being handled.
void DownloadManagerWidget::downloadRequested(QWebEngineDownloadItem *item)
{
    if (!item)
        return;
    // The page's own kind first, so that a name typed without it keeps it.
    const QString proposed = webDownloadRecord::itemPath(item);
    const QString suffix = QFileInfo(proposed).suffix();
    // A server's name gives the suffix; only a plain one makes a filter.
    const bool plain
        = QRegularExpression(QStringLiteral("^[A-Za-z0-9]{1,10}$")).match(suffix).hasMatch();
    // For "report.pdf" the filter is "pdf文件 (*.pdf);;所有文件 (*)"; a name without a suffix fails the
    // pattern and gives no filter.
    const QString filter
        = !plain ? QString() : QStringLiteral("%1文件 (*.%1);;所有文件 (*)").arg(suffix);
    const QString path = FileDialogs::saveFile(this, QStringLiteral("另存为"), filter, proposed);
    if (path.isEmpty())
        return;
    // Qt WebEngine takes a new folder and name only before accept().
    item->setDownloadDirectory(QFileInfo(path).absolutePath());
    item->setDownloadFileName(QFileInfo(path).fileName());
    item->accept();
}
