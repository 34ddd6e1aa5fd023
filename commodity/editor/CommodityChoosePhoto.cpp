#include "CommodityChoosePhoto.h"

#include "MediaPickerFrame.h"
#include "PhotoDisplay.h"
#include "PhotoDropComponent.h"
#include "SearchLineLeft.h"
#include "net/HttpUploadManager.h"
#include "net/Url.h"
#include "services/PluginOpener.h"

#include <QComboBox>
#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "widgets/controls/PictureCache.h"
#include "widgets/controls/QClickLabel.h"

const QString CommodityChoosePhoto::folderPicture
    = QStringLiteral(":/Resource/CommodityManagerWindow/folder.png");

namespace {
const char *const kPicFiles = "zorpweb/contract/resource/pc/querySelPicFiles";
const char *const kClassify = "zorpweb/contract/resource/pc/queryClassify";

using MediaPickerFrame::text;

int valueInt(const QJsonValue &value)
{
    return value.isString() ? value.toString().toInt() : value.toInt();
}

QString linkOf(const QString &text)
{
    return QStringLiteral("<style> a{ text-decoration: none; color: #0066FF; }</style>"
                          "<a href = 'uploaderror'>%1</a>")
        .arg(text);
}
} // namespace

CommodityChoosePhoto::CommodityChoosePhoto(const QString &windowName, QWidget *parent)
    : BasicWindow(windowName, parent)
{
    setObjectName(QStringLiteral("CommodityChoosePhoto"));
    setWindowIcon(QIcon(QStringLiteral(":/res_main/f_07.png")));
    setWindowTitle(QStringLiteral("选择图片"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(920, 600);
    initUI();
    // After the sheet and the children: setting the flags re-resolves the fonts from the sheet
    // then in force, and the children would keep the look parsed from that one.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    initData();
    initGetTotalNumber();
    m_photoDisplayList.clear();
    deleteFlag = QStringLiteral("1");
    isDisable.clear();
}

void CommodityChoosePhoto::initUI()
{
    setStyleSheet(
        MediaPickerFrame::frameSheet(objectName())
        + QStringLiteral("QTabBar::tab{min-width:150px;min-height:42px;}"
                         "QTabBar::tab:selected{color:#0066FF;border-bottom:2px solid #0066FF;}"
                         "QTreeWidget::item{height:26px;}"
                         "QTreeWidget::item:hover,QTreeWidget::item:selected{background:#EBF3FF;"
                         "color:#0066FF;}"
                         "QTreeWidget::branch:closed:has-children{"
                         "image:url(:/Resource/CommodityManagerWindow/plus.png);}"
                         "QTreeWidget::branch:open:has-children{"
                         "image:url(:/Resource/CommodityManagerWindow/minus.png);}"
                         "QComboBox QAbstractItemView::item{height:30px;}"
                         "QLabel#msglabel{color:#0066FF;}"
                         "QPushButton#saveBtn{color:white;border-radius:4px;"
                         "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #009AFF,stop:1 "
                         "#0066FF);}"
                         "QPushButton#cancelBtn{border:1px solid #DDDDDD;color:#666666;"
                         "border-radius:2px;}"));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(0);

    const MediaPickerFrame::TitleRow title
        = MediaPickerFrame::addTitleRow(this, outer, QStringLiteral("选择图片"), {10, 0, 10, 0});

    auto *bodyWidget = new QWidget(this);
    bodyWidget->setObjectName(QStringLiteral("bodyWidget"));
    auto *bodylayout = new QVBoxLayout(bodyWidget);
    bodylayout->setObjectName(QStringLiteral("bodylayout"));
    bodylayout->setSpacing(14);
    bodylayout->setContentsMargins(14, 14, 14, 14);
    m_tabWidget = new QTabWidget(bodyWidget);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    bodylayout->addWidget(m_tabWidget);
    outer->addWidget(bodyWidget, 1);

    // Picture space.
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("tab"));
    auto *spaceRow = new QHBoxLayout(tab);
    spaceRow->setSpacing(8);
    spaceRow->setContentsMargins(0, 8, 0, 0);
    auto *treescrollArea = new QScrollArea(tab);
    treescrollArea->setObjectName(QStringLiteral("treescrollArea"));
    treescrollArea->setFrameShape(QFrame::NoFrame);
    treescrollArea->setWidgetResizable(true);
    treescrollArea->setMinimumWidth(170);
    m_treeWidget = new QTreeWidget;
    m_treeWidget->setObjectName(QStringLiteral("treeWidget"));
    m_treeWidget->setMinimumWidth(170);
    m_treeWidget->setColumnCount(1);
    m_treeWidget->setHeaderHidden(true);
    m_treeWidget->setMouseTracking(true);
    treescrollArea->setWidget(m_treeWidget);
    spaceRow->addWidget(treescrollArea);

    auto *right = new QVBoxLayout;
    auto *filterRow = new QHBoxLayout;
    m_classifyBox = new QComboBox(tab);
    m_classifyBox->setObjectName(QStringLiteral("photoClassifyComboBox"));
    m_classifyBox->setFixedSize(140, 28);
    m_sizeBox = new QComboBox(tab);
    m_sizeBox->setObjectName(QStringLiteral("photoSizeComboBox"));
    m_sizeBox->setFixedSize(140, 28);
    auto *sortLabel = new QLabel(QStringLiteral("排序："), tab);
    sortLabel->setObjectName(QStringLiteral("label"));
    sortLabel->setMinimumSize(40, 28);
    sortLabel->setMaximumSize(50, 28);
    sortLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_sortBox = new QComboBox(tab);
    m_sortBox->setObjectName(QStringLiteral("sortComboBox"));
    m_sortBox->setFixedSize(100, 28);
    m_searchLine = new SearchLineLeft(tab);
    m_searchLine->setObjectName(QStringLiteral("searchLineEdit"));
    m_searchLine->setMinimumSize(185, 28);
    m_searchLine->setMaximumSize(230, 28);
    m_searchLine->setStyleSheet(QStringLiteral(
        "border-radius: 4px;\nbackground: #F6F6F6;\nfont-size:12px;\ncolor:#666666;"));
    auto *searchButton = new QPushButton(QStringLiteral("搜索"), tab);
    searchButton->setObjectName(QStringLiteral("searchpushButton"));
    searchButton->setMinimumSize(40, 28);
    filterRow->addWidget(m_classifyBox);
    filterRow->addWidget(m_sizeBox);
    filterRow->addWidget(sortLabel);
    filterRow->addWidget(m_sortBox);
    filterRow->addWidget(m_searchLine);
    filterRow->addWidget(searchButton);
    filterRow->addStretch();
    right->addLayout(filterRow);
    m_failLabel = new QLabel(tab);
    m_failLabel->setObjectName(QStringLiteral("failLabel"));
    m_failLabel->setAlignment(Qt::AlignCenter);
    m_failLabel->setStyleSheet(QStringLiteral("QLabel{color:#666666;font-size:14px;}"));
    m_failLabel->hide();
    right->addWidget(m_failLabel);
    m_busyLabel = new QLabel(QStringLiteral("图片加载中…"), tab);
    m_busyLabel->setObjectName(QStringLiteral("busyLabel"));
    m_busyLabel->setAlignment(Qt::AlignCenter);
    m_busyLabel->setStyleSheet(QStringLiteral("QLabel{color:#666666;font-size:14px;}"));
    m_busyLabel->hide();
    right->addWidget(m_busyLabel);
    auto *scrollArea = new QScrollArea(tab);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    m_listWidget = new QListWidget;
    m_listWidget->setObjectName(QStringLiteral("listWidget"));
    m_listWidget->setViewMode(QListView::IconMode);
    m_listWidget->setResizeMode(QListView::Adjust);
    m_listWidget->setMovement(QListView::Static);
    m_listWidget->setSpacing(10);
    scrollArea->setWidget(m_listWidget);
    right->addWidget(scrollArea, 1);
    spaceRow->addLayout(right, 1);
    m_tabWidget->addTab(tab, QStringLiteral("图片空间"));

    // Local pictures.
    auto *tab2 = new QWidget;
    tab2->setObjectName(QStringLiteral("tab_2"));
    auto *localLayout = new QVBoxLayout(tab2);
    localLayout->setContentsMargins(0, 0, 0, 0);
    m_localStack = new QStackedWidget(tab2);
    m_localStack->setContentsMargins(0, 0, 0, 0);
    auto *dropPage = new QWidget;
    auto *dropLayout = new QVBoxLayout(dropPage);
    dropLayout->setContentsMargins(0, 0, 0, 0);
    m_dropArea = new PhotoDropComponent(dropPage);
    m_dropArea->setObjectName(QStringLiteral("photoDropWidget"));
    dropLayout->addWidget(m_dropArea);
    auto *tipPage = new QWidget;
    auto *tipLayout = new QVBoxLayout(tipPage);
    tipLayout->setContentsMargins(12, 12, 12, 12);
    m_tipLabel = new QLabel(tipPage);
    m_tipLabel->setObjectName(QStringLiteral("tipLabel"));
    m_tipLabel->setWordWrap(true);
    m_tipLabel->setAlignment(Qt::AlignCenter);
    m_tipLabel->setStyleSheet(QStringLiteral("QLabel{color:#666666;font-size:14px;}"));
    tipLayout->addWidget(m_tipLabel);
    m_localStack->addWidget(dropPage);
    m_localStack->addWidget(tipPage);
    m_localStack->setCurrentIndex(0);
    localLayout->addWidget(m_localStack);
    m_tabWidget->addTab(tab2, QStringLiteral("本地图片"));
    m_tabWidget->setCurrentIndex(0);

    const MediaPickerFrame::BottomRow bottom
        = MediaPickerFrame::addBottomRow(this, outer, QStringLiteral("进入图片空间"));
    m_msgLabel = bottom.spaceLink;

    connect(title.minimise, &QPushButton::clicked, this, &BasicWindow::onShowMin);
    connect(title.close, &QPushButton::clicked, this, &CommodityChoosePhoto::onCancelBtnClicked);
    connect(bottom.cancel, &QPushButton::clicked, this, &CommodityChoosePhoto::onCancelBtnClicked);
    connect(bottom.save, &QPushButton::clicked, this, &CommodityChoosePhoto::onSaveBtnClicked);
    connect(m_msgLabel, &QClickLabel::clicked, this, &CommodityChoosePhoto::onMsgLabelClicked);
    m_searchLine->setPlaceholdText(QStringLiteral("请输入图片名称"));
    connect(
        m_treeWidget, &QTreeWidget::itemClicked, this, &CommodityChoosePhoto::on_treeWidgetClicked);
    connect(m_treeWidget, &QTreeWidget::expanded, this, &CommodityChoosePhoto::setTreeWidgetFrame);

    m_classifyBox->addItems(
        {QStringLiteral("全部图片"), QStringLiteral("电脑图片"), QStringLiteral("手机图片")});
    m_sizeBox->addItems({QStringLiteral("全部规格"),
                         QStringLiteral("800px及以上"),
                         QStringLiteral("400px及以上"),
                         QStringLiteral("400px及以下")});
    m_sortBox->addItems({QStringLiteral("时间降序"),
                         QStringLiteral("时间升序"),
                         QStringLiteral("大小降序"),
                         QStringLiteral("大小升序"),
                         QStringLiteral("名称降序"),
                         QStringLiteral("名称升序")});
    for (QComboBox *box : {m_classifyBox, m_sizeBox, m_sortBox})
        box->setItemDelegate(new QStyledItemDelegate(box));
    connect(m_classifyBox,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &CommodityChoosePhoto::onphotoClassifyComboBox);
    connect(m_sizeBox,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &CommodityChoosePhoto::onphotoSizeComboBox);
    connect(m_sortBox,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &CommodityChoosePhoto::onsortComboBox);
    connect(m_tabWidget, &QTabWidget::currentChanged, this, &CommodityChoosePhoto::ontab_2Widget);
    connect(m_dropArea,
            &PhotoDropComponent::signalDropPhotoName,
            this,
            &CommodityChoosePhoto::getUploadPictrueName);
    connect(
        this, &CommodityChoosePhoto::cancelBtnPushed, m_dropArea, &PhotoDropComponent::recvCancel);
    connect(m_tipLabel, &QLabel::linkActivated, this, &CommodityChoosePhoto::onTipLabelClicked);
    connect(searchButton,
            &QPushButton::clicked,
            this,
            &CommodityChoosePhoto::on_searchpushButton_clicked);
    connect(
        m_searchLine, &SearchLineLeft::searchContent, this, &CommodityChoosePhoto::getSearchTerms);
    connect(m_listWidget->verticalScrollBar(),
            &QScrollBar::valueChanged,
            this,
            &CommodityChoosePhoto::onVerticalScrollBarValueChanged);
}

void CommodityChoosePhoto::initData()
{
    m_basePath = MediaPickerFrame::basePath();
}

void CommodityChoosePhoto::initGetTotalNumber()
{
    const QString url = m_basePath + QLatin1String(kPicFiles);
    qDebug() << "CommodityChoosePhoto:" << url;
    m_busyLabel->show();
    m_totalKey = MediaPickerFrame::send(url, this, [this](const KeyedAnswer::Reply &reply) {
        if (reply.key != m_totalKey)
            return;
        if (!reply.ok) {
            requestFailed(reply);
            return;
        }
        m_totalKey.clear();
        totalAnswered(QJsonDocument::fromJson(reply.data).object());
    });
}

void CommodityChoosePhoto::choosePictureCatQuery()
{
    const QString url = m_basePath + QLatin1String(kClassify);
    qDebug() << "CommodityChoosePhoto:" << url;
    m_categoryKey = MediaPickerFrame::send(url, this, [this](const KeyedAnswer::Reply &reply) {
        if (reply.key != m_categoryKey)
            return;
        if (!reply.ok) {
            requestFailed(reply);
            return;
        }
        m_categoryKey.clear();
        categoriesAnswered(QJsonDocument::fromJson(reply.data).object());
    });
}

QString CommodityChoosePhoto::pageQuery() const
{
    // Joined by hand: arg() would take a "%3" inside an encoded value for a placeholder.
    const QList<QPair<const char *, QString>> items {{"searchName", searchName},
                                                     {"fileType", fileType},
                                                     {"classifyCode", classifyCode},
                                                     {"orderRule", orderRule},
                                                     {"picPixel", picPixel},
                                                     {"pageSize", pageSize},
                                                     {"pageNum", pageNum},
                                                     {"picType", picType},
                                                     {"deleteFlag", deleteFlag},
                                                     {"isDisable", isDisable}};
    QString query;
    for (const auto &item : items) {
        if (!query.isEmpty())
            query += QLatin1Char('&');
        query += QLatin1String(item.first) + QLatin1Char('=')
            + MediaPickerFrame::encoded(item.second);
    }
    return query;
}

void CommodityChoosePhoto::choosePhotoQuery()
{
    const QString url = m_basePath + QLatin1String(kPicFiles) + QLatin1Char('?') + pageQuery();
    qDebug() << "choosePhotoQuery:" << url;
    const QString key = MediaPickerFrame::send(url, this, [this](const KeyedAnswer::Reply &reply) {
        // A page of a query that a later filter change replaced is dropped.
        if (!m_pageKeys.remove(reply.key))
            return;
        if (!reply.ok) {
            requestFailed(reply);
            return;
        }
        pageAnswered(QJsonDocument::fromJson(reply.data).object());
    });
    if (!key.isEmpty())
        m_pageKeys.insert(key);
}

void CommodityChoosePhoto::restartQuery()
{
    // Whatever is still under way belongs to the query being replaced.
    m_pageKeys.clear();
    m_listWidget->clear();
    m_photoDisplayList.clear();
    m_fileDataList.clear();
    m_selectedIndex = -1;
    m_page = 0;
    m_pageSize = 0;
    pageNum = QStringLiteral("1");
    m_busyLabel->show();
    choosePhotoQuery();
}

void CommodityChoosePhoto::initchoosePhotoQuery()
{
    searchName.clear();
    fileType = QStringLiteral("1");
    classifyCode = QStringLiteral("0000");
    orderRule = QStringLiteral("0");
    picPixel.clear();
    pageSize = QStringLiteral("20");
    picType = QStringLiteral("0");
    m_queryStarted = true;
    restartQuery();
}

void CommodityChoosePhoto::restartChain()
{
    if (m_restartPending)
        return;
    if (m_restarts >= MaxRestarts) {
        m_busyLabel->hide();
        m_failLabel->setText(QStringLiteral("图片空间加载失败，请检查网络后重新打开。"));
        m_failLabel->show();
        return;
    }
    m_restartPending = true;
    const int delay = RestartDelayMs << m_restarts;
    ++m_restarts;
    QTimer::singleShot(delay, this, [this] {
        m_restartPending = false;
        m_totalKey.clear();
        m_categoryKey.clear();
        m_pageKeys.clear();
        initGetTotalNumber();
    });
}

void CommodityChoosePhoto::requestFailed(const KeyedAnswer::Reply &reply)
{
    qDebug() << "CommodityChoosePhoto:" << reply.url.path() << reply.error;
    // A server that stayed silent for the whole time limit is not asked again at once: the
    // restarts would keep the merchant waiting for minutes.
    if (reply.timedOut())
        m_restarts = MaxRestarts;
    restartChain();
}

void CommodityChoosePhoto::totalAnswered(const QJsonObject &root)
{
    const int total
        = valueInt(root.value(QLatin1String("result")).toObject().value(QLatin1String("totalNum")));
    m_totalNum = total;
    m_categoryTotal = total;
    choosePictureCatQuery();
}

void CommodityChoosePhoto::categoriesAnswered(const QJsonObject &root)
{
    // A restart after a failure keeps the user's filters; only the first load sets defaults.
    if (m_queryStarted)
        restartQuery();
    else
        initchoosePhotoQuery();
    if (text(root.value(QLatin1String("returnFlag"))) == QLatin1String("Y")) {
        m_categoryList.clear();
        getTreeWidgetData(
            root.value(QLatin1String("result")).toObject().value(QLatin1String("key")).toArray(),
            m_categoryList);
        setTreeWidgetContent();
    }
}

void CommodityChoosePhoto::pageAnswered(const QJsonObject &root)
{
    m_fileDataList.clear();
    m_busyLabel->hide();
    if (root.isEmpty()) {
        restartChain();
        return;
    }
    if (text(root.value(QLatin1String("returnFlag"))) != QLatin1String("Y")) {
        qDebug() << "CommodityChoosePhoto" << text(root.value(QLatin1String("error_code")))
                 << text(root.value(QLatin1String("error_msg")));
        return;
    }
    m_restarts = 0;
    m_failLabel->hide();
    const QJsonObject result = root.value(QLatin1String("result")).toObject();
    m_totalNum = valueInt(result.value(QLatin1String("totalNum")));
    m_page = valueInt(result.value(QLatin1String("page")));
    m_pageSize = valueInt(result.value(QLatin1String("pageSize")));
    const QJsonArray items = result.value(QLatin1String("fileData")).toArray();
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        auto field = [&item](const char *name) {
            return text(item.value(QLatin1String(name)));
        };
        m_fileDataList.append(PhotoFileData {field("picPixel"),
                                             field("classifysCode"),
                                             field("picUrl"),
                                             field("picSuffix"),
                                             field("fileCode"),
                                             field("imgType"),
                                             field("isBan"),
                                             field("picType"),
                                             field("appCode"),
                                             field("fileName"),
                                             field("picSize"),
                                             field("classifyName")});
    }
    setListWidgetConstent(m_fileDataList);
}

void CommodityChoosePhoto::getTreeWidgetData(const QJsonArray &items,
                                             QVector<photoCategoryListStr> &out) const
{
    for (const QJsonValue &value : items) {
        const QJsonObject object = value.toObject();
        photoCategoryListStr node;
        node.classifysCode = text(object.value(QLatin1String("classifysCode")));
        node.parentClassifysCode = text(object.value(QLatin1String("parentClassifysCode")));
        node.name = text(object.value(QLatin1String("name")));
        node.open = object.contains(QLatin1String("open"));
        if (object.contains(QLatin1String("childrenList")))
            getTreeWidgetData(object.value(QLatin1String("childrenList")).toArray(),
                              node.childrenList);
        out.append(node);
    }
}

void CommodityChoosePhoto::setTreeWidgetContent()
{
    m_treeWidget->clear();
    if (m_categoryList.isEmpty())
        return;
    const photoCategoryListStr &first = m_categoryList.first();
    const QString title = QStringLiteral("%1(%2)").arg(first.name).arg(m_categoryTotal);
    auto *root = new QTreeWidgetItem(m_treeWidget, {title, QStringLiteral("0000")});
    m_treeWidget->setToolTip(MediaPickerFrame::plainTip(title));
    addTreeChildItem(root, first.childrenList);
    if (first.open)
        root->setExpanded(true);
}

void CommodityChoosePhoto::addTreeChildItem(QTreeWidgetItem *parent,
                                            const QVector<photoCategoryListStr> &children)
{
    for (const photoCategoryListStr &child : children) {
        auto *item = new QTreeWidgetItem(parent,
                                         {fontMetrics().elidedText(child.name, Qt::ElideRight, 120),
                                          child.classifysCode,
                                          child.parentClassifysCode});
        item->setToolTip(0, MediaPickerFrame::plainTip(child.name));
        addTreeChildItem(item, child.childrenList);
        if (child.open)
            item->setExpanded(true);
    }
}

void CommodityChoosePhoto::setTreeWidgetFrame(QModelIndex)
{
    m_treeWidget->setFixedWidth(m_treeWidget->width() + 50);
}

void CommodityChoosePhoto::setListWidgetConstent(const QVector<PhotoFileData> &entries)
{
    for (const PhotoFileData &entry : entries) {
        auto *item = new QListWidgetItem(m_listWidget);
        item->setSizeHint(QSize(120, 136));
        item->setToolTip(MediaPickerFrame::plainTip(entry.fileName));
        // Only web addresses are fetched; anything else shows our own folder picture.
        const QString location
            = PictureCache::isWebAddress(entry.picUrl) ? entry.picUrl : folderPicture;
        auto *tile = new PhotoDisplay(location, entry.fileName);
        // Numbered by place in the list, so a tile always finds its own entry.
        tile->setIndex(m_photoDisplayList.size());
        tile->setProperty("choosable", PictureCache::isWebAddress(entry.picUrl));
        m_listWidget->setItemWidget(item, tile);
        m_photoDisplayList.append(tile);
        connect(tile, &PhotoDisplay::listItemClicked, this, &CommodityChoosePhoto::clickedLeftItem);
    }
}

void CommodityChoosePhoto::on_treeWidgetClicked(QTreeWidgetItem *item, int)
{
    if (!item)
        return;
    classifyCode = item->text(1);
    pageSize = QStringLiteral("20");
    restartQuery();
}

void CommodityChoosePhoto::onphotoClassifyComboBox(int index)
{
    picType = QString::number(index);
    restartQuery();
}

void CommodityChoosePhoto::onphotoSizeComboBox(int index)
{
    switch (index) {
    case 1:
        picPixel = QStringLiteral("1");
        break;
    case 2:
        picPixel = QStringLiteral("2");
        break;
    case 3:
        picPixel = QStringLiteral("0");
        break;
    default:
        picPixel.clear();
        break;
    }
    restartQuery();
}

void CommodityChoosePhoto::onsortComboBox(int index)
{
    orderRule = QString::number(index);
    restartQuery();
}

void CommodityChoosePhoto::on_searchpushButton_clicked()
{
    searchName = m_searchLine->text();
    restartQuery();
}

void CommodityChoosePhoto::getSearchTerms(QString)
{
    on_searchpushButton_clicked();
}

void CommodityChoosePhoto::onVerticalScrollBarValueChanged(int value)
{
    QScrollBar *bar = m_listWidget->verticalScrollBar();
    if (value == 0 || value != bar->maximum())
        return;
    // One page at a time keeps the tiles in the order of the list.
    if (!m_pageKeys.isEmpty() || m_page * m_pageSize >= m_totalNum)
        return;
    pageNum = QString::number(m_page + 1);
    choosePhotoQuery();
}

void CommodityChoosePhoto::clickedLeftItem(int index)
{
    if (index < 0 || index >= m_photoDisplayList.size())
        return;
    PhotoDisplay *tile = m_photoDisplayList.at(index);
    if (!tile->property("choosable").toBool())
        return;
    if (m_selectedIndex == index) {
        tile->Selection(false);
        m_selectedIndex = -1;
        m_photoUrl.clear();
        return;
    }
    tile->Selection(true);
    m_photoUrl = tile->getImageUrl();
    if (m_selectedIndex >= 0 && m_selectedIndex < m_photoDisplayList.size())
        m_photoDisplayList.at(m_selectedIndex)->Selection(false);
    m_selectedIndex = index;
}

void CommodityChoosePhoto::showTip(const QString &pattern, const QString &linkText)
{
    m_tipLabel->setText(pattern.arg(linkOf(linkText)));
    m_localStack->setCurrentIndex(1);
}

void CommodityChoosePhoto::getUploadPictrueName(QString path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxUploadBytes) {
        showTip(QStringLiteral("文件超过2M限制，请修改后%1。"), QStringLiteral("重新上传"));
        return;
    }
    const bool knownSuffix = path.endsWith(QLatin1String(".jpg"))
        || path.endsWith(QLatin1String(".jpeg")) || path.endsWith(QLatin1String(".png"))
        || path.endsWith(QLatin1String(".gif"));
    if (!knownSuffix) {
        showTip(QStringLiteral("文件格式错误，导入失败，请修改后%1。"), QStringLiteral("重试"));
        return;
    }
    if (!m_uploadManager) {
        m_uploadManager = new HttpUploadManager(this, QStringLiteral("img"));
        m_uploadManager->setRawBody(
            {{QStringLiteral("typeCode"), QStringLiteral("commodity_uimg_sps")},
             {QStringLiteral("parentFilecode"), QStringLiteral("0000")}});
        connect(m_uploadManager,
                &HttpUploadManager::uploadError,
                this,
                &CommodityChoosePhoto::onUploadError);
        connect(m_uploadManager,
                &HttpUploadManager::uploadFinished,
                this,
                &CommodityChoosePhoto::onUploadFinished);
    }
    qDebug() << "m_uploadManager" << Url::uploadPhotoUrl();
    m_uploadManager->uploadFile(Url::uploadPhotoUrl(), path, false);
    // The upload may take as long as the request layer lets it: the tab says that it waits.
    m_tipLabel->setText(QStringLiteral("图片上传中…"));
    m_localStack->setCurrentIndex(1);
}

void CommodityChoosePhoto::onUploadFinished(QString fileName, QByteArray result)
{
    Q_UNUSED(fileName)
    const QJsonObject root = QJsonDocument::fromJson(result).object();
    qDebug() << "onUploadPhotoFinished:" << text(root.value(QLatin1String("returnFlag")));
    if (text(root.value(QLatin1String("returnFlag"))) == QLatin1String("Y")) {
        const QString url = text(root.value(QLatin1String("imgUrl")));
        m_uploadResult.insert(QStringLiteral("imagId"), text(root.value(QLatin1String("imagId"))));
        m_uploadResult.insert(QStringLiteral("imgUrl"), url);
        if (PictureCache::isWebAddress(url)) {
            m_photoUrl = url;
            m_localStack->setCurrentIndex(0);
            return;
        }
    }
    if (root.contains(QLatin1String("errorMsg")))
        qDebug() << "uploadPhotoError:" << text(root.value(QLatin1String("errorMsg")));
    // The merchant must learn that the picture did not arrive.
    showTip(QStringLiteral("图片上传失败，%1。"), QStringLiteral("请重试"));
}

void CommodityChoosePhoto::onUploadError()
{
    qDebug() << "CommodityChoosePhoto:onUploadError";
    // Sent and never answered: the picture may be in the space already, so no plain retry.
    if (m_uploadManager && m_uploadManager->resultUnknown()) {
        showTip(QStringLiteral("图片上传结果未知，请在图片空间中查看后选择，或%1。"),
                QStringLiteral("重新上传"));
        return;
    }
    showTip(QStringLiteral("图片上传失败，%1。"), QStringLiteral("请重试"));
}

void CommodityChoosePhoto::onTipLabelClicked(QString link)
{
    if (link != QLatin1String("uploaderror"))
        return;
    m_localStack->setCurrentIndex(0);
    m_dropArea->initVisible();
}

void CommodityChoosePhoto::ontab_2Widget(int index)
{
    m_msgLabel->setVisible(index != 1);
}

void CommodityChoosePhoto::onMsgLabelClicked()
{
    PluginOpener::openUrl(QStringLiteral("图片空间"), Url::setPicspace());
    reject();
}

void CommodityChoosePhoto::onSaveBtnClicked()
{
    accept();
}

void CommodityChoosePhoto::onCancelBtnClicked()
{
    emit cancelBtnPushed();
    reject();
}

void CommodityChoosePhoto::keyPressEvent(QKeyEvent *) { }

void CommodityChoosePhoto::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.end();
    BasicWindow::paintEvent(event);
}
