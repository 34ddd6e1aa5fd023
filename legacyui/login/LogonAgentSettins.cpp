/*
 * Drives a form of proxy settings: it fills the fields from the stored proxy, tries the typed one
 * with a real request, and on confirmation saves it and puts it in force. getUIData() reads the
 * fields into cur_proxypara, while m_saved holds what was last loaded or saved. A test swaps the
 * proxy of the whole application, so the earlier one is noted first, and m_restorePending tells
 * that it still has to come back. m_testRound and m_testReply make sure that just the newest test
 * reports a result.
 */
#include "LogonAgentSettins.h"

#include "HintDlg.h"
#include "LegacyLoginResources.h"
#include "app/AppPaths.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/ProxyPasswordStore.h"
#include "app/SavedProxy.h"
#include "net/LimitedAccessManager.h"
#include "net/ProxyInForce.h"
#include "netdiag/TestNetDlg.h"
#include "telemetry/DataCollection.h"
#include "widgets/QCusToolTip.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QPushButton>

namespace {
// Shared by all pages of the process and set at each index change, also the one init() makes from
// the stored kind. While it is -1, choosing no proxy is not reported.
int s_lastKind = -1;

void report(const char *code)
{
    DataCollection::getInstance()->collectData(QLatin1String(code), QByteArray());
}
} // namespace

LogonAgentSettins::LogonAgentSettins(QWidget *parent)
    : QWidget(parent)
    , m_net(NetWorkProc::getInstance())
{
    LegacyLoginResources::ensureLoaded();
    buildForm();
    init();
}

LogonAgentSettins::~LogonAgentSettins()
{
    // The application proxy outlives this page, so a test cut off here must hand back the earlier
    // one. The form's buttons still exist at this point, which stopTestNet() needs because it
    // enables test_agent_pb.
    stopTestNet();
    if (m_restorePending)
        restoreProxyAfterTest();
}

int LogonAgentSettins::lastChosenKind()
{
    return s_lastKind;
}

void LogonAgentSettins::resetLastChosenKind()
{
    s_lastKind = -1;
}

void LogonAgentSettins::buildForm()
{
    setObjectName(QStringLiteral("LogonAgentSettins"));
    setWindowTitle(QStringLiteral("Form"));
    resize(350, 525);
    // A subclass of QWidget paints no style sheet background without this attribute; the sheet's
    // first rule finds the page by the object name set above.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "QWidget#LogonAgentSettins{background-color:#ffffff;}"
        "*{font-family: Microsoft YaHei;}"
        "QLineEdit{background:transparent;border:none;border-bottom:1px solid #eeeeee;}"
        "QLabel{font-size:12px;color:#666666;}QLabel:disabled{color:#bbbbbb;}"
        "QComboBox{border:none;border-bottom:1px solid #eeeeee;background:transparent;}"
        "QComboBox::drop-down{width:12px;border:none;}"
        "QComboBox::down-arrow{image:url(:/Resource/NewLogon/pull_down_gray.png);}"
        "QComboBox::down-arrow:on{image:url(:/Resource/NewLogon/pull_up_gray.png);}"));

    const auto label = [this](const char *name, const QString &text, int y) {
        auto *lbl = new QLabel(text, this);
        lbl->setObjectName(QLatin1String(name));
        lbl->setGeometry(30, y, 60, 30);
        lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return lbl;
    };
    const auto edit = [this](const char *name, int y) {
        auto *ldt = new QLineEdit(this);
        ldt->setObjectName(QLatin1String(name));
        ldt->setGeometry(90, y, 230, 30);
        return ldt;
    };
    agent_type_lbl = label("agent_type_lbl", QStringLiteral("代理类型："), 66);
    comboBox = new QComboBox(this);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    comboBox->setGeometry(90, 66, 230, 30);
    comboBox->setEditable(false);
    comboBox->setMouseTracking(true);
    addr_lbl = label("addr_lbl", QStringLiteral("地址："), 111);
    addr_ldt = edit("addr_ldt", 111);
    name_lbl = label("name_lbl", QStringLiteral("用户名："), 156);
    name_ldt = edit("name_ldt", 156);
    pw_lbl = label("pw_lbl", QStringLiteral("密码："), 201);
    pw_ldt = edit("pw_ldt", 201);
    pw_ldt->setEchoMode(QLineEdit::Password);
    port_lbl = label("port_lbl", QStringLiteral("端口："), 246);
    port_ldt = edit("port_ldt", 246);
    domain_lbl = label("domain_lbl", QStringLiteral("域："), 291);
    domain_ldt = edit("domain_ldt", 291);

    test_agent_pb = new QPushButton(QStringLiteral("测试"), this);
    test_agent_pb->setObjectName(QStringLiteral("test_agent_pb"));
    test_agent_pb->setGeometry(161, 351, 28, 20);
    test_agent_pb->setFlat(true);
    // Greyed while a test waits for its answer, as the page's disabled labels are.
    test_agent_pb->setStyleSheet(
        QStringLiteral("QPushButton{font-size:14px;color:#333333;border:none;}"
                       "QPushButton:disabled{color:#bbbbbb;}"));
    enter_pb = new QPushButton(QStringLiteral("确定"), this);
    enter_pb->setObjectName(QStringLiteral("enter_pb"));
    enter_pb->setGeometry(40, 389, 270, 40);
    enter_pb->setStyleSheet(QStringLiteral(
        "QPushButton{font-weight:bold;font-size:16px;color:#ffffff;border:none;border-radius:4px;"
        "background:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
        "stop:0 rgba(0, 154, 255, 255), stop:1 rgba(0, 102, 255, 255));}"));
    one_key_test_pb = new QPushButton(QStringLiteral("一键检测"), this);
    one_key_test_pb->setObjectName(QStringLiteral("one_key_test_pb"));
    one_key_test_pb->setGeometry(97, 470, 48, 15);
    one_key_test_pb->setFlat(true);
    one_key_test_pb->setStyleSheet(QStringLiteral("font-size:12px;color:#0066ff;border:none;"));
    one_key_test_lbl = new QLabel(QStringLiteral("诊断并修复网络问题"), this);
    one_key_test_lbl->setObjectName(QStringLiteral("one_key_test_lbl"));
    one_key_test_lbl->setGeometry(145, 470, 121, 16);
    one_key_test_lbl->setStyleSheet(QStringLiteral("font-size:12px;color:#151515;"));

    connect(
        test_agent_pb, &QPushButton::clicked, this, &LogonAgentSettins::on_test_agent_pb_clicked);
    connect(enter_pb, &QPushButton::clicked, this, &LogonAgentSettins::on_enter_pb_clicked);
    connect(one_key_test_pb,
            &QPushButton::clicked,
            this,
            &LogonAgentSettins::on_one_key_test_pb_clicked);
    connect(comboBox,
            qOverload<int>(&QComboBox::currentIndexChanged),
            this,
            &LogonAgentSettins::on_comboBox_currentIndexChanged);
}

void LogonAgentSettins::init()
{
    comboBox->setEditable(false);
    comboBox->installEventFilter(this);
    m_hint = new HintDlg(this);
    m_hint->setHintType(HintDlg::TestAgent);
    one_key_test_lbl->hide();
    one_key_test_pb->hide();

    const proxypara_t saved = SavedProxy::read();
    // Kept apart because m_saved is blanked for kind 2, yet the combo box must still be set to the
    // stored kind below.
    const int kind = saved.type;
    if (kind == 2) {
        // The browser's settings are taken from the system when the proxy is put in force.
        m_saved = proxypara_t();
        qDebug().noquote() << QStringLiteral("has setted proxy");
    } else {
        m_saved = saved;
        addr_ldt->setText(m_saved.serverip);
        port_ldt->setText(m_saved.serverport);
        name_ldt->setText(m_saved.username);
        pw_ldt->setText(m_saved.password);
        domain_ldt->setText(m_saved.domain);
    }
    // The test goes to the platform itself over https, never to an address from a file.
    m_testUrl = CommonData::getInstance()->getBasepath(true);
    // Has to be set before initAgentType(), which handles index 0 first and so empties the fields
    // filled above. With a stored kind of 1, setCurrentIndex(1) then enables the fields, and
    // setAgentSettings(1) fills them again from cur_proxypara.
    cur_proxypara = m_saved;

    initAgentType();
    comboBox->setCurrentIndex(kind);

    connect(this, &LogonAgentSettins::clearAccessCache, m_net, &NetWorkProc::clearAccessCache);
    one_key_test_pb->setEnabled(true);
}

void LogonAgentSettins::initAgentType()
{
    comboBox->setEditable(false);
    m_kindList = new QListWidget(this);
    m_kindList->setObjectName(QStringLiteral("agent_type_list"));
    for (const QString &text : {QStringLiteral("不使用代理"),
                                QStringLiteral("使用http代理"),
                                QStringLiteral("使用浏览器设置")}) {
        auto *item = new QListWidgetItem(text, m_kindList);
        item->setSizeHint(QSize(230, 30));
    }
    m_kindList->setStyleSheet(QStringLiteral(
        "QListView{border: 1px groove #eeeeee;}QListView::item:selected{border: 0px;background: "
        "#ffffff;}QListView::item { border: 0px; background: #ffffff;font-family: Microsoft "
        "YaHei;font-size: 12px;color: #333333;}QListView::item:hover {border: 0px; background: "
        "#ffffff;font-family: Microsoft YaHei;font-size: 12px;color: #0066ff;}"));
    // The model goes in before the view: a QListWidget does not accept a foreign model, so
    // setView() must find the combo box already using the list's own.
    comboBox->setModel(m_kindList->model());
    comboBox->setView(m_kindList);
    // When the index is 0 already, setCurrentIndex(0) would send no signal, so the slot is called
    // directly to set up the fields.
    if (comboBox->currentIndex() != 0)
        comboBox->setCurrentIndex(0);
    else
        on_comboBox_currentIndexChanged(0);
}

void LogonAgentSettins::getUIData()
{
    cur_proxypara.type = comboBox->currentIndex();
    if (cur_proxypara.type == 2) {
        const int colon = m_browserProxy.indexOf(QLatin1Char(':'));
        cur_proxypara.serverip = colon < 0 ? m_browserProxy : m_browserProxy.left(colon);
        cur_proxypara.serverport = colon < 0 ? m_browserProxy : m_browserProxy.mid(colon + 1);
        cur_proxypara.username = name_ldt->text();
        cur_proxypara.password = pw_ldt->text();
        qDebug().noquote() << QStringLiteral("cur_proxypara.serverip: ") + cur_proxypara.serverip
                + QStringLiteral(", ") + cur_proxypara.serverport;
        return;
    }
    cur_proxypara.serverip = addr_ldt->text();
    cur_proxypara.serverport = port_ldt->text();
    cur_proxypara.username = name_ldt->text();
    cur_proxypara.password = pw_ldt->text();
    cur_proxypara.domain = domain_ldt->text();
}

void LogonAgentSettins::setLblStatus(bool enable)
{
    for (QLabel *lbl : {addr_lbl, name_lbl, pw_lbl, port_lbl, domain_lbl})
        lbl->setEnabled(enable);
}

void LogonAgentSettins::setLdtStatus(bool enable)
{
    for (QLineEdit *ldt : {addr_ldt, name_ldt, pw_ldt, port_ldt, domain_ldt})
        ldt->setEnabled(enable);
}

void LogonAgentSettins::initLineedit(bool enable)
{
    setLblStatus(enable);
    setLdtStatus(enable);
}

void LogonAgentSettins::clearAgentSettings()
{
    for (QLineEdit *ldt : {addr_ldt, name_ldt, pw_ldt, port_ldt, domain_ldt})
        ldt->clear();
}

// Refills the fields only for the kind that cur_proxypara belongs to. If that is 1 and the user
// goes from 1 to 0 and back, the fields get the values of the last load, test or confirmation, and
// text typed since then is gone.
void LogonAgentSettins::setAgentSettings(int kind)
{
    if (kind != cur_proxypara.type)
        return;
    addr_ldt->setText(cur_proxypara.serverip);
    port_ldt->setText(cur_proxypara.serverport);
    name_ldt->setText(cur_proxypara.username);
    pw_ldt->setText(cur_proxypara.password);
    domain_ldt->setText(cur_proxypara.domain);
}

// Runs for the user's choice and for an index set in code. setAgentSettings() must come after the
// clearing, or its values would be wiped; when cur_proxypara.type is 0, they show again in the
// disabled fields of kind 0.
void LogonAgentSettins::on_comboBox_currentIndexChanged(int index)
{
    if (index == 2) {
        initLineedit(false);
        clearAgentSettings();
        report("DL03010003");
    } else if (index == 1) {
        initLineedit(true);
        report("DL03010002");
    } else if (index == 0) {
        initLineedit(false);
        clearAgentSettings();
        if (s_lastKind != -1)
            report("DL03010001");
    }
    s_lastKind = index;
    setAgentSettings(index);
}

void LogonAgentSettins::applyProxy(const proxypara_t &para)
{
    ProxyInForce::apply(para);
}

void LogonAgentSettins::on_test_agent_pb_clicked()
{
    getUIData();
    stopTestNet();
    // While an earlier test's proxy is still in force, applicationProxy() would return that one,
    // so the snapshot of the first test is kept.
    if (!m_restorePending) {
        m_proxyBeforeTest = QNetworkProxy::applicationProxy();
        m_systemProxyBeforeTest = QNetworkProxyFactory::usesSystemConfiguration();
        m_restorePending = true;
    }
    applyProxy(cur_proxypara);

    // A proxy with a password says first how it wants it: a test sent before would be told
    // refused. Only the latest press sends.
    const QUrl url(m_testUrl);
    // stopTestNet() has already raised the counter once, so the first test of a fresh page runs as
    // round 2. If another start makes it 4, or stopTestNet() alone makes it 3, the callback still
    // holding 2 returns without sending a request.
    const int round = ++m_testRound;
    LimitedAccessManager::afterSchemeLearned(
        QNetworkProxy::applicationProxy(), url, this, [this, round, url] {
            if (round != m_testRound)
                return;
            QNetworkRequest request;
            m_net->InitHttpRequest(request, url);
            QNetworkReply *reply = m_net->HttpGetR(request);
            m_testReply = reply;
            connect(
                reply, &QNetworkReply::finished, this, [this, reply] { connectTestProc(reply); });
        });
    // The test waits until its request ends, however slow a working proxy is, and says so.
    test_agent_pb->setEnabled(false);
}

void LogonAgentSettins::restoreProxyAfterTest()
{
    // Qt has either the system's configuration or one application proxy in force, and setting one
    // drops the other, so a single call below brings back the noted state.
    m_restorePending = false;
    if (m_systemProxyBeforeTest)
        QNetworkProxyFactory::setUseSystemConfiguration(true);
    else
        QNetworkProxy::setApplicationProxy(m_proxyBeforeTest);
    LimitedAccessManager::proxyChanged();
}

// Abandons a test before or after its request is sent: the raised counter stops a waiting
// callback, the abort a running reply. The proxy under test and m_restorePending are left alone;
// the destructor then restores, on_enter_pb_clicked() applies its own proxy, and a new test keeps
// the first snapshot.
void LogonAgentSettins::stopTestNet()
{
    ++m_testRound;
    if (m_testReply) {
        QNetworkReply *reply = m_testReply;
        // abort() emits finished() at once, so the pointer is cleared and the connection cut
        // first; otherwise an abandoned test would come out as a failed one.
        m_testReply = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
    }
    test_agent_pb->setEnabled(true);
}

void LogonAgentSettins::connectTestProc(QNetworkReply *reply)
{
    // Only the reply of the test under way counts; an earlier, abandoned one is dropped.
    if (reply != m_testReply)
        return;
    m_testReply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    connecttestproc(int(reply->error()));
}

void LogonAgentSettins::connecttestproc(int httpstatus)
{
    test_agent_pb->setEnabled(true);
    if (m_restorePending)
        restoreProxyAfterTest();
    if (!one_key_test_pb->isEnabled())
        return;
    // Turns the error code round for the dialog: 0 becomes 1, and any other code becomes 0. An
    // HTTP error counts too, so a 404, which arrives as ContentNotFoundError (203), gives 0.
    m_hint->setProcResult(httpstatus == 0 ? 1 : 0);
    m_hint->show();
    const QPoint g = mapToGlobal(QPoint(0, 0));
    m_hint->move(g.x() - 8, g.y() + height() / 2 - m_hint->height() / 2);
}

void LogonAgentSettins::on_enter_pb_clicked()
{
    getUIData();
    // The page writes no account: the typed one is in force for this run only.
    const SavedProxy::Outcome saved = SavedProxy::save(cur_proxypara, SavedProxy::Domain);
    // Not on the disk: the page stays with what was typed, and says why.
    if (!saved.failure.isEmpty()) {
        showFailure(saved.failure);
        return;
    }
    // Reached only after a successful save; on a failure m_saved, a running test and the proxy in
    // force stay as they were.
    m_saved = cur_proxypara;

    stopTestNet();
    // Dropping the flag keeps the destructor from putting the pre-test proxy back over the one
    // just saved.
    m_restorePending = false;
    applyProxy(m_saved);
    emit windowCmd(2);
    emit clearAccessCache();
    emit backLog();
}

void LogonAgentSettins::showFailure(const QString &text)
{
    m_failure = text;
    QCusToolTip *tip = QCusToolTip::getInstance();
    tip->setIconLabel(QCusToolTip::ERROR_TYPE);
    tip->setShowText(mapToGlobal(rect().center()) - QPoint(140, 24), text, QCusToolTip::FailureMs);
}

void LogonAgentSettins::on_one_key_test_pb_clicked()
{
    report("DL03010004");
    qDebug().noquote() << QStringLiteral("LogonAgentSettins::on_one_key_test_pb_clicked()");
    // exec() runs an event loop of its own in which the dialog may be destroyed; the QPointer is
    // then null and the delete does nothing. With WA_DeleteOnClose off, closing leaves the dialog
    // for that delete.
    QPointer<TestNetDlg> dialog = new TestNetDlg;
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->exec();
    delete dialog;
}

bool LogonAgentSettins::eventFilter(QObject *watched, QEvent *event)
{
    // With mouse tracking on, moves arrive even when no button is pressed; they end here, and the
    // combo box never sees them.
    if (watched == comboBox && event->type() == QEvent::MouseMove)
        return true;
    return QWidget::eventFilter(watched, event);
}
