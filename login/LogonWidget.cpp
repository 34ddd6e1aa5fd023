#include "LogonWidget.h"

#include "LoginHint.h"

#include "LogAccountInfoInstance.h"
#include "LogDataProc.h"
#include "LoginResources.h"
#include "mac_LogInTipsWidget.h"
#include "net/ServerHosts.h"
#include "platform/CredentialStore.h"
#include "platform/DesktopMask.h"
#include "services/MenuFunction.h"
#include "services/SystermTrayMenu.h"
#include "services/WindowManager.h"
#include "settings/UpdateVersion.h"
#include "telemetry/DataCollection.h"
#include "ui_LogonWidget.h"
#include "widgets/BasicTipsWidget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>

namespace {
const int kLoggingTickMs = 500;
const int kShownAccounts = 5;
// From this many failed logins on, the QR login is refused for a minute.
const int kQrBlockErrors = 5;
const int kBalloonMs = 10000;

QStringList fourEmpty()
{
    return {QString(), QString(), QString(), QString()};
}

// A saved row for the log: the password marker and the remembered-login cookie stay out.
QStringList maskedRow(QStringList row)
{
    for (int index : {1, 5}) {
        if (index < row.size() && !row.at(index).isEmpty())
            row[index] = QStringLiteral("***");
    }
    return row;
}

QString maskedRows(const QVector<QStringList> &rows)
{
    QStringList texts;
    for (const QStringList &row : rows)
        texts << maskedRow(row).join(QLatin1Char(','));
    return texts.join(QLatin1String("; "));
}
} // namespace

LogonWidget::LogonWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::LogonWidget)
{
    LoginResources::ensureLoaded();
    m_loggingTimer = new QTimer(this);
    m_qrBlockTimer = new QTimer(this);
    m_qrBlockTimer->setSingleShot(true);
    m_qrBlockTimer->setInterval(qrBlockMs);
    // "请一分钟后登陆!": after the minute the errors counted so far no longer refuse it.
    connect(m_qrBlockTimer, &QTimer::timeout, this, [this] { m_errorCount = 0; });

    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    init();
    ui->log_title_widget->installEventFilter(this);
}

LogonWidget::~LogonWidget()
{
    delete m_tipsDialog;
    delete ui;
}

void LogonWidget::start()
{
    // Centred in the free area of the screen, which need not start at its origin.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(BasicTipsWidget::centredIn(screen->availableGeometry(), size()));
    show();
}

void LogonWidget::finish(int code)
{
    if (m_finished)
        return;
    m_finished = true;
    emit finished(code);
}

void LogonWidget::init()
{
    initBasicAttr();
    m_returnPage = ui->log_stacked_widget->currentWidget();
    connect(ui->op_title_widget, &mac_FunctionBtn::sig_close, this, [this] {
        close();
        finish(0);
    });
    initUiSetting();
    initLogicSetting();
    MenuFunction::getInstance()->setActiveWindowObject(MenuFunction::TypeLogin, this);
}

void LogonWidget::initBasicAttr()
{
    MenuFunction::connectLoginStrip(ui->op_title_widget);
    ui->op_title_widget->hideBtn(mac_FunctionBtn::Zoom_Btn | mac_FunctionBtn::Min_Btn);
    for (QLineEdit *edit : {ui->acc_ldt, ui->pw_ldt}) {
        edit->setAttribute(Qt::WA_InputMethodEnabled, true);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    }
    ui->qx_assistant_lbl->setCursor(Qt::PointingHandCursor);
    initSettingsButton();
    initKeyringNotices();
}

void LogonWidget::initSettingsButton()
{
    // This desktop shows no menu bar before the login: the proxy and the network check are
    // reached from here, so that a network that lets traffic out only through a proxy can log in.
    auto *button = new QPushButton(ui->log_title_widget);
    button->setObjectName(QStringLiteral("settings_btn"));
    button->setFixedSize(24, 24);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(QStringLiteral("设置"));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton#settings_btn{border:none;image:url(:/Resource/NewLogon/logon_settings.png);}"
        "QPushButton#settings_btn:hover{image:url(:/Resource/NewLogon/"
        "logon_settings_movein.png);}"));
    ui->horizontalLayout->insertWidget(ui->horizontalLayout->indexOf(ui->qr_log_btn), button);
    auto *menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("settings_menu"));
    connect(menu->addAction(QStringLiteral("代理设置...")), &QAction::triggered, this, [] {
        WindowManager::getInstance()->openProxySetWindow();
    });
    connect(menu->addAction(QStringLiteral("检测网络")), &QAction::triggered, this, [] {
        WindowManager::getInstance()->openNetTestWindow();
    });
    connect(button, &QPushButton::clicked, menu, [button, menu] {
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    });
}

void LogonWidget::initKeyringNotices()
{
    // Without a keyring a remembered login is not kept: the merchant hears it when asking for one.
    for (QCheckBox *box : {ui->rememberpassword_cbox, ui->autologin_cbox}) {
        connect(box, &QCheckBox::clicked, this, [this, box](bool checked) {
            if (!checked || CredentialStore::state() != CredentialStore::State::Absent)
                return;
            box->setChecked(false);
            showKeyringNotice(LoginTexts::noKeyring());
        });
    }
}

mac_LogInTipsWidget *LogonWidget::verificationDialog()
{
    // Made when first needed, at the latest once the window stands: its first paint needs it not.
    if (m_tipsDialog)
        return m_tipsDialog;
    m_tipsDialog = new mac_LogInTipsWidget(nullptr);
    connect(
        m_tipsDialog,
        &mac_LogInTipsWidget::sig_Img_Verify,
        this,
        [this](const QString &code) {
            qDebug() << "sig_Img_Verify";
            m_imageCode = code;
            on_enter_btn_clicked();
        },
        Qt::DirectConnection);
    connect(
        m_tipsDialog,
        &mac_LogInTipsWidget::sig_Phone_Verify,
        this,
        [this](const QString &code) {
            qDebug() << "sig_Phone_Verify";
            m_smsCode = code;
            on_enter_btn_clicked();
            m_smsCode.clear();
        },
        Qt::DirectConnection);
    connect(
        m_tipsDialog,
        &mac_LogInTipsWidget::sig_getPhoneVerifyCode,
        this,
        [this] {
            m_smsCode.clear();
            getVerification(3);
        },
        Qt::DirectConnection);
    connect(
        m_tipsDialog,
        &mac_LogInTipsWidget::sig_freshImgVerify,
        this,
        [this] { getVerification(2); },
        Qt::DirectConnection);
    return m_tipsDialog;
}

void LogonWidget::initUiSetting()
{
    LogAccountInfoInstance *accounts = LogAccountInfoInstance::getInstance();
    connect(
        accounts,
        &LogAccountInfoInstance::sig_select_account,
        this,
        [this] {
            setCurrentAccount(LogAccountInfoInstance::getInstance()->getMainLogPageAccount());
        },
        Qt::DirectConnection);
    connect(
        accounts,
        &LogAccountInfoInstance::sig_add_account,
        this,
        [this] {
            ui->acc_ldt->clear();
            ui->pw_ldt->clear();
        },
        Qt::DirectConnection);
    connect(
        accounts,
        &LogAccountInfoInstance::sig_remove_account,
        this,
        [this](const QString &account) {
            emit uiRequest(8, {account, QStringLiteral("false")});
        },
        Qt::DirectConnection);

    connect(m_loggingTimer,
            &QTimer::timeout,
            this,
            &LogonWidget::loggingHintStep,
            Qt::DirectConnection);
    ui->enter_btn->setShortcut(QKeySequence(Qt::Key_Return));
    initDownloadQx();
}

void LogonWidget::initLoggingHintTimer()
{
    connect(m_loggingTimer, &QTimer::timeout, this, &LogonWidget::loggingHintStep);
}

void LogonWidget::initLogicSetting()
{
    m_proc = new LogDataProc(this, LogDataProc::Start::Later);
    connect(this, &LogonWidget::uiRequest, m_proc, &LogDataProc::uiRequest);
    connect(m_proc, &LogDataProc::msgHint, this, &LogonWidget::msgHint);
    connect(m_proc, &LogDataProc::setLogInfo, this, &LogonWidget::setCurrentAccount);
    m_versionChecker = UpdateVersion::instance();
    connect(m_proc,
            &LogDataProc::updateVersionInfo,
            m_versionChecker,
            &UpdateVersion::updateVersionInfo);

    ui->log_stacked_widget->setStyleSheet(
        QStringLiteral("QWidget#log_stacked_widget{background-color:transparent}"));
    showPage(ui->pw_log_page);
}

void LogonWidget::InitUserListL()
{
    m_savedRows = m_proc->getLocalUsersL();
    QVector<account_data> accounts;
    for (int i = 0; i < m_savedRows.size() && i < kShownAccounts; ++i) {
        const QStringList &row = m_savedRows.at(i);
        account_data entry;
        entry.account = row.value(0);
        accounts.append(entry);
        qDebug().noquote() << maskedRow(row).join(QLatin1Char(','));
    }
    const bool taken = LogAccountInfoInstance::getInstance()->setLogAccountInfo(accounts);
    qDebug().noquote() << "v_accountInfo.size(): " << accounts.size()
                       << ", ret: " << (taken ? "true" : "false");
    if (!m_savedRows.isEmpty() && m_savedRows.first().value(4) == QLatin1String("1"))
        setCurrentAccount(m_savedRows.first().value(0));
    for (const QStringList &row : qAsConst(m_savedRows))
        m_savedPasswords.insert(row.value(0), row.value(1));
}

void LogonWidget::initDownloadQx()
{
    const QString root
        = ServerHosts::productionOrigin(ServerHosts::MerchantPlatform) + QLatin1Char('/');
    ui->qx_assistant_lbl->setText(
        QStringLiteral("<a style='color:#0066ff; text-decoration:none; font-size:14px; "
                       "font-family:Microsoft YaHei;' href='%1'>Toravi助手</a>")
            .arg(root));
    // The program opens the link itself: with the desktop's mask, and its use is recorded.
    ui->qx_assistant_lbl->setOpenExternalLinks(false);
    // "使用", the link and "手机版扫码登录" in one row at their whole widths, centred where the
    // form centres it.
    QWidget *row = ui->frame_qr_hint;
    const int centre = row->geometry().center().x();
    int x = ui->use_lbl->x();
    for (QLabel *label : std::initializer_list<QLabel *> {
             ui->use_lbl, ui->qx_assistant_lbl, ui->scan_qr_hint_lbl}) {
        label->ensurePolished();
        const int width = qMax(label->width(), label->sizeHint().width());
        label->setGeometry(x, label->y(), width, label->height());
        x += width + 1;
    }
    const int rowWidth = qMax(row->width(), x + ui->use_lbl->x());
    row->setGeometry(centre - rowWidth / 2, row->y(), rowWidth, row->height());
}

void LogonWidget::CreatTrayMenu()
{
    m_trayMenu = new SystermTrayMenu(this);
    m_trayMenu->setDisableIterm(true);
    connect(m_trayMenu, &SystermTrayMenu::openMainWindow, this, &QWidget::showNormal);
    connect(m_trayMenu, &SystermTrayMenu::quitSysterm, this, [] { QCoreApplication::quit(); });
    m_trayMenu->hide();
    m_trayMenu->installEventFilter(this);
}

void LogonWidget::creatTrayIcon()
{
    CreatTrayMenu();
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_trayIcon = new QSystemTrayIcon(this);
    m_trayIcon->setContextMenu(m_trayMenu);
    const QIcon appIcon(QStringLiteral(":/1.ico"));
    setWindowIcon(appIcon);
    m_trayIcon->setIcon(QIcon(QStringLiteral(":/Resource/Common/mac_tray.png")));
    m_trayIcon->setToolTip(QStringLiteral("ToraviAsistant"));
    m_trayIcon->showMessage(QStringLiteral("ToraviAsistant"),
                            QStringLiteral("This is ToraviAsistant"),
                            appIcon,
                            kBalloonMs);
    m_trayIcon->setVisible(true);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &LogonWidget::iconActivated);
}

void LogonWidget::iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (!m_trayIcon)
        return;
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
    case QSystemTrayIcon::Trigger:
        showNormal();
        break;
    case QSystemTrayIcon::Context: {
        if (!m_trayMenu) {
            m_trayMenu = new SystermTrayMenu;
            connect(
                m_trayMenu, &SystermTrayMenu::quitSysterm, this, [] { QCoreApplication::quit(); });
            m_trayMenu->installEventFilter(this);
        }
        const QPoint cursor = QCursor::pos();
        m_trayMenu->show();
        m_trayMenu->move(cursor.x(), cursor.y() - m_trayMenu->height());
        break;
    }
    case QSystemTrayIcon::MiddleClick:
        m_trayIcon->showMessage(QStringLiteral("SystemTrayIcon"),
                                QStringLiteral("This is MireloSystemTrayIcon"),
                                QIcon(QStringLiteral(":/1.ico")),
                                kBalloonMs);
        break;
    default:
        break;
    }
}

void LogonWidget::getVerification(int veri_type)
{
    emit uiRequest(veri_type, fourEmpty());
}

void LogonWidget::showPage(QWidget *page)
{
    ui->log_stacked_widget->setCurrentWidget(page);
}

void LogonWidget::showHint(int type, const QString &text, const QByteArray &data)
{
    switch (type) {
    case 0:
        verificationDialog()->showErrorMsgDlg(text);
        break;
    case 1:
        verificationDialog()->showImgVerifyDlg(data);
        break;
    case 2:
        verificationDialog()->setImgVerifyErrorMsg(text);
        break;
    case 3:
        verificationDialog()->showPhoneVerifyDLg(text);
        break;
    case 6:
        verificationDialog()->setPhoneVerifyErrorMsg(text);
        break;
    default:
        break;
    }
    ui->enter_btn->setEnabled(true);
    verificationDialog()->show();
}

void LogonWidget::showErrorNotice(const QString &text)
{
    showHint(0, text);
}

void LogonWidget::showKeyringNotice(const QString &text)
{
    verificationDialog()->showErrorMsgDlg(text, LoginTexts::keyringHeading());
    ui->enter_btn->setEnabled(true);
    verificationDialog()->show();
}

bool LogonWidget::qrLoginBlocked() const
{
    return m_errorCount >= kQrBlockErrors;
}

void LogonWidget::countError()
{
    ++m_errorCount;
    if (m_errorCount == kQrBlockErrors)
        m_qrBlockTimer->start(qrBlockMs);
}

void LogonWidget::msgHint(int err_type, QString hint_text, QByteArray data, QImage img)
{
    qDebug() << "LogonWidget::msgHint: " << err_type << hint_text;
    const bool loggingShown = ui->log_stacked_widget->currentWidget() == ui->logging_page;
    switch (err_type) {
    case HintRefused:
        countError();
        showPage(ui->pw_log_page);
        ui->qr_log_btn->setVisible(true);
        showErrorNotice(hint_text);
        break;
    case HintNotice:
    case HintCaptchaWrong:
        showPage(ui->pw_log_page);
        showErrorNotice(hint_text);
        break;
    case HintKeyring:
        showPage(ui->pw_log_page);
        showKeyringNotice(hint_text);
        break;
    case HintNeedCaptcha:
        showPage(ui->pw_log_page);
        if (!data.isEmpty())
            showHint(1, hint_text, data);
        break;
    case HintSmsCodeWrong:
        showHint(6, hint_text);
        break;
    case HintNeedSmsCode:
        showPage(ui->pw_log_page);
        showHint(3, hint_text);
        break;
    case HintNotSettled:
    case HintUnsupportedUser:
        showPage(m_returnPage);
        showErrorNotice(hint_text);
        break;
    case HintNone:
        break;
    case HintQrPicture:
        setQrImg(img);
        break;
    case HintQrScanned:
        ui->qr_stacked_widget->setCurrentWidget(ui->qr_waiting_authorized_page);
        break;
    case HintQrConfirmed:
    case HintCredentialsAccepted:
    case HintLogging:
        // A cancelled login goes on at the processor; its progress is not shown any more.
        if (m_loginCancelled)
            break;
        showPage(ui->logging_page);
        break;
    case HintQrExpired:
        ui->qr_hint_frame->show();
        ui->qr_stacked_widget->setCurrentWidget(ui->qr_waiting_refreshed_page);
        break;
    case HintQrRefresh:
        ui->qr_stacked_widget->setCurrentWidget(ui->qr_waiting_refreshed_page);
        showErrorNotice(hint_text);
        break;
    case HintQrFailed:
        showPage(ui->qr_log_page);
        ui->qr_stacked_widget->setCurrentWidget(ui->qr_waiting_refreshed_page);
        showErrorNotice(hint_text);
        break;
    case HintLoginComplete:
        if (m_loginCancelled) {
            qDebug() << "LogonWidget::msgHint: login was cancelled";
            break;
        }
        logSucessProc();
        break;
    case HintMessageBox: {
        QMessageBox box;
        box.setText(hint_text);
        box.exec();
        break;
    }
    case HintLoginAgain:
        showPage(ui->pw_log_page);
        on_enter_btn_clicked();
        break;
    case HintEnableLogin:
        ui->enter_btn->setEnabled(true);
        break;
    case HintNetworkHiccup:
        if (loggingShown)
            showPage(m_returnPage);
        showErrorNotice(hint_text);
        break;
    default:
        qDebug() << "default";
        if (loggingShown)
            showPage(m_returnPage);
        showErrorNotice(hint_text);
        break;
    }
}

void LogonWidget::logSucessProc()
{
    if (m_trayIcon)
        m_trayIcon->hide();
    disconnect(m_proc, &LogDataProc::msgHint, this, &LogonWidget::msgHint);
    finish(1);
}

void LogonWidget::setCurrentAccount(QString name)
{
    QStringList row;
    for (const QStringList &saved : qAsConst(m_savedRows)) {
        if (saved.value(0) == name) {
            row = saved;
            break;
        }
    }
    qDebug().noquote() << "CurrentAccount: " << maskedRow(row).join(QLatin1Char(','));
    if (row.size() <= 5) {
        qDebug().noquote() << "valid record data: " << name << ", " << maskedRows(m_savedRows);
        return;
    }
    const QString savedPassword = m_savedPasswords.value(name);
    ui->acc_ldt->setText(name);
    if (!savedPassword.isEmpty() && !row.at(5).isEmpty()) {
        ui->pw_ldt->setText(savedPassword);
        ui->rememberpassword_cbox->setChecked(true);
        ui->autologin_cbox->setChecked(row.at(4) == QLatin1String("1"));
    } else {
        ui->rememberpassword_cbox->setChecked(false);
        ui->pw_ldt->clear();
        // A password was remembered, but the keyring, locked, gone or come back without it, did
        // not give its login: said once.
        if (savedPassword.isEmpty() || m_keyringLockSaid)
            return;
        m_keyringLockSaid = true;
        const CredentialStore::State keyring = CredentialStore::state();
        if (keyring == CredentialStore::State::Locked)
            showKeyringNotice(LoginTexts::keyringLocked());
        else if (keyring == CredentialStore::State::Absent)
            showKeyringNotice(LoginTexts::noKeyring());
        else
            showKeyringNotice(LoginTexts::keyringEmpty());
    }
}

void LogonWidget::on_enter_btn_clicked()
{
    int type = 1;
    QStringList request;
    if (!m_smsCode.isEmpty()) {
        type = 4;
        request << m_smsCode;
    } else {
        const QString account = ui->acc_ldt->text();
        if (account.isEmpty()) {
            showErrorNotice(QStringLiteral("请输入用户名!"));
            return;
        }
        const QString password = ui->pw_ldt->text();
        if (password.isEmpty()) {
            showErrorNotice(QStringLiteral("请输入密码!"));
            return;
        }
        if (m_savedPasswords.contains(QStringLiteral("account"))
            && m_savedPasswords.value(account) != password) {
            countError();
            showErrorNotice(QStringLiteral("账户和密码不匹配，请确认后输入!"));
            return;
        }
        const bool autoLogin = ui->autologin_cbox->isChecked();
        const bool savedPasswordKept = m_savedPasswords.value(account) == password && autoLogin;
        QString mode = QStringLiteral("0");
        if (autoLogin)
            mode = QStringLiteral("2");
        else if (ui->rememberpassword_cbox->isChecked())
            mode = QStringLiteral("1");
        request << account.trimmed() << (savedPasswordKept ? QString() : password.trimmed())
                << m_imageCode << mode << QStringLiteral("0");
        m_imageCode.clear();
    }
    ui->enter_btn->setEnabled(false);
    DataCollection::getInstance()->collectData(QStringLiteral("DL01010006"), QByteArray());
    m_loginCancelled = false;
    m_returnPage = ui->log_stacked_widget->currentWidget();
    showPage(ui->logging_page);
    emit uiRequest(type, request);
}

void LogonWidget::on_qr_log_btn_clicked()
{
    QMap<QString, QString> visit;
    visit.insert(QStringLiteral("pageName"),
                 QStringLiteral("pgid=%1;pgtitle=%2")
                     .arg(QStringLiteral("DLSJDL"), QStringLiteral("登录-手机登录")));
    visit.insert(QStringLiteral("pageUrl"), QStringLiteral("ToraviAssist://DLZMDL/DLSJDL"));
    visit.insert(QStringLiteral("expJson"), QString());
    DataCollection::getInstance()->collectData(visit, 0);
    if (qrLoginBlocked()) {
        showErrorNotice(QStringLiteral("请一分钟后登陆!"));
        return;
    }
    refreshQrCode();
    DataCollection::getInstance()->collectData(QStringLiteral("DL01010007"), QByteArray());
}

void LogonWidget::refreshQrCode()
{
    if (qrLoginBlocked()) {
        showErrorNotice(QStringLiteral("请一分钟后登陆!"));
        return;
    }
    m_loginCancelled = false;
    emit uiRequest(5, fourEmpty());
    DataCollection::getInstance()->collectData(QStringLiteral("DL02010004"), QByteArray());
}

void LogonWidget::on_refresh_qr_btn_clicked()
{
    refreshQrCode();
}

void LogonWidget::on_refresh_qrcode_btn_clicked()
{
    refreshQrCode();
}

void LogonWidget::setQrImg(const QImage &img)
{
    const QPixmap picture = QPixmap::fromImage(img);
    for (QLabel *label : {ui->paint_qr_lbl, ui->paint_qr_region_lbl}) {
        label->setScaledContents(true);
        label->setPixmap(picture);
    }
    showPage(ui->qr_log_page);
    ui->qr_stacked_widget->setCurrentWidget(ui->qr_waiting_scanned_page);
}

void LogonWidget::on_pw_log_btn_clicked()
{
    showPage(ui->pw_log_page);
    m_returnPage = ui->pw_log_page;
    emit uiRequest(9, {});
}

void LogonWidget::on_cancel_log_btn_clicked()
{
    // The login under way is stopped at the processor too, and whatever it still reports of
    // that login no longer opens the workbench.
    m_loginCancelled = true;
    m_proc->stopLog();
    showPage(m_returnPage);
    ui->enter_btn->setEnabled(true);
}

void LogonWidget::on_log_stacked_widget_currentChanged(int index)
{
    QWidget *page = ui->log_stacked_widget->widget(index);
    ui->qr_log_btn->setVisible(page == ui->pw_log_page);
    if (page == ui->logging_page)
        m_loggingTimer->start(kLoggingTickMs);
    else
        m_loggingTimer->stop();
}

void LogonWidget::loggingHintStep()
{
    static const char *const texts[] = {"正在登录.", "正在登录..", "正在登录..."};
    ui->logging_hint_label->setText(QString::fromUtf8(texts[m_loggingStep % 3]));
    ++m_loggingStep;
}

void LogonWidget::on_pull_pb_clicked()
{
    if (m_optionsClosed) {
        ui->hint_stacked_widget->setCurrentWidget(ui->op_page);
        ui->pull_pb->setIcon(QIcon(QStringLiteral(":/Resource/NewLogon/pull_up_gray.png")));
    } else {
        ui->hint_stacked_widget->setCurrentWidget(ui->empty_page);
        ui->pull_pb->setIcon(QIcon(QStringLiteral(":/Resource/NewLogon/pull_down_gray.png")));
    }
    m_optionsClosed = !m_optionsClosed;
}

QString LogonWidget::getDownloadPhoneUrl()
{
    return ServerHosts::productionOrigin(ServerHosts::MerchantPlatform)
        + QStringLiteral("/zorpweb/download.htm");
}

void LogonWidget::on_download_btn_clicked()
{
    DesktopMask::openUrl(QUrl(getDownloadPhoneUrl()));
}

void LogonWidget::on_qx_assistant_lbl_linkActivated(const QString &link)
{
    DesktopMask::openUrl(QUrl(link));
    DataCollection::getInstance()->collectData(QStringLiteral("DL02010001"), QByteArray());
}

void LogonWidget::on_label_register_linkActivated(const QString &link)
{
    DataCollection::getInstance()->collectData(QStringLiteral("DL01010001"), QByteArray());
    DesktopMask::openUrl(QUrl(link));
}

void LogonWidget::on_get_pw_lbl_linkActivated(const QString &link)
{
    DesktopMask::openUrl(QUrl(link));
    DataCollection::getInstance()->collectData(QStringLiteral("DL01010002"), QByteArray());
}

bool LogonWidget::eventFilter(QObject *watched, QEvent *event)
{
    return QWidget::eventFilter(watched, event);
}

void LogonWidget::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    m_windowPos = pos();
    m_lastGlobalPos = event->globalPos();
    QWidget::mousePressEvent(event);
}

void LogonWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed) {
        move(pos() + event->globalPos() - m_lastGlobalPos);
        m_lastGlobalPos = event->globalPos();
    }
    QWidget::mouseMoveEvent(event);
}

void LogonWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}

void LogonWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_painted)
        return;
    m_painted = true;
    // The window stands first; the keyring, the proxy and the first requests come after.
    QTimer::singleShot(0, this, &LogonWidget::begin);
}

void LogonWidget::begin()
{
    m_beginning = true;
    // The tray asks the desktop's bus; both stand before the keyring may wait.
    creatTrayIcon();
    verificationDialog();
    emit firstPainted();
    m_proc->begin();
    InitUserListL();
    m_accountsRead = true;
    m_beginning = false;
    if (m_releaseAsked)
        deleteLater();
}

void LogonWidget::release()
{
    // A close or login answered inside the keyring's wait: the window goes once it returned.
    if (m_beginning) {
        m_releaseAsked = true;
        return;
    }
    deleteLater();
}

void LogonWidget::closeEvent(QCloseEvent *event)
{
    // However the window is closed (its button, the menu, the window manager), the program
    // must not wait on an invisible window.
    if (m_tipsDialog)
        m_tipsDialog->hide();
    finish(0);
    QWidget::closeEvent(event);
}
