/*
 * Runs the system settings dialog: four stacked pages for general, network, file and sound
 * settings, chosen by side buttons. The constructor builds all widgets and loads the saved proxy
 * and sound settings, while the general and file pages take their values each time they are
 * opened. OK and Apply follow one path: proxyAccepted checks the proxy fields, recordSetting saves
 * them and the sound switches, and only after both succeed do setRegValue and autoLoginTest handle
 * the download folder and the automatic login. The folder choosers and the proxy test dialog run
 * event loops of their own, so this dialog may be gone when they return.
 */
#include "LoginSettingDlg.h"

#include "AgencySetDlg.h"
#include "ProxyAddress.h"
#include "ProxySetWidget.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/CommonUtils.h"
#include "app/ControlManagerClass.h"
#include "app/ProxyPasswordStore.h"
#include "app/SavedProxy.h"
#include "app/SavedSounds.h"
#include "net/ProxyInForce.h"
#include "services/FrameResources.h"
#include "telemetry/DataCollection.h"
#include "widgets/QCusToolTip.h"
#include "widgets/dialogs/FileDialogs.h"
#include "widgets/dialogs/TitleBarWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QNetworkProxy>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>

// Shared by all instances of the dialog. setAutorun and the general page change it only while it
// is true, so once false it stays false for them.
bool LoginSettingDlg::is_autorun = true;

namespace {
// Plain declarations without a selector. They replace the side button's whole style sheet, so the
// rules of m_sideStyle, hover included, are gone until onClickBroadSideProc puts that sheet back.
const char kHighlight[]
    = "background-color:#FFFFFF;font-size: 12px;color: #0066FF;border:0px;text-align:left;";

// With "XTWLSZ" and "系统-网络" the page name becomes "pgid=XTWLSZ;pgtitle=系统-网络" and the page address
// ends in XTWLSZ. Both values go through one arg() call, so a percent sign in the first is not
// taken for a placeholder.
void reportPage(const QString &code, const QString &title)
{
    QMap<QString, QString> page;
    page.insert(QStringLiteral("pageName"), QStringLiteral("pgid=%1;pgtitle=%2").arg(code, title));
    page.insert(QStringLiteral("pageUrl"), QStringLiteral("ToraviAssist://GZT/ZCD/XTSZ/") + code);
    page.insert(QStringLiteral("expJson"), QString());
    DataCollection::getInstance()->collectData(page, 0);
}

void reportClick(const char *code)
{
    DataCollection::getInstance()->collectData(QLatin1String(code), QByteArray());
}

// The position is fixed inside the parent, so a page can hold one such heading.
QLabel *heading(const QString &text, QWidget *parent, const char *name)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPixelSize(13);
    font.setBold(true);
    label->setFont(font);
    label->setGeometry(20, 16, 300, 20);
    return label;
}
} // namespace

LoginSettingDlg::LoginSettingDlg(QWidget *parent)
    : QDialog(parent)
{
    FrameResources::ensureLoaded();
    Q_INIT_RESOURCE(settingswindows);
    setObjectName(QStringLiteral("LoginSettingDlg"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // The content keeps 8 pixels away from the edges: the title spans 8 to 636 of 644 in width,
    // and the side panel ends at 429 of 437 in height. paintEvent uses the same margin, so a
    // change of size has to be made in all these places.
    setFixedSize(644, 437);

    m_title = new TitleBarWidget(this);
    m_title->setObjectName(QStringLiteral("titleWidget"));
    m_title->setGeometry(8, 8, 628, 40);

    auto *side = new QWidget(this);
    side->setObjectName(QStringLiteral("widget"));
    side->setAttribute(Qt::WA_StyledBackground);
    side->setStyleSheet(QStringLiteral("QWidget#widget{background-color:#F6F6F6;}"));
    side->setGeometry(8, 48, 139, 381);
    auto *sideIcon = new QLabel(side);
    sideIcon->setObjectName(QStringLiteral("label_4"));
    sideIcon->setGeometry(16, 16, 16, 16);
    sideIcon->setPixmap(QPixmap(QStringLiteral(":/res_main/t_02.png")));
    sideIcon->setScaledContents(true);
    auto *sideHead = new QLabel(QStringLiteral("基本设置"), side);
    sideHead->setObjectName(QStringLiteral("label_2"));
    sideHead->setStyleSheet(QStringLiteral("font-weight:bold;font-size:12px;color:#333333;"));
    sideHead->setGeometry(38, 14, 90, 20);
    // The buttons are 32 high and are placed at 44, 76, 108 and 140, so they stack without gaps.
    // The spaces at the start of the texts indent them below the heading.
    const auto sideButton = [side](const QString &text, const char *name, int y) {
        auto *button = new QPushButton(text, side);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(0, y, 140, 32);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    m_common = sideButton(QStringLiteral("        常规"), "pushButton_common", 44);
    m_network = sideButton(QStringLiteral("        网络 "), "pushButton_network", 76);
    m_voice = sideButton(QStringLiteral("        声音 "), "pushButton_voice", 108);
    m_file = sideButton(QStringLiteral("        文件管理"), "pushButton_file", 140);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    m_pages->setGeometry(161, 58, 471, 331);
    // The position in this array becomes the index in the stack, and onClickBroadSideProc uses a
    // settingpage value as that index. The order general, network, files, sound therefore has to
    // agree with the enum, although the side buttons list sound before files.
    QWidget *pageWidgets[4];
    const char *pageNames[] = {"page", "page_2", "page_3", "page_4"};
    for (int i = 0; i < 4; ++i) {
        pageWidgets[i] = new QWidget(m_pages);
        pageWidgets[i]->setObjectName(QLatin1String(pageNames[i]));
        m_pages->addWidget(pageWidgets[i]);
    }

    // General.
    auto *common = new QWidget(pageWidgets[0]);
    common->setObjectName(QStringLiteral("widget_common"));
    common->setGeometry(0, 0, 471, 331);
    m_headings << heading(QStringLiteral("启动、登录和退出"), common, "label_13");
    m_autostart = new QCheckBox(QStringLiteral("启动Toravi助手时自动登录"), common);
    m_autostart->setObjectName(QStringLiteral("checkBox_autostart"));
    m_autostart->setGeometry(20, 50, 300, 20);

    // Network.
    auto *network = new QWidget(pageWidgets[1]);
    network->setObjectName(QStringLiteral("widget_network"));
    network->setGeometry(0, 0, 471, 331);
    m_headings << heading(QStringLiteral("网络设置"), network, "label_15");
    auto *gridHolder = new QWidget(network);
    gridHolder->setGeometry(20, 44, 360, 170);
    auto *grid = new QGridLayout(gridHolder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(14);
    const auto field = [gridHolder](const char *name, int width) {
        auto *edit = new QLineEdit(gridHolder);
        edit->setObjectName(QLatin1String(name));
        edit->setFixedSize(width, 26);
        return edit;
    };
    const auto caption = [gridHolder](const QString &text) {
        return new QLabel(text, gridHolder);
    };
    m_proxyType = new QComboBox(gridHolder);
    m_proxyType->setObjectName(QStringLiteral("comboBox_proxyselect"));
    m_proxyType->setFixedSize(100, 26);
    m_server = field("lineEdit_proxyserver", 100);
    m_port = field("lineEdit_proxyport", 55);
    m_user = field("lineEdit_proxyuser", 100);
    m_password = field("lineEdit_proxypassword", 100);
    m_password->setEchoMode(QLineEdit::Password);
    m_domain = field("lineEdit_proxydomain", 55);
    grid->addWidget(caption(QStringLiteral("类型：")), 0, 0, Qt::AlignRight);
    grid->addWidget(m_proxyType, 0, 1);
    grid->addWidget(caption(QStringLiteral("地址：")), 1, 0, Qt::AlignRight);
    grid->addWidget(m_server, 1, 1);
    grid->addWidget(caption(QStringLiteral("端口：")), 1, 2, Qt::AlignRight);
    grid->addWidget(m_port, 1, 3);
    grid->addWidget(caption(QStringLiteral("用户名：")), 2, 0, Qt::AlignRight);
    grid->addWidget(m_user, 2, 1);
    grid->addWidget(caption(QStringLiteral("密码：")), 2, 2, Qt::AlignRight);
    grid->addWidget(m_password, 2, 3);
    grid->addWidget(caption(QStringLiteral("域：")), 3, 0, Qt::AlignRight);
    grid->addWidget(m_domain, 3, 1);
    auto *agency = new QPushButton(QStringLiteral("代理测试与网络诊断"), network);
    agency->setObjectName(QStringLiteral("pushButton_agencyset"));
    agency->setGeometry(20, 226, 150, 26);
    agency->setCursor(Qt::PointingHandCursor);
    agency->setStyleSheet(
        QStringLiteral("QPushButton{border:0px;background:transparent;color:#0066FF;"
                       "text-align:left;font-size:12px;}"));

    // Files.
    auto *files = new QWidget(pageWidgets[2]);
    files->setObjectName(QStringLiteral("widget_file"));
    files->setGeometry(0, 0, 471, 331);
    m_headings << heading(QStringLiteral("文件管理"), files, "label");
    auto *personHint
        = new QLabel(QStringLiteral("选择个人文件夹(用于保存商品备份等数据)的保存位置"), files);
    personHint->setObjectName(QStringLiteral("label_3"));
    personHint->setGeometry(20, 48, 420, 20);
    m_personDir = new QLineEdit(files);
    m_personDir->setObjectName(QStringLiteral("lineEdit"));
    m_personDir->setReadOnly(true);
    m_personDir->setGeometry(20, 76, 240, 26);
    auto *personChange = new QPushButton(QStringLiteral("更改目录"), files);
    personChange->setObjectName(QStringLiteral("pushButton"));
    personChange->setGeometry(270, 76, 70, 26);
    auto *personOpen = new QPushButton(QStringLiteral("打开个人文件夹"), files);
    personOpen->setObjectName(QStringLiteral("pushButton_2"));
    personOpen->setGeometry(350, 76, 100, 26);
    auto *downloadHint = new QLabel(QStringLiteral("管理客户端文件下载路径"), files);
    downloadHint->setObjectName(QStringLiteral("label_5"));
    downloadHint->setGeometry(20, 120, 420, 20);
    m_downloadDir = new QLineEdit(files);
    m_downloadDir->setObjectName(QStringLiteral("downloadDirEdit"));
    // The text changes when the page is opened or a folder is chosen, not by typing; setRegValue
    // takes it as the folder to save.
    m_downloadDir->setReadOnly(true);
    m_downloadDir->setGeometry(20, 148, 240, 26);
    auto *downloadBtn = new QPushButton(QStringLiteral("更改目录"), files);
    downloadBtn->setObjectName(QStringLiteral("downloadBtn"));
    downloadBtn->setGeometry(270, 148, 70, 26);

    // Sound.
    m_headings << heading(QStringLiteral("声音提示"), pageWidgets[3], "label_14");
    m_msgVoice = new QCheckBox(QStringLiteral("收到消息中心提醒消息时提示声音"), pageWidgets[3]);
    m_msgVoice->setObjectName(QStringLiteral("checkBox_msg_voice"));
    m_msgVoice->setGeometry(20, 50, 400, 20);
    m_inOutVoice
        = new QCheckBox(QStringLiteral("收到商品导入、导出完成消息时提示声音"), pageWidgets[3]);
    m_inOutVoice->setObjectName(QStringLiteral("checkBox_InOut_voice"));
    m_inOutVoice->setGeometry(20, 80, 400, 20);

    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_ok->setObjectName(QStringLiteral("pushButton_ok"));
    m_ok->setGeometry(360, 397, 80, 30);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    m_cancel->setGeometry(450, 397, 80, 30);
    m_apply = new QPushButton(QStringLiteral("应用"), this);
    m_apply->setObjectName(QStringLiteral("pushButton_apply"));
    m_apply->setGeometry(540, 397, 80, 30);
    // Buttons in a QDialog are auto-default. These three give that up, so Enter in an input field
    // does not save or close through them.
    for (QPushButton *button : {m_ok, m_cancel, m_apply})
        button->setAutoDefault(false);

    // The stacked pages start on the network page until the opener picks one.
    m_pages->setCurrentIndex(PageNetwork);
    // InitTitle creates the minimise and close buttons that the connections below look up by name,
    // so it has to run before them.
    InitTitle();
    InitBroadside();
    InitBottomButton();
    InitNormalWidget();
    // Connected before the box has items: the first addItem moves the index from -1 to 0 and
    // already runs the slot, which touches the proxy fields and the Apply button. These have to
    // exist by now.
    connect(m_proxyType,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &LoginSettingDlg::on_comboBox_proxyselect_currentIndexChanged);
    // With some styles the default popup ignores the item height of a style sheet; an explicit
    // QListView follows it.
    m_proxyType->setView(new QListView(m_proxyType));
    m_proxyType->setStyleSheet(QStringLiteral("QComboBox QAbstractItemView::item{height:26px;}"));
    // The position of an item is also the saved proxy type: 0 for no proxy, 1 for an HTTP proxy.
    // InitProxyData, recordSetting and proxyAccepted rely on this, so a new item needs changes
    // there too.
    m_proxyType->addItem(QStringLiteral("不使用代理"));
    m_proxyType->addItem(QStringLiteral("使用http代理"));
    m_background.setImage(QStringLiteral(":Resource/Common/y_back.png"), QPoint(50, 50));
    // Lets the window behind show through where paintEvent draws nothing or draws with
    // transparency, as in the margin around the content.
    setAttribute(Qt::WA_TranslucentBackground);
    InitProxyData();
    setUiStyle();
    readVoice();

    // findChild relies on the object names given in InitTitle; with a name changed there it
    // returns null and the connection is not made.
    connect(m_title->findChild<QPushButton *>(QStringLiteral("pushButton_min")),
            &QPushButton::clicked,
            this,
            &LoginSettingDlg::on_pushButton_min_clicked);
    connect(m_title->findChild<QPushButton *>(QStringLiteral("pushButton_close")),
            &QPushButton::clicked,
            this,
            &LoginSettingDlg::on_pushButton_close_clicked);
    connect(m_ok, &QPushButton::clicked, this, &LoginSettingDlg::on_pushButton_ok_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &LoginSettingDlg::on_pushButton_cancel_clicked);
    connect(m_apply, &QPushButton::clicked, this, &LoginSettingDlg::on_pushButton_apply_clicked);
    connect(m_common, &QPushButton::clicked, this, &LoginSettingDlg::on_pushButton_common_clicked);
    connect(
        m_network, &QPushButton::clicked, this, &LoginSettingDlg::on_pushButton_network_clicked);
    connect(m_file, &QPushButton::clicked, this, &LoginSettingDlg::on_pushButton_file_clicked);
    connect(m_voice, &QPushButton::clicked, this, &LoginSettingDlg::on_pushButton_voice_clicked);
    connect(personChange, &QPushButton::clicked, this, &LoginSettingDlg::on_pushButton_clicked);
    connect(personOpen, &QPushButton::clicked, this, &LoginSettingDlg::on_pushButton_2_clicked);
    connect(
        m_autostart, &QCheckBox::clicked, this, &LoginSettingDlg::on_checkBox_autostart_clicked);
    connect(downloadBtn, &QPushButton::clicked, this, &LoginSettingDlg::onDownloadDirBtnCLicked);
    connect(agency, &QPushButton::clicked, this, &LoginSettingDlg::onAgencySetBtnClicked);
}

void LoginSettingDlg::InitTitle()
{
    setStyleSheet(QStringLiteral("QDialog#LoginSettingDlg{background-color:#ffffff}"));
    setWindowTitle(QStringLiteral("系统设置"));
    auto *title = new QLabel(QStringLiteral("系统设置"), m_title);
    title->setObjectName(QStringLiteral("label_title"));
    title->setStyleSheet(QStringLiteral("color:white;font-weight:bold;font-size:13px;"));
    title->setGeometry(12, 10, 200, 20);
    const auto titleButton = [this](const char *name, const QString &picture, int x) {
        auto *button = new QPushButton(m_title);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(x, 10, 20, 20);
        button->setFocusPolicy(Qt::NoFocus);
        // The placeholder occurs twice and arg() fills both: ":/Resource/Common/b_min" gives
        // b_min.png for the normal look and b_min_hover.png under the pointer.
        button->setStyleSheet(QStringLiteral("QPushButton{border-image:url(%1.png);}"
                                             "QPushButton:hover{border-image:url(%1_hover.png);}")
                                  .arg(picture));
        return button;
    };
    titleButton("pushButton_min", QStringLiteral(":/Resource/Common/b_min"), 574);
    titleButton("pushButton_close", QStringLiteral(":/Resource/Common/b_close"), 598);
}

void LoginSettingDlg::InitBroadside()
{
    QFile style(QStringLiteral(":/qss/pushbutton.qss"));
    if (style.open(QIODevice::ReadOnly)) {
        m_sideStyle = QString::fromUtf8(style.readAll());
        for (QPushButton *button : {m_common, m_network, m_voice, m_file})
            button->setStyleSheet(m_sideStyle);
        // Only notes which button to restore later; the highlight itself is put on by
        // onClickBroadSideProc.
        m_highlighted = m_common;
    } else {
        qWarning() << "Can't open the button style sheet file.";
    }
    m_highlightedPage = PageCommon;
}

void LoginSettingDlg::InitBottomButton()
{
    m_ok->setStyleSheet(QStringLiteral(
        "QPushButton{border:0px;border-radius:4px;color:white;font-size:12px;"
        "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #009AFF,stop:1 #0066FF);}"
        "QPushButton:hover{background:#0066FF;}"));
    const QString grey = QStringLiteral(
        "QPushButton{border:1px solid #DDDDDD;border-radius:4px;color:#666666;font-size:12px;"
        "background:white;}"
        "QPushButton:hover{border:1px solid #0066FF;color:#0066FF;}"
        "QPushButton:disabled{background:#F0F0F0;color:#BBBBBB;}");
    m_cancel->setStyleSheet(grey);
    m_apply->setStyleSheet(grey);
    m_apply->setEnabled(false);
}

void LoginSettingDlg::InitNormalWidget()
{
    for (const char *name : {"page", "page_2", "page_3", "page_4"}) {
        QWidget *page = m_pages->findChild<QWidget *>(QLatin1String(name));
        page->setAttribute(Qt::WA_StyledBackground);
        // The selector names the page itself, so the white background does not spread to the
        // widgets inside it.
        page->setStyleSheet(
            QStringLiteral("QWidget#%1{background-color:white;}").arg(QLatin1String(name)));
    }
}

void LoginSettingDlg::setUiStyle()
{
    const QString boxes = QStringLiteral(
        "QCheckBox::indicator:unchecked{image:url(:/Resource/CommodityManagerWindow/"
        "box-normal-unchecked-small.png);}"
        "QCheckBox::indicator:checked{image:url(:/Resource/CommodityManagerWindow/"
        "box-normal-checked-small.png);}"
        "QCheckBox::indicator:unchecked:disabled{image:url(:/Resource/CommodityManagerWindow/"
        "box-disable-unchecked-small.png);}"
        "QCheckBox::indicator:checked:disabled{image:url(:/Resource/CommodityManagerWindow/"
        "box-disable-checked-small.png);}"
        "QCheckBox::indicator:unchecked:hover{image:url(:/Resource/CommodityManagerWindow/"
        "box-hover-unchecked-small.png);}");
    for (QCheckBox *box : {m_autostart, m_msgVoice, m_inOutVoice})
        box->setStyleSheet(boxes);
}

void LoginSettingDlg::InitProxyData()
{
    proxypara = SavedProxy::read();
    // Only the two offered types can be shown; any other is no proxy for the program too.
    const int type = proxypara.type == 1 ? 1 : 0;
    // The reduced type is written back too, so the record in memory agrees with the box: a saved
    // type 3 becomes 0.
    proxypara.type = type;
    // Called directly because setCurrentIndex emits nothing when the index stays the same: the box
    // already stands on 0, so type 0 would not run the slot.
    setProxSatus(type != 0);
    m_proxyType->setCurrentIndex(type);
    m_server->setText(proxypara.serverip);
    m_port->setText(proxypara.serverport);
    m_user->setText(proxypara.username);
    m_password->setText(proxypara.password);
    m_domain->setText(proxypara.domain);
}

// Sets the ticks from the saved switches. The cancel button uses it as well, to drop ticks that
// were not saved.
void LoginSettingDlg::readVoice()
{
    m_msgVoice->setChecked(SavedSounds::isOn(SavedSounds::MessageSound));
    m_inOutVoice->setChecked(SavedSounds::isOn(SavedSounds::TransferSound));
}

// Works in one direction: after setAutorun(false), a later setAutorun(true) has no effect.
void LoginSettingDlg::setAutorun(bool autorun)
{
    if (is_autorun)
        is_autorun = autorun;
}

// An index that is none of the four pages leaves the dialog as it is.
void LoginSettingDlg::setIndex(int index)
{
    switch (index) {
    case PageCommon:
        on_pushButton_common_clicked();
        break;
    case PageNetwork:
        // The argument marks a call from code. A button that is not checkable sends false with its
        // click, so a real click is reported as a click, while this call reports the page view
        // alone.
        on_pushButton_network_clicked(true);
        break;
    case PageFile:
        on_pushButton_file_clicked();
        break;
    case PageVoice:
        on_pushButton_voice_clicked();
        break;
    default:
        break;
    }
}

QString LoginSettingDlg::readDataPath() const
{
    return CommonData::getInstance()->getUserDataBasePath();
}

// Shows the page and moves the highlight to its button. The button remembered in m_highlighted
// gets the normal side style back, so m_highlighted has to name the button that was lit last.
void LoginSettingDlg::onClickBroadSideProc(QPushButton *button, settingpage page)
{
    m_pages->setCurrentIndex(page);
    button->setStyleSheet(QLatin1String(kHighlight));
    // The page was already the highlighted one, so there is no other button to restore. The look
    // is set before this test because after construction the general button is remembered but not
    // yet lit.
    if (page == m_highlightedPage && m_highlighted == button)
        return;
    // The comparison keeps the button that has just been lit from losing its look; the null check
    // covers a style file that could not be read.
    if (m_highlighted && m_highlighted != button)
        m_highlighted->setStyleSheet(m_sideStyle);
    m_highlighted = button;
    m_highlightedPage = page;
}

void LoginSettingDlg::on_pushButton_common_clicked()
{
    onClickBroadSideProc(m_common, PageCommon);
    const int logType = CommonData::getInstance()->getUserInfo().logType;
    qDebug().noquote() << QStringLiteral("LoginSettingDlg::on_pushButton_common_clicked(): ")
                       << logType;
    // A login type other than 1 clears the flag; a flag that is already false is not raised again,
    // even when the type is 1.
    if (is_autorun)
        is_autorun = logType == 1;
    if (is_autorun) {
        m_autostart->setEnabled(true);
        m_autostart->setChecked(true);
    } else {
        // The tick is left as it was. autoLoginTest ignores a disabled box, so its state here is
        // not taken as a wish to stop the automatic login.
        m_autostart->setEnabled(false);
    }
    reportClick("XT01010003");
    reportPage(QStringLiteral("XTCGSZ"), QStringLiteral("系统-常规"));
}

void LoginSettingDlg::on_pushButton_network_clicked(bool checked)
{
    onClickBroadSideProc(m_network, PageNetwork);
    if (!checked)
        reportClick("XT01010001");
    reportPage(QStringLiteral("XTWLSZ"), QStringLiteral("系统-网络"));
}

void LoginSettingDlg::on_pushButton_file_clicked()
{
    onClickBroadSideProc(m_file, PageFile);
    // Both folders are read again at each opening, so a folder that was chosen but not applied
    // gives way to the saved one. Before the first opening the fields are empty, which setRegValue
    // relies on.
    m_personDir->setText(readDataPath());
    m_downloadDir->setText(CommonUtils::getDownloadDirpath());
    reportClick("XT01010002");
    reportPage(QStringLiteral("XTWJGL"), QStringLiteral("系统-文件管理"));
}

void LoginSettingDlg::on_pushButton_voice_clicked()
{
    onClickBroadSideProc(m_voice, PageVoice);
}

void LoginSettingDlg::on_comboBox_proxyselect_currentIndexChanged(int index)
{
    // A combo box reports -1 when it has no current item; that is no choice of the merchant.
    if (index < 0)
        return;
    m_apply->setEnabled(true);
    setProxSatus(index == 1);
}

// Disabled fields keep their text, so switching the proxy off and on again loses nothing that was
// typed.
void LoginSettingDlg::setProxSatus(bool enabled)
{
    for (QLineEdit *edit : {m_server, m_port, m_user, m_password, m_domain})
        edit->setEnabled(enabled);
}

void LoginSettingDlg::setAddrLimit()
{
    const QRegularExpression address(
        QStringLiteral("((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-4]|[01]?\\d\\d?)"));
    m_server->setValidator(new QRegularExpressionValidator(address, m_server));
}

// Connected to clicked, which setChecked does not emit, so filling the general page does not count
// as an edit. Only a removed tick enables Apply, since turning the automatic login off is the one
// change saved from this box.
void LoginSettingDlg::on_checkBox_autostart_clicked(bool checked)
{
    if (!checked)
        m_apply->setEnabled(true);
}

// Takes the values from the widgets, saves them and puts the proxy into force. It does not check
// the proxy fields, so proxyAccepted has to come first. False means that a save failed and the
// reason has been shown.
bool LoginSettingDlg::recordSetting()
{
    proxypara.type = m_proxyType->currentIndex() == 1 ? 1 : 0;
    // Server and port lose surrounding blanks, while user name, password and domain are taken
    // exactly as typed, since a blank may belong to them.
    proxypara.serverip = m_server->text().trimmed();
    proxypara.serverport = m_port->text().trimmed();
    proxypara.username = m_user->text();
    proxypara.password = m_password->text();
    proxypara.domain = m_domain->text();
    // What is applied now is also what the next start applies: the account with the file, the
    // password in the credential store only. Not on the disk, nothing is applied.
    const SavedProxy::Outcome saved
        = SavedProxy::save(proxypara, SavedProxy::Account | SavedProxy::Domain);
    if (!saved.failure.isEmpty())
        return showFailure(saved.failure);
    // The return value is ignored on purpose of the flow: the other proxy values are saved by now,
    // so the merchant is told about the password and the method goes on.
    if (!saved.passwordStored)
        showFailure(ProxyPasswordTexts::notStored());
    // Reached only after the save succeeded, so a proxy that could not be written does not come
    // into force.
    ProxyInForce::apply(proxypara);

    const bool message = m_msgVoice->isChecked();
    const bool transfer = m_inOutVoice->isChecked();
    // Before a login there is no account's file: switches left as they play need no save.
    if (SavedSounds::file().isEmpty() && message == SavedSounds::isOn(SavedSounds::MessageSound)
        && transfer == SavedSounds::isOn(SavedSounds::TransferSound))
        return true;
    // The proxy is already saved and in force here. A failure keeps the dialog open for another
    // try but does not take the proxy back.
    const QString failure = SavedSounds::save(message, transfer);
    if (!failure.isEmpty())
        return showFailure(failure);
    return true;
}

// Returns false in all cases, so a caller can show the reason and fail in one statement.
bool LoginSettingDlg::showFailure(const QString &text)
{
    m_failure = text;
    QCusToolTip *tip = QCusToolTip::getInstance();
    tip->setIconLabel(QCusToolTip::ERROR_TYPE);
    // The centre of a 644 by 437 dialog is (321, 218); the shift puts the tip at (181, 194) in the
    // dialog before it is mapped to the screen.
    tip->setShowText(mapToGlobal(rect().center()) - QPoint(140, 24), text, QCusToolTip::FailureMs);
    return false;
}

// Saves the download folder if it was changed. It runs after recordSetting has succeeded, from
// both OK and Apply.
void LoginSettingDlg::setRegValue()
{
    // Opening the file page fills both folder fields together, so an empty personal folder is
    // taken as a page that was not opened, with nothing to save.
    if (m_personDir->text().isEmpty())
        return;
    QString chosen = m_downloadDir->text();
    // An unchanged folder is neither saved again nor announced to the download manager.
    if (chosen == CommonUtils::getDownloadDirpath())
        return;
    CommonUtils::setDownloadDirParh(chosen);
    ControlManagerClass::getInstance()->NotifyDownloadPathChanged();
}

void LoginSettingDlg::cancelAutoLogin()
{
    // Lowers the flag for the whole program run, so opening the general page again shows the box
    // disabled.
    is_autorun = false;
    // The profile and the user database together: the saved login stops logging in by itself.
    recordtype record;
    record.log_status = 1;
    CommonData::getInstance()->setLogStatus(record);
    // A disabled box no longer passes the test in autoLoginTest, so a second Apply does not cancel
    // and report again.
    m_autostart->setEnabled(false);
    reportClick("XT04010001");
}

void LoginSettingDlg::autoLoginTest()
{
    // A removed tick counts only while the box is enabled; one that is greyed out was not a choice
    // of the merchant.
    if (m_autostart->isEnabled() && !m_autostart->isChecked())
        cancelAutoLogin();
}

bool LoginSettingDlg::proxyAccepted()
{
    // Without a proxy the fields are not looked at, so unfinished text in them does not block
    // saving the other settings.
    if (m_proxyType->currentIndex() != 1)
        return true;
    if (ProxyAddress::isHostOrAddress(m_server->text()) && ProxyAddress::isPort(m_port->text()))
        return true;
    // Nothing is saved: the merchant sees the proxy fields and what is wrong with them.
    setIndex(PageNetwork);
    ProxyAddress::acceptOrSay(this, m_server->text(), m_port->text());
    return false;
}

void LoginSettingDlg::on_pushButton_apply_clicked()
{
    if (!proxyAccepted())
        return;
    // Not saved: the dialog stays as it is, and said why.
    if (!recordSetting())
        return;
    // Disabled only after the save has succeeded; on a failure the button stays usable for another
    // try.
    m_apply->setEnabled(false);
    setRegValue();
    autoLoginTest();
}

void LoginSettingDlg::on_pushButton_ok_clicked()
{
    if (!proxyAccepted())
        return;
    if (!recordSetting())
        return;
    setRegValue();
    // hide() ends a running exec() but emits neither accepted nor finished, so code that waits for
    // those signals hears nothing from OK. The title's close button calls reject() and does finish
    // the dialog.
    hide();
    autoLoginTest();
}

void LoginSettingDlg::on_pushButton_cancel_clicked()
{
    // A hidden dialog can be shown again, so the sound ticks go back to what is saved before it
    // disappears.
    readVoice();
    hide();
}

void LoginSettingDlg::on_pushButton_min_clicked()
{
    showMinimized();
}

void LoginSettingDlg::on_pushButton_close_clicked()
{
    // Finishes the dialog, so its opener lets it go.
    reject();
}

// Returns an empty string when the choice is cancelled or the chooser is destroyed while open.
// This dialog may be gone after exec() as well, so nothing after that call touches a member; keep
// it that way when adding steps.
QString LoginSettingDlg::chooseFolder(const QString &start, const QString &name)
{
    QPointer<QFileDialog> chooser = new QFileDialog(this, QStringLiteral("打开目录"), start);
    chooser->setObjectName(name);
    chooser->setFileMode(QFileDialog::Directory);
    chooser->setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    FileDialogs::dress(chooser);
    const int answer = chooser->exec();
    if (!chooser)
        return QString();
    // Copied out first, because the chooser that holds the selection is deleted next.
    const QStringList chosen = chooser->selectedFiles();
    delete chooser;
    return answer == QDialog::Accepted && !chosen.isEmpty() ? chosen.first() : QString();
}

void LoginSettingDlg::on_pushButton_clicked()
{
    // Tested right after the chooser returns, because both the fields and the Apply button belong
    // to this dialog.
    QPointer<LoginSettingDlg> guard(this);
    const QString folder = chooseFolder(m_personDir->text(), QStringLiteral("personDirChooser"));
    if (!guard)
        return;
    if (!folder.isEmpty())
        m_personDir->setText(folder);
    m_apply->setEnabled(true);
    reportClick("XT03010001");
}

void LoginSettingDlg::on_pushButton_2_clicked()
{
    reportClick("XT03010002");
}

void LoginSettingDlg::onDownloadDirBtnCLicked()
{
    QPointer<LoginSettingDlg> guard(this);
    const QString folder
        = chooseFolder(m_downloadDir->text(), QStringLiteral("downloadDirChooser"));
    if (!guard || folder.isEmpty())
        return;
    // The folder is only shown here; setRegValue saves it when OK or Apply is pressed.
    m_downloadDir->setText(folder);
    m_apply->setEnabled(true);
}

void LoginSettingDlg::onAgencySetBtnClicked()
{
    // Owned by this dialog and therefore destroyed with it, even during exec(). The pointer is
    // then null and the delete below does nothing.
    QPointer<AgencySetDlg> dialog = new AgencySetDlg(this);
    // The new dialog is also the context of the connection, so the lambda cannot run once that
    // dialog is gone. Command 0 minimises it; any other value rejects it, which ends exec().
    connect(dialog, &AgencySetDlg::windowCmd, dialog, [dialog](int op_cmd) {
        if (op_cmd == 0)
            dialog->showMinimized();
        else
            dialog->reject();
    });
    dialog->exec();
    delete dialog;
}

void LoginSettingDlg::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_background.valid())
        m_background.draw(&painter, rect());
    else
        painter.fillRect(rect().adjusted(8, 8, -8, -8), Qt::white);
    // Ended before the base class gets its turn, because a widget allows one active painter at a
    // time.
    painter.end();
    QDialog::paintEvent(event);
}

void LoginSettingDlg::mousePressEvent(QMouseEvent *)
{
    // Not movable by dragging.
}
