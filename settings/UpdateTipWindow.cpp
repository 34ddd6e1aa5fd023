/*
 * Builds and runs the modal notice that offers a new version. A caller constructs the window,
 * hands over the offer with setUpdateHint and then shows it; that call stores the force and login
 * state first, because the text and the visible controls depend on both. The button slots tell
 * UpdateVersion the choice through customOperation, where before login only the update choice is
 * sent, and then close the window. A confirmed postponement also writes the version and the check
 * box state to an ini file, which UpdateVersion reads before it prompts unasked.
 */
#include "UpdateTipWindow.h"

#include "app/AppPaths.h"
#include "app/CommonUtils.h"
#include "message/MessageResources.h"
#include "platform/DesktopMask.h"
#include "telemetry/DataCollection.h"
#include "widgets/Question.h"
#include "widgets/mac_FunctionBtn.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// %1 takes the version and %2 the finished link. kForced needs the same two marks, since
// formatHintText fills either template with one arg call.
const char kPlain[]
    = "<a style='color:#ffffff;font:14px;'>检测到新版本：%1<br /></a>"
      "<a style='color:#ffffff;font:14px;'>如果您的Toravi助手不能升级，请到<br /></a>"
      "<a style='color:#ffffff;font:14px;'>%2下载覆盖安装<br /></a>";
const char kForced[]
    = "<a style='color:#ffffff;font:14px;'>检测到新版本：%1<br /></a>"
      "<a style='color:#ffffff;font:14px;'>当前版本过低，为了不影响使用，需要强制升级，如果您的"
      "Toravi助手不能升级，请到<br /></a>"
      "<a style='color:#ffffff;font:14px;font-weight:bold'>%2下载覆盖安装<br /></a>";
const char kSaveFirst[]
    = "<a style='color:#ffffff;font:14px;'>若您有操作数据需要保存，请点击取消关闭"
      "当前窗口后，保存操作数据，点击“一键升级”，将关闭当前应用<br /></a>";
// %1 stands twice, as target and as visible text; one arg call fills both.
const char kLink[] = "<style>a:link {text-decoration: none;color: #ffffff;outline: none;}</style>"
                     "<a href=\"%1\">%1</a>";

// The scheme decides: file:, mailto: and a relative link, whose scheme is empty, are refused.
bool isWebLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
} // namespace

UpdateTipWindow::UpdateTipWindow(QWidget *parent)
    : BasicWindow(QStringLiteral("UPDATETIPWINDOW"), parent)
{
    // "Common_Blue" lives with the message windows, the notice's own sheet and pictures here.
    MessageResources::ensureLoaded();
    // Registers the resources by hand, which Qt needs when they sit in a static library. It must
    // run before loadStyleSheet looks for the notice's sheet.
    Q_INIT_RESOURCE(settingswindows);
    setObjectName(QStringLiteral("UpdateTipWindow"));
    setWindowTitle(QStringLiteral("软件升级"));
    setWindowIcon(QIcon(QStringLiteral(":/res_main/f_07.png")));
    // Without a system frame there is no native title bar, so the title row and m_strip below take
    // its place.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                   | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::ApplicationModal);
    setShadowFramePainted(true);
    setFixedSize(580, 380);
    loadStyleSheet(QStringLiteral("Common_Blue"));
    loadStyleSheet(QStringLiteral("UpdateTipWindow"));

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *title = new QWidget(this);
    title->setFixedHeight(36);
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 8, 0);
    auto *titleLabel = new QLabel(QStringLiteral("软件升级"), title);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleRow->addWidget(titleLabel, 1);
    m_sysMin = new QPushButton(title);
    m_sysMin->setObjectName(QStringLiteral("sysMin"));
    m_sysMin->setToolTip(QStringLiteral("最小化"));
    m_sysClose = new QPushButton(title);
    m_sysClose->setObjectName(QStringLiteral("sysClose"));
    m_sysClose->setToolTip(QStringLiteral("关闭"));
    // Explicitly hidden children stay hidden when the window is shown; m_strip offers the close
    // control instead.
    for (QPushButton *button : {m_sysMin, m_sysClose}) {
        button->setFixedSize(20, 20);
        button->hide();
        titleRow->addWidget(button);
    }
    root->addWidget(title);

    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("widget_2"));
    left->setFixedWidth(184);
    auto *leftColumn = new QVBoxLayout(left);
    auto *head = new QLabel(left);
    head->setObjectName(QStringLiteral("headLabel"));
    head->setFixedSize(64, 64);
    leftColumn->addWidget(head, 0, Qt::AlignHCenter);
    m_versionLabel = new QLabel(left);
    m_versionLabel->setObjectName(QStringLiteral("versionLabel"));
    m_versionLabel->setAlignment(Qt::AlignCenter);
    // The version is set here unescaped, so plain text format keeps any markup in it from being
    // interpreted.
    m_versionLabel->setTextFormat(Qt::PlainText);
    leftColumn->addWidget(m_versionLabel);
    leftColumn->addStretch();
    body->addWidget(left);
    auto *right = new QVBoxLayout;
    // The picture's shadow ring and rounded edge stay clear of text and buttons.
    right->setContentsMargins(0, 0, 20, 0);
    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("textBrowser"));
    m_text->setMaximumHeight(240);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A click still emits anchorClicked, but the browser no longer loads the target in place of
    // the notice; onAnchorClicked decides what happens.
    m_text->setOpenLinks(false);
    m_text->setOpenExternalLinks(false);
    right->addWidget(m_text);
    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("widget_4"));
    bottom->setFixedHeight(120);
    auto *bottomColumn = new QVBoxLayout(bottom);
    bottomColumn->setContentsMargins(10, 8, 10, 12);
    auto *updateBtn = new QPushButton(QStringLiteral("一键升级"), bottom);
    updateBtn->setObjectName(QStringLiteral("updateBtn"));
    // Of the 580 width, 184 go to the left column, 20 to the right margin and 10 to each side
    // here. That leaves 356, so 330 fits.
    updateBtn->setFixedSize(330, 60);
    bottomColumn->addWidget(updateBtn, 0, Qt::AlignHCenter);
    m_tipWidget = new QWidget(bottom);
    m_tipWidget->setObjectName(QStringLiteral("tipWidget"));
    auto *tipRow = new QHBoxLayout(m_tipWidget);
    tipRow->setContentsMargins(0, 0, 0, 0);
    // Read only when a postponement is confirmed; closing through m_strip ignores it.
    m_checkBox = new QCheckBox(QStringLiteral("当前版本不再提醒"), m_tipWidget);
    m_checkBox->setObjectName(QStringLiteral("checkBox"));
    m_checkBox->setFixedSize(140, 20);
    tipRow->addWidget(m_checkBox);
    tipRow->addStretch();
    auto *stopBtn = new QPushButton(QStringLiteral("暂不升级"), m_tipWidget);
    stopBtn->setObjectName(QStringLiteral("stopupdateBtn"));
    stopBtn->setFixedSize(50, 20);
    stopBtn->setFlat(true);
    stopBtn->setCursor(Qt::PointingHandCursor);
    tipRow->addWidget(stopBtn);
    bottomColumn->addWidget(m_tipWidget);
    right->addWidget(bottom);
    body->addLayout(right, 1);
    root->addLayout(body, 1);

    // Belongs to no layout: it lies over the title row at a fixed spot, so it is raised to stay on
    // top and receive the clicks.
    m_strip = new mac_FunctionBtn(this);
    m_strip->setObjectName(QStringLiteral("closeStrip"));
    m_strip->hideBtn(mac_FunctionBtn::Zoom_Btn | mac_FunctionBtn::Min_Btn);
    m_strip->setGeometry(18, 18, 14, 12);
    m_strip->raise();

    connect(updateBtn, &QPushButton::clicked, this, &UpdateTipWindow::onUpdateBtnClicked);
    connect(stopBtn, &QPushButton::clicked, this, &UpdateTipWindow::onStopUpdateBtnClicked);
    connect(m_sysClose, &QPushButton::clicked, this, &UpdateTipWindow::onCloseBtnClicked);
    connect(m_strip, &mac_FunctionBtn::sig_close, this, &UpdateTipWindow::onCloseBtnClicked);
    connect(m_text, &QTextBrowser::anchorClicked, this, &UpdateTipWindow::onAnchorClicked);

    // Layouts then place these buttons by their real rectangle; some styles, such as the macOS
    // one, otherwise supply a different one and shift them.
    for (QWidget *button : {static_cast<QWidget *>(updateBtn),
                            static_cast<QWidget *>(stopBtn),
                            static_cast<QWidget *>(m_sysMin),
                            static_cast<QWidget *>(m_sysClose)})
        button->setAttribute(Qt::WA_LayoutUsesWidgetRect);

    QMap<QString, QString> page;
    page.insert(QStringLiteral("pageName"),
                QStringLiteral("pgid=%1;pgtitle=%2")
                    .arg(QStringLiteral("QXGX"), QStringLiteral("Toravi更新")));
    page.insert(QStringLiteral("pageUrl"), QStringLiteral("ToraviAssist://QXGX"));
    page.insert(QStringLiteral("expJson"), QString());
    DataCollection::getInstance()->collectData(page, 0);
}

QString UpdateTipWindow::downloadSite()
{
    return QStringLiteral("https://merchant.toravi.example/");
}

// Meant for one offer per window, as it hides controls but never shows them again. A forced update
// loses the postponement row; before login it loses the close strip too, while after login the
// strip stays so that the user can put the update off.
void UpdateTipWindow::setUpdateHint(const UpdateParamStr_t &offer, int forced, bool afterLogin)
{
    // Both must be stored before formatHintText runs, which picks its template from them.
    m_afterLogin = afterLogin;
    m_forced = forced;
    if (forced == 1) {
        m_tipWidget->hide();
        if (!afterLogin) {
            m_sysMin->hide();
            m_sysClose->hide();
            m_strip->hide();
        }
    }
    m_version = offer.version;
    m_versionLabel->setText(QStringLiteral("最新版本：v%1").arg(offer.version));
    formatHintText(offer, QString());
}

// Fills the browser, but returns only the heading text without the notes. The link comes from
// downloadSite(), not from url.
QString UpdateTipWindow::formatHintText(const UpdateParamStr_t &offer, const QString &url)
{
    Q_UNUSED(url)
    QString tmpl = QString::fromUtf8(m_forced == 1 ? kForced : kPlain);
    if (m_forced == 1 && m_afterLogin)
        tmpl += QString::fromUtf8(kSaveFirst);
    // Completed first, then inserted as %2. The two-value arg below replaces in a single pass, so
    // a "%2" inside the version would stay plain text.
    const QString link = QString::fromUtf8(kLink).arg(downloadSite());
    // The version comes from the server: escaped, so it cannot add markup of its own.
    const QString text = tmpl.arg(offer.version.toHtmlEscaped(), link);
    // Replaces the whole content, so the notes can only be appended afterwards.
    m_text->setHtml(text);
    // Escaping has to come before the line breaks become tags, or those tags would be escaped and
    // shown as text. A lone "\n" is not replaced, and HTML renders it as a space.
    QString notes = offer.notes.toHtmlEscaped();
    notes.replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
    m_text->append(QStringLiteral("<a style='color:#ffffff;font:14px;'>%1</a>").arg(notes));
    m_text->setMouseTracking(true);
    return text;
}

// Path and keys must match those in UpdateVersion::readUpdateInfo. Only one version is held: a
// later postponement overwrites it, and noTip false cancels an earlier true.
void UpdateTipWindow::writeUpdateInfo(const QString &version, bool noTip)
{
    QSettings notice(AppPaths::userDataBaseDir() + QStringLiteral("/updateinfo.ini"),
                     QSettings::IniFormat);
    notice.setValue(QStringLiteral("updateinfo/version"), version);
    notice.setValue(QStringLiteral("updateinfo/no_tip"), noTip);
    notice.sync();
}

void UpdateTipWindow::onUpdateBtnClicked()
{
    // Reported before the signal, because before login a started updater ends the process inside
    // the emit.
    DataCollection::getInstance()->collectData(QStringLiteral("GX01010001"), QByteArray());
    // The receiver may put up a question before it returns, and the window could be destroyed
    // meanwhile; the guard keeps close() off a dead object.
    QPointer<UpdateTipWindow> guard(this);
    emit customOperation(1);
    if (guard)
        close();
}

void UpdateTipWindow::onStopUpdateBtnClicked()
{
    Question::Box box(Question::YesDoes::Proceeds);
    box.objectName = QStringLiteral("cancelUpdateMessageBox");
    box.staysOnTop = true;
    box.iconPath = QStringLiteral(":/Resource/CommodityManagerWindow/prompt.png");
    box.text = QStringLiteral(
        "<span style='font-size: 14px;color: #333333;font-weight:bold;'>是否要取消"
        "软件升级？</span><br/><span style='font-size: 12px;color: #666666;'>当前版"
        "本过低，如不升级会影响您的使用</span>");
    QPointer<UpdateTipWindow> guard(this);
    const Question::Answer answer = Question::ask(box);
    // Any answer but Yes leaves the notice open and stores nothing.
    if (!guard || answer != Question::Answer::Yes)
        return;
    if (m_afterLogin)
        emit customOperation(0);
    DataCollection::getInstance()->collectData(QStringLiteral("GX01010002"), QByteArray());
    // Copied before close(), after which the window may be gone; writeUpdateInfo is static and
    // needs only these copies.
    const QString version = m_version;
    const bool noTip = m_checkBox->isChecked();
    if (guard)
        close();
    writeUpdateInfo(version, noTip);
}

// After login this counts as a postponement, but nothing is written to the ini file, so the same
// version is not silenced.
void UpdateTipWindow::onCloseBtnClicked()
{
    QPointer<UpdateTipWindow> guard(this);
    if (m_afterLogin)
        emit customOperation(0);
    if (guard)
        close();
}

void UpdateTipWindow::onAnchorClicked(const QUrl &url)
{
    // Only web addresses leave the program; a notice must not start anything else.
    if (!isWebLink(url))
        return;
    DesktopMask::openUrl(url);
    DataCollection::getInstance()->collectData(QStringLiteral("GX01010003"), QByteArray());
}

// Centres the window on the primary screen's free area. With an area of 1920 by 1040 at 0,0 the
// 580 by 380 window goes to x 670, y 330.
void UpdateTipWindow::resizeEvent(QResizeEvent *event)
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    BasicWindow::resizeEvent(event);
}

// Accepts without calling BasicWindow's handler and emits nothing; the choice is signalled by the
// button slots before they call close().
void UpdateTipWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
}
