#include "newLogWidget.h"

#include "CustomLogWidget.h"
#include "DropDownBox.h"
#include "LegacyLoginResources.h"
#include "LogonAgentSettins.h"
#include "PlayBgWidget.h"
#include "login/LogDataProc.h"
#include "net/ServerHosts.h"
#include "platform/DesktopMask.h"
#include "services/SystermTrayMenu.h"
#include "settings/UpdateVersion.h"
#include "telemetry/DataCollection.h"
#include "widgets/CopyLinkLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDebug>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
bool s_dropToggle = false;

const char *const pullDown = ":/Resource/NewLogon/pull_down_gray.png";
const char *const pullUp = ":/Resource/NewLogon/pull_up_gray.png";
const char *const qrMask = ":/Resource/NewLogon/qr_mask.png";
const char *const darkMask = "QWidget{background-color: rgba(0, 0, 0, 125);}\n";

void report(const char *code)
{
    DataCollection::getInstance()->collectData(QLatin1String(code), QByteArray());
}

QString imageButton(const char *normal, const char *hover)
{
    return QStringLiteral("QPushButton{border:none;border-image:url(%1);}"
                          "QPushButton:hover{border-image:url(%2);}")
        .arg(QLatin1String(normal), QLatin1String(hover));
}

QLineEdit *lineEdit(QWidget *parent, const char *name, const QRect &geometry, const QString &tip)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(geometry);
    edit->setToolTip(tip);
    edit->setPlaceholderText(tip);
    return edit;
}

// The passwords page's outside links; a link's address is a setting of ours, shown escaped.
QString grayLink(const QString &url, const QString &text)
{
    return QStringLiteral("<a style='color:#666666;text-decoration:none;' href=\"%1\">%2</a>")
        .arg(url.toHtmlEscaped(), text);
}
} // namespace

newLogWidget::newLogWidget(QWidget *shadow, QWidget *parent)
    : QWidget(parent)
    , m_shadow(shadow)
{
    LegacyLoginResources::ensureLoaded();
    m_countdown = new QTimer(this);
    m_qrBlock = new QTimer(this);
    m_qrBlock->setSingleShot(true);
    m_qrBlock->setInterval(QrBlockMs);
    buildForm();
    setWindowIcon(QIcon(QStringLiteral(":/res_login/logo.png")));
    setWindowOpacity(1.0);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowStaysOnTopHint);
    init();
    setStyleSheet(styleSheet());
    stackedWidget->setCurrentWidget(pw_logon_page);
    on_stackedWidget_currentChanged(0);
}

newLogWidget::~newLogWidget()
{
    delete m_drop;
}

void newLogWidget::resetDropToggle()
{
    s_dropToggle = false;
}

void newLogWidget::buildForm()
{
    setObjectName(QStringLiteral("newLogWidget"));
    setWindowTitle(QStringLiteral("Toravi助手-登录"));
    resize(350, 525);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "QWidget#newLogWidget{background-color:#ffffff;border-radius:30px;}"
        "*{font-family: Microsoft YaHei;}"
        "QLineEdit{border:none;background:transparent;font-size:14px;color:#333333;}"
        "QLineEdit#pw_ldt{lineedit-password-character:42;}"
        "QLineEdit#verification_ldt{font-size:12px;}"
        "QCheckBox{font-size:12px;color:#666666;}"
        "QCheckBox::indicator:unchecked{image:url(:/res_login/checkbox_unselect.png);}"
        "QCheckBox::indicator:checked{image:url(:/res_login/checkbox_select.png);}"));

    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setGeometry(0, 0, 350, 525);
    stackedWidget->setMinimumWidth(350);
    stackedWidget->setStyleSheet(
        QStringLiteral("QStackedWidget#stackedWidget{background:#ffffff;border-radius:4px;}"));

    // Password page.
    pw_logon_page = new CustomLogWidget;
    pw_logon_page->setObjectName(QStringLiteral("pw_logon_page"));
    pw_logon_page->setFixedSize(350, 525);
    auto *bg = new QWidget(pw_logon_page);
    bg->setObjectName(QStringLiteral("pw_log_bg_widget"));
    bg->setGeometry(0, 0, 350, 180);
    bg->setAttribute(Qt::WA_StyledBackground);
    bg->setStyleSheet(QStringLiteral(
        "QWidget#pw_log_bg_widget{border-image:url(:/Resource/NewLogon/log_static_bg.png);}"));
    auto *accIcon = new QLabel(pw_logon_page);
    accIcon->setObjectName(QStringLiteral("acc_lbl"));
    accIcon->setGeometry(40, 243, 19, 19);
    accIcon->setPixmap(QPixmap(QStringLiteral(":/Resource/NewLogon/account_ico.png")));
    acc_ldt = lineEdit(
        pw_logon_page, "acc_ldt", QRect(71, 243, 211, 20), QStringLiteral("输入用户账号"));
    pw_log_pull_pb = new QPushButton(pw_logon_page);
    pw_log_pull_pb->setObjectName(QStringLiteral("pw_log_pull_pb"));
    pw_log_pull_pb->setGeometry(290, 243, 19, 19);
    pw_log_pull_pb->setFlat(true);
    pw_log_pull_pb->setIcon(QIcon(QLatin1String(pullDown)));
    auto *pwIcon = new QLabel(pw_logon_page);
    pwIcon->setObjectName(QStringLiteral("pw_lbl"));
    pwIcon->setGeometry(40, 300, 19, 19);
    pwIcon->setPixmap(QPixmap(QStringLiteral(":/Resource/NewLogon/pw_ico.png")));
    pw_ldt = lineEdit(pw_logon_page, "pw_ldt", QRect(71, 300, 181, 20), QStringLiteral("密码"));
    pw_ldt->setEchoMode(QLineEdit::Password);
    get_pw_lbl = new QLabel(pw_logon_page);
    get_pw_lbl->setObjectName(QStringLiteral("get_pw_lbl"));
    get_pw_lbl->setGeometry(262, 305, 48, 16);
    get_pw_lbl->setTextFormat(Qt::RichText);
    get_pw_lbl->setStyleSheet(QStringLiteral("font-size:12px;color:#666666;"));
    get_pw_lbl->setText(
        grayLink(ServerHosts::url(ServerHosts::Passport, QStringLiteral("/findPassword")),
                 QStringLiteral("找回密码")));
    verification_ldt = lineEdit(
        pw_logon_page, "verification_ldt", QRect(40, 360, 161, 20), QStringLiteral("请输入验证码"));
    verification_lbl = new QLabel(pw_logon_page);
    verification_lbl->setObjectName(QStringLiteral("verification_lbl"));
    verification_lbl->setGeometry(209, 350, 101, 40);
    verification_lbl->setCursor(Qt::PointingHandCursor);
    verification_lbl->setMouseTracking(true);
    verification_lbl->setTextFormat(Qt::PlainText);
    verification_lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    verification_lbl->setStyleSheet(QStringLiteral("font-size:12px;color:#0066ff;"));

    move_widget = new QWidget(pw_logon_page);
    move_widget->setObjectName(QStringLiteral("move_widget"));
    move_widget->setGeometry(0, 340, 350, 185);
    move_widget->setAttribute(Qt::WA_StyledBackground);
    move_widget->setStyleSheet(
        QStringLiteral("QWidget#move_widget{background:#ffffff;border-bottom-left-radius:4px;"
                       "border-bottom-right-radius:4px;}"));
    auto *checks = new QWidget(move_widget);
    checks->setObjectName(QStringLiteral("widget_check"));
    checks->setGeometry(40, 85, 271, 36);
    checks->setMinimumSize(271, 18);
    auto *checkRow = new QHBoxLayout(checks);
    checkRow->setContentsMargins(0, 1, 0, 1);
    checkBox_rememberpassword = new QCheckBox(QStringLiteral("记住密码"), checks);
    checkBox_rememberpassword->setObjectName(QStringLiteral("checkBox_rememberpassword"));
    checkBox_autologin = new QCheckBox(QStringLiteral("自动登录"), checks);
    checkBox_autologin->setObjectName(QStringLiteral("checkBox_autologin"));
    checkBox_loginMirelo = new QCheckBox(QStringLiteral("登录Mirelo"), checks);
    checkBox_loginMirelo->setObjectName(QStringLiteral("checkBox_loginMirelo"));
    checkRow->addWidget(checkBox_rememberpassword);
    checkRow->addWidget(checkBox_autologin);
    checkRow->addWidget(checkBox_loginMirelo);
    label_register = new QLabel(move_widget);
    label_register->setObjectName(QStringLiteral("label_register"));
    label_register->setGeometry(40, 129, 51, 16);
    label_register->setTextFormat(Qt::RichText);
    label_register->setStyleSheet(QStringLiteral("font-size:12px;color:#666666;"));
    label_register->setText(
        grayLink(ServerHosts::url(ServerHosts::MerchantPlatform, QStringLiteral("/register")),
                 QStringLiteral("注册账号")));
    qr__log_pb = new QPushButton(move_widget);
    qr__log_pb->setObjectName(QStringLiteral("qr__log_pb"));
    qr__log_pb->setGeometry(280, 121, 24, 24);
    qr__log_pb->setFlat(true);
    qr__log_pb->setStyleSheet(
        QStringLiteral("QPushButton{border:none;border-image:url(:/Resource/NewLogon/"
                       "go_qr_log.png);}"));
    auto *enterBg = new QWidget(move_widget);
    enterBg->setObjectName(QStringLiteral("pb_bg_widget"));
    enterBg->setGeometry(30, 11, 290, 60);
    enterBg->setAttribute(Qt::WA_StyledBackground);
    enterBg->setStyleSheet(QStringLiteral(
        "QWidget#pb_bg_widget{border-image:url(:/Resource/NewLogon/log_enter.png);}"
        "QWidget#pb_bg_widget:hover{border-image:url(:/Resource/NewLogon/log_enter_movein.png);}"));
    enter_pb = new QPushButton(QStringLiteral("确定"), enterBg);
    enter_pb->setObjectName(QStringLiteral("enter_pb"));
    enter_pb->setGeometry(10, 6, 270, 40);
    enter_pb->setStyleSheet(QStringLiteral(
        "QPushButton{font-size:16px;font-weight:bold;color:#ffffff;background:transparent;"
        "border:none;}"));
    stackedWidget->addWidget(pw_logon_page);

    // QR page.
    qr_logon_page = new QWidget;
    qr_logon_page->setObjectName(QStringLiteral("qr_logon_page"));
    qr_logon_page->setFixedSize(350, 525);
    auto *qrShow = new QWidget(qr_logon_page);
    qrShow->setObjectName(QStringLiteral("qr_show_widget"));
    qrShow->setGeometry(75, 118, 200, 200);
    qr_paint_lbl = new QLabel(qrShow);
    qr_paint_lbl->setObjectName(QStringLiteral("qr_paint_lbl"));
    qr_paint_lbl->setGeometry(2, 2, 196, 196);
    mask_widget = new QWidget(qrShow);
    mask_widget->setObjectName(QStringLiteral("mask_widget"));
    mask_widget->setGeometry(2, 2, 196, 196);
    mask_widget->setAttribute(Qt::WA_StyledBackground);
    mask_widget->setStyleSheet(QLatin1String(darkMask));
    refresh_qrcode_pb = new QPushButton(QStringLiteral("点击重新获取二维码"), qrShow);
    refresh_qrcode_pb->setObjectName(QStringLiteral("refresh_qrcode_pb"));
    refresh_qrcode_pb->setGeometry(37, 91, 126, 19);
    refresh_qrcode_pb->setFlat(true);
    refresh_qrcode_pb->setStyleSheet(
        QStringLiteral("QPushButton{font-size:14px;color:#ffffff;background:transparent;"
                       "border:none;}"));
    auto *hintFrame = new QWidget(qr_logon_page);
    hintFrame->setObjectName(QStringLiteral("frame_qr_hint"));
    hintFrame->setGeometry(88, 325, 180, 21);
    auto *usePhone = new QLabel(QStringLiteral("使用手机"), hintFrame);
    usePhone->setObjectName(QStringLiteral("use_phon_lbl"));
    usePhone->setGeometry(0, 0, 58, 20);
    usePhone->setStyleSheet(QStringLiteral("font-size:14px;color:#666666;"));
    qx_lbl = new CopyLinkLabel(hintFrame);
    qx_lbl->setObjectName(QStringLiteral("qx_lbl"));
    qx_lbl->setGeometry(59, 0, 59, 20);
    qx_lbl->setText(QStringLiteral(
        "<a style='color:#0066ff;font:14px;font-family:Microsoft YaHei;'>Toravi助手</a>"));
    auto *scan = new QLabel(QStringLiteral("扫码登录"), hintFrame);
    scan->setObjectName(QStringLiteral("scan_qr_lbl"));
    scan->setGeometry(118, 0, 58, 20);
    scan->setStyleSheet(QStringLiteral("font-size:14px;color:#666666;"));
    qr_back_pb = new QPushButton(QStringLiteral("返回"), qr_logon_page);
    qr_back_pb->setObjectName(QStringLiteral("qr_back_pb"));
    qr_back_pb->setGeometry(135, 377, 80, 30);
    qr_back_pb->setFlat(true);
    qr_back_pb->setStyleSheet(
        QStringLiteral("QPushButton{border:1px solid #DDDDDD;border-radius:4px;}"));
    stackedWidget->addWidget(qr_logon_page);

    // Waiting page.
    wait_page = new QWidget;
    wait_page->setObjectName(QStringLiteral("wait_page"));
    wait_page->setFixedHeight(333);
    wait_page->setFixedWidth(350);
    play_widget = new PlayBgWidget(wait_page);
    play_widget->setObjectName(QStringLiteral("play_widget"));
    play_widget->move(0, 0);
    play_widget->setFixedSize(350, 190);
    auto *waitText = new QLabel(QStringLiteral("正在登录，请耐心等待…"), wait_page);
    waitText->setObjectName(QStringLiteral("label"));
    waitText->setGeometry(110, 227, 130, 16);
    cancel_pb = new QPushButton(QStringLiteral("取消登录"), wait_page);
    cancel_pb->setObjectName(QStringLiteral("pushButton"));
    cancel_pb->setGeometry(130, 263, 80, 30);
    cancel_pb->setFlat(true);
    stackedWidget->addWidget(wait_page);

    head_widget = new QWidget(this);
    head_widget->setObjectName(QStringLiteral("head_widget"));
    head_widget->setGeometry(133, 121, 84, 84);
    head_widget->setAttribute(Qt::WA_StyledBackground);
    head_widget->setStyleSheet(
        QStringLiteral("QWidget#head_widget{border-image:url(:/Resource/NewLogon/qx_logo3.png);"
                       "border-radius:12px;}"));

    bottom_widget = new QWidget(this);
    bottom_widget->setObjectName(QStringLiteral("bottom_widget"));
    bottom_widget->setGeometry(0, 499, 350, 26);
    bottom_widget->setAttribute(Qt::WA_StyledBackground);
    bottom_widget->setStyleSheet(
        QStringLiteral("QWidget#bottom_widget{background:#FFF2D7;border-bottom-left-radius:4px;"
                       "border-bottom-right-radius:4px;}"));
    auto *bottomRow = new QHBoxLayout(bottom_widget);
    bottomRow->setContentsMargins(0, 5, 0, 5);
    bottomRow->setSpacing(0);
    bottomRow->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding));
    auto *warnIcon = new QLabel(bottom_widget);
    warnIcon->setObjectName(QStringLiteral("label_loginerror_ico"));
    warnIcon->setFixedSize(16, 16);
    warnIcon->setPixmap(QPixmap(QStringLiteral(":/Resource/NewLogon/warning_ico.png")));
    bottomRow->addWidget(warnIcon);
    label_login_error = new QLabel(bottom_widget);
    label_login_error->setObjectName(QStringLiteral("label_login_error"));
    // Server texts land here: never markup.
    label_login_error->setTextFormat(Qt::PlainText);
    label_login_error->setStyleSheet(
        QStringLiteral("font-family:微软雅黑;font-size:12px;color:#666666;"));
    bottomRow->addWidget(label_login_error);
    bottomRow->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding));

    log_title = new QWidget(this);
    log_title->setObjectName(QStringLiteral("log_title"));
    log_title->setGeometry(0, 0, 350, 36);
    log_title->setAttribute(Qt::WA_StyledBackground);
    const auto titleButton = [this](const char *name, int x) {
        auto *button = new QPushButton(log_title);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(x, 8, 20, 20);
        button->setFlat(true);
        return button;
    };
    log_settings = titleButton("log_settings", 260);
    log_min = titleButton("log_min", 290);
    log_min->setStyleSheet(imageButton(":/Resource/NewLogon/dlg_normal_min.png",
                                       ":/Resource/NewLogon/dlg_movein_min.png"));
    log_close = titleButton("log_close", 320);
    log_close->setStyleSheet(imageButton(":/Resource/NewLogon/logon_normal_close.png",
                                         ":/Resource/NewLogon/logon_movein_close.png"));
    stackedWidget->lower();
    log_title->raise();
    stackedWidget->setCurrentIndex(1);

    connect(log_settings, &QPushButton::clicked, this, &newLogWidget::on_log_settings_clicked);
    connect(log_min, &QPushButton::clicked, this, &newLogWidget::on_log_min_clicked);
    connect(log_close, &QPushButton::clicked, this, &newLogWidget::on_log_close_clicked);
    connect(stackedWidget,
            &QStackedWidget::currentChanged,
            this,
            &newLogWidget::on_stackedWidget_currentChanged);
    connect(enter_pb, &QPushButton::clicked, this, &newLogWidget::on_enter_pb_clicked);
    connect(pw_ldt, &QLineEdit::returnPressed, this, &newLogWidget::on_pw_ldt_returnPressed);
    connect(acc_ldt, &QLineEdit::returnPressed, this, &newLogWidget::on_acc_ldt_returnPressed);
    connect(pw_log_pull_pb, &QPushButton::clicked, this, &newLogWidget::on_pw_log_pull_pb_clicked);
    connect(checkBox_rememberpassword,
            &QCheckBox::clicked,
            this,
            &newLogWidget::on_checkBox_rememberpassword_clicked);
    connect(checkBox_autologin,
            &QCheckBox::clicked,
            this,
            &newLogWidget::on_checkBox_autologin_clicked);
    connect(checkBox_loginMirelo,
            &QCheckBox::clicked,
            this,
            &newLogWidget::on_checkBox_loginMirelo_clicked);
    connect(label_register,
            &QLabel::linkActivated,
            this,
            &newLogWidget::on_label_register_linkActivated);
    connect(get_pw_lbl, &QLabel::linkActivated, this, &newLogWidget::on_get_pw_lbl_linkActivated);
    connect(cancel_pb, &QPushButton::clicked, this, &newLogWidget::on_pushButton_clicked);
    connect(qr__log_pb, &QPushButton::clicked, this, &newLogWidget::on_qr__log_pb_clicked);
    connect(refresh_qrcode_pb,
            &QPushButton::clicked,
            this,
            &newLogWidget::on_refresh_qrcode_pb_clicked);
    connect(qr_back_pb, &QPushButton::clicked, this, &newLogWidget::on_qr_back_pb_clicked);
}

void newLogWidget::init()
{
    pw_ldt->setAttribute(Qt::WA_InputMethodEnabled, false);
    verification_ldt->setAttribute(Qt::WA_InputMethodEnabled, false);
    verification_lbl->installEventFilter(this);
    for (QLineEdit *edit : {acc_ldt, pw_ldt, verification_ldt}) {
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    }
    checkBox_loginMirelo->hide();
    static_cast<QHBoxLayout *>(checkBox_loginMirelo->parentWidget()->layout())->setSpacing(100);
    qx_lbl->setCursor(Qt::PointingHandCursor);
    setToraviUrl();

    m_proc = new LogDataProc(this);
    connect(this, &newLogWidget::uiRequest, m_proc, &LogDataProc::uiRequest);
    connect(m_proc, &LogDataProc::msgHint, this, &newLogWidget::msgHint);
    connect(m_proc, &LogDataProc::setLogInfo, this, &newLogWidget::clickItemL);

    m_update = UpdateVersion::instance();
    connect(m_proc, &LogDataProc::updateVersionInfo, m_update, &UpdateVersion::updateVersionInfo);
    connect(m_update, &UpdateVersion::exitSystem, this, &newLogWidget::on_log_close_clicked);

    InitUserListL();
    CreatTrayMenu();
    creatTrayIcon();

    bottom_widget->hide();
    log_title->setStyleSheet(QStringLiteral("QWidget#log_title{background-color:transparent}"));
    stackedWidget->setCurrentIndex(0);
    if (m_shadow)
        AdjustShadow();
    m_countdown->setInterval(1000);
    connect(m_countdown, &QTimer::timeout, this, &newLogWidget::refreshPhoneVeriHint);
}

int newLogWidget::mExec()
{
    if (m_shadow)
        m_shadow->showNormal();
    show();
    return m_loop.exec();
}

// --- frame -------------------------------------------------------------------------------

void newLogWidget::rememberPage()
{
    m_rememberedPage = stackedWidget->currentWidget();
}

void newLogWidget::showPage(int index)
{
    stackedWidget->setCurrentIndex(index);
}

void newLogWidget::on_stackedWidget_currentChanged(int index)
{
    enter_pb->setEnabled(true);
    bottom_widget->hide();
    log_title->show();
    if (index < 0 || index >= stackedWidget->count())
        return;
    QTimer::singleShot(0, this, [this, index] { placeFor(index); });
    QWidget *page = stackedWidget->widget(index);
    const bool onSettings = m_settings && page == m_settings;
    if (onSettings)
        log_settings->setStyleSheet(imageButton(":/Resource/NewLogon/back_pw_log.png",
                                                ":/Resource/NewLogon/back_pw_log_movein.png"));
    else
        log_settings->setStyleSheet(
            imageButton(":/Resource/legacyLogon/logon_settings.png",
                        ":/Resource/legacyLogon/logon_settings_movein.png"));
    if (onSettings || page == qr_logon_page) {
        head_widget->hide();
        log_title->setStyleSheet(QStringLiteral(
            "QWidget#log_title{background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, "
            "y2:0, stop:0 rgba(0, 154, 255, 255), stop:1 rgba(0, 102, 255, 255));}"));
    } else if (page == wait_page) {
        log_settings->hide();
        head_widget->show();
    } else if (page == pw_logon_page) {
        log_settings->setVisible(true);
        log_title->setStyleSheet(
            QStringLiteral("QWidget#log_title{background-color: transparent}"));
        head_widget->show();
    }
}

void newLogWidget::placeFor(int index)
{
    QWidget *page = stackedWidget->widget(index);
    if (!page)
        return;
    const QList<QScreen *> screens = QGuiApplication::screens();
    QPoint target = m_winPos;
    if (!m_moved && !screens.isEmpty()) {
        const QRect area = screens.first()->availableGeometry();
        target = area.topLeft()
            + QPoint((area.width() - stackedWidget->width()) / 2,
                     (area.height() - page->height()) / 2);
    }
    move(target);
    stackedWidget->resize(page->size());
    resize(stackedWidget->size());
    m_winPos = pos();
    AdjustShadow();
}

void newLogWidget::AdjustShadow()
{
    if (!m_shadow)
        return;
    m_shadow->resize(width() + 16, height() + 16);
    m_shadow->move(m_winPos - QPoint(8, 8));
}

void newLogWidget::updatePos(QPoint p)
{
    if (!m_moved)
        move(p - QPoint(8, 8));
}

void newLogWidget::mousePressEvent(QMouseEvent *event)
{
    m_winPos = pos();
    m_pressPos = event->globalPos();
}

void newLogWidget::mouseMoveEvent(QMouseEvent *event)
{
    m_moved = true;
    move(event->globalPos() + (m_winPos - m_pressPos));
    m_winPos = pos();
    m_pressPos = event->globalPos();
    AdjustShadow();
}

void newLogWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_winPos = pos();
    m_pressPos = event->globalPos();
    if (m_shadow)
        m_shadow->raise();
    raise();
}

bool newLogWidget::event(QEvent *event)
{
    if (event->type() == QEvent::Hide && m_shadow) {
        m_shadow->hide();
    } else if (event->type() == QEvent::WindowActivate) {
        if (m_shadow)
            m_shadow->showNormal();
        show();
    }
    return QWidget::event(event);
}

void newLogWidget::setBottomShow(bool bShow, QString info)
{
    enter_pb->setEnabled(true);
    if (bShow) {
        label_login_error->setText(
            QFontMetrics(font()).elidedText(info, Qt::ElideRight, bottom_widget->width() - 100));
        bottom_widget->move(0, height() - bottom_widget->height());
        bottom_widget->show();
        bottom_widget->raise();
        log_title->raise();
    } else {
        bottom_widget->hide();
    }
    log_title->show();
}

void newLogWidget::showHint(bool show, QString text)
{
    Q_UNUSED(show)
    QTimer::singleShot(0, this, [this, text] { setBottomShow(true, text); });
}

void newLogWidget::backLog()
{
    showPage(PasswordPage);
}

void newLogWidget::on_log_settings_clicked()
{
    if (m_settings && stackedWidget->currentWidget() == m_settings) {
        stackedWidget->setCurrentWidget(m_rememberedPage ? m_rememberedPage : pw_logon_page);
        return;
    }
    settings();
}

void newLogWidget::settings()
{
    if (!m_settings) {
        m_settings = new LogonAgentSettins;
        stackedWidget->addWidget(m_settings);
        connect(m_settings, &LogonAgentSettins::backLog, this, &newLogWidget::backLog);
        connect(m_settings, &LogonAgentSettins::minShow, this, [this] {
            rememberPage();
            showPage(PasswordPage);
        });
        connect(m_settings, &LogonAgentSettins::minShow, this, &newLogWidget::on_log_min_clicked);
    }
    QWidget *from = stackedWidget->currentWidget();
    rememberPage();
    stackedWidget->setCurrentWidget(m_settings);
    if (from == pw_logon_page)
        report("DL01010008");
    else if (from == qr_logon_page)
        report("DL02010005");
}

void newLogWidget::on_log_min_clicked()
{
    // Without a tray nothing could bring a hidden window back, so it is minimised instead.
    if (m_tray) {
        if (m_shadow)
            m_shadow->hide();
        hide();
    } else {
        if (m_shadow)
            m_shadow->showMinimized();
        QWidget::showMinimized();
    }
}

void newLogWidget::on_log_close_clicked()
{
    close();
    m_loop.exit(0);
}

void newLogWidget::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    m_loop.exit(0);
}

void newLogWidget::closeDlg()
{
    m_loop.exit(0);
}

void newLogWidget::showNormal()
{
    show();
}

void newLogWidget::showMinimized()
{
    on_log_min_clicked();
}

void newLogWidget::logSucessProc()
{
    if (m_tray)
        m_tray->hide();
    disconnect(m_proc, &LogDataProc::msgHint, this, &newLogWidget::msgHint);
    m_loop.exit(1);
}

void newLogWidget::CreatTrayMenu()
{
    m_trayMenu = new SystermTrayMenu(this);
    m_trayMenu->setObjectName(QStringLiteral("login_tray_menu"));
    m_trayMenu->setDisableIterm(true);
    connect(m_trayMenu, &SystermTrayMenu::openMainWindow, this, &newLogWidget::showNormal);
    connect(m_trayMenu, &SystermTrayMenu::quitSysterm, this, [this] {
        // Quitting ends this login with 0 as well as every other loop.
        m_loop.exit(0);
        QCoreApplication::quit();
    });
    m_trayMenu->hide();
}

void newLogWidget::creatTrayIcon()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_tray = new QSystemTrayIcon(this);
    setWindowIcon(QIcon(QStringLiteral("1.ico")));
    m_tray->setIcon(QIcon(QStringLiteral(":/res_login/toravi_outline.ico")));
    m_tray->setToolTip(QStringLiteral("ToraviAsistant"));
    m_tray->showMessage(QStringLiteral("ToraviAsistant"),
                        QStringLiteral("This is ToraviAsistant"),
                        QIcon(QStringLiteral("1.ico")),
                        10000);
    m_tray->setVisible(true);
    connect(m_tray, &QSystemTrayIcon::activated, this, &newLogWidget::iconActivated);
}

void newLogWidget::iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (!m_tray)
        return;
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
    case QSystemTrayIcon::Trigger:
        show();
        break;
    case QSystemTrayIcon::Context:
        m_trayMenu->move(QCursor::pos().x(), QCursor::pos().y() - m_trayMenu->height());
        m_trayMenu->show();
        break;
    case QSystemTrayIcon::MiddleClick:
        m_tray->showMessage(QStringLiteral("SystemTrayIcon"),
                            QStringLiteral("This is MireloSystemTrayIcon"),
                            QIcon(QStringLiteral("1.ico")),
                            10000);
        break;
    default:
        break;
    }
}

// --- accounts and password login ---------------------------------------------------------

void newLogWidget::InitUserListL()
{
    m_records = m_proc->getLocalUsersL();
    delete m_drop;
    m_drop = new DropDownBox;
    m_drop->setObjectName(QStringLiteral("DropDownBox"));
    m_drop->setContent(m_records);
    connect(m_drop, &DropDownBox::deleteAcc, this, &newLogWidget::onDeleteAcc);
    connect(m_drop, &DropDownBox::selectedAcc, this, &newLogWidget::onSelectedAcc);
    connect(m_drop, &DropDownBox::hideDropBox, this, &newLogWidget::onDropHidden);
    for (const QStringList &record : qAsConst(m_records))
        m_pwTable.insert(record.value(0), record.value(1));
}

void newLogWidget::clickItemL(QString name)
{
    const QStringList *found = nullptr;
    for (const QStringList &record : qAsConst(m_records)) {
        if (record.value(0) == name) {
            found = &record;
            break;
        }
    }
    if (!found || found->size() < 7) {
        qDebug().noquote() << QStringLiteral("valid record data: ") << name << m_records.size();
        return;
    }
    const QStringList &record = *found;
    acc_ldt->setText(name);
    checkBox_loginMirelo->setChecked(record.at(6) == QLatin1String("1"));
    const QString stored = m_pwTable.value(name);
    if (!stored.isEmpty() && !record.at(5).isEmpty()) {
        pw_ldt->setText(stored);
        checkBox_rememberpassword->setChecked(true);
        checkBox_autologin->setChecked(record.at(4) == QLatin1String("1"));
    } else {
        checkBox_rememberpassword->setChecked(false);
        pw_ldt->clear();
    }
    enter_pb->setFocus();
}

void newLogWidget::on_pw_log_pull_pb_clicked()
{
    const bool wasOpen = s_dropToggle;
    s_dropToggle = !s_dropToggle;
    if (!wasOpen && !m_pwTable.isEmpty()) {
        m_drop->move(mapToGlobal(stackedWidget->pos() + QPoint(32, 262)));
        m_drop->show();
        pw_log_pull_pb->setIcon(QIcon(QLatin1String(pullUp)));
    } else {
        m_drop->hide();
        pw_log_pull_pb->setIcon(QIcon(QLatin1String(pullDown)));
    }
}

void newLogWidget::onDropHidden()
{
    m_drop->hide();
    pw_log_pull_pb->setIcon(QIcon(QLatin1String(pullDown)));
}

void newLogWidget::onSelectedAcc(const QString &account)
{
    clickItemL(account);
    on_pw_log_pull_pb_clicked();
    adjustPwLog(false);
    verification_ldt->clear();
    verification_lbl->clear();
}

void newLogWidget::onDeleteAcc(int op_code, int index)
{
    if (op_code != 0 && index >= 0 && index < m_records.size()) {
        const QString account = m_records.at(index).value(0);
        emit uiRequest(8,
                       {account, op_code == 2 ? QStringLiteral("true") : QStringLiteral("false")});
        m_records.remove(index);
        // A forgotten account keeps no password here either.
        m_pwTable.remove(account);
        if (!m_records.isEmpty())
            acc_ldt->setText(m_records.constFirst().value(0));
        else if (acc_ldt->text() == account)
            acc_ldt->clear();
    }
    on_pw_log_pull_pb_clicked();
}

void newLogWidget::on_checkBox_rememberpassword_clicked(bool checked)
{
    Q_UNUSED(checked)
    report("DL01010003");
}

void newLogWidget::on_checkBox_autologin_clicked(bool checked)
{
    if (checked)
        checkBox_rememberpassword->setChecked(true);
    report("DL01010004");
}

void newLogWidget::on_checkBox_loginMirelo_clicked(bool checked)
{
    Q_UNUSED(checked)
    report("DL01010005");
}

void newLogWidget::on_label_register_linkActivated(const QString &link)
{
    report("DL01010001");
    const QUrl url(link);
    if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
        DesktopMask::openUrl(url);
}

void newLogWidget::on_get_pw_lbl_linkActivated(const QString &link)
{
    const QUrl url(link);
    if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
        DesktopMask::openUrl(url);
    report("DL01010002");
}

void newLogWidget::on_acc_ldt_returnPressed()
{
    pw_ldt->setFocus(Qt::OtherFocusReason);
}

void newLogWidget::on_pw_ldt_returnPressed()
{
    on_enter_pb_clicked();
}

void newLogWidget::on_enter_pb_clicked()
{
    const bool smsMode = !verification_lbl->text().isEmpty();
    qDebug().noquote() << QStringLiteral("log: ") << QStringList()
                       << (smsMode ? QStringLiteral("false") : QStringLiteral("true"));
    int request = 1;
    QStringList list;
    if (smsMode) {
        if (verification_ldt->text().isEmpty()) {
            setBottomShow(true, QStringLiteral("请输入手机验证码!"));
            return;
        }
        request = 4;
        list << verification_ldt->text();
    } else {
        if (acc_ldt->text().isEmpty()) {
            setBottomShow(true, QStringLiteral("请输入用户名!"));
            return;
        }
        if (pw_ldt->text().isEmpty()) {
            setBottomShow(true, QStringLiteral("请输入密码!"));
            return;
        }
        const QString stored = m_pwTable[acc_ldt->text()];
        const bool autoLogin = checkBox_autologin->isChecked();
        list << acc_ldt->text().trimmed();
        list << ((stored == pw_ldt->text() && autoLogin) ? QString() : pw_ldt->text().trimmed());
        list << (verification_ldt->isHidden() ? QString() : verification_ldt->text());
        list << (autoLogin                                    ? QStringLiteral("2")
                     : checkBox_rememberpassword->isChecked() ? QStringLiteral("1")
                                                              : QStringLiteral("0"));
        list << (checkBox_loginMirelo->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    enter_pb->setEnabled(false);
    report("DL01010006");
    rememberPage();
    showPage(WaitPage);
    emit uiRequest(request, list);
}

void newLogWidget::on_pushButton_clicked()
{
    showPage(PasswordPage);
    m_proc->stopLog();
    enter_pb->setEnabled(true);
}

void newLogWidget::countFailure()
{
    ++m_failures;
    // From the fifth failure on, QR codes wait a minute after the latest one.
    if (m_failures >= QrBlockFailures)
        m_qrBlock->start();
}

bool newLogWidget::qrBlocked() const
{
    return m_failures >= QrBlockFailures && m_qrBlock->isActive();
}

void newLogWidget::msgHint(int err_type, QString hint_text, QByteArray data, QImage img)
{
    qDebug().noquote() << QStringLiteral("newLogWidget::msgHint: ") << err_type
                       << QStringLiteral(", ") << hint_text.size();
    const QString account
        = QString::fromUtf8(data.left(data.indexOf('\0') < 0 ? data.size() : data.indexOf('\0')));
    switch (err_type) {
    case 0:
        countFailure();
        showPage(PasswordPage);
        head_widget->setVisible(true);
        showHint(true, hint_text);
        break;
    case 2:
        showPage(PasswordPage);
        clickItemL(account);
        showHint(true, hint_text);
        break;
    case 4:
        showPage(PasswordPage);
        showHint(true, hint_text);
        setVerificationImg(data);
        adjustPwLog(true);
        if (verification_ldt->isEnabled())
            verification_ldt->clear();
        verification_ldt->setFocus();
        break;
    case 5:
        showPage(PasswordPage);
        showHint(true, hint_text);
        adjustPwLog(true);
        verification_ldt->setFocus();
        break;
    case 7:
        showPage(PasswordPage);
        verification_lbl->setText(QStringLiteral("获取验证码"));
        adjustPwLog(true);
        showHint(true, hint_text);
        break;
    case 8:
        showHint(true, hint_text);
        break;
    case 9:
        break;
    case 10:
        showQrImage(img);
        break;
    case 11:
        rememberPage();
        showPage(QrPage);
        showHint(true, hint_text);
        break;
    case 12:
    case 16:
        rememberPage();
        showPage(WaitPage);
        log_title->hide();
        break;
    case 13:
        maskQr(true);
        break;
    case 14:
        rememberPage();
        showPage(QrPage);
        maskQr(false);
        break;
    case 15:
        clickItemL(account);
        showHint(true, hint_text);
        break;
    case 17:
        logSucessProc();
        break;
    case 18: {
        QMessageBox box;
        box.setTextFormat(Qt::PlainText);
        box.setText(hint_text);
        box.exec();
        break;
    }
    case 19:
        verification_ldt->clear();
        verification_lbl->clear();
        m_countdown->stop();
        showHint(true, hint_text);
        on_enter_pb_clicked();
        break;
    case 20:
        rememberPage();
        showPage(PasswordPage);
        showHint(true, hint_text);
        break;
    case 21:
        enter_pb->setEnabled(false);
        break;
    case 22:
        enter_pb->setEnabled(true);
        break;
    case 23:
        if (stackedWidget->currentWidget() == wait_page)
            showPage(PasswordPage);
        showHint(true, QStringLiteral("网络故障，请检查网络设置"));
        break;
    default:
        qDebug().noquote() << QStringLiteral("default");
        showPage(PasswordPage);
        showHint(true, hint_text);
        break;
    }
}

// --- codes and QR ------------------------------------------------------------------------

void newLogWidget::adjustPwLog(bool show)
{
    pw_logon_page->setFixedSize(350, show ? 585 : 525);
    move_widget->move(0, show ? 400 : 340);
    stackedWidget->resize(pw_logon_page->size());
    resize(stackedWidget->size());
    AdjustShadow();
}

void newLogWidget::setVerificationImg(const QByteArray &data)
{
    verification_lbl->clear();
    QImage image;
    image.loadFromData(data, "JPG");
    verification_lbl->setScaledContents(true);
    verification_lbl->setPixmap(QPixmap::fromImage(image));
}

void newLogWidget::getVerification(int type)
{
    emit uiRequest(type, {QString(), QString(), QString(), QString()});
}

bool newLogWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == verification_lbl && event->type() == QEvent::MouseButtonRelease) {
        if (verification_lbl->text().isEmpty()) {
            getVerification(2);
        } else if (!m_countdown->isActive()) {
            getVerification(3);
            m_countdown->start();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void newLogWidget::refreshPhoneVeriHint()
{
    --m_countdownValue;
    verification_lbl->setText(QStringLiteral("%1秒后重新获取").arg(m_countdownValue));
    if (m_countdownValue == 0) {
        m_countdownValue = 61;
        m_countdown->stop();
        verification_lbl->setText(QStringLiteral("重获校验码"));
    }
}

void newLogWidget::on_qr__log_pb_clicked()
{
    QMap<QString, QString> visit;
    visit.insert(QStringLiteral("pageName"),
                 QStringLiteral("pgid=%1;pgtitle=%2")
                     .arg(QStringLiteral("DLSJDL"), QStringLiteral("登录-手机登录")));
    visit.insert(QStringLiteral("pageUrl"), QStringLiteral("ToraviAssist://DLZMDL/DLSJDL"));
    visit.insert(QStringLiteral("expJson"), QString());
    DataCollection::getInstance()->collectData(visit, 0);
    if (qrBlocked()) {
        setBottomShow(true, QStringLiteral("请一分钟后登陆"));
        return;
    }
    on_refresh_qrcode_pb_clicked();
    report("DL01010007");
}

void newLogWidget::on_refresh_qrcode_pb_clicked()
{
    if (qrBlocked()) {
        setBottomShow(true, QStringLiteral("请一分钟后登陆"));
        return;
    }
    getVerification(5);
    report("DL02010004");
}

void newLogWidget::on_qr_back_pb_clicked()
{
    rememberPage();
    showPage(PasswordPage);
    report("DL02010003");
}

void newLogWidget::showQrImage(const QImage &img)
{
    mask_widget->setStyleSheet(QStringLiteral("QWidget{background-color:transparent;}"));
    qr_paint_lbl->setScaledContents(true);
    qr_paint_lbl->setPixmap(QPixmap::fromImage(img));
    rememberPage();
    showPage(QrPage);
    refresh_qrcode_pb->hide();
}

void newLogWidget::maskQr(bool darken)
{
    qr_paint_lbl->setScaledContents(true);
    if (darken)
        mask_widget->setStyleSheet(QLatin1String(darkMask));
    qr_paint_lbl->setPixmap(QPixmap(QLatin1String(qrMask)));
    refresh_qrcode_pb->show();
}

void newLogWidget::setToraviUrl()
{
    const QString target = m_proc
        ? m_proc->getCloudWorkBenUrl()
        : ServerHosts::productionOrigin(ServerHosts::MerchantPlatform) + QLatin1Char('/');
    const QString prefix = QStringLiteral("<a href=\"%1\"> <style> a {text-decoration: none} "
                                          "</style>")
                               .arg(target.toHtmlEscaped());
    qx_lbl->setText(prefix
                    + QStringLiteral("<a style='color:#0066ff;font:14px;font-family:Microsoft "
                                     "YaHei;'>")
                    + qx_lbl->text());
    qx_lbl->setOpenExternalLinks(true);
    qx_lbl->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    qx_lbl->setUrl(target);
    connect(qx_lbl, &QLabel::linkActivated, this, [](const QString &link) {
        DesktopMask::openUrl(QUrl(link));
        report("DL02010001");
    });
}
