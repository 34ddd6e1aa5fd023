/*
 * Lays out a fixed-size frameless dialog that tries proxy settings against the platform's address
 * without saving them. A press of the test button copies the fields into proxypara, remembers the
 * program's current proxy once, applies the typed one and sends a request through m_manager. The
 * reply comes back to onTestReply, which reduces it to success or failure for connecttestproc;
 * that restores the former proxy, shows the result and enables the button again. The destructor
 * restores too, so a test cut short does not leave its proxy behind. Minimise, close and cancel
 * are only signalled through windowCmd, for the owner to act on.
 */
#include "AgencySetDlg.h"

#include "ConnectResultDlg.h"
#include "ProxyAddress.h"

#include "app/CommonData.h"
#include "net/LimitedAccessManager.h"
#include "net/ProxyInForce.h"
#include "netdiag/TestNetDlg.h"
#include "services/FrameResources.h"
#include "telemetry/DataCollection.h"
#include "widgets/tables/SingleLinePaste.h"

#include <QBitmap>
#include <QComboBox>
#include <QDebug>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>

// Shared by all instances and kept after a dialog is gone. While it is -1, choosing type 0 sends
// no report, so filling the combo box of the first dialog is not counted as a user's choice.
int AgencySetDlg::s_lastType = -1;

namespace {
// The order matters: initOk and initCancel list their styles as normal, hovered, pressed, and
// initStyle pairs the two lists by index.
const QVector<QEvent::Type> kLookEvents
    = {QEvent::HoverLeave, QEvent::HoverEnter, QEvent::MouseButtonPress};

// Sends a usage code with an empty payload; the code alone tells which action was taken.
void report(const char *code)
{
    DataCollection::getInstance()->collectData(QLatin1String(code), QByteArray());
}

// Builds the shape for setMask: pixels of color1 stay visible and those of color0 are cut away.
// The fill comes first because a new bitmap has undefined content, which would leave random pixels
// showing at the corners.
QBitmap roundedMask(const QSize &size, int radius)
{
    QBitmap mask(size);
    mask.fill(Qt::color0);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::color1);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRect(QPoint(0, 0), size), radius, radius);
    return mask;
}
} // namespace

// Every input and button must exist before InitStyle runs, because filling the combo box there
// already calls the type slot, which uses m_test and all five line edits. The widgets are children
// of the dialog or of its bottom strip, so Qt deletes them with it.
AgencySetDlg::AgencySetDlg(QWidget *parent)
    : QDialog(parent)
{
    FrameResources::ensureLoaded();
    // Registers the compiled-in resources by hand, which Qt needs when they are linked from a
    // static library; the icons and style sheets are then found under ":/".
    Q_INIT_RESOURCE(settingswindows);
    setObjectName(QStringLiteral("AgencySetDlg"));
    setWindowTitle(QStringLiteral("代理设置"));
    // Without a system frame there are no title bar buttons, hence the dialog's own m_min and
    // m_close.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(410, 500);

    const QString labelStyle = QStringLiteral("font-size:12px;font-family:\"微软雅黑\";");
    auto *title = new QLabel(QStringLiteral("代理设置"), this);
    title->setObjectName(QStringLiteral("label"));
    title->setStyleSheet(
        QStringLiteral("font-size:14px;font-weight:bold;font-family:\"微软雅黑\";"));
    title->setGeometry(30, 24, 200, 24);
    const auto caption = [this, &labelStyle](const QString &text, const char *name, int x, int y) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setStyleSheet(labelStyle);
        label->setGeometry(x, y, 120, 18);
    };
    const auto field = [this](const char *name, int x, int y) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setGeometry(x, y, 120, 34);
        return edit;
    };
    caption(QStringLiteral("类型"), "label_2", 70, 76);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("comboBox_agencytype"));
    m_type->setGeometry(70, 98, 120, 34);
    caption(QStringLiteral("用户名"), "label_3", 70, 146);
    m_user = field("lineEdit_username", 70, 168);
    caption(QStringLiteral("端口"), "label_4", 70, 216);
    m_port = field("lineEdit_port", 70, 238);
    // Digits only while typing; a paste leaves out the rest and says so.
    m_port->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[0-9]{0,5}$")), m_port));
    // The validator takes zero to five digits, so an empty field and 99999 both get past it;
    // whether address and port can name a proxy is asked only when a test starts.
    SingleLinePaste::setTips(m_port, QStringLiteral("端口只能输入数字，已去掉其他字符"), QString());
    caption(QStringLiteral("地址"), "label_5", 220, 76);
    m_addr = field("lineEdit_addr", 220, 98);
    caption(QStringLiteral("密码"), "label_6", 220, 146);
    m_password = field("lineEdit_password", 220, 168);
    m_password->setEchoMode(QLineEdit::Password);
    caption(QStringLiteral("域"), "label_7", 220, 216);
    m_domain = field("lineEdit_domain", 220, 238);

    m_test = new QPushButton(QStringLiteral("测试"), this);
    m_test->setObjectName(QStringLiteral("pushButton_agencytest"));
    m_test->setGeometry(250, 288, 90, 30);
    m_test->setIcon(QIcon(QStringLiteral(":/res_login/test_initial.png")));
    m_test->setStyleSheet(QStringLiteral("color:#666666;font-size:12px;"));
    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_ok->setObjectName(QStringLiteral("pushButton_agencyok"));
    m_ok->setGeometry(35, 338, 340, 40);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("pushButton_agencycancel"));
    m_cancel->setGeometry(35, 390, 340, 40);
    m_min = new QPushButton(this);
    m_min->setObjectName(QStringLiteral("pushButton_min"));
    m_min->setGeometry(346, 0, 27, 27);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButton_close"));
    m_close->setGeometry(373, 0, 27, 27);

    auto *strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("frame"));
    strip->setStyleSheet(QStringLiteral("QFrame#frame{background-color:rgb(248, 248, 248);}"));
    strip->setGeometry(0, 450, 410, 50);
    auto *hint = new QLabel(QStringLiteral("诊断并修复网络问题，请点击 "), strip);
    hint->setObjectName(QStringLiteral("label_8"));
    hint->setStyleSheet(labelStyle);
    hint->setGeometry(90, 16, 170, 18);
    m_testIps = new QPushButton(QStringLiteral("一键检测"), strip);
    m_testIps->setObjectName(QStringLiteral("pushButton_test_ips"));
    m_testIps->setGeometry(260, 12, 70, 26);
    m_testIps->setCursor(Qt::PointingHandCursor);
    m_testIps->setStyleSheet(QStringLiteral(
        "QPushButton{border:0px;background:transparent;color:rgb(0, 146, 255);font-size:14px;}"));
    // Buttons in a QDialog are auto-default by default, so Enter in a line edit would press one of
    // them, for instance starting a test while the user is still typing.
    for (QPushButton *button : {m_test, m_ok, m_cancel, m_min, m_close, m_testIps})
        button->setAutoDefault(false);

    // WA_Hover makes Qt send the HoverEnter and HoverLeave events that eventFilter uses to switch
    // the looks.
    for (QPushButton *button : {m_ok, m_cancel, m_test}) {
        button->setAttribute(Qt::WA_Hover);
        button->installEventFilter(this);
    }
    InitStyle();

    m_manager = new LimitedAccessManager(this);
    // Every reply of this manager ends in onTestReply, aborted ones included, so that slot has to
    // tell the current reply from older ones.
    connect(m_manager, &QNetworkAccessManager::finished, this, &AgencySetDlg::onTestReply);
    connect(this,
            &AgencySetDlg::clearAccessCache,
            NetWorkProc::getInstance(),
            &NetWorkProc::clearAccessCache);

    connect(m_min, &QPushButton::clicked, this, &AgencySetDlg::on_pushButton_min_clicked);
    connect(m_close, &QPushButton::clicked, this, &AgencySetDlg::on_pushButton_close_clicked);
    connect(m_ok, &QPushButton::clicked, this, &AgencySetDlg::on_pushButton_agencyok_clicked);
    connect(
        m_cancel, &QPushButton::clicked, this, &AgencySetDlg::on_pushButton_agencycancel_clicked);
    connect(m_test, &QPushButton::clicked, this, &AgencySetDlg::on_pushButton_agencytest_clicked);
    connect(m_testIps, &QPushButton::clicked, this, &AgencySetDlg::on_pushButton_test_ips_clicked);
}

AgencySetDlg::~AgencySetDlg()
{
    // Closed while a test runs: the tested proxy must not outlive the dialog.
    restoreProxyAfterTest();
}

QString AgencySetDlg::testUrl()
{
    return CommonData::getInstance()->getBasepath(true);
}

// Sets the looks and then fills the type list, whose first entry also brings the fields into their
// starting state.
void AgencySetDlg::InitStyle()
{
    initOk();
    initCancel();
    initLineedit(false);
    m_min->setIcon(QIcon(QStringLiteral(":/res_login/min.png")));
    m_min->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:0px;}"
                                        "QPushButton:hover{background:rgb(238, 238, 238);}"));
    m_close->setIcon(QIcon(QStringLiteral(":/res_login/close.png")));
    m_close->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:0px;}"
                                          "QPushButton:hover{background:red;}"));
    m_close->installEventFilter(this);
    QFile combo(QStringLiteral(":/qss/comboboxsmall.qss"));
    // If the style sheet cannot be opened, the combo box simply keeps its default look.
    if (combo.open(QIODevice::ReadOnly))
        m_type->setStyleSheet(QString::fromUtf8(combo.readAll()));
    setStyleSheet(QStringLiteral("QDialog#AgencySetDlg{background-color:white;}"));
    setMask(roundedMask(size(), 16));
    // Connected before the items are added on purpose: the first addItem moves the index from -1
    // to 0, and the slot then disables the inputs and the test button for "no proxy". Connected
    // later, the dialog would open with everything enabled. The order of the items gives the type
    // numbers 0, 1 and 2 used throughout.
    connect(m_type,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &AgencySetDlg::on_comboBox_agencytype_currentIndexChanged);
    m_type->addItem(QStringLiteral("不使用代理"));
    m_type->addItem(QStringLiteral("使用http代理"));
    m_type->addItem(QStringLiteral("使用浏览器设置"));
}

void AgencySetDlg::initOk()
{
    const QString look = QStringLiteral("QPushButton{border-image:url(:%1); color:#ffffff;"
                                        "font-size:14px;border-radius:4px;border:0px}");
    initStyle(m_ok,
              kLookEvents,
              {look.arg(QStringLiteral("/res_login/enter_initial.png")),
               look.arg(QStringLiteral("/res_login/enter_in.png")),
               look.arg(QStringLiteral("/res_login/enter_clicked.png"))});
}

void AgencySetDlg::initCancel()
{
    const QString look
        = QStringLiteral("QPushButton{border-image:url(:%1); color:#666666;font-size:14px;"
                         "font-family:\"微软雅黑\";border-radius:4px;border:0px}");
    initStyle(m_cancel,
              kLookEvents,
              {look.arg(QStringLiteral("/res_login/cancel_initial.png")),
               look.arg(QStringLiteral("/res_login/cancel_in.png")),
               look.arg(QStringLiteral("/res_login/cancel_clicked.png"))});
}

// Changes the colours only; whether a field accepts input is set separately with setEnabled by the
// type slot.
void AgencySetDlg::initLineedit(bool enabled)
{
    const QString style = enabled
        ? QStringLiteral("QLineEdit{border: 1px solid rgb(221, 221, 221);border-radius: 4px;}")
        : QStringLiteral("QLineEdit{border: 1px solid rgb(221, 221, 221);border-radius: 4px;"
                         "background:rgb(248, 248, 248);}");
    for (QLineEdit *edit : {m_addr, m_port, m_user, m_password, m_domain})
        edit->setStyleSheet(style);
}

// Pairs event types with styles by position and stops at the shorter list, so a surplus on either
// side is ignored. With the lists used here HoverLeave gets the initial picture, HoverEnter the
// hovered one and MouseButtonPress the clicked one.
void AgencySetDlg::initStyle(QWidget *widget,
                             const QVector<QEvent::Type> &types,
                             const QStringList &styles)
{
    QMap<QEvent::Type, QString> looks;
    for (int i = 0; i < types.size() && i < styles.size(); ++i)
        looks.insert(types.at(i), styles.at(i));
    m_looks.initWdgets(widget, looks);
}

// Only changes looks and passes each event on to QDialog, so clicks still reach the buttons.
bool AgencySetDlg::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((watched == m_ok || watched == m_cancel) && kLookEvents.contains(type))
        m_looks.setCurStyle(static_cast<QWidget *>(watched), type);
    // The close button turns red under the mouse, so its icon becomes white for as long as the
    // pointer is over it.
    if (watched == m_close) {
        if (type == QEvent::Enter)
            m_close->setIcon(QIcon(QStringLiteral(":/res_login/close_white.png")));
        else if (type == QEvent::Leave)
            m_close->setIcon(QIcon(QStringLiteral(":/res_login/close.png")));
    }
    return QDialog::eventFilter(watched, event);
}

// Runs for the user's choices and also once while InitStyle fills the list. Each type decides
// which fields can be edited: 0 none, 1 all but the domain, 2 none.
void AgencySetDlg::on_comboBox_agencytype_currentIndexChanged(int index)
{
    qDebug() << "index: " << index;
    switch (index) {
    case 0:
        m_test->setEnabled(false);
        for (QLineEdit *edit : {m_addr, m_port, m_user, m_password, m_domain})
            edit->setEnabled(false);
        initLineedit(false);
        // In the first dialog of a run s_lastType is still -1 here, so nothing is sent; it becomes
        // 0 below, and a later return from type 1 to type 0 is reported.
        if (s_lastType != -1)
            report("DL03010002");
        break;
    case 1:
        m_test->setEnabled(true);
        for (QLineEdit *edit : {m_addr, m_port, m_user, m_password})
            edit->setEnabled(true);
        m_domain->setEnabled(false);
        initLineedit(true);
        report("DL03010003");
        break;
    case 2:
        for (QLineEdit *edit : {m_addr, m_port, m_user, m_password, m_domain})
            edit->setEnabled(false);
        initLineedit(false);
        report("DL03010004");
        break;
    default:
        break;
    }
    s_lastType = index;
}

// Copies the form into proxypara, which both the program-wide proxy and the test request are then
// built from.
void AgencySetDlg::getUIData()
{
    proxypara.type = m_type->currentIndex();
    if (proxypara.type == 2) {
        // Splits at the first colon: "proxyhost:8080" gives server "proxyhost" and port "8080".
        // Without a colon the whole text is the server and the port stays empty.
        const int colon = m_browserProxy.indexOf(QLatin1Char(':'));
        proxypara.serverip = colon < 0 ? m_browserProxy : m_browserProxy.left(colon);
        proxypara.serverport = colon < 0 ? QString() : m_browserProxy.mid(colon + 1);
        proxypara.username = m_user->text();
        proxypara.password = m_password->text();
        qDebug().noquote() << "proxypara.serverip: " << proxypara.serverip << ", "
                           << proxypara.serverport;
        return;
    }
    proxypara.serverip = m_addr->text();
    proxypara.serverport = m_port->text();
    proxypara.username = m_user->text();
    proxypara.password = m_password->text();
    proxypara.domain = m_domain->text();
}

// Starts a test; the outcome arrives later through onTestReply. The order is: read the form, check
// it, save the present proxy, apply the typed one, send.
void AgencySetDlg::on_pushButton_agencytest_clicked()
{
    getUIData();
    qDebug() << "AgencySetDlg, proxypara.type: " << proxypara.type;
    // A pair that cannot name a proxy is told by its field: no test could reach one.
    if (proxypara.type == 1
        && !ProxyAddress::acceptOrSay(this, proxypara.serverip, proxypara.serverport))
        return;
    // A test is no choice: the program's proxy comes back when it ends.
    if (!m_restorePending) {
        // Saved only when no restore is outstanding. Choosing type 1 enables the button again
        // while a test runs, so a second press can come before the first has ended; saving then
        // would take the proxy under test for the program's own. The system setting is kept apart
        // because it is a factory and not a single proxy.
        m_proxyBeforeTest = QNetworkProxy::applicationProxy();
        m_systemProxyBeforeTest = QNetworkProxyFactory::usesSystemConfiguration();
        m_restorePending = true;
    }
    ProxyInForce::apply(proxypara);
    m_success = false;
    // The disabled button also marks a test as running: connecttestproc ignores results while it
    // is enabled.
    m_test->setEnabled(false);

    // The test goes through the typed proxy itself, also to a loopback platform address
    // (which the program-wide proxy would pass by).
    bool ok = false;
    const int port = proxypara.serverport.toInt(&ok, 10);
    // DefaultProxy makes the manager follow the application's proxy; it stays for types 0 and 2,
    // and only type 1 names a proxy explicitly. A port text that is no number becomes 0.
    QNetworkProxy proxy(QNetworkProxy::DefaultProxy);
    if (proxypara.type == 1)
        proxy = QNetworkProxy(QNetworkProxy::HttpProxy,
                              proxypara.serverip,
                              quint16(ok ? port : 0),
                              proxypara.username,
                              proxypara.password);
    m_manager->setProxy(proxy);
    if (QNetworkReply *old = m_pending) {
        // Cleared before abort, because abort emits finished at once: onTestReply then sees a
        // reply that is not m_pending and only deletes it, instead of showing a failure for the
        // replaced test.
        m_pending = nullptr;
        old->abort();
    }
    QNetworkRequest request {QUrl(testUrl())};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // The test waits, its button disabled, until the request ends: a working proxy may be slow.
    // A proxy with a password says first how it wants it: a test sent before would be told
    // refused. Only the latest press sends.
    const int round = ++m_testRound;
    // The request may be sent later than this call, so the lambda carries its round number. If
    // press 1 is still waiting when press 2 raises m_testRound to 2, the callback of round 1 finds
    // 1 != 2 and sends nothing.
    LimitedAccessManager::afterSchemeLearned(proxy, request.url(), this, [this, round, request] {
        if (round == m_testRound && m_manager)
            m_pending = m_manager->get(request);
    });
}

// Frees every reply but judges only the current one. deleteLater is used because the reply is
// still emitting its signal at this point.
void AgencySetDlg::onTestReply(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != m_pending)
        return;
    m_pending = nullptr;
    // Any HTTP status of the far side means the proxy carried the request there and back.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A 404 or 500 is an error to Qt but still counts as carried. A 407 does not, since it is the
    // proxy itself asking for credentials, nor does a failure without any status, such as a
    // refused connection.
    const bool carried
        = reply->error() == QNetworkReply::NoError || (status.isValid() && status.toInt() != 407);
    connecttestproc(carried ? 200 : 0);
}

// Can be called at any time: without an outstanding test it does nothing, and the flag is cleared
// first, so the destructor does not restore again after connecttestproc has.
void AgencySetDlg::restoreProxyAfterTest()
{
    if (!m_restorePending)
        return;
    m_restorePending = false;
    // One of the two is enough, as Qt uses either the system's proxy factory or a single
    // application proxy, and setting one replaces the other.
    if (m_systemProxyBeforeTest)
        QNetworkProxyFactory::setUseSystemConfiguration(true);
    else
        QNetworkProxy::setApplicationProxy(m_proxyBeforeTest);
    LimitedAccessManager::proxyChanged();
}

// Ends a test: puts the proxy back, shows the outcome modally and then enables the button for the
// next try.
void AgencySetDlg::connecttestproc(int httpstatus)
{
    if (m_test->isEnabled())
        return;
    bool connected = false;
    if (httpstatus == 200) {
        m_success = true;
        connected = true;
    } else if (m_success) {
        // A success has already been taken for this test, so a failure that follows it is not
        // shown; the next press resets m_success.
        return;
    }
    // Restored before exec, whose event loop lets the rest of the program go on working while the
    // result is displayed.
    restoreProxyAfterTest();
    // The dialog can be destroyed while exec runs. The result window has no parent, so it is not
    // deleted along with it, and the guard keeps m_test from being touched afterwards.
    QPointer<AgencySetDlg> guard(this);
    auto *result = new ConnectResultDlg(nullptr);
    result->setResult(connected ? 1 : 0);
    result->exec();
    delete result;
    if (guard)
        m_test->setEnabled(true);
}

void AgencySetDlg::on_pushButton_test_ips_clicked()
{
    report("DL03010005");
    auto *diagnosis = new TestNetDlg(nullptr);
    diagnosis->exec();
    delete diagnosis;
}

// Only announces the wish; the dialog does not minimise itself.
void AgencySetDlg::on_pushButton_min_clicked()
{
    emit windowCmd(0);
}

// Unlike cancel, closing also asks NetWorkProc to clear its access cache, and does so before the
// owner hears of the close.
void AgencySetDlg::on_pushButton_close_clicked()
{
    emit clearAccessCache();
    emit windowCmd(1);
}

void AgencySetDlg::on_pushButton_agencyok_clicked()
{
    // Stores nothing: the settings keep their proxy, and a test gave the program its own back.
    accept();
}

void AgencySetDlg::on_pushButton_agencycancel_clicked()
{
    emit windowCmd(2);
}
