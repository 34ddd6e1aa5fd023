#include "UseHisWidget.h"

#include "AppItemFrame.h"
#include "HisCategoryWidget.h"
#include "MenuItemFrame.h"
#include "app/StorUsedHisData.h"
#include "services/WorkbenchResources.h"
#include "widgets/Rt9GridImage.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

namespace {

QString deleteRowStyle(bool hover)
{
    return QStringLiteral("QLabel#icon_lbl{border-image:url(:/Resource/NewFrameImg/search/%1);}"
                          "QLabel#name_lbl{font-family:Microsoft YaHei;font-size:12px;color:%2;}")
        .arg(hover ? QStringLiteral("delte_movin.png") : QStringLiteral("delte_normal.png"),
             hover ? QStringLiteral("#0066FF") : QStringLiteral("#666666"));
}

} // namespace

UseHisWidget::UseHisWidget(QWidget *parent)
    : QWidget(parent)
    , m_shadow(new Rt9GridImage)
{
    WorkbenchResources::ensureLoaded();
    setObjectName(QStringLiteral("UseHisWidget"));
    setWindowTitle(tr("Form"));
    setWindowFlags(Qt::CoverWindow | Qt::FramelessWindowHint);
    resize(916, 316);
    setMinimumWidth(900);
    setStyleSheet(QStringLiteral("QWidget#UseHisWidget{background-color: transparent;}"));
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("content_widget"));
    m_content->setGeometry(8, 8, 900, 300);
    m_content->setMinimumWidth(900);
    m_content->setAttribute(Qt::WA_StyledBackground);
    m_content->setStyleSheet(QStringLiteral(
        "QWidget#content_widget{border-radius: 4px;background-color: rgb(255, 255, 255);}"));
    m_layout = new QVBoxLayout(m_content);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 10);
    m_delete = new MenuItemFrame(this);
    m_delete->setObjectName(QStringLiteral("delete_frame"));
    m_delete->move(760, 10);
    init();
}

UseHisWidget::~UseHisWidget()
{
    delete m_shadow;
}

void UseHisWidget::init()
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    m_shadow->setImage(QStringLiteral(":/Resource/NewLogon/log_bg.png"), QPoint(30, 30));
    m_delete->setProperty("delete_frame", QStringLiteral("true"));
    m_delete->installEventFilter(this);
    m_delete->setStyleSheet(deleteRowStyle(false));
    setFocusPolicy(Qt::ClickFocus);
}

void UseHisWidget::setData(const UseHisDataStr &data)
{
    int height = 0;
    if (!data.usedKeys.isEmpty()) {
        auto *section = new HisCategoryWidget(m_content);
        section->setTtileInfo(QStringLiteral("搜索历史"));
        const QVector<QPushButton *> buttons = setHisKey(data.usedKeys);
        section->addItems(data.usedKeys, buttons, 0);
        m_layout->addWidget(section);
        height += section->height();
    }
    if (!data.usedMenus.isEmpty()) {
        auto *section = new HisCategoryWidget(m_content);
        section->setTtileInfo(QStringLiteral("最近使用的菜单"));
        section->addItems(setLatestMenus(data.usedMenus), 1);
        m_layout->addWidget(section);
        height += section->height();
    }
    if (!data.usedApps.isEmpty()) {
        auto *section = new HisCategoryWidget(m_content);
        section->setTtileInfo(QStringLiteral("最近使用的应用"));
        section->addItems(setLatestApps(data.usedApps), 2);
        m_layout->addWidget(section);
        height += section->height();
    }
    m_content->setFixedHeight(height + 30);
    setFixedHeight(m_content->height() + 16);
}

QVector<QPushButton *> UseHisWidget::setHisKey(QStringList keys_)
{
    m_keys = keys_;
    for (const QString &key : qAsConst(keys_)) {
        // Owned by the pop-up until a row takes it: a key that never fits goes with the pop-up.
        auto *button = new QPushButton(key, this);
        button->hide();
        button->setFlat(true);
        button->setFixedHeight(26);
        connect(button, &QPushButton::clicked, this, [this, button] { buttonClicked(button); });
        m_keyButtons.append(button);
    }
    return m_keyButtons;
}

void UseHisWidget::buttonClicked(QPushButton *button)
{
    const int index = m_keyButtons.indexOf(button);
    if (index >= 0)
        itemInfo(m_keys.value(index), QString(), 0);
}

void UseHisWidget::btnInfo(bool checked)
{
    Q_UNUSED(checked)
    if (auto *button = qobject_cast<QPushButton *>(sender()))
        buttonClicked(button);
}

void UseHisWidget::itemInfo(QString name, QString code, int type)
{
    Q_UNUSED(code)
    if (type == 0)
        emit hisKey(name);
}

QVector<QWidget *> UseHisWidget::setLatestMenus(QVector<UseMenuItemStr> menu_items)
{
    QVector<QWidget *> widgets;
    for (const UseMenuItemStr &item : qAsConst(menu_items)) {
        auto *frame = new MenuItemFrame;
        connect(frame, &MenuItemFrame::itemClicked, this, &UseHisWidget::closeOp);
        frame->setDataInfo(item.itemName, item.itemCode);
        frame->setStyleSheet(MenuItemFrame::normalStyle());
        widgets.append(frame);
    }
    return widgets;
}

QVector<QWidget *> UseHisWidget::setLatestApps(QVector<UseAppItemStr> menu_items)
{
    QVector<QWidget *> widgets;
    for (const UseAppItemStr &item : qAsConst(menu_items)) {
        auto *frame = new AppItemFrame;
        connect(frame, &AppItemFrame::itemClicked, this, &UseHisWidget::closeOp);
        connect(frame, &AppItemFrame::warningHint, this, &UseHisWidget::warningHint);
        frame->setDataInfo(item.itemName, item.itemCode, item.appType);
        widgets.append(frame);
    }
    // The row has room for ten; an eleventh is not shown.
    for (int i = 10; i < widgets.size(); ++i)
        widgets.at(i)->deleteLater();
    return widgets.mid(0, 10);
}

void UseHisWidget::clearHis()
{
    qDebug() << "UseHisWidget::clearHis()";
    StorUsedHisData::getInstance()->clearData();
    emit closeOp();
}

void UseHisWidget::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        m_shadow->draw(&painter, rect());
    }
    QWidget::paintEvent(event);
}

void UseHisWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_content->resize(width() - 16, height() - 16);
    m_delete->move(m_content->width() - m_delete->width() - 21, m_delete->y());
}

void UseHisWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    emit focusOut();
}

bool UseHisWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_delete) {
        switch (event->type()) {
        case QEvent::Enter:
            m_delete->setStyleSheet(deleteRowStyle(true));
            break;
        case QEvent::Leave:
            m_delete->setStyleSheet(deleteRowStyle(false));
            break;
        case QEvent::MouseButtonPress:
            clearHis();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
