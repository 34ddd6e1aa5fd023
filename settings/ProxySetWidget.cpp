#include "ProxySetWidget.h"

#include "ProxyAddress.h"

#include "app/AppPaths.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/ProxyPasswordStore.h"
#include "app/SavedProxy.h"
#include "net/LimitedAccessManager.h"
#include "net/NetWorkProc.h"
#include "net/NetworkCookie.h"
#include "net/ProxyFailure.h"
#include "net/ProxyInForce.h"
#include "services/WindowManager.h"
#include "widgets/QCusToolTip.h"
#include "widgets/dialogs/CentredPlacement.h"
#include "widgets/dialogs/DialogTitleBar.h"
#include "widgets/tables/SingleLinePaste.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

ProxySetWidget::ProxySetWidget(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ProxySetWidget"));
    WindowManager::getInstance()->addWindowName(QStringLiteral("SystemProxySetWindow"), this);
    setWindowFlags((windowFlags() & ~Qt::WindowMinimizeButtonHint) | Qt::CustomizeWindowHint);
    // Placed by the program: a window manager that places a new window its own way may never
    // tell where, and the type list and the toasts would open where the program thinks it is.
    new CentredPlacement(this);
    setStyleSheet(QStringLiteral(
        "*{font-size:12px;font-family:\"Microsoft YaHei\";}"
        "QLineEdit{background:white;border:1px solid #C1C1C1;border-radius:4px;color:#333333;}"
        "QLineEdit:disabled{background:#F8F8F8;border:1px solid #DDDDDD;border-radius:2px;"
        "color:#AEAEAE;}"));

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(26, 26 + DialogTitleBar::Height, 26, 26);
    auto *panel = new QWidget(this);
    panel->setFixedWidth(274);
    outer->addWidget(panel, 0, Qt::AlignHCenter);
    auto *form = new QFormLayout(panel);
    // The panel's width holds the labels and the fields only; margins would cut "代理类型：".
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setVerticalSpacing(18);
    m_type = new QComboBox(panel);
    m_type->setObjectName(QStringLiteral("proxystyleBox"));
    m_type->setFixedSize(206, 22);
    m_type->addItems({QStringLiteral("不使用代理"),
                      QStringLiteral("使用http代理"),
                      QStringLiteral("使用浏览器设置")});
    form->addRow(QStringLiteral("代理类型："), m_type);
    const auto field = [panel](const char *name, int width) {
        auto *edit = new QLineEdit(panel);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setFixedSize(width, 22);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText);
        return edit;
    };
    m_address = field("addressEdit", 206);
    m_port = field("portEdit", 133);
    m_account = field("accountEdit", 206);
    m_password = field("pedEdit", 206);
    m_password->setEchoMode(QLineEdit::Password);
    // Digits only while typing; a paste leaves out the rest and says so.
    m_port->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[0-9]{0,5}$")), m_port));
    SingleLinePaste::setTips(m_port, QStringLiteral("端口只能输入数字，已去掉其他字符"), QString());
    form->addRow(QStringLiteral("IP地址："), m_address);
    form->addRow(QStringLiteral("端口："), m_port);
    form->addRow(QStringLiteral("用户名："), m_account);
    form->addRow(QStringLiteral("密码："), m_password);
    m_test = new QPushButton(QStringLiteral("测试"), panel);
    m_test->setObjectName(QStringLiteral("testbtn"));
    m_test->setFixedSize(75, 26);
    form->addRow(QString(), m_test);
    auto *buttons = new QHBoxLayout;
    m_cancel = new QPushButton(QStringLiteral("取消"), panel);
    m_cancel->setObjectName(QStringLiteral("cancelBtn"));
    m_ok = new QPushButton(QStringLiteral("确认"), panel);
    m_ok->setObjectName(QStringLiteral("okBtn"));
    for (QPushButton *button : {m_cancel, m_ok}) {
        button->setFixedSize(80, 28);
        button->setAutoDefault(false);
    }
    m_ok->setCheckable(true);
    m_ok->setChecked(true);
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    form->addRow(buttons);

    // Start-up.
    m_type->removeItem(2);
    m_test->setEnabled(false);
    m_ok->setEnabled(false);
    setWindowTitle(QStringLiteral("代理设置"));
    new DialogTitleBar(this);
    connect(m_test, &QPushButton::clicked, this, &ProxySetWidget::onTestBtnClicked);
    connect(m_cancel, &QPushButton::clicked, this, &ProxySetWidget::onCancelBtnClicked);
    connect(m_ok, &QPushButton::clicked, this, &ProxySetWidget::onOkBtnClicked);
    connect(m_type,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &ProxySetWidget::onProxyBoxIndexChanged);
    connect(m_address, &QLineEdit::textChanged, this, &ProxySetWidget::onLineEdittextChanged);
    connect(m_port, &QLineEdit::textChanged, this, &ProxySetWidget::onLineEdittextChanged);

    const proxypara_t saved = SavedProxy::read();
    // The page offers no proxy and an HTTP proxy; any other stored type shows as no proxy.
    const int type = saved.type == 1 ? 1 : 0;
    {
        const QSignalBlocker blocker(m_type);
        m_type->setCurrentIndex(type);
    }
    for (QLineEdit *edit : {m_address, m_port, m_account, m_password})
        edit->setEnabled(type == 1);
    m_address->setText(saved.serverip);
    m_port->setText(saved.serverport);
    m_account->setText(saved.username);
    m_password->setText(saved.password);

    m_jar = new NetworkCookie;
    m_manager = new LimitedAccessManager(this);
    m_manager->setCookieJar(m_jar);
    // The manager would delete the jar; the dialog owns it.
    m_jar->setParent(nullptr);
    connect(
        m_manager, &QNetworkAccessManager::finished, this, &ProxySetWidget::onTestConnectFinished);
}

ProxySetWidget::~ProxySetWidget()
{
    WindowManager::getInstance()->deleteWindowName(QStringLiteral("SystemProxySetWindow"));
    delete m_manager;
    m_manager = nullptr;
    delete m_jar;
}

void ProxySetWidget::onLineEdittextChanged(QString)
{
    const bool filled = !m_address->text().isEmpty() && !m_port->text().isEmpty();
    m_test->setEnabled(filled);
    m_ok->setEnabled(filled);
}

void ProxySetWidget::onProxyBoxIndexChanged(int index)
{
    for (QLineEdit *edit : {m_address, m_port, m_account, m_password})
        edit->clear();
    for (QLineEdit *edit : {m_address, m_port, m_account, m_password})
        edit->setEnabled(index == 1);
    m_test->setEnabled(false);
    m_ok->setEnabled(index != 1);
}

void ProxySetWidget::onTestBtnClicked()
{
    // A pair that cannot name a proxy is told as 确认 tells it: no test could reach one.
    if (m_type->currentIndex() == 1
        && !ProxyAddress::acceptOrSay(this, m_address->text(), m_port->text()))
        return;
    m_jar->setCookies(NetWorkProc::getInstance()->getFormatCookie());
    bool ok = false;
    const int port = m_port->text().toInt(&ok, 10);
    const QNetworkProxy proxy(m_type->currentIndex() == 1 ? QNetworkProxy::HttpProxy
                                                          : QNetworkProxy::NoProxy,
                              m_address->text(),
                              quint16(ok ? port : 0),
                              m_account->text(),
                              m_password->text());
    m_manager->setProxy(proxy);
    if (m_pending) {
        QNetworkReply *old = m_pending;
        m_pending = nullptr;
        old->abort();
    }
    // A proxy with a password says first how it wants it: a test sent before would be told
    // refused. Only the latest press sends.
    const QUrl url(CommonData::getInstance()->getBasepath(true));
    const int round = ++m_testRound;
    LimitedAccessManager::afterSchemeLearned(proxy, url, this, [this, round, url] {
        if (round == m_testRound && m_manager)
            m_pending = m_manager->get(QNetworkRequest(url));
    });
    // The test waits for its request to end, however slow a working proxy is; the button says
    // so and stays, so that a test of changed fields can replace it.
    m_test->setText(QStringLiteral("测试中…"));
}

void ProxySetWidget::onTestConnectFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != m_pending)
        return;
    m_pending = nullptr;
    m_test->setText(QStringLiteral("测试"));
    // Any HTTP status of the far side means the proxy carried the request there and back; a
    // proxy at fault is named as the login names it.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool carried
        = reply->error() == QNetworkReply::NoError || (status.isValid() && status.toInt() != 407);
    showToast(carried, carried ? QString() : ProxyFailure::reason(reply));
}

void ProxySetWidget::showToast(bool connected, const QString &failure)
{
    const QPoint centre = parentWidget() ? mapToGlobal(rect().center()) : geometry().center();
    QCusToolTip *tip = QCusToolTip::getInstance();
    tip->setIconLabel(connected ? QCusToolTip::VALID_TYPE : QCusToolTip::ERROR_TYPE);
    QString text = failure.isEmpty() ? QStringLiteral("连接失败") : failure;
    if (connected)
        text = QStringLiteral("连接成功");
    tip->setShowText(centre - QPoint(60, 24), text, 2000);
    emit testFinished(connected);
}

void ProxySetWidget::onOkBtnClicked()
{
    // A proxy that cannot work is not saved: the program would lose the server.
    if (m_type->currentIndex() == 1
        && !ProxyAddress::acceptOrSay(this, m_address->text(), m_port->text()))
        return;
    proxypara_t para;
    para.type = m_type->currentIndex() == 1 ? 1 : 0;
    para.serverip = m_address->text().trimmed();
    para.serverport = m_port->text().trimmed();
    para.username = m_account->text();
    para.password = m_password->text();
    const SavedProxy::Outcome saved = SavedProxy::save(para);
    // Not on the disk: the dialog stays with what was typed, and the proxy in force with it.
    if (!saved.failure.isEmpty()) {
        showFailure(saved.failure);
        return;
    }
    // The proxy still works for this run; the merchant hears that it will not be remembered.
    if (!saved.passwordStored)
        showFailure(ProxyPasswordTexts::notStored());
    ProxyInForce::apply(para);
    emit signalokBtnClicked();
}

void ProxySetWidget::showFailure(const QString &text)
{
    m_failure = text;
    QCusToolTip *tip = QCusToolTip::getInstance();
    tip->setIconLabel(QCusToolTip::ERROR_TYPE);
    tip->setShowText(mapToGlobal(rect().center()) - QPoint(140, 24), text, QCusToolTip::FailureMs);
}

void ProxySetWidget::onCancelBtnClicked()
{
    emit signalCancelBtnClicked();
}
