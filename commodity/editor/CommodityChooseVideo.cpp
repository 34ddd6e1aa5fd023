#include "CommodityChooseVideo.h"

#include "MediaPickerFrame.h"
#include "PhotoDisplay.h"
#include "SearchLineLeft.h"
#include "net/Url.h"
#include "services/PluginOpener.h"
#include "widgets/controls/PageWidget.h"
#include "widgets/controls/PictureCache.h"
#include "widgets/controls/QClickLabel.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
const char *const kCategory = "zorpweb/contract/resource/pc/getVideoCategory";
const char *const kInfo = "zorpweb/contract/resource/pc/getVideoInfo";

QString text(const QJsonObject &object, const char *key)
{
    return MediaPickerFrame::text(object.value(QLatin1String(key)));
}

using MediaPickerFrame::encoded;

const QString unknownCover = QStringLiteral(":/Resource/CommodityManagerWindow/loadfail.png");

QString capped(const QString &size)
{
    bool ok = false;
    const int n = size.toInt(&ok);
    return ok && n > CommodityChooseVideo::MaxPageSize
        ? QString::number(CommodityChooseVideo::MaxPageSize)
        : (ok || size.isEmpty() ? size : QString::number(CommodityChooseVideo::MaxPageSize));
}
} // namespace

CommodityChooseVideo::CommodityChooseVideo(const QString &windowName, QWidget *parent)
    : BasicWindow(windowName, parent)
{
    setObjectName(QStringLiteral("CommodityChooseVideo"));
    setWindowIcon(QIcon(QStringLiteral(":/res_main/f_07.png")));
    setWindowTitle(QStringLiteral("选择视频"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(860, 600);
    initData();
    initUI();
    getVideoCate();
}

void CommodityChooseVideo::initData()
{
    m_basePath = MediaPickerFrame::basePath();
}

void CommodityChooseVideo::initUI()
{
    setStyleSheet(
        MediaPickerFrame::frameSheet(objectName())
        + QStringLiteral("QLabel{font-family:\"Microsoft YaHei\";font-size:12px;color:#666666;}"
                         "QLabel#msglabel{font-size:12px;color:#0066FF;}"
                         "QLabel#listTitleLabel{font-size:12px;color:#333333;}"
                         "QFrame#searchframe{background:white;}"
                         "QPushButton#saveBtn{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,"
                         "stop:0 #009AFF,stop:1 #0066FF);"
                         "color:white;font-size:12px;border-radius:4px;}"
                         "QPushButton#saveBtn:hover{background:#0066FF;}"
                         "QPushButton#cancelBtn{border:1px solid #DDDDDD;font-size:12px;"
                         "color:#666666;border-radius:2px;}"
                         "QPushButton#cancelBtn:hover{color:#0066FF;border-color:#0066FF;}"
                         "QPushButton#searchpushButton{border-radius:4px;border:1px solid #dddddd;"
                         "color:#666666;}"
                         "QPushButton#searchpushButton:hover,QPushButton#searchpushButton:pressed{"
                         "border-color:#0066FF;color:#0066FF;}"
                         "QListWidget#listWidget{border:1px solid #eeeeee;}"));

    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(8, 8, 8, 8);
    const MediaPickerFrame::TitleRow title
        = MediaPickerFrame::addTitleRow(this, outer, QStringLiteral("选择视频"), {7, 0, 10, 0});
    title.minimise->setFocusPolicy(Qt::ClickFocus);
    title.close->setFocusPolicy(Qt::ClickFocus);

    auto *body = new QHBoxLayout;
    body->setSpacing(10);
    body->setContentsMargins(10, 10, 10, 10);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    frame->setMinimumWidth(150);
    frame->setStyleSheet(QStringLiteral("QFrame#frame{border:1px solid #eeeeee;}"));
    auto *left = new QVBoxLayout(frame);
    left->setSpacing(2);
    left->setContentsMargins(0, 0, 0, 0);
    auto *titleWidget = new QWidget(frame);
    titleWidget->setObjectName(QStringLiteral("titleWidget"));
    titleWidget->setStyleSheet(QStringLiteral("background:rgb(246,246,246);"));
    auto *titleLayout = new QHBoxLayout(titleWidget);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    auto *icon = new QLabel(titleWidget);
    icon->setObjectName(QStringLiteral("label_4"));
    icon->setFixedSize(32, 32);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(QPixmap(QStringLiteral(":/Resource/CommodityManagerWindow/videoicon.png")));
    auto *listTitle = new QLabel(QStringLiteral(" 视频素材"), titleWidget);
    listTitle->setObjectName(QStringLiteral("listTitleLabel"));
    listTitle->setMinimumHeight(32);
    listTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titleLayout->addWidget(icon);
    titleLayout->addWidget(listTitle, 1);
    left->addWidget(titleWidget);
    auto *buttonScroll = new QScrollArea(frame);
    buttonScroll->setObjectName(QStringLiteral("scrollArea_2"));
    buttonScroll->setFrameShape(QFrame::NoFrame);
    buttonScroll->setWidgetResizable(true);
    m_buttonArea = new QWidget;
    m_buttonArea->setObjectName(QStringLiteral("buttonscrollAreaWidgetContents"));
    m_buttonArea->setStyleSheet(QStringLiteral("background:white;"));
    m_buttonLayout = new QVBoxLayout(m_buttonArea);
    m_buttonLayout->setSpacing(0);
    m_buttonLayout->setContentsMargins(2, 0, 2, 0);
    buttonScroll->setWidget(m_buttonArea);
    left->addWidget(buttonScroll, 1);
    body->addWidget(frame);

    auto *frame2 = new QFrame(this);
    frame2->setObjectName(QStringLiteral("frame_2"));
    frame2->setFrameShape(QFrame::NoFrame);
    auto *frame2Layout = new QVBoxLayout(frame2);
    frame2Layout->setContentsMargins(0, 0, 0, 0);
    auto *scrollArea = new QScrollArea(frame2);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setSpacing(10);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    auto *searchframe = new QFrame(contents);
    searchframe->setObjectName(QStringLiteral("searchframe"));
    searchframe->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *searchRow = new QHBoxLayout(searchframe);
    searchRow->setSpacing(8);
    searchRow->setContentsMargins(0, 0, 0, 0);
    m_searchLine = new SearchLineLeft(searchframe);
    m_searchLine->setObjectName(QStringLiteral("searchLineEdit"));
    m_searchLine->setFixedHeight(32);
    m_searchLine->setMaximumWidth(630);
    m_searchLine->setStyleSheet(
        QStringLiteral("border-radius: 4px;background: #F6F6F6;font-size:12px;color:#666666;"));
    auto *searchButton = new QPushButton(QStringLiteral("搜索"), searchframe);
    searchButton->setObjectName(QStringLiteral("searchpushButton"));
    searchButton->setFixedSize(60, 32);
    searchRow->addWidget(m_searchLine);
    searchRow->addWidget(searchButton);
    contentsLayout->addWidget(searchframe);
    m_listWidget = new QListWidget(contents);
    m_listWidget->setObjectName(QStringLiteral("listWidget"));
    m_listWidget->setFrameShape(QFrame::NoFrame);
    contentsLayout->addWidget(m_listWidget, 1);
    m_pager = new PageWidget(contents);
    m_pager->setFixedHeight(26);
    m_pager->hide();
    contentsLayout->addWidget(m_pager);
    scrollArea->setWidget(contents);
    frame2Layout->addWidget(scrollArea);
    body->addWidget(frame2, 1);
    outer->addLayout(body, 1);

    const MediaPickerFrame::BottomRow bottom
        = MediaPickerFrame::addBottomRow(this, outer, QStringLiteral("进入视频空间"));
    bottom.widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bottom.widget->layout()->setContentsMargins(10, 0, 10, 0);

    connect(title.minimise, &QPushButton::clicked, this, &BasicWindow::onShowMin);
    connect(title.close, &QPushButton::clicked, this, &CommodityChooseVideo::onCancelBtnClicked);
    connect(bottom.cancel, &QPushButton::clicked, this, &CommodityChooseVideo::onCancelBtnClicked);
    connect(bottom.save, &QPushButton::clicked, this, &CommodityChooseVideo::onSaveBtnClicked);
    connect(
        bottom.spaceLink, &QClickLabel::clicked, this, &CommodityChooseVideo::onMsgLabelClicked);
    connect(searchButton,
            &QPushButton::clicked,
            this,
            &CommodityChooseVideo::on_searchpushButton_clicked);
    connect(m_searchLine, &SearchLineLeft::searchContent, this, &CommodityChooseVideo::onsearch);
    connect(m_pager, &PageWidget::pageSelected, this, &CommodityChooseVideo::onPageSelected);
    m_searchLine->setPlaceholdText(QStringLiteral("请输入视频名称"));
}

namespace {

QJsonObject rootOf(const KeyedAnswer::Reply &reply)
{
    return QJsonDocument::fromJson(reply.data).object();
}

bool succeeded(const QJsonObject &root)
{
    return text(root, "returnFlag") == QLatin1String("Y");
}

QJsonObject resultOf(const QJsonObject &root)
{
    return root.value(QLatin1String("result")).toObject();
}

} // namespace

void CommodityChooseVideo::getVideoCate()
{
    MediaPickerFrame::send(
        m_basePath + QLatin1String(kCategory), this, [this](const KeyedAnswer::Reply &reply) {
            if (!reply.ok) {
                qDebug() << "CommodityChooseVideo:" << reply.url.path() << reply.error;
                return;
            }
            categoriesAnswered(rootOf(reply));
        });
}

void CommodityChooseVideo::categoriesAnswered(const QJsonObject &root)
{
    m_videoClassifyList.clear();
    if (!succeeded(root))
        return;
    for (const QJsonValue &value :
         resultOf(root).value(QLatin1String("videoClassifyList")).toArray()) {
        const QJsonObject item = value.toObject();
        m_videoClassifyList.append({text(item, "classifysCode"),
                                    text(item, "classifysName"),
                                    text(item, "createDate"),
                                    QString()});
    }
    getVideoCount();
}

void CommodityChooseVideo::getVideoCount()
{
    m_countDone = QVector<bool>(m_videoClassifyList.size(), false);
    m_countReplyNum = 0;
    // Counts of an earlier round of categories are not this round's.
    const int round = ++m_countRound;
    for (int index = 0; index < m_videoClassifyList.size(); ++index) {
        const QString url = m_basePath + QLatin1String(kInfo)
            + QStringLiteral("?videoStatus=4&classifyCode=")
            + encoded(m_videoClassifyList.at(index).classifysCode)
            + QStringLiteral("&page=1&pageSize=1");
        MediaPickerFrame::send(url, this, [this, round, index](const KeyedAnswer::Reply &reply) {
            if (round != m_countRound)
                return;
            if (!reply.ok)
                qDebug() << "CommodityChooseVideo:" << reply.url.path() << reply.error;
            const QJsonObject root = rootOf(reply);
            // A failed count leaves its category without a number but does not hold up the rest.
            countAnswered(index,
                          reply.ok && succeeded(root) ? text(resultOf(root), "count") : QString());
        });
    }
}

void CommodityChooseVideo::initgetVideo()
{
    MediaPickerFrame::send(
        m_basePath + QLatin1String(kInfo), this, [this](const KeyedAnswer::Reply &reply) {
            if (!reply.ok) {
                qDebug() << "CommodityChooseVideo:" << reply.url.path() << reply.error;
                return;
            }
            m_totalCount = text(resultOf(rootOf(reply)), "count");
            m_queryPageSize = m_totalCount;
            m_queryVideoStatus = QStringLiteral("4");
            getFirstPage();
        });
}

void CommodityChooseVideo::getVideo()
{
    const QString pageSize = capped(m_queryPageSize);
    m_listPageSize = pageSize.toInt();
    const QString url = m_basePath + QLatin1String(kInfo) + QStringLiteral("?videoStatus=")
        + encoded(m_queryVideoStatus) + QStringLiteral("&classifyCode=")
        + encoded(m_queryClassifyCode) + QStringLiteral("&videoCode=") + encoded(m_queryVideoCode)
        + QStringLiteral("&videoName=") + encoded(m_queryVideoName) + QStringLiteral("&videoUrlId=")
        + encoded(m_queryVideoUrlId) + QStringLiteral("&page=") + encoded(m_queryPage)
        + QStringLiteral("&pageSize=") + encoded(pageSize);
    qDebug() << "CommodityChooseVideo:" << QUrl(url).path();
    // Only the newest list request fills the list; earlier ones were replaced.
    const int list = ++m_listRequest;
    MediaPickerFrame::send(url, this, [this, list](const KeyedAnswer::Reply &reply) {
        if (list != m_listRequest)
            return;
        if (!reply.ok) {
            qDebug() << "CommodityChooseVideo:" << reply.url.path() << reply.error;
            return;
        }
        videosAnswered(rootOf(reply));
    });
}

void CommodityChooseVideo::getFirstPage()
{
    m_queryPage = QStringLiteral("1");
    m_pager->hide();
    getVideo();
}

void CommodityChooseVideo::onPageSelected(int page)
{
    m_queryPage = QString::number(page);
    m_selectedIndex = -1;
    getVideo();
}

void CommodityChooseVideo::showPages(const QJsonObject &result)
{
    // The reply counts what the query matches; without it, the count the query was made from.
    bool known = false;
    int total = text(result, "count").toInt(&known);
    if (!known)
        total = m_queryPageSize.toInt();
    const int pages = m_listPageSize > 0 ? (total + m_listPageSize - 1) / m_listPageSize : 1;
    if (pages <= 1) {
        m_pager->hide();
        return;
    }
    const QSignalBlocker quiet(m_pager);
    m_pager->setMaxPage(pages);
    m_pager->setCurPage(qBound(1, m_queryPage.toInt(), pages));
    m_pager->show();
}

void CommodityChooseVideo::countAnswered(int index, const QString &count)
{
    if (index < 0 || index >= m_countDone.size() || m_countDone.at(index))
        return;
    m_countDone[index] = true;
    if (!count.isNull()) {
        videoClassifyStr &category = m_videoClassifyList[index];
        category.classifysName += QStringLiteral("(%1)").arg(count);
        category.count = count;
    }
    if (++m_countReplyNum < m_videoClassifyList.size())
        return;
    initVideoleftWidget();
    initgetVideo();
}

void CommodityChooseVideo::videosAnswered(const QJsonObject &root)
{
    if (!succeeded(root))
        return;
    const QJsonObject result = resultOf(root);
    showPages(result);
    m_videoList.clear();
    for (const QJsonValue &value : result.value(QLatin1String("videoInfoList")).toArray()) {
        const QJsonObject item = value.toObject();
        if (text(item, "videoStatus") != QLatin1String("4"))
            continue;
        m_videoList.append({text(item, "videoCode"),
                            text(item, "videoName"),
                            text(item, "videoUrl"),
                            text(item, "videoCover"),
                            text(item, "createDate"),
                            text(item, "videoTime"),
                            text(item, "videoSize"),
                            text(item, "videoUrlMobile"),
                            text(item, "mp4Url"),
                            text(item, "videoSizeKb"),
                            text(item, "videoUrlId"),
                            text(item, "videoStatus"),
                            text(item, "second"),
                            text(item, "mpfourUrl"),
                            text(item, "videoStatusName"),
                            text(item, "operation")});
    }
    setVideoListWidget();
}

void CommodityChooseVideo::initVideoleftWidget()
{
    if (m_buttonsBuilt)
        return;
    m_buttonsBuilt = true;
    for (const videoClassifyStr &category : qAsConst(m_videoClassifyList)) {
        auto *button = new QPushButton(category.classifysName, m_buttonArea);
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral(
            "QPushButton {border-style: none;color:#666666}QPushButton:hover {background: #D3EFFF;"
            "color: #0066FF;}QPushButton:checked {background: #D3EFFF;color: #0066FF;}"));
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setFixedHeight(32);
        button->setProperty("classifysCode", category.classifysCode);
        button->setProperty("classifysCount", category.count);
        m_buttonLayout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, button] {
            m_queryClassifyCode = button->property("classifysCode").toString();
            m_queryPageSize = button->property("classifysCount").toString();
            if (m_queryPageSize.isEmpty()) // its count failed: ask for a full page
                m_queryPageSize = QString::number(MaxPageSize);
            m_selectedIndex = -1;
            getFirstPage();
        });
    }
    m_buttonLayout->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void CommodityChooseVideo::setVideoListWidget()
{
    m_listWidget->setViewMode(QListView::IconMode);
    m_listWidget->setResizeMode(QListView::Adjust);
    m_listWidget->setMovement(QListView::Static);
    m_listWidget->setSpacing(10);
    m_listWidget->clear();
    m_videoDisplayList.clear();
    m_selectedIndex = -1;
    for (int i = 0; i < m_videoList.size(); ++i) {
        const VideoFileData &video = m_videoList.at(i);
        auto *item = new QListWidgetItem;
        item->setSizeHint(QSize(120, 136));
        // Only a web address is fetched; anything else must not be read as a local picture.
        auto *tile = new PhotoDisplay(
            PictureCache::isWebAddress(video.videoCover) ? video.videoCover : unknownCover,
            video.videoName);
        tile->setIndex(i);
        tile->setToolTip(MediaPickerFrame::plainTip(video.videoName));
        m_listWidget->addItem(item);
        m_listWidget->setItemWidget(item, tile);
        m_videoDisplayList.append(tile);
        connect(tile,
                &PhotoDisplay::listItemClicked,
                this,
                &CommodityChooseVideo::clickedListWidgetItem);
    }
}

void CommodityChooseVideo::clickedListWidgetItem(int index)
{
    if (index < 0 || index >= m_videoList.size() || index >= m_videoDisplayList.size())
        return;
    m_videoUrl = m_videoList.at(index).videoCover;
    m_videoCode = m_videoList.at(index).videoCode;
    if (m_selectedIndex < 0) {
        m_videoDisplayList.at(index)->Selection(true);
        m_selectedIndex = index;
    } else if (m_selectedIndex == index) {
        m_videoDisplayList.at(index)->Selection(false);
        m_selectedIndex = -1;
    } else {
        m_videoDisplayList.at(index)->Selection(true);
        if (m_selectedIndex < m_videoDisplayList.size())
            m_videoDisplayList.at(m_selectedIndex)->Selection(false);
        m_selectedIndex = index;
    }
}

void CommodityChooseVideo::onsearch(QString)
{
    m_queryVideoName = m_searchLine->text();
    m_queryPageSize = QStringLiteral("10");
    getFirstPage();
}

void CommodityChooseVideo::on_searchpushButton_clicked()
{
    onsearch(QString());
}

void CommodityChooseVideo::onMsgLabelClicked()
{
    PluginOpener::openUrl(QStringLiteral("视频空间"), Url::setVideo());
    reject();
}

void CommodityChooseVideo::onSaveBtnClicked()
{
    accept();
}

void CommodityChooseVideo::onCancelBtnClicked()
{
    reject();
}

void CommodityChooseVideo::keyPressEvent(QKeyEvent *) { }
