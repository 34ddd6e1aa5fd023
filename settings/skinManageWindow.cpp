#include "skinManageWindow.h"

#include "SkinResources.h"
#include "localSkinManage.h"
#include "skinItem.h"
#include "skinManagerApi.h"
#include "telemetry/DataCollection.h"
#include "widgets/CustomButton.h"
#include "widgets/dialogs/TitleBarWidget.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// The first type chosen in a run is the chooser's own choice on opening, not the user's.
bool s_typeReported = false;

QString pictureButtonStyle(const QString &name)
{
    const QString base = QStringLiteral(":/Resource/Common/") + name;
    return QStringLiteral("QPushButton{border-image:url(%1.png);}"
                          "QPushButton:hover{border-image:url(%1_hover.png);}"
                          "QPushButton:pressed{border-image:url(%1_hover.png);}")
        .arg(base);
}
} // namespace

skinManageWindow::skinManageWindow(QWidget *parent)
    : QWidget(parent)
{
    SkinResources::ensureLoaded();
    buildForm();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    skinManagerApi *skins = skinManagerApi::getInstance();
    m_local = skins->localSkins();
    m_shadow.setImage(QStringLiteral(":/Resource/NewLogon/log_bg.png"), QPoint(30, 30));
    m_typeGroup = new QButtonGroup(this);
    m_typeGroup->setExclusive(true);
    m_skinGroup = new QButtonGroup(this);
    m_skinGroup->setExclusive(true);
    connect(m_typeGroup,
            QOverload<QAbstractButton *, bool>::of(&QButtonGroup::buttonToggled),
            this,
            &skinManageWindow::onTypeToggled);
    connect(m_skinGroup,
            QOverload<QAbstractButton *, bool>::of(&QButtonGroup::buttonToggled),
            this,
            &skinManageWindow::onSkinToggled);
    m_enter->setStyleSheet(QStringLiteral(
        "QPushButton{background:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #009AFF, stop:1 "
        "#0066FF);font-size:12px;color:#FFFFFF;border:0px;border-radius:4px;}"
        "QPushButton:hover{background:#0066FF;}"));
    m_cancel->setStyleSheet(QStringLiteral(
        "QPushButton{background:#FFFFFF;border:1px solid #DDDDDD;font-size:12px;color:#0066ff;"
        "border-radius:2px;}QPushButton:hover{border:1px solid #0066FF;color:#0066FF;}"));
    m_leftStyle = QStringLiteral(
        "QPushButton{background-color:transparent;border:0px; font-family: Microsoft "
        "YaHei;font-size: 12px;color: #0066FF;text-align:left;}QPushButton:hover, "
        "QPushButton:checked{background: #ffffff;font-size: 12px;color: "
        "#0066FF;border:0px;text-align:left;}");
    connect(skins, &skinManagerApi::skinInfo, this, &skinManageWindow::skinInfo);
    skins->querySKin();
}

void skinManageWindow::buildForm()
{
    setObjectName(QStringLiteral("skinManageWindow"));
    setWindowTitle(QStringLiteral("皮肤设置"));
    resize(641, 446);
    setStyleSheet(QStringLiteral("QWidget#skinManageWindow{border-radius:2px;border:0px;}"));
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(0);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("widget"));
    m_body->setStyleSheet(QStringLiteral("QWidget#widget{background-color:#EEEEEE;}"));
    outer->addWidget(m_body, 0, 0);

    m_title = new TitleBarWidget(m_body);
    m_title->setObjectName(QStringLiteral("title_widget"));
    m_title->setGeometry(0, 0, 625, 36);
    m_title->setFixedSize(625, 36);
    auto *titleLayout = new QHBoxLayout(m_title);
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    auto *titleFrame = new QFrame(m_title);
    titleFrame->setObjectName(QStringLiteral("title_frame"));
    auto *titleFrameLayout = new QHBoxLayout(titleFrame);
    titleFrameLayout->setContentsMargins(10, 0, 0, 0);
    titleFrameLayout->setSpacing(0);
    m_titleLabel = new QLabel(QStringLiteral("皮肤设置"), titleFrame);
    m_titleLabel->setObjectName(QStringLiteral("title_label"));
    m_titleLabel->setMinimumSize(200, 36);
    m_titleLabel->setStyleSheet(QStringLiteral(
        "QLabel{font-family: Microsoft YaHei;font-weight:bold;font-size:12px;color:#FFFFFF;}"));
    titleFrameLayout->addWidget(m_titleLabel);
    titleFrameLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding));
    titleLayout->addWidget(titleFrame);
    auto *opFrame = new QFrame(m_title);
    opFrame->setObjectName(QStringLiteral("op_frame"));
    opFrame->setFixedSize(70, 36);
    auto *opLayout = new QHBoxLayout(opFrame);
    opLayout->setSpacing(10);
    opLayout->setContentsMargins(10, 8, 10, 8);
    const auto titleButton = [opFrame, opLayout](const char *name, const QString &picture) {
        auto *button = new CustomButton(opFrame);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(20, 20);
        button->setFlat(true);
        button->setStyleSheet(pictureButtonStyle(picture));
        opLayout->addWidget(button);
        return button;
    };
    m_minButton = titleButton("min_pb", QStringLiteral("b_min"));
    m_closeButton = titleButton("close_pb", QStringLiteral("b_close"));
    titleLayout->addWidget(opFrame);

    m_typeBar = new QWidget(m_body);
    m_typeBar->setObjectName(QStringLiteral("rightbar_widget"));
    m_typeBar->setGeometry(0, 36, 140, 394);
    m_typeBar->setMinimumSize(140, 394);
    m_typeBar->setStyleSheet(QStringLiteral("QWidget#rightbar_widget{background:#F6F6F6;}"));
    m_typeLayout = new QVBoxLayout(m_typeBar);
    m_typeLayout->setObjectName(QStringLiteral("rightbar_widget_Layout"));
    m_typeLayout->setSpacing(10);
    m_typeLayout->setContentsMargins(0, 10, 0, 10);

    m_stack = new QStackedWidget(m_body);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setGeometry(140, 36, 485, 343);
    m_stack->setMinimumSize(485, 343);

    m_buttonBar = new QWidget(m_body);
    m_buttonBar->setObjectName(QStringLiteral("op_widget"));
    m_buttonBar->setGeometry(140, 380, 485, 50);
    m_buttonBar->setMinimumSize(485, 50);
    m_buttonBar->setStyleSheet(QStringLiteral("QWidget#op_widget{background:#FFFFFF;}"));
    m_enter = new QPushButton(QStringLiteral("确定"), m_buttonBar);
    m_enter->setObjectName(QStringLiteral("enter_pb"));
    m_enter->setGeometry(270, 10, 80, 30);
    m_enter->setFlat(true);
    m_cancel = new QPushButton(QStringLiteral("取消"), m_buttonBar);
    m_cancel->setObjectName(QStringLiteral("cancel_pb"));
    m_cancel->setGeometry(370, 10, 80, 30);
    m_cancel->setFlat(true);

    connect(m_enter, &QPushButton::clicked, this, &skinManageWindow::on_enter_pb_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &skinManageWindow::on_cancel_pb_clicked);
    connect(m_closeButton, &QPushButton::clicked, this, &skinManageWindow::on_close_pb_clicked);
    connect(m_minButton, &QPushButton::clicked, this, &skinManageWindow::on_min_pb_clicked);
}

void skinManageWindow::skinInfo(QJsonArray json_array)
{
    qDebug() << "skinManageWindow::skinInfo: " << json_array.size() << "groups";
    // One list fills the window; another one arriving while it is open would repeat every
    // type and skin.
    if (m_filled || json_array.isEmpty())
        return;
    m_filled = true;
    QStringList names;
    QStringList types;
    for (const QJsonValue &value : json_array) {
        const QJsonObject group = value.toObject();
        const QString type = group.value(QLatin1String("skinType")).toString();
        names << group.value(QLatin1String("skinTypeName")).toString();
        types << type;
        const QJsonArray skins = group.value(QLatin1String("skinList")).toArray();
        if (type == QLatin1String("02") && m_pages.size() >= 2) {
            for (const QJsonValue &skin : skins)
                m_pages[1].append(skin);
        } else {
            m_pages.append(skins);
        }
    }
    setLeftBorder(names, types);
    for (int i = 0; i < m_pages.size(); ++i)
        setContentItem(m_pages.at(i), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    controlRight();
    // Items of pages that are not shown still belong to the window.
    for (const auto &entry : qAsConst(m_skins)) {
        if (!entry.first->parentWidget()) {
            entry.first->setParent(this);
            entry.first->hide();
        }
    }
    if (!m_curFound)
        m_curId = m_blueId >= 0 ? m_blueId : firstId;
    if (QAbstractButton *current = m_skinGroup->button(m_curId)) {
        const QString type = current->property("skinType").toString();
        if (m_curId > firstId + 3) {
            if (QAbstractButton *second = m_typeGroup->button(firstId + 1))
                second->setChecked(true);
        }
        for (QAbstractButton *left : m_typeGroup->buttons()) {
            if (left->property("skinType").toString() == type)
                left->setChecked(true);
        }
    }
    if (m_curId - firstId < m_skinGroup->buttons().size()) {
        if (QAbstractButton *current = m_skinGroup->button(m_curId))
            current->setChecked(true);
    }
}

void skinManageWindow::setLeftBorder(QStringList names, const QStringList &types)
{
    const int sale = types.indexOf(QStringLiteral("03"));
    const int picture = types.indexOf(QStringLiteral("02"));
    // The two picture groups share one button, under the picture group's name.
    if (sale >= 0 && picture >= 0) {
        names[sale] = names.at(picture);
        if (names.count(names.at(picture)) >= 2)
            names.removeAt(picture);
    }
    for (int i = 0; i < names.size(); ++i)
        createLeftButton(types.value(i), names.at(i), firstId + i);
    if (!names.isEmpty())
        m_typeLayout->addItem(
            new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void skinManageWindow::createLeftButton(const QString &type, const QString &name, int id)
{
    auto *button = new QPushButton(m_typeBar);
    button->setCheckable(true);
    button->setStyleSheet(m_leftStyle);
    m_typeGroup->addButton(button, id);
    button->setFixedSize(140, 32);
    button->setText(QStringLiteral("    ") + name);
    const bool picture = type == QLatin1String("03") || type == QLatin1String("02");
    button->setProperty("skinType", picture ? QStringLiteral("02") : type);
    m_typeLayout->addWidget(button);
    if (QAbstractButton *first = m_typeGroup->button(firstId))
        first->setChecked(true);
}

void skinManageWindow::setContentItem(const QJsonArray &page, const QString &pageCode)
{
    for (const QJsonValue &value : page) {
        const QJsonObject skin = value.toObject();
        const QString code = skin.value(QLatin1String("skinCode")).toString();
        // Colour skins are offered only where the program has their pictures.
        if (pageCode == QLatin1String("01") && !m_local->containCode(code))
            continue;
        auto *item = new skinItem(nullptr);
        item->setSkinInfo(skin, m_local);
        item->setProperty("skinCode", code);
        const int id = firstId + m_skinGroup->buttons().size();
        item->addBtnGroup(m_skinGroup, id, pageCode);
        m_items[pageCode].append(item);
        m_skins.append({item, skin});
    }
}

void skinManageWindow::controlRight()
{
    const auto page = [this](const QList<skinItem *> &items) {
        QScrollArea *area = createScrollArea();
        QWidget *content = area->widget();
        createRightContent(items, createGlayout(content), content);
        m_stack->addWidget(area);
    };
    page(m_items.value(QStringLiteral("01")));
    page(m_items.value(QStringLiteral("03")) + m_items.value(QStringLiteral("02")));
}

QScrollArea *skinManageWindow::createScrollArea()
{
    auto *area = new QScrollArea(m_stack);
    area->setObjectName(QStringLiteral("scrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setMinimumSize(485, 343);
    area->setMaximumHeight(343);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    content->setGeometry(0, 0, 485, 343);
    content->setStyleSheet(
        QStringLiteral("QWidget#scrollAreaWidgetContents{background-color: rgb(255, 255, 255);}"));
    area->setWidget(content);
    return area;
}

QGridLayout *skinManageWindow::createGlayout(QWidget *content)
{
    auto *grid = new QGridLayout(content);
    grid->setObjectName(QStringLiteral("content_g_layout"));
    grid->setHorizontalSpacing(15);
    grid->setVerticalSpacing(20);
    grid->setContentsMargins(20, 20, 20, 33);
    return grid;
}

void skinManageWindow::createRightContent(const QList<skinItem *> &items,
                                          QGridLayout *grid,
                                          QWidget *content)
{
    const QString current = skinManagerApi::getInstance()->getSkinData().skinCode;
    for (int i = 0; i < items.size(); ++i) {
        skinItem *item = items.at(i);
        grid->addWidget(item, i / 2, i % 2);
        const QString code = item->property("skinCode").toString();
        if (code == current) {
            m_curId = item->property("btnIndex").toInt();
            m_curFound = true;
            qDebug() << "cur_checked_btn_id aa: " << m_curId << code;
        } else if (code == QLatin1String("blue")) {
            m_blueId = item->property("btnIndex").toInt();
        }
    }
    const int fullRows = items.size() / 2;
    if (items.size() % 2 == 1 && fullRows >= 2)
        content->setFixedHeight((fullRows + 1) * (content->height() / 2));
}

void skinManageWindow::onTypeToggled(QAbstractButton *button, bool checked)
{
    if (!checked)
        return;
    m_stack->setCurrentIndex(m_typeGroup->id(button) - firstId);
    const bool reported = s_typeReported;
    s_typeReported = true;
    if (button->property("skinType").toString() == QLatin1String("02"))
        DataCollection::getInstance()->collectData(QStringLiteral("PF01010002"), QByteArray());
    else if (reported)
        DataCollection::getInstance()->collectData(QStringLiteral("PF01010001"), QByteArray());
}

void skinManageWindow::onSkinToggled(QAbstractButton *button, bool checked)
{
    Q_UNUSED(button)
    if (checked)
        newSettings(HomeFrameDataStr::SkinPreview);
}

void skinManageWindow::newSettings(HomeFrameDataStr::skinOpFlag flag)
{
    if (m_skinGroup->buttons().isEmpty() || m_typeGroup->buttons().isEmpty())
        return;
    const int position = m_skinGroup->checkedId() - firstId;
    if (position < 0 || position >= m_skins.size())
        return;
    skinManagerApi::getInstance()->newSkinSettings(m_skins.at(position).second, flag);
}

void skinManageWindow::restoreSaved()
{
    if (!m_skinGroup->buttons().isEmpty() && !m_typeGroup->buttons().isEmpty())
        skinManagerApi::getInstance()->newSkinSettings(QJsonObject(),
                                                       HomeFrameDataStr::SkinRestore);
}

void skinManageWindow::on_enter_pb_clicked()
{
    DataCollection::getInstance()->collectData(QStringLiteral("PF01010003"), QByteArray());
    newSettings(HomeFrameDataStr::SkinChoose);
    close();
}

void skinManageWindow::on_cancel_pb_clicked()
{
    restoreSaved();
    close();
}

void skinManageWindow::on_close_pb_clicked()
{
    restoreSaved();
    close();
}

void skinManageWindow::on_min_pb_clicked()
{
    showMinimized();
}

void skinManageWindow::mousePressEvent(QMouseEvent *event)
{
    m_pressPos = event->pos();
    QWidget::mousePressEvent(event);
}

void skinManageWindow::mouseMoveEvent(QMouseEvent *event)
{
    move(event->globalPos() - m_pressPos);
    QWidget::mouseMoveEvent(event);
}

void skinManageWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    m_shadow.draw(&painter, rect());
    painter.end();
    QWidget::paintEvent(event);
}

void skinManageWindow::closeEvent(QCloseEvent *event)
{
    emit closeWindow();
    QWidget::closeEvent(event);
}
