/*
 * Builds a history row from two labels and handles the mouse through an event filter on them, so
 * the margins and the gap between them do not react. Enter and Leave swap the style sheet of the
 * whole frame, and a press opens the plugin for the stored code, then emits itemClicked(). The row
 * marked as the delete row skips all of this.
 */
#include "MenuItemFrame.h"

#include "services/PluginOpener.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVariant>

MenuItemFrame::MenuItemFrame(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("MenuItemFrame"));
    setWindowTitle(tr("Frame"));
    setFixedSize(147, 20);
    setFrameShape(QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    setLineWidth(0);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(5);
    // The widths add up to the fixed 147 px once the name is 120 wide: 3 + 16 + 5 + 120 + 3. The
    // height is 2 + 16 + 2 = 20.
    layout->setContentsMargins(3, 2, 3, 2);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("icon_lbl"));
    m_icon->setFixedSize(16, 16);
    m_name = new QLabel(QStringLiteral("删除历史记录"), this);
    m_name->setObjectName(QStringLiteral("name_lbl"));
    m_name->setTextFormat(Qt::PlainText);
    m_name->setFixedHeight(16);
    m_name->setMinimumWidth(0);
    m_name->setMaximumWidth(120);
    layout->addWidget(m_icon);
    layout->addWidget(m_name);
    m_icon->installEventFilter(this);
    m_name->installEventFilter(this);
}

QString MenuItemFrame::normalStyle()
{
    return QStringLiteral(
        "QLabel#icon_lbl{border-image:url(:/Resource/NewFrameImg/search/menu_ico.png);}"
        "QLabel#name_lbl{font-family:Microsoft YaHei;font-size:12px;color:#666666;border:1px;}");
}

QString MenuItemFrame::hoverStyle()
{
    return QStringLiteral(
        "QLabel#icon_lbl{border-image:url(:/Resource/NewFrameImg/search/menu_ico.png);}"
        "QLabel#name_lbl{font-family:Microsoft YaHei;font-size:12px;color:#0066FF;border:1px;}");
}

void MenuItemFrame::setDataInfo(const QString &name, const QString &code)
{
    m_itemName = name;
    m_code = code;
    m_name->setText(name);
    m_name->setFixedWidth(120);
}

// Read from a dynamic property at each event, so it can be set after construction. Both the string
// "true" and the boolean true match.
bool MenuItemFrame::isDeleteRow() const
{
    return property("delete_frame").toString() == QLatin1String("true");
}

bool MenuItemFrame::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_icon || watched == m_name) && !isDeleteRow()) {
        switch (event->type()) {
        case QEvent::Enter:
            setStyleSheet(hoverStyle());
            break;
        case QEvent::Leave:
            setStyleSheet(normalStyle());
            break;
        case QEvent::MouseButtonPress: {
            QStringList report {
                QStringLiteral("CKSS"), QStringLiteral("ZJCD"), m_code, QStringLiteral("搜索")};
            const bool opened = PluginOpener::execPlugin(m_code, 0, report);
            qDebug() << "menu item: " << (opened ? "true" : "false");
            // Emitted whether or not the plugin opened; the result is only logged. Returning true
            // then keeps the press from the label.
            emit itemClicked();
            return true;
        }
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}
