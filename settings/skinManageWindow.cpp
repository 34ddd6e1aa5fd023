/*
 * Builds the skin chooser from one skin list and turns each pick into a preview, a save or a
 * return to the saved skin. The constructor connects to skinManagerApi and asks for the list;
 * skinInfo then makes the type buttons, the skin items and the pages, in that order, and checks
 * the current skin. Ids tie the parts together: both button groups count from firstId (10), so an
 * id less 10 is a page index for types and an index into m_skins for skins.
 */
#include "skinManageWindow.h"

#include "ReadWriteConfig.h"
#include "SettingsSaveNotice.h"
#include "SkinResources.h"
#include "localSkinManage.h"
#include "skinItem.h"
#include "skinManagerApi.h"
#include "telemetry/DataCollection.h"
#include "ui_skinManageWindow.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDebug>
#include <QGridLayout>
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

} // namespace

skinManageWindow::skinManageWindow(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::skinManageWindow>())
{
    SkinResources::ensureLoaded();
    // The form connects the buttons to the slots of their names.
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // close() also deletes the window, so it must be created with new and not used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    skinManagerApi *skins = skinManagerApi::getInstance();
    m_local = skins->localSkins();
    m_shadow.setImage(QStringLiteral(":/Resource/NewLogon/log_bg.png"), QPoint(30, 30));
    m_typeGroup = new QButtonGroup(this);
    // An exclusive group also reports the button that loses its check, so both toggle handlers act
    // only on checked == true.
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
    ui->enter_pb->setStyleSheet(QStringLiteral(
        "QPushButton{background:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #009AFF, stop:1 "
        "#0066FF);font-size:12px;color:#FFFFFF;border:0px;border-radius:4px;}"
        "QPushButton:hover{background:#0066FF;}"));
    ui->cancel_pb->setStyleSheet(QStringLiteral(
        "QPushButton{background:#FFFFFF;border:1px solid #DDDDDD;font-size:12px;color:#0066ff;"
        "border-radius:2px;}QPushButton:hover{border:1px solid #0066FF;color:#0066FF;}"));
    m_leftStyle = QStringLiteral(
        "QPushButton{background-color:transparent;border:0px; font-family: Microsoft "
        "YaHei;font-size: 12px;color: #0066FF;text-align:left;}QPushButton:hover, "
        "QPushButton:checked{background: #ffffff;font-size: 12px;color: "
        "#0066FF;border:0px;text-align:left;}");
    // Connected before the query, so that a list delivered during the call is not missed.
    connect(skins, &skinManagerApi::skinInfo, this, &skinManageWindow::skinInfo);
    skins->querySKin();
}

// Deleting the form needs the full type from the generated header, so the destructor cannot be
// defaulted in the class.
skinManageWindow::~skinManageWindow() = default;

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
        // Groups in the order 01, 03, 02 give two pages, the second holding the skins of 03 and
        // then those of 02. In the order 01, 02, 03 each group keeps its own entry and
        // controlRight joins the last two.
        if (type == QLatin1String("02") && m_pages.size() >= 2) {
            for (const QJsonValue &skin : skins)
                m_pages[1].append(skin);
        } else {
            m_pages.append(skins);
        }
    }
    setLeftBorder(names, types);
    // The page code is the position in m_pages, not the server's type: index 0 becomes 01, index 1
    // becomes 02.
    for (int i = 0; i < m_pages.size(); ++i)
        setContentItem(m_pages.at(i), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    controlRight();
    // Items of pages that are not shown still belong to the window.
    for (const auto &entry : qAsConst(m_skins)) {
        // Only codes 01, 02 and 03 reach a grid, which gives their items a parent. Items of a
        // fourth entry would otherwise have no owner to delete them.
        if (!entry.first->parentWidget()) {
            entry.first->setParent(this);
            entry.first->hide();
        }
    }
    // createRightContent has set m_curId if the current skin is on a page; otherwise blue is
    // taken, and without blue the first item, id 10.
    if (!m_curFound)
        m_curId = m_blueId >= 0 ? m_blueId : firstId;
    if (QAbstractButton *current = m_skinGroup->button(m_curId)) {
        const QString type = current->property("skinType").toString();
        // Ids above 13 first select the second type; a type button whose skinType equals the
        // item's page code then overrides that. Page code 03 matches no button, because
        // createLeftButton stores 02 for both picture types, so there this check decides.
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
        // A button that becomes checked here runs onSkinToggled, so filling the window already
        // previews this skin. m_skins must be complete by now.
        if (QAbstractButton *current = m_skinGroup->button(m_curId))
            current->setChecked(true);
    }
}

// names is a copy, so the merge leaves the caller's list alone. Types 01, 03, 02 named A, S, P
// become A, P, P and then A, P, which gives buttons 10 and 11. types is not shortened: button 11
// is still made with type 03.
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
        ui->rightbar_widget_Layout->addItem(
            new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void skinManageWindow::createLeftButton(const QString &type, const QString &name, int id)
{
    auto *button = new QPushButton(ui->rightbar_widget);
    button->setCheckable(true);
    button->setStyleSheet(m_leftStyle);
    m_typeGroup->addButton(button, id);
    button->setFixedSize(140, 32);
    button->setText(QStringLiteral("    ") + name);
    const bool picture = type == QLatin1String("03") || type == QLatin1String("02");
    // Set before the check below, because onTypeToggled reads this property as soon as the first
    // button is checked.
    button->setProperty("skinType", picture ? QStringLiteral("02") : type);
    ui->rightbar_widget_Layout->addWidget(button);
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
        // Skipped skins use up no id, so there are no gaps: the first three items get 10, 11 and
        // 12, and id less firstId stays the index in m_skins.
        const int id = firstId + m_skinGroup->buttons().size();
        item->addBtnGroup(m_skinGroup, id, pageCode);
        m_items[pageCode].append(item);
        m_skins.append({item, skin});
    }
}

// Adds two pages even when one has no items, matching type buttons 10 and 11. The second page
// shows the items of code 03 before those of code 02.
void skinManageWindow::controlRight()
{
    const auto page = [this](const QList<skinItem *> &items) {
        QScrollArea *area = createScrollArea();
        QWidget *content = area->widget();
        createRightContent(items, createGlayout(content), content);
        ui->stackedWidget->addWidget(area);
    };
    page(m_items.value(QStringLiteral("01")));
    page(m_items.value(QStringLiteral("03")) + m_items.value(QStringLiteral("02")));
}

QScrollArea *skinManageWindow::createScrollArea()
{
    auto *area = new QScrollArea(ui->stackedWidget);
    area->setObjectName(QStringLiteral("scrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setMinimumSize(485, 343);
    area->setMaximumHeight(343);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // createRightContent halves this height to get the height of a row.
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
        // Two columns, filled row by row: index 5 goes to row 2, column 1. Adding the item also
        // makes content its parent.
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
    // A row is taken as half the content height. At height 343, five items need three rows: 3 *
    // (343 / 2) = 3 * 171 = 513.
    if (items.size() % 2 == 1 && fullRows >= 2)
        content->setFixedHeight((fullRows + 1) * (content->height() / 2));
}

void skinManageWindow::onTypeToggled(QAbstractButton *button, bool checked)
{
    if (!checked)
        return;
    ui->stackedWidget->setCurrentIndex(m_typeGroup->id(button) - firstId);
    // The old value is read before it is set, so the first toggle of a run reports nothing unless
    // it is a picture type.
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

bool skinManageWindow::newSettings(HomeFrameDataStr::skinOpFlag flag)
{
    if (m_skinGroup->buttons().isEmpty() || m_typeGroup->buttons().isEmpty())
        return true;
    // With nothing checked, checkedId is -1 and the position -11. That counts as nothing to save
    // and returns true, which lets OK close the window.
    const int position = m_skinGroup->checkedId() - firstId;
    if (position < 0 || position >= m_skins.size())
        return true;
    return skinManagerApi::getInstance()->newSkinSettings(m_skins.at(position).second, flag);
}

void skinManageWindow::restoreSaved()
{
    // Without a list nothing was previewed, so there is nothing to take back. SkinRestore ignores
    // the empty object and reads the saved skin instead.
    if (!m_skinGroup->buttons().isEmpty() && !m_typeGroup->buttons().isEmpty())
        skinManagerApi::getInstance()->newSkinSettings(QJsonObject(),
                                                       HomeFrameDataStr::SkinRestore);
}

void skinManageWindow::on_enter_pb_clicked()
{
    DataCollection::getInstance()->collectData(QStringLiteral("PF01010003"), QByteArray());
    // Not saved: the window stays with the chosen skin, and says why.
    if (!newSettings(HomeFrameDataStr::SkinChoose)) {
        SettingsSaveNotice::show(this, ReadWriteConfig::filePath());
        return;
    }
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
    // Keeps the pressed point under the cursor: pressed at (40, 10) and now at (540, 310) on the
    // screen, the window moves to (500, 300).
    move(event->globalPos() - m_pressPos);
    QWidget::mouseMoveEvent(event);
}

void skinManageWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    m_shadow.draw(&painter, rect());
    // Ended before the base handler runs, because a widget allows one active painter at a time.
    painter.end();
    QWidget::paintEvent(event);
}

void skinManageWindow::closeEvent(QCloseEvent *event)
{
    // Sent while the window still exists; its deletion follows the close event.
    emit closeWindow();
    QWidget::closeEvent(event);
}
