#include "FloatingWidget.h"

#include "BarResources.h"
#include "FloatingSearch.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/CommonUtils.h"
#include "app/Json.h"
#include "services/WindowManager.h"
#include "settings/skinManagerApi.h"
#include "telemetry/BurPointDataManager.h"
#include "telemetry/DataCollection.h"
#include "widgets/CommonTipMenu.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QJsonObject>
#include <QLabel>
#include <QLinearGradient>
#include <QMap>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

const char kVisibleKey[] = "FloatingWidget/visible";
const char kCountStyle[] = "QLabel{font-family: Microsoft YaHei;font-size: 12px;color: #FFFFFF;"
                           "text-align: left;background-color:#FF5555;border-radius:8px;}";

void pageVisit(const QString &code, const QString &title, const QString &address)
{
    QMap<QString, QString> data;
    data.insert(QStringLiteral("pageName"), QStringLiteral("pgid=%1;pgtitle=%2").arg(code, title));
    data.insert(QStringLiteral("pageUrl"), address);
    data.insert(QStringLiteral("expJson"), QString());
    DataCollection::getInstance()->collectData(data, 0);
}

void clickReport(const char *code)
{
    DataCollection::getInstance()->collectData(QLatin1String(code), QByteArray());
}

QPushButton *pictureButton(QWidget *parent, const char *name, int x, const char *picture)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, 44, 24, 24);
    button->setFixedSize(24, 24);
    button->setFocusPolicy(Qt::NoFocus);
    const QString base = QStringLiteral(":/res_main/float/") + QLatin1String(picture);
    button->setStyleSheet(QStringLiteral("QPushButton{border-image:url(%1.png);}"
                                         "QPushButton:hover{border-image:url(%1_hover.png);}")
                              .arg(base));
    return button;
}

QLabel *countLabel(QWidget *parent, const char *name, const QRect &place, const char *design)
{
    auto *label = new QLabel(QLatin1String(design), parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setStyleSheet(QLatin1String(kCountStyle));
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    return label;
}

int desktopWidth()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry().width() : 0;
}

} // namespace

FloatingWidget::FloatingWidget(QWidget *parent)
    : MovableWidget(parent)
{
    BarResources::ensureLoaded();
    buildForm();
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_mqCount->hide();
    m_centerCount->hide();

    m_search = new FloatingSearch(this);
    connect(m_search, &FloatingSearch::searchFinished, m_search, &QWidget::hide);
    m_search->move(8, 36);
    m_search->hide();

    setHead(QStringLiteral(":/Resource/Common/normal_head.png"));
    buildMenu();
    const userinfo_t info = CommonData::getInstance()->getUserInfo();
    setShopName(info.accountName.isEmpty() ? info.userName : info.accountName);
    pageVisit(
        QStringLiteral("XFT"), QStringLiteral("悬浮条"), QStringLiteral("ToraviAssist://XFT"));
    skinManagerApi *skins = skinManagerApi::getInstance();
    connect(skins, &skinManagerApi::skinSetting, this, &FloatingWidget::onSkinSetting);
    onSkinSetting(skins->getSkinData());
}

FloatingWidget::~FloatingWidget()
{
    delete m_menu;
}

void FloatingWidget::buildForm()
{
    setObjectName(QStringLiteral("FloatingWidget"));
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(263, 84);
    setStyleSheet(QStringLiteral(
        "QLabel#label_account{\n\tfont-size: 13px;\n\tcolor: #FFFFFF;\n\tfont-weight:bold;\n}"));
    // Created bottom to top: the buttons, the name row, the counts, the head picture.
    m_mirelo = pictureButton(this, "btn_mirelo", 85, "mirelo");
    m_message = pictureButton(this, "btn_message", 129, "msg");
    m_show = pictureButton(this, "btn_show", 173, "home");
    m_searchButton = pictureButton(this, "btn_search", 217, "search");

    m_widget = new QWidget(this);
    m_widget->setObjectName(QStringLiteral("widget"));
    m_widget->setGeometry(8, 8, 247, 28);
    m_widget->setFixedSize(247, 28);
    auto *row = new QHBoxLayout(m_widget);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(10);
    row->setContentsMargins(76, 0, 5, 0);
    m_account = new QLabel(QStringLiteral("商品店铺"), m_widget);
    m_account->setObjectName(QStringLiteral("label_account"));
    m_account->setTextFormat(Qt::PlainText);
    m_account->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_account->setFixedHeight(28);
    row->addWidget(m_account);
    m_menuButton = new QPushButton(m_widget);
    m_menuButton->setObjectName(QStringLiteral("menubtn"));
    m_menuButton->setCheckable(true);
    m_menuButton->setFixedSize(16, 16);
    m_menuButton->setFocusPolicy(Qt::NoFocus);
    m_menuButton->setStyleSheet(
        QStringLiteral("QPushButton{border-image:url(:/res_main/float/more.png);}"
                       "QPushButton:hover,QPushButton:checked{border-image:url(:/res_main/float/"
                       "more_hover.png);}"));
    row->addWidget(m_menuButton);

    m_mqCount = countLabel(this, "label_mq_msg_num", QRect(94, 40, 16, 16), "66");
    m_centerCount = countLabel(this, "label_center_msg_num", QRect(138, 40, 24, 16), "99+");

    m_head = new QLabel(this);
    m_head->setObjectName(QStringLiteral("widget_head"));
    m_head->setGeometry(10, 10, 64, 64);
    m_head->setFixedSize(64, 64);

    connect(m_mirelo, &QPushButton::clicked, this, &FloatingWidget::on_btn_mirelo_clicked);
    connect(m_message, &QPushButton::clicked, this, &FloatingWidget::on_btn_message_clicked);
    connect(m_show, &QPushButton::clicked, this, &FloatingWidget::on_btn_show_clicked);
    connect(m_searchButton, &QPushButton::clicked, this, &FloatingWidget::on_btn_search_clicked);
    connect(m_menuButton, &QPushButton::clicked, this, &FloatingWidget::onMenuBtnClicked);
}

void FloatingWidget::buildMenu()
{
    m_menu = new CommonTipMenu(nullptr);
    m_menu->setObjectName(QStringLiteral("floatingMenu"));
    m_menu->setStyleSheet(QStringLiteral(
        "QMenu{padding:6px 0px;background:#ffffff;border:1px solid #eeeeee;border-radius:4px;}"
        "QMenu::separator{background:#eeeeee;height:1px;margin-top:6px;margin-bottom:6px;}"
        "QMenu::item{font-family:\"Microsoft YaHei\";font-size:12px;color:#333333;border:none;"
        "padding:0px 20px 0px 16px;height:26px;}"
        "QMenu::item:selected{background:transparent;color:#0066FF;}"
        "QMenu::item:disabled{color:#999999;}"));
    QAction *hideBar = m_menu->addAction(QStringLiteral("隐藏悬浮条"));
    hideBar->setObjectName(QStringLiteral("action_hide"));
    m_menu->addSeparator();
    QAction *exitAccount = m_menu->addAction(QStringLiteral("退出当前账号"));
    exitAccount->setObjectName(QStringLiteral("action_exit"));
    connect(hideBar, &QAction::triggered, this, [this] { menuChosen(true); });
    connect(exitAccount, &QAction::triggered, this, [this] { menuChosen(false); });
    m_menu->installEventFilter(this);
}

bool FloatingWidget::eventFilter(QObject *watched, QEvent *event)
{
    // However the menu goes (a choice, a click outside, Escape), its button follows.
    if (watched == m_menu && event->type() == QEvent::Hide)
        m_menuButton->setChecked(false);
    return MovableWidget::eventFilter(watched, event);
}

void FloatingWidget::onMenuBtnClicked(bool checked)
{
    if (!checked) {
        m_menu->hide();
        return;
    }
    m_menu->move(m_menuButton->mapToGlobal(QPoint(0, 0)) + QPoint(-98, 20));
    m_menu->showAndRaise();
}

void FloatingWidget::menuChosen(bool hideBar)
{
    if (BurPointDataManager *report = BurPointDataManager::getInstance())
        report->clickReportData(QStringLiteral("XFT"),
                                QStringLiteral("XFTCK"),
                                hideBar ? QStringLiteral("XF01010005")
                                        : QStringLiteral("XF01010006"),
                                QStringLiteral("悬浮条"),
                                QJsonObject());
    m_menuButton->setChecked(false);
    m_menu->hide();
    if (!hideBar) {
        emit signalExitAccount();
        return;
    }
    // The owner's tray only updates its entry: the bar goes away itself, and that is remembered
    // for the account's next start. Without a tray nothing could show a hidden bar again, so
    // there it is minimised.
    const QPointer<FloatingWidget> self(this);
    emit signalHideFloatWidget();
    // An owner that put the bar away (or deleted it) has decided.
    if (!self || isHidden())
        return;
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        hide();
        return;
    }
    writeVisible(false);
    showMinimized();
}

void FloatingWidget::changeEvent(QEvent *event)
{
    // Brought back from the window list: shown again.
    if (event->type() == QEvent::WindowStateChange && !isMinimized()
        && (static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMinimized))
        writeVisible(true);
    MovableWidget::changeEvent(event);
}

void FloatingWidget::setHead(QString picture)
{
    const QPixmap mask(QStringLiteral(":/res_main/float/head_mask.png"));
    m_head->setPixmap(CommonUtils::getRoundImage(QPixmap(picture), mask, m_head->size()));
}

void FloatingWidget::setShopName(const QString &name)
{
    m_account->setToolTip(name);
    m_account->setText(m_account->fontMetrics().elidedText(name, Qt::ElideRight, 140));
}

void FloatingWidget::onNetStatus(bool online)
{
    setHead(online ? QStringLiteral(":/Resource/Common/normal_head.png")
                   : QStringLiteral(":/Resource/Common/gray_head.png"));
}

void FloatingWidget::shopInfoComming(QByteArray body)
{
    const Json json(QString::fromUtf8(body));
    const QJsonValue name
        = json.getJsonValue(QStringLiteral("vm_responseContent.vm_body.getShopInfo.shopName"));
    if (name.isString() && !name.toString().isEmpty())
        setShopName(name.toString());
}

void FloatingWidget::onSkinSetting(HomeFrameDataStr::skinColorStr skin)
{
    m_skin = skin;
    update();
}

void FloatingWidget::setWidgetDisabled(int flags, bool disabled)
{
    if (flags & 4)
        m_mirelo->setDisabled(disabled);
    if (flags & 2)
        m_message->setDisabled(disabled);
}

QLabel *FloatingWidget::getMQLabel() const
{
    return m_mqCount;
}

QLabel *FloatingWidget::getMsgLabel() const
{
    return m_centerCount;
}

QString FloatingWidget::infoFile()
{
    const QString accountDir = CommonData::getInstance()->getCurUserDir();
    // Without an account there is nobody to remember it for.
    if (accountDir.isEmpty())
        return QString();
    return CommonMethod::getInstance()->createCustomPath({QStringLiteral("PageInfo")}, accountDir)
        + QStringLiteral("/commoninfo.ini");
}

bool FloatingWidget::readFloatWidgetInfo() const
{
    const QString file = infoFile();
    if (file.isEmpty())
        return true;
    QSettings settings(file, QSettings::IniFormat);
    return settings.value(QLatin1String(kVisibleKey), true).toBool();
}

void FloatingWidget::writeVisible(bool visible)
{
    const QString file = infoFile();
    if (file.isEmpty())
        return;
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(QLatin1String(kVisibleKey), visible);
}

void FloatingWidget::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        writeVisible(true);
    MovableWidget::showEvent(event);
}

void FloatingWidget::hideEvent(QHideEvent *event)
{
    // A bar the window system takes away (minimised, another desktop) was not hidden by the
    // merchant.
    if (!event->spontaneous())
        writeVisible(false);
    MovableWidget::hideEvent(event);
}

void FloatingWidget::on_btn_mirelo_clicked()
{
    clickReport("XF01010001");
    emit mirelo();
}

void FloatingWidget::on_btn_message_clicked()
{
    clickReport("XF01010002");
    WindowManager::getInstance()->openMessageCenterWindow();
}

void FloatingWidget::on_btn_show_clicked()
{
    clickReport("XF01010003");
    pageVisit(QStringLiteral("QXSY"),
              QStringLiteral("Toravi首页"),
              QStringLiteral("ToraviAssist://XFT/QXSY"));
    emit showMainWindow();
}

void FloatingWidget::on_btn_search_clicked()
{
    clickReport("XF01010004");
    m_search->show();
    m_head->raise();
}

void FloatingWidget::waitElude()
{
    QTimer::singleShot(500, this, &FloatingWidget::elude);
}

void FloatingWidget::leaveEvent(QEvent *event)
{
    waitElude();
    MovableWidget::leaveEvent(event);
}

void FloatingWidget::mouseReleaseEvent(QMouseEvent *event)
{
    MovableWidget::mouseReleaseEvent(event);
    waitElude();
}

void FloatingWidget::elude()
{
    if (isPressed() || m_hiddenAtEdge || frameGeometry().contains(QCursor::pos()))
        return;
    m_docked = pos();
    const int w = width();
    const int desktop = desktopWidth();
    QPoint target;
    if (m_docked.y() <= 0)
        target = QPoint(m_docked.x(), -70);
    else if (m_docked.x() >= desktop - w)
        target = QPoint(desktop - 30, m_docked.y());
    else if (m_docked.x() <= 0)
        target = QPoint(-232, m_docked.y());
    else
        return;
    m_hiddenAtEdge = true;
    animationMove(target);
}

void FloatingWidget::enterEvent(QEvent *event)
{
    if (!isPressed() && m_hiddenAtEdge) {
        const int most = desktopWidth() - width();
        QPoint back = m_docked;
        back.setY(qMax(0, back.y()));
        back.setX(qBound(0, back.x(), qMax(0, most)));
        animationMove(back);
        m_hiddenAtEdge = false;
    }
    MovableWidget::enterEvent(event);
}

void FloatingWidget::animationMove(QPoint target)
{
    m_search->finishSearch();
    auto *animation = new QPropertyAnimation(this, "geometry", this);
    animation->setDuration(200);
    animation->setEasingCurve(QEasingCurve::OutCirc);
    animation->setStartValue(geometry());
    animation->setEndValue(QRect(target, size()));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void FloatingWidget::paintEvent(QPaintEvent *event)
{
    MovableWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.drawPixmap(0, 0, QPixmap(QStringLiteral(":/res_main/float/float_shadow.png")));

    QPixmap body(size());
    body.fill(Qt::transparent);
    {
        QPainter bodyPainter(&body);
        QLinearGradient gradient(QPointF(0, 0), QPointF(width(), height()));
        gradient.setColorAt(0, QColor(m_skin.colorNumberBegin));
        gradient.setColorAt(1, QColor(m_skin.colorNumberEnd));
        bodyPainter.fillRect(body.rect(), gradient);
        bodyPainter.fillRect(QRect(0, 0, width(), 36), QColor(255, 255, 255, 38));
    }
    const QPixmap mask(QStringLiteral(":/res_main/float/back.png"));
    // A zero size keeps the mask's own size.
    painter.drawPixmap(0, 0, CommonUtils::getRoundImage(body, mask, QSize(0, 0)));
}
