/*
 * Runs a button whose menu follows the pointer. enterEvent() checks the button and opens the menu
 * under it; leaveEvent() closes it again unless the pointer went into the menu, in which case the
 * menu's moveOut() closes it later. addActions() fills the menu and fixes its width, which
 * enterEvent() needs for centring.
 */
#include "BtnIconStatus.h"

#include "PictureCache.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/CommonUtils.h"
#include "widgets/CommonTipMenu.h"
#include "widgets/WidgetResources.h"

#include <QAction>
#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

BtnIconStatus::BtnIconStatus(QWidget *parent)
    : QPushButton(parent)
{
    WidgetResources::ensureLoaded();
    setCheckable(true);
    // Has no parent, so the destructor must delete it.
    m_menu = new CommonTipMenu(nullptr);
    m_menu->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    connect(m_menu, &CommonTipMenu::moveOut, this, [this] {
        m_menu->hide();
        setChecked(false);
    });
    setIcon(QIcon(QStringLiteral(":/commonmenu/Resource/cmomonmenu/default.png")));
    CommonUtils::usesWidgetRectLayout({this});
}

BtnIconStatus::~BtnIconStatus()
{
    delete m_menu;
}

void BtnIconStatus::setBtnIcon(const QString &url)
{
    if (url.isEmpty())
        return;
    const QString folder = CommonMethod::createCustomPathS(
        {QStringLiteral("CommonMenu")}, CommonData::getInstance()->getCurUserDir());
    // An empty path leaves the present icon in place. A file that is empty or cannot be decoded is
    // removed, so the bad copy does not stay on disk.
    PictureCache::instance()->fetch(folder, url, this, [this](const QString &path) {
        if (path.isEmpty())
            return;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray data = file.readAll();
        file.close();
        if (data.isEmpty()) {
            QFile::remove(path);
            return;
        }
        QPixmap picture;
        picture.loadFromData(data);
        if (picture.isNull()) {
            qWarning() << "BtnIconStatus::setBtnIcon Is Null";
            QFile::remove(path);
            return;
        }
        // Drawn in every mode, without a greyed variant.
        QIcon icon;
        icon.addPixmap(picture, QIcon::Disabled, QIcon::Off);
        if (!icon.isNull())
            setIcon(icon);
    });
}

void BtnIconStatus::addActions(const QStringList &names, const QStringList &ids)
{
    m_menu->clear();
    const QFontMetrics metrics(m_menu->font());
    int widest = 0;
    for (int i = 0; i < names.size(); ++i) {
        auto *action = new QAction(names.at(i), m_menu);
        // Copied into the lambda by value, as it fires long after the loop. With fewer ids than
        // names, value() gives an empty id.
        const QString id = ids.value(i);
        connect(action, &QAction::triggered, this, [this, id] {
            setChecked(false);
            m_menu->hide();
            emit openMenuId(id);
        });
        m_menu->addAction(action);
        widest = qMax(widest, metrics.horizontalAdvance(names.at(i)));
    }
    // Room around the widest name, but at least 120: a 90 pixel name gives 124, a 60 pixel name
    // gives 120.
    m_menu->setFixedWidth(qMax(widest + 34, 120));
}

void BtnIconStatus::enterEvent(QEvent *event)
{
    QPushButton::enterEvent(event);
    if (!isEnabled())
        return;
    setChecked(true);
    const QPoint global = mapToGlobal(QPoint(0, 0));
    // Centred on the button, then pushed back inside the first screen: a button at 100, 80 wide,
    // with a menu of 120 gives 80.
    int x = global.x() + (width() - m_menu->width()) / 2;
    const QList<QScreen *> screens = QGuiApplication::screens();
    const QRect available = screens.isEmpty() ? QRect() : screens.first()->availableGeometry();
    if (x < available.x())
        x = available.x();
    else if (x + m_menu->width() > available.x() + available.width())
        x = available.x() + available.width() - m_menu->width();
    // Overlaps the button by 5 pixels, so the pointer crosses no gap on its way into the menu.
    m_menu->move(x, global.y() + height() - 5);
    m_menu->showAndRaise();
    if (m_shortcut)
        emit shortcutMenuWanted();
}

void BtnIconStatus::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    if (m_menu->mouseIsIn())
        return;
    setChecked(false);
    m_menu->hide();
}
