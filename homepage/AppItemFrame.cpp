/*
 * Shows one app as a 32 px icon above its name and opens it on a mouse release over either.
 * setDataInfo stores the code and type that a later click hands to PluginOpener; setLbl then puts
 * a masked default icon in place and starts loading the real one if there is a URL. Both child
 * labels pass their events through eventFilter, which colours the name on hover and turns the
 * opener's result into one of two signals.
 */
#include "AppItemFrame.h"

#include "services/PluginOpener.h"
#include "widgets/controls/QNetWorkLabel.h"
#include "widgets/controls/StyleSheet.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

namespace {

// The two sheets differ in the name's colour alone, #333333 against #0066FF. setStyleSheet
// replaces the whole sheet, so a rule added to one has to be added to the other too.
const char kNormal[] = "QFrame#AppItemFrame{background:#FFFFFF;}"
                       "QLabel#app_icon_lbl{border-radius:8px;"
                       "border-image:url(:/Resource/NewFrameImg/img/default_header1.png);}"
                       "QLabel#app_name_lbl{font-family:Microsoft YaHei;font-size:12px;"
                       "color:#333333;border:0px;}";
const char kHover[] = "QFrame#AppItemFrame{background:#FFFFFF;}"
                      "QLabel#app_icon_lbl{border-radius:8px;"
                      "border-image:url(:/Resource/NewFrameImg/img/default_header1.png);}"
                      "QLabel#app_name_lbl{font-family:Microsoft YaHei;font-size:12px;"
                      "color:#0066FF;border:0px;}";

} // namespace

AppItemFrame::AppItemFrame(QWidget *parent)
    : QFrame(parent)
{
    // The sheets select by the object names given here and to the two labels; a renamed object
    // loses its style without an error.
    setObjectName(QStringLiteral("AppItemFrame"));
    setWindowTitle(tr("Frame"));
    setFixedSize(86, 59);
    setFrameShape(QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    m_icon = new QNetWorkLabel(this);
    m_icon->setObjectName(QStringLiteral("app_icon_lbl"));
    // Centred: (86 - 32) / 2 = 27.
    m_icon->move(27, 3);
    m_icon->setFixedSize(32, 32);
    m_name = new QLabel(QStringLiteral("交易管理"), this);
    m_name->setObjectName(QStringLiteral("app_name_lbl"));
    m_name->setTextFormat(Qt::PlainText);
    m_name->move(3, 43);
    m_name->setFixedSize(82, 16);
    m_name->setAlignment(Qt::AlignCenter);
    setStyleSheet(QLatin1String(kNormal));
    m_icon->installEventFilter(this);
    m_name->installEventFilter(this);
}

void AppItemFrame::setDataInfo(const QString &name, const QString &code, int appType)
{
    m_itemName = name;
    m_code = code;
    m_appType = appType;
    // 82 is the fixed width of the name label, so a long name ends in an ellipsis instead of being
    // cut off.
    m_name->setText(QFontMetrics(m_name->font()).elidedText(name, Qt::ElideRight, 82));
    setLbl(PluginOpener::pluginIconUrl(code, appType));
}

void AppItemFrame::setLbl(const QString &iconUrl)
{
    const QPixmap icon = QPixmap(QStringLiteral(":/Resource/homepage/appDefaultIcon.png"))
                             .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QPixmap mask = QPixmap(QStringLiteral(":/Resource/homepage/appIconMask-M.png"))
                             .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap shaped;
    StyleSheet::GetRundedRectImage(icon, shaped, mask, true);
    m_icon->setCurPixmap(shaped);
    m_icon->setImageFixWidth(32);
    m_icon->setImageFixHeight(32);
    m_icon->setMaskPixmap(QStringLiteral(":/Resource/homepage/appIconMask-M.png"));
    m_icon->setSkipLoadFailImage(true);
    // With an empty URL the masked default icon set above stays.
    if (!iconUrl.isEmpty())
        m_icon->setLoadImageUrl(iconUrl);
}

bool AppItemFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_name && event->type() == QEvent::Enter)
        setStyleSheet(QLatin1String(kHover));
    else if (watched == m_name && event->type() == QEvent::Leave)
        setStyleSheet(QLatin1String(kNormal));
    if ((watched == m_icon || watched == m_name) && event->type() == QEvent::MouseButtonRelease) {
        QStringList report {
            QStringLiteral("CKSS"), QStringLiteral("ZJYY"), m_code, QStringLiteral("搜索")};
        if (PluginOpener::execPlugin(m_code, m_appType, report))
            emit itemClicked();
        else
            emit warningHint();
        // Consumed, so the release does not travel on to the label.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
