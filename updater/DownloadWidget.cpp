/*
 * Downloads an update, shows its progress and puts it in place, by two routes. begin() deals with
 * running copies and goes on to toUpgrade(), which fetches one image, checks its signature, saves
 * it and starts the install script or opens the image. toUpdate() takes a catalogue of digests
 * instead, downloads the files that differ into a work folder and copies them over the application
 * folder. Both are written as straight code that waits in nested event loops. quitApplication()
 * ends such a wait through m_waitLoop, so a step must test m_quitRequested when it wakes.
 */
#include "DownloadWidget.h"

#include "ImageVerifier.h"
#include "ImageViewLabel.h"
#include "InstallSwap.h"
#include "MessageBoxTipsWindow.h"
#include "ProcessStop.h"
#include "SafePath.h"
#include "app/SavedFile.h"
#include "mac_FunctionBtn.h"
#include "net/BodyLimit.h"
#include "net/LimitedAccessManager.h"
#include "net/RequestTimeLimit.h"
#include "net/ServerHosts.h"
#include "net/TimeoutEventLoop.h"
#include "platform/DesktopMask.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyleOption>
#include <QTimer>

#include <cstdio>
#include <sys/statvfs.h>

namespace Updater {

namespace {

// One flag for the whole process, set just before the quit function is called and not cleared
// again here.
bool s_quitDelivered = false;

// Only a full disk and an oversized file have their own text; every other outcome, Saved included,
// gets the general one. Callers therefore test for Saved before asking for a text.
QString notWrittenText(SavedFile::Outcome outcome)
{
    switch (outcome) {
    case SavedFile::Outcome::DiskFull:
        return QStringLiteral("磁盘空间不足，无法完成安装，请释放部分空间后重试");
    case SavedFile::Outcome::TooLarge:
        return QStringLiteral("文件超出磁盘允许的大小，无法完成安装");
    default:
        return QStringLiteral("文件无法写入");
    }
}

// The function that ends the program, kept in a local static so that it exists from the first use
// on. setQuitFunction() assigns through the returned reference.
std::function<void()> &quitFunction()
{
    static std::function<void()> quit = [] {
        QCoreApplication::quit();
    };
    return quit;
}

// The # selectors match the object names given in setupForm(), so renaming a widget there silently
// drops its rule here. The window's own name must stay DownloadWidgetUI for the background image
// to apply.
const char kFormStyle[]
    = R"(QWidget#DownloadWidgetUI{border-image:url(:/image/back.png) 12 12 12 12;border-width:12px;}
QPushButton#sysClose{border-image:url(:/image/b_close.png);}
QPushButton#sysClose:hover,QPushButton#sysClose:pressed{border-image:url(:/image/b_close_hover.png);}
QPushButton#sysMin{border-image:url(:/image/b_min.png);}
QPushButton#sysMin:hover,QPushButton#sysMin:pressed{border-image:url(:/image/b_min_hover.png);}
QCheckBox::indicator:unchecked{image:url(:/image/box-normal-unchecked.png);}
QCheckBox::indicator:checked{image:url(:/image/box-normal-checked.png);}
QCheckBox::indicator:disabled:unchecked{image:url(:/image/box-disabled-unchecked.png);}
QCheckBox::indicator:disabled:checked{image:url(:/image/box-disabled-checked.png);}
QCheckBox::indicator:unchecked:hover{image:url(:/image/box-hover.png);}
QCheckBox{font-family:"Microsoft YaHei";font-size:12px;color:#666666;}
)";

const QString kRunningQuestion = QStringLiteral(
    "<span style='font-size: 14px;color: #333333;font-weight:bold;'>检测到Toravi助手正在运行，"
    "点击“继续更新”将退出Toravi助手并继续更新</span>");

// Other 3xx codes, such as 304, are not redirects here, and fetch() then fails them for not being
// 200.
bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

QString normalised(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Every key of the catalogue, folders included, must be a plain relative path.
bool catalogueIsSafe(const QJsonObject &catalogue, const QString &relative)
{
    for (auto it = catalogue.constBegin(); it != catalogue.constEnd(); ++it) {
        const QString path = relative.isEmpty() ? it.key() : relative + QLatin1Char('/') + it.key();
        if (!isSafeRelativePath(path))
            return false;
        if (it.value().isObject() && !catalogueIsSafe(it.value().toObject(), path))
            return false;
    }
    return true;
}

// Walks the folder objects down to the last segment: for "bin/a.dll" it opens "bin" and reads the
// value of "a.dll". A missing key yields an empty string, which can never equal a computed digest.
QString digestAt(const QJsonObject &catalogue, const QString &path)
{
    QJsonObject level = catalogue;
    const QStringList segments = path.split(QLatin1Char('/'));
    for (int i = 0; i + 1 < segments.size(); ++i)
        level = level.value(segments.at(i)).toObject();
    return level.value(segments.last()).toString();
}

} // namespace

DownloadWidget::DownloadWidget(QString version,
                               QString catalogueUrl,
                               QString installerUrl,
                               QString fileBaseUrl,
                               QWidget *parent)
    : BasicWindow(parent)
    , m_version(std::move(version))
    , m_catalogueUrl(std::move(catalogueUrl))
    , m_installerUrl(std::move(installerUrl))
    , m_fileBaseUrl(std::move(fileBaseUrl))
    , m_statusText(QStringLiteral("正在下载，请耐心等待"))
    , m_applicationFolder(normalised(QCoreApplication::applicationDirPath()))
{
    // Must come first: the calls below use the widgets it creates.
    // setUpdateSuccessWidgetVisible(false) at the end also touches those widgets, and it puts the
    // window into its progress view.
    setupForm();
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QStringLiteral("软件升级"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_sysMin->hide();
    m_sysClose->hide();

    m_functionBtn = new mac_FunctionBtn(this);
    m_functionBtn->hideBtn(1);
    m_functionBtn->hideBtn(2);
    m_functionBtn->setFixedSize(14, 12);
    m_functionBtn->move(20, 20);
    connect(m_functionBtn, &mac_FunctionBtn::sig_close, this, &DownloadWidget::onClosebtnclicked);

    connect(m_sysMin, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(m_sysClose, &QPushButton::clicked, this, &DownloadWidget::onClosebtnclicked);
    connect(m_sureBtn, &QPushButton::clicked, this, &DownloadWidget::onSureClicked);

    m_animationTimer = new QTimer(this);
    m_animationTimer->setInterval(5);
    connect(m_animationTimer, &QTimer::timeout, this, &DownloadWidget::updateGraph);

    m_headLabel->setPixmap(QPixmap(QStringLiteral(":/image/logo.png")));
    setUpdateSuccessWidgetVisible(false);
}

DownloadWidget::~DownloadWidget() = default;

void DownloadWidget::setupForm()
{
    setObjectName(QStringLiteral("DownloadWidgetUI"));
    setFixedSize(596, 396);
    setStyleSheet(styleSheet() + QString::fromUtf8(kFormStyle));

    // Created bottom to top: the carousel lies under every other widget.
    m_imageLabel = new ImageViewLabel(this);
    m_imageLabel->setObjectName(QStringLiteral("imageLabel"));
    m_imageLabel->setGeometry(8, 8, 580, 260);
    m_imageLabel->setFixedSize(580, 260);
    m_imageLabel->setStyleSheet(QString());

    m_titleLabel = new QLabel(QStringLiteral("软件升级"), this);
    m_titleLabel->setObjectName(QStringLiteral("label"));
    m_titleLabel->setGeometry(23, 18, 551, 20);
    m_titleLabel->setMinimumHeight(20);
    m_titleLabel->setStyleSheet(
        QStringLiteral("QLabel#label{font-family:\"Microsoft "
                       "YaHei\";font-size:14px;font-weight:bold;color:#FFFFFF;}"));

    m_sysMin = new QPushButton(this);
    m_sysMin->setObjectName(QStringLiteral("sysMin"));
    m_sysMin->setGeometry(528, 18, 20, 20);
    m_sysMin->setFixedSize(20, 20);
    m_sysClose = new QPushButton(this);
    m_sysClose->setObjectName(QStringLiteral("sysClose"));
    m_sysClose->setGeometry(558, 18, 20, 20);
    m_sysClose->setFixedSize(20, 20);

    m_headLabel = new QLabel(this);
    m_headLabel->setObjectName(QStringLiteral("headLabel"));
    m_headLabel->setGeometry(256, 86, 84, 84);
    m_headLabel->setFixedSize(84, 84);

    m_tipLabel = new QLabel(QStringLiteral("升级成功！"), this);
    m_tipLabel->setObjectName(QStringLiteral("tipLabel"));
    m_tipLabel->setGeometry(258, 168, 90, 24);
    m_tipLabel->setFixedSize(90, 24);
    m_tipLabel->setAlignment(Qt::AlignCenter);
    m_tipLabel->setStyleSheet(
        QStringLiteral("QLabel#tipLabel{font-family:\"Microsoft "
                       "YaHei\";font-size:18px;font-weight:bold;color:#FFFFFF;}"));

    m_sureBtn = new QPushButton(QStringLiteral("确定"), this);
    m_sureBtn->setObjectName(QStringLiteral("sureBtn"));
    m_sureBtn->setGeometry(143, 288, 310, 40);
    m_sureBtn->setFixedSize(310, 40);
    // Push buttons in a dialog are auto-default, which lets Enter press them; this one opts out.
    m_sureBtn->setAutoDefault(false);
    m_sureBtn->setStyleSheet(QStringLiteral(
        "QPushButton#sureBtn{font-family:\"Microsoft YaHei\";font-size:16px;color:#FFFFFF;font-"
        "weight:bold;background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #009AFF,stop:1 "
        "#0066FF);border-radius:4px;}QPushButton#sureBtn:hover{background:#0066FF;}"));

    m_runCheckbox = new QCheckBox(QStringLiteral("运行Toravi助手"), this);
    m_runCheckbox->setObjectName(QStringLiteral("runCheckbox"));
    m_runCheckbox->setGeometry(193, 342, 100, 20);
    m_runCheckbox->setChecked(true);

    m_newCheckbox = new QCheckBox(QStringLiteral("显示新特性"), this);
    m_newCheckbox->setObjectName(QStringLiteral("newCheckbox"));
    m_newCheckbox->setGeometry(324, 342, 100, 20);
    m_newCheckbox->setChecked(false);
}

// Replaces the folder of the running executable as the place that files are compared with, copied
// to and started from. Backslashes become slashes, because paths are joined with "/" throughout.
void DownloadWidget::setApplicationFolder(const QString &folder)
{
    m_applicationFolder = normalised(folder);
}

// Empty when the application folder is not recognised as an installation. toUpgrade() then opens
// the image instead of running the install script.
QString DownloadWidget::installFolder() const
{
    return InstallSwap::isInstallation(m_applicationFolder) ? m_applicationFolder : QString();
}

// A fixed name, so nothing in the download address decides what the saved file is called.
QString DownloadWidget::imageFileName()
{
    return QStringLiteral("setupToraviAssist.zip");
}

QString DownloadWidget::downloadFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
        + QStringLiteral("/ToraviAssistData/download");
}

// An empty function restores the default, so quitFunction() always holds something that can be
// called.
void DownloadWidget::setQuitFunction(std::function<void()> quit)
{
    quitFunction() = quit ? std::move(quit) : [] {
        QCoreApplication::quit();
    };
}

bool DownloadWidget::quitDelivered()
{
    return s_quitDelivered;
}

// repaint() draws at once rather than queueing a paint, so the text shows even if the next step
// keeps this thread busy before returning to an event loop.
void DownloadWidget::setStatusText(const QString &text)
{
    m_statusText = text;
    repaint();
}

// Sets where the bar should go, not where it is; updateGraph() moves it there. Values outside 0 to
// 1 and values below the current target are dropped, so the bar never runs backwards.
void DownloadWidget::setProgress(double progress)
{
    if (progress < 0 || progress > 1 || progress < m_targetProgress)
        return;
    m_targetProgress = progress;
    m_animationTimer->start();
    update();
}

// Runs on the 5 ms timer and adds 0.001 a tick, so a full bar takes about 1000 ticks, or at least
// 5 seconds, however fast the download was. The timer stops when the bar catches up with its
// target, and setProgress() starts it again. The end is tested as above 0.999 because repeated
// additions of 0.001 need not land exactly on 1.
void DownloadWidget::updateGraph()
{
    if (m_progress > 0.999) {
        m_progress = 1;
        m_targetProgress = 1;
        m_animationTimer->stop();
        update();
        // The signal is sent once only. A caller that comes later must look at
        // m_animationFinished, as waitForAnimation() does.
        if (!m_animationFinished) {
            m_animationFinished = true;
            emit animationFinished();
        }
        return;
    }
    if (m_progress < m_targetProgress) {
        m_progress += 0.001;
        update();
        return;
    }
    m_animationTimer->stop();
}

// Switches between the two faces of the window. m_progressView follows along: it makes
// paintEvent() draw the bar and onClosebtnclicked() ask before quitting.
void DownloadWidget::setUpdateSuccessWidgetVisible(bool visible)
{
    m_headLabel->setVisible(visible);
    m_tipLabel->setVisible(visible);
    m_sureBtn->setVisible(visible);
    m_runCheckbox->setVisible(visible);
    m_newCheckbox->setVisible(visible);
    m_imageLabel->setVisible(!visible);
    m_progressView = !visible;
    update();
}

// The single way out, and harmless to call twice: later calls return at the first test. The
// closing itself is left to a timer, so that the current handler can return to the event loop
// before the window closes.
void DownloadWidget::quitApplication()
{
    if (m_quitRequested)
        return;
    // Set before the loop and the dialog are ended, so that the code they wake already sees the
    // quit.
    m_quitRequested = true;
    // A step waiting right now returns and goes no further.
    if (m_waitLoop)
        m_waitLoop->quit();
    if (m_activeDialog)
        m_activeDialog->done(-1);
    // The window may be deleted before the timer fires. The guarded pointer then skips close(),
    // while the quit function is still called.
    QPointer<DownloadWidget> self(this);
    QTimer::singleShot(5, [self] {
        if (self)
            self->close();
        s_quitDelivered = true;
        quitFunction()();
    });
}

// On the success view nothing is left to cancel, so it quits without asking. On the progress view
// it asks first, and any end of the box other than the yes button counts as no.
void DownloadWidget::onClosebtnclicked()
{
    if (!m_progressView) {
        quitApplication();
        return;
    }
    auto *question = new QMessageBox(
        QMessageBox::Question, QStringLiteral("更新"), QStringLiteral("是否取消?"));
    QPushButton *yes = question->addButton(QStringLiteral("是"), QMessageBox::YesRole);
    QPushButton *no = question->addButton(QStringLiteral("否"), QMessageBox::NoRole);
    question->setDefaultButton(yes);
    Question::setAnswers(question, yes, no);
    // The lambda looks at clickedButton() and ignores the result number, since a message box with
    // custom buttons returns a value that carries no fixed meaning.
    const Question::Answer answer = Question::ask(
        Question::YesDoes::Proceeds,
        question,
        [question, yes](int) {
            return question->clickedButton() == yes ? Question::Answer::Yes : Question::Answer::No;
        },
        Question::Answer::No);
    if (answer == Question::Answer::Yes)
        quitApplication();
}

void DownloadWidget::reject()
{
    // Escape asks as the close button does.
    onClosebtnclicked();
}

// QDialog's handler is not called, because it would run reject(), which is overridden here to ask
// the cancel question. Closing the window thus quits directly.
void DownloadWidget::closeEvent(QCloseEvent *event)
{
    quitApplication();
    event->accept();
}

// Draws the style-sheet background itself instead of calling the base class. The text and the bar
// follow only in the progress view.
void DownloadWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (!m_progressView)
        return;
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(14);
    font.setWeight(75);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(28, 294, 540, 24), Qt::AlignLeft | Qt::AlignVCenter, m_statusText);
    painter.setPen(Qt::NoPen);
    const int trackWidth = width() - 16;
    painter.setBrush(QColor(QStringLiteral("#eeeeee")));
    painter.drawRect(8, 322, trackWidth, 28);
    // The window is fixed at 596 wide, so the track is 580: at a progress of 0.5 the filled part
    // is 290. The gradient is built on the filled width, so it stretches with the bar.
    const int filled = int(trackWidth * m_progress);
    QLinearGradient gradient(QPointF(0, 0), QPointF(filled, 28));
    gradient.setColorAt(0, QColor(QStringLiteral("#FFDF00")));
    gradient.setColorAt(1, QColor(QStringLiteral("#FF7700")));
    painter.setBrush(gradient);
    painter.drawRect(8, 322, filled, 28);
}

// Returns once the box has ended. Both answers are Yes because there is nothing to choose; callers
// decide for themselves whether to quit afterwards.
void DownloadWidget::warn(const QString &title, const QString &text)
{
    qDebug() << "DownloadWidget:" << title << text;
    auto *box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok);
    // A quit closes the open box (see quitApplication).
    m_activeDialog = box;
    Question::ask(
        Question::YesDoes::Proceeds,
        box,
        [](int) { return Question::Answer::Yes; },
        Question::Answer::Yes);
}

// A quit also reads as No, so callers that treat the two differently test m_quitRequested before
// they look at the answer.
Question::Answer
DownloadWidget::ask(const QString &save, const QString &cancel, const QString &content)
{
    auto *box = new MessageBoxTipsWindow;
    box->setSaveBtnText(save);
    box->setCancelBtnText(cancel);
    box->setIconPixmap(QStringLiteral(":/image/prompt.png"));
    box->setMessageBoxContent(content);
    m_activeDialog = box;
    // The save button ends the box with 0; its cancel button, Escape and a quit with -1.
    return Question::ask(
        Question::YesDoes::Proceeds,
        box,
        [](int result) { return result == 0 ? Question::Answer::Yes : Question::Answer::No; },
        Question::Answer::No);
}

// Waits without blocking the window, and a quit cuts the wait short. False tells the caller to
// stop. The loop is the timer's receiver, so a timer still pending when the loop is destroyed does
// nothing.
bool DownloadWidget::pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    m_waitLoop = &loop;
    loop.exec();
    return !m_quitRequested;
}

// The flag is tested first because the signal is not repeated: waiting after it has gone out would
// last until a quit. Call this only once the progress target has been set to 1, or the bar never
// gets to its end.
bool DownloadWidget::waitForAnimation()
{
    if (!m_animationFinished && !m_quitRequested) {
        QEventLoop loop;
        connect(this, &DownloadWidget::animationFinished, &loop, &QEventLoop::quit);
        m_waitLoop = &loop;
        loop.exec();
    }
    return !m_quitRequested;
}

// Looks for running copies before anything is downloaded. If there are some, the user either
// agrees to have them ended or the updater quits; with none, the question is skipped.
void DownloadWidget::begin()
{
    setStatusText(QStringLiteral("正在初始化，请耐心等待"));
    if (!pause(1000))
        return;
    QList<int> pids;
    getPidByName(pids, {QStringLiteral("ToraviAssist"), QStringLiteral("Mirelo")}, installFolder());
    if (!pids.isEmpty()) {
        const Question::Answer answer
            = ask(QStringLiteral("继续更新"), QStringLiteral("取消"), kRunningQuestion);
        if (m_quitRequested)
            return;
        if (answer != Question::Answer::Yes) {
            quitApplication();
            return;
        }
        for (int pid : qAsConst(pids))
            KillAppProcess(QString::number(pid));
    }
    setStatusText(QStringLiteral("正在读取文件列表，请耐心等待"));
    toUpgrade();
}

qint64 DownloadWidget::getDiskFreeSpace(QString path)
{
    struct statvfs info;
    // A volume that cannot be queried counts as having no room, so toUpgrade() stops there with
    // the disk space warning.
    if (::statvfs(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return qint64(quint64(info.f_bsize) * quint64(info.f_bfree) / 1048576ULL);
}

// Makes one request per hop, at most 21 for hops 0 to 20, and writes to body only when it returns
// Ok. The checks after the wait run in a fixed order: quit, timeout, body size, redirect, then
// error and status. A quit or timeout leaves a partial body, so it has to be recognised before the
// size is judged.
DownloadWidget::Fetch
DownloadWidget::fetch(QUrl url, bool withProgress, qint64 cap, QByteArray *body)
{
    // Redirects are followed only to addresses the download itself could have had.
    for (int hop = 0; hop <= 20; ++hop) {
        if (!ImageVerifier::isAllowedUrl(url)) {
            qDebug() << "DownloadWidget::fetch, address refused:" << url.host() << url.path();
            return Fetch::Failed;
        }
        LimitedAccessManager manager;
        QNetworkRequest request(url);
        // With automatic redirects the next address would be requested without passing the
        // isAllowedUrl() test at the top of the loop.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        BodyLimit::setCap(request, cap);
        // The image's bar shows its progress and the window its cancel: the low-speed rule alone.
        if (withProgress)
            RequestTimeLimit::markWatched(request);
        QNetworkReply *reply = manager.get(request);
        TimeoutEventLoop loop(reply);
        if (withProgress) {
            connect(reply,
                    &QNetworkReply::downloadProgress,
                    this,
                    [this, reply](qint64 received, qint64 total) {
                        // Only the image's own bytes move the bar, never a redirect page.
                        const int status
                            = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                        // The total is not positive when the server sends no length. The bar then
                        // stays still until toUpgrade() sets it to 1.
                        if (status == 200 && total > 0)
                            setProgress(double(received) / double(total));
                    });
        }
        m_waitLoop = &loop;
        loop.exec();
        if (m_quitRequested)
            return Fetch::Cancelled;
        if (loop.isTimeout)
            return Fetch::TimedOut;
        const BodyLimit::Verdict size = BodyLimit::verdict(reply);
        if (size != BodyLimit::Verdict::Whole) {
            qDebug() << "DownloadWidget::fetch, body of the wrong size after"
                     << BodyLimit::received(reply) << "bytes";
            // A body that broke off is an ordinary failure; the other size verdicts get their own
            // result, so that toUpgrade() can name the size as the reason.
            return size == BodyLimit::Verdict::CutShort ? Fetch::Failed : Fetch::WrongSize;
        }
        if (loop.errorCode == 0 && isRedirect(loop.statusCode) && !loop.redirectUrl.isEmpty()) {
            // Resolved against the current address because the target may be relative: "../b.zip"
            // met at /x/y/a.zip becomes /x/b.zip.
            url = url.resolved(QUrl(loop.redirectUrl));
            continue;
        }
        if (loop.errorCode != 0 || loop.statusCode != 200) {
            qDebug() << "DownloadWidget::fetch, failed, error" << loop.errorCode << "status"
                     << loop.statusCode;
            return Fetch::Failed;
        }
        *body = loop.replyData;
        return Fetch::Ok;
    }
    return Fetch::Failed;
}

// Runs the whole image route: folder and disk checks, download, signature, save, hand-over. Every
// failure shows one warning and then quits; a quit during a wait just returns, since closing is
// already under way.
void DownloadWidget::toUpgrade()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The data folder has to exist already. It is tested before mkpath() below, which would
    // otherwise create it along with the download folder and hide that it was missing.
    if (!QFileInfo(documents + QStringLiteral("/ToraviAssistData")).isDir()) {
        warn(QStringLiteral("更新失败"), QStringLiteral("未找到用户目录,请先安装程序再进行升级"));
        quitApplication();
        return;
    }
    const QString folder = downloadFolder();
    if (!QDir().mkpath(folder)) {
        warn(QStringLiteral("更新失败"), QStringLiteral("无法创建下载文件夹"));
        quitApplication();
        return;
    }
    // The image lands in the download folder, so that is the volume that must have room.
    if (getDiskFreeSpace(folder) <= 2047) {
        warn(QStringLiteral("更新失败"),
             QStringLiteral("磁盘剩余空间不足200M,请释放一些再进行更新"));
        quitApplication();
        return;
    }
    if (m_quitRequested)
        return;

    // The signature address is later derived from this same resolved address, not from wherever a
    // redirect of the image led.
    const QUrl imageUrl = ServerHosts::resolve(QUrl(m_installerUrl));
    QByteArray image;
    const Fetch downloaded = fetch(imageUrl, true, MaxImageBytes, &image);
    if (downloaded == Fetch::Cancelled)
        return;
    if (downloaded != Fetch::Ok) {
        QString text = QStringLiteral("下载失败");
        if (downloaded == Fetch::TimedOut)
            text = QStringLiteral("下载超时");
        else if (downloaded == Fetch::WrongSize)
            text = QStringLiteral("安装包大小有误，下载已停止");
        warn(QStringLiteral("下载失败"), text);
        quitApplication();
        return;
    }
    // A download without a length announces no total; it is complete all the same.
    setProgress(1);
    setStatusText(QStringLiteral("正在准备，请耐心等待"));

    QByteArray signature;
    const Fetch signed_
        = fetch(ImageVerifier::signatureUrl(imageUrl), false, MaxSignatureBytes, &signature);
    if (signed_ == Fetch::Cancelled)
        return;
    // The image is still only in memory here. Verifying before the save means that an image which
    // fails the check never reaches the download folder.
    if (signed_ != Fetch::Ok || !ImageVerifier::verifyImage(image, signature)) {
        warn(QStringLiteral("更新失败"), QStringLiteral("安装包校验失败,请稍后重试"));
        quitApplication();
        return;
    }

    const QString imagePath = folder + QLatin1Char('/') + imageFileName();
    const SavedFile::Outcome saved = SavedFile::save(imagePath, image);
    if (saved != SavedFile::Outcome::Saved) {
        warn(QStringLiteral("更新失败"), notWrittenText(saved));
        quitApplication();
        return;
    }
    // Lets the bar reach its end first. A quick download can be finished while the bar still has
    // seconds to run.
    if (!waitForAnimation())
        return;
    m_progressView = true;
    m_functionBtn->setEnabled(true);

    const QString script = m_applicationFolder + QStringLiteral("/admin_app_cp");
    const QString install = installFolder();
    bool started = false;
    // The script needs both arguments, so without a recognised installation, or without an
    // executable script, the image is opened on the desktop instead. The script is started
    // detached because the updater quits right afterwards.
    if (!install.isEmpty() && QFileInfo(script).isExecutable())
        started = DesktopMask::startDetached(script, {imagePath, install});
    else
        started = DesktopMask::openUrl(QUrl::fromLocalFile(imagePath));
    if (!started)
        warn(QStringLiteral("更新失败"), QStringLiteral("升级程序无法打开"));
    quitApplication();
}

// Collects the paths that must be fetched: those whose local file is missing, cannot be opened or
// has a different MD5 digest. Objects are folders and are entered recursively, so {"bin":
// {"a.dll": digest}} gives "bin/a.dll". Refused paths and values that are neither object nor
// string are passed over.
void DownloadWidget::getUpdateFileList(QStringList &list, QJsonObject &catalogue, QString relative)
{
    for (auto it = catalogue.constBegin(); it != catalogue.constEnd(); ++it) {
        const QString path = relative.isEmpty() ? it.key() : relative + QLatin1Char('/') + it.key();
        if (!isSafeRelativePath(path)) {
            qDebug() << "DownloadWidget::getUpdateFileList, refused path" << path;
            continue;
        }
        if (it.value().isObject()) {
            // Needs a name because the parameter is a non-const reference, which cannot bind to a
            // temporary.
            QJsonObject folder = it.value().toObject();
            getUpdateFileList(list, folder, path);
            continue;
        }
        if (!it.value().isString())
            continue;
        // Compared with the program folder, not with wherever the updater was started from.
        const QString local = resolveInside(m_applicationFolder, path);
        if (local.isEmpty()) {
            qDebug() << "DownloadWidget::getUpdateFileList, path leaves the folder" << path;
            continue;
        }
        QFile file(local);
        if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
            list.append(path);
            continue;
        }
        QCryptographicHash hash(QCryptographicHash::Md5);
        hash.addData(&file);
        if (QString::fromLatin1(hash.result().toHex()) != it.value().toString())
            list.append(path);
    }
}

// Creates the folder that will hold the file, not the path itself: for /x/y/a.dll it makes /x/y. A
// bare name or a file directly under the root needs no folder and succeeds.
bool DownloadWidget::mkPath(QString path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0)
        return true;
    return QDir().mkpath(path.left(slash));
}

// Fetches one file and shows the warning itself, so callers only have to quit on false. Two cases
// return false without a box: a quit, and a depth above 20. toUpdate() starts at depth 1, which
// allows 20 requests, the redirects included.
bool DownloadWidget::getFile(const QString &url, int depth, QByteArray *body)
{
    if (depth > 20)
        return false;
    const QUrl address = ServerHosts::resolve(QUrl(url));
    if (!ImageVerifier::isAllowedUrl(address)) {
        warn(QStringLiteral("更新失败"), QStringLiteral("更新下载失败"));
        return false;
    }
    LimitedAccessManager manager;
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    BodyLimit::setCap(request, MaxImageBytes);
    QNetworkReply *reply = manager.get(request);
    TimeoutEventLoop loop(reply);
    m_waitLoop = &loop;
    loop.exec();
    if (m_quitRequested)
        return false;
    if (BodyLimit::verdict(reply) != BodyLimit::Verdict::Whole) {
        qDebug() << "DownloadWidget::getFile, body of the wrong size after"
                 << BodyLimit::received(reply) << "bytes";
        warn(QStringLiteral("更新失败"), QStringLiteral("更新下载失败"));
        return false;
    }
    if (loop.isTimeout || loop.errorCode != 0) {
        warn(QStringLiteral("更新失败"),
             loop.isTimeout ? QStringLiteral("更新下载超时") : QStringLiteral("更新下载失败"));
        return false;
    }
    // Each redirect goes through the whole method again, so its address is resolved and tested
    // like the first one. Redirect codes other than 301 and 302 end in the status test below.
    if ((loop.statusCode == 301 || loop.statusCode == 302) && !loop.redirectUrl.isEmpty())
        return getFile(address.resolved(QUrl(loop.redirectUrl)).toString(), depth + 1, body);
    if (loop.statusCode != 200) {
        warn(QStringLiteral("更新失败"), QStringLiteral("更新下载失败"));
        return false;
    }
    *body = loop.replyData;
    return true;
}

// Returns an empty array on failure, which looks the same as an empty file. Use getFile() where
// the difference matters.
QByteArray DownloadWidget::get(QString url, int depth)
{
    QByteArray body;
    getFile(url, depth, &body);
    return body;
}

// True means that the destination now holds the source's content, or that both paths are the same.
// An existing destination is refused unless overwrite is set.
bool DownloadWidget::copyFileToPath(QString source, QString destination, bool overwrite)
{
    if (source == destination)
        return true;
    if (!QFileInfo::exists(source)) {
        qDebug() << "copyFileToPath is not exists  " << source;
        return false;
    }
    if (QFileInfo::exists(destination) && !overwrite)
        return false;
    // Copied beside the destination first, then renamed over it: a failed copy leaves the old
    // file in place.
    const QString partial = destination + QStringLiteral(".part");
    // QFile::copy() refuses to write over an existing file, so a partial copy left by an
    // interrupted run would block this one. std::rename() is used below because, unlike
    // QFile::rename(), it replaces an existing destination.
    QFile::remove(partial);
    QFile sourceFile(source);
    if (!sourceFile.copy(partial)
        || std::rename(QFile::encodeName(partial).constData(),
                       QFile::encodeName(destination).constData())
            != 0) {
        qDebug() << "copy is failed  " << QFileInfo(source).fileName()
                 << " error = " << sourceFile.errorString();
        QFile::remove(partial);
        return false;
    }
    return true;
}

// Empties the folder and then removes it. A path that is empty or not a folder counts as already
// done. After a failure it carries on with the remaining entries and reports false at the end, so
// as much as possible is removed.
bool DownloadWidget::deleteDir(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return true;
    bool result = true;
    const QString prefix = QDir::toNativeSeparators(path) + QDir::separator();
    const QStringList entries = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                     | QDir::NoDotAndDotDot);
    for (const QString &name : entries) {
        const QString entry = prefix + name;
        const QFileInfo info(entry);
        // Links are tested before folders, so a link to a folder is removed itself and its
        // target's content stays. Its permissions are left alone because changing them would act
        // on the target.
        if (info.isFile() || info.isSymLink()) {
            if (!info.isSymLink())
                QFile::setPermissions(entry, QFile::WriteOwner);
            if (!QFile::remove(entry)) {
                qDebug() << "remove file" << entry;
                result = false;
            }
        } else if (info.isDir() && !deleteDir(entry)) {
            result = false;
        }
    }
    if (!QDir().rmdir(path)) {
        qDebug() << "remove dir" << path;
        result = false;
    }
    return result;
}

// Works in two passes: every file is downloaded and checked in the work folder before the first
// one is copied. A failed download therefore leaves the application folder as it was.
void DownloadWidget::toUpdate(QJsonObject catalogue, QString workFolder)
{
    if (!QDir().mkpath(workFolder)) {
        warn(QStringLiteral("更新失败"), QStringLiteral("无法创建下载文件夹"));
        quitApplication();
        return;
    }
    // One bad key rejects the whole catalogue here, whereas getUpdateFileList() would merely skip
    // it and update the rest.
    if (!catalogueIsSafe(catalogue, QString())) {
        warn(QStringLiteral("更新失败"), QStringLiteral("更新文件列表有误"));
        quitApplication();
        return;
    }
    QStringList files;
    getUpdateFileList(files, catalogue, QString());
    // With nothing to fetch, the success view appears at once. The bar has not moved, so there is
    // no animation to wait for.
    if (files.isEmpty()) {
        warn(QStringLiteral("更新成功"), QStringLiteral("已是最新版本"));
        if (m_quitRequested)
            return;
        setStatusText(QStringLiteral("更新成功"));
        setUpdateSuccessWidgetVisible(true);
        return;
    }
    const int n = files.size();
    for (int k = 1; k <= n; ++k) {
        const QString &path = files.at(k - 1);
        const QString target = resolveInside(workFolder, path);
        if (target.isEmpty() || !mkPath(target)) {
            warn(QStringLiteral("更新失败"), QStringLiteral("无法创建下载文件夹"));
            quitApplication();
            return;
        }
        const QString url = normalised(m_fileBaseUrl + QLatin1Char('/') + path);
        qDebug() << "DownloadWidget::toUpdate, fetching" << path;
        QByteArray body;
        if (!getFile(url, 1, &body)) {
            quitApplication();
            return;
        }
        // The catalogue's digest is also the check that the file arrived as published.
        const QString digest
            = QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex());
        if (digest.compare(digestAt(catalogue, path), Qt::CaseInsensitive) != 0) {
            warn(QStringLiteral("更新失败"), QStringLiteral("更新下载失败"));
            quitApplication();
            return;
        }
        const SavedFile::Outcome saved = SavedFile::save(target, body);
        if (saved != SavedFile::Outcome::Saved) {
            warn(QStringLiteral("更新失败"), notWrittenText(saved));
            quitApplication();
            return;
        }
        // The downloads fill the first half of the bar and the copies the second. With four files,
        // downloads set 1/8 to 4/8 and copies 5/8 to 8/8, so the last copy brings the target to
        // exactly 1.
        setProgress(double(k) / (2.0 * n));
    }
    const QString ownName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    for (int j = 0; j < n; ++j) {
        const QString &path = files.at(j);
        const QString source = workFolder + QLatin1Char('/') + path;
        const QString destination = resolveInside(m_applicationFolder, path);
        const QString name = QFileInfo(path).fileName();
        // The running updater cannot replace itself; its share still counts.
        if (name == ownName || name == QLatin1String("ToraviAssistUpdate.exe")) {
            // If the skipped file were the last one and this call were left out, the target would
            // stay below 1 and waitForAnimation() would not return.
            setProgress(double(n + 1 + j) / (2.0 * n));
            continue;
        }
        // Repeats the same file until it is copied, the user gives up or a quit arrives. Files
        // copied before that point stay in place. A failure on the first file is put down to the
        // running program; later ones name the file, escaped because the text is HTML.
        while (true) {
            if (!destination.isEmpty() && mkPath(destination)
                && copyFileToPath(source, destination, true)) {
                setProgress(double(n + 1 + j) / (2.0 * n));
                break;
            }
            const QString content = j == 0
                ? QStringLiteral(
                    "<span style='font-size: 14px;color: #333333;font-weight:bold;'>检测到平台助"
                    "手正在运行。<br/>请退出平台助手后点击“重试”继续更新，或点击“退出”取消更新"
                    "</span>")
                : QStringLiteral("<span style='font-size: 12px;color: #666666;'>文件[%1]"
                                 "正在被使用，可能Toravi助手正在运行，请关闭对应文件或To"
                                 "ravi助手后重试</span>")
                      .arg(path.toHtmlEscaped());
            const Question::Answer answer
                = ask(QStringLiteral("重试"), QStringLiteral("退出"), content);
            if (m_quitRequested)
                return;
            if (answer != Question::Answer::Yes) {
                quitApplication();
                return;
            }
        }
    }
    const QString guide = m_applicationFolder + QStringLiteral("/uninstallguide.exe");
    const QString uninstaller = m_applicationFolder + QStringLiteral("/unins000.exe");
    if (QFileInfo::exists(guide)) {
        // QFile::rename() does not replace an existing file, so the old uninstaller has to go
        // first. A failed rename is only logged and the update still counts as done.
        QFile::remove(uninstaller);
        QFile guideFile(guide);
        if (!guideFile.rename(uninstaller))
            qDebug() << "uninstallguide.exe to unins000.exe failed = " << guide << " to "
                     << uninstaller << "error = " << guideFile.errorString();
    }
    if (!waitForAnimation())
        return;
    setStatusText(QStringLiteral("更新成功"));
    setUpdateSuccessWidgetVisible(true);
}

// Both boxes are acted on before the quit. A program that does not start is only logged, and the
// updater closes either way.
void DownloadWidget::onSureClicked()
{
    const QString folder = m_applicationFolder;
    if (m_newCheckbox->isChecked())
        DesktopMask::openUrl(QUrl::fromLocalFile(folder + QStringLiteral("/ToraviAssistsnew.txt")));
    if (m_runCheckbox->isChecked()) {
        const QString program = folder + QLatin1Char('/') + InstallSwap::programName();
        if (!DesktopMask::startDetached(program, {}, folder))
            qDebug() << "DownloadWidget: the program does not start" << program;
    }
    quitApplication();
}

} // namespace Updater
