/*
 * Shows the result of a finished import or export in a small window that slides in at the screen's
 * bottom right corner and later slides out and closes. The constructor builds the frame and starts
 * the sound; setWindowType() then adds the text and links for the result, starts the slide and the
 * countdown. setFilePath() has to come before it, because a failed export puts the file's name in
 * its text. Resting the pointer on the window suspends the countdown, and using a link reports the
 * click, opens the target and closes the window.
 */
#include "SuspensionWindow.h"
#include "CommodityExport.h"
#include "ImportExportResources.h"

#include "app/CommonMethod.h"
#include "app/SavedSounds.h"
#include "message/playMediaManger.h"
#include "platform/FileRevealer.h"
#include "telemetry/BurPointDataManager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDesktopWidget>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QMediaPlaylist>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const char kStyle[]
    = "*{font-family:Microsoft YaHei;font-size:12px;}"
      "QWidget#SuspensionWindow{border-image:url(:/res_main/shadow/about_shadow.png) "
      "38 8 8 8;border-top:38px;border-right:8px;border-bottom:8px;"
      "border-left:8px;}"
      "QPushButton#sysClose{border-image:url(:/Resource/Common/close.png);}"
      "QPushButton#sysClose:hover,QPushButton#sysClose:pressed{"
      "border-image:url(:/Resource/Common/close_hover.png);}"
      "QLabel#titleLabel{font-weight:bold;color:#333333;}";
// The shadow at the bottom of the body and some room above it.
const int kBodyBottom = 8 + 12;
} // namespace

SuspensionWindow::SuspensionWindow(const QString &name, QWidget *parent)
    : BasicWindow(name, parent)
{
    // The pictures named in kStyle must be registered before the sheet is applied.
    ImportExportResources::ensureLoaded();
    m_mediaPlayer = new playMediaManger(this);
    // The frame rule in kStyle selects the window by this object name; a name already set is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SuspensionWindow"));
    resize(400, 239);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(8, 8, 8, 0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(0);
    titleRow->setContentsMargins(10, 0, 7, 0);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFixedHeight(32);
    m_titleLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *close = new QPushButton(this);
    close->setObjectName(QStringLiteral("sysClose"));
    close->setFixedSize(20, 20);
    close->setIconSize(QSize(30, 30));
    close->setFocusPolicy(Qt::ClickFocus);
    close->setAutoDefault(false);
    close->setDefault(false);
    close->setToolTip(QStringLiteral("关闭"));
    titleRow->addWidget(m_titleLabel);
    titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    titleRow->addWidget(close);
    outer->addLayout(titleRow);
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("bodyWidget"));
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Stays empty until initControl() fills it, as the result isn't known yet.
    m_bodyLayout = new QVBoxLayout(body);
    m_bodyLayout->setSpacing(0);
    m_bodyLayout->setContentsMargins(26, 0, 0, 0);
    outer->addWidget(body);
    // Appended to the sheet the window already has, so the earlier rules stay in force.
    setStyleSheet(styleSheet() + QLatin1String(kStyle));
    // Connects the close button to on_sysClose_clicked() through its object name, so it must run
    // after the button is named. The links don't exist yet and are connected by hand later.
    QMetaObject::connectSlotsByName(this);

    setWindowIcon(QIcon(QStringLiteral(":/res_main/f_07.png")));
    // A tool window without a frame that stays above the others.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setSupportMoveWindow(false);
    m_titleLabel->setText(QStringLiteral("提示"));
    setWindowTitle(QStringLiteral("提示"));

    m_closeTimer = new QTimer(this);
    // Single shot, so one run of the countdown leads to one closing slide.
    m_closeTimer->setSingleShot(true);
    connect(m_closeTimer, &QTimer::timeout, this, &SuspensionWindow::onCloseTimeOut);

    const QString appDir = QCoreApplication::applicationDirPath();
    qDebug().noquote() << QStringLiteral("app+dir: ") + appDir;
    m_mediaPlayer->addMedia(finishMedia, appDir + QStringLiteral("/VideoFile/finishfile.wav"));
    // The sound depends on the user's saved setting and starts during construction, before the
    // window has a text. m_soundPlayed records that playback was requested, not that it succeeded.
    if (SavedSounds::isOn(SavedSounds::TransferSound)) {
        m_soundPlayed = true;
        m_mediaPlayer->startPlay(finishMedia);
    }
}

void SuspensionWindow::setFilePath(QString path)
{
    m_filePath = path;
}

// Reads the player's playlist, so it tells which sound is loaded, whether or not it has been
// started.
QUrl SuspensionWindow::playingSound() const
{
    return m_mediaPlayer->playlist()->currentMedia().request().url();
}

QString SuspensionWindow::text() const
{
    // The label is made by initControl(); before that the text is empty.
    return m_textLabel ? m_textLabel->text() : QString();
}

// Makes a button that looks like a link. It starts as a child of the window and moves to the body
// widget once its row joins m_bodyLayout; the caller connects it.
QPushButton *SuspensionWindow::link(const QString &text, int width, const QString &name)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    button->setStyleSheet(QStringLiteral("font-size: 12px;color: #0066FF;border:none;"));
    button->setFixedSize(width, 18);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Fills the body for one result and fixes the window's size. It is meant to run once per window,
// since each call creates a new label and links and adds them below what is there.
void SuspensionWindow::initControl(bool isImport, int status)
{
    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    m_textLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_textLabel->setStyleSheet(QStringLiteral("color: #666666;"));
    m_textLabel->setFixedSize(60, 18);
    // Plain text, so a file name with markup characters appears as it is.
    m_textLabel->setTextFormat(Qt::PlainText);
    if (isImport) {
        // For an import 30 is success and every other status reads as a failure; both link to the
        // import history.
        m_textLabel->setText(status == 30 ? QStringLiteral("导入完成。")
                                          : QStringLiteral("导入失败。"));
        QPushButton *check = link(QStringLiteral("点击查看"), 50, QStringLiteral("checkBtn"));
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(m_textLabel);
        row->addWidget(check);
        row->addItem(new QSpacerItem(20, 18, QSizePolicy::Expanding, QSizePolicy::Minimum));
        m_bodyLayout->addLayout(row);
        setFixedSize(175, 127);
        connect(check, &QPushButton::clicked, this, &SuspensionWindow::onImportCheckBtnClicked);
        return;
    }
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // For an export 5 is success, the one case with links to the file itself and its folder.
    if (status == 5) {
        m_textLabel->setText(QStringLiteral("导出完成。"));
        QPushButton *open = link(QStringLiteral("打开"), 25, QStringLiteral("openBtn"));
        QPushButton *folder
            = link(QStringLiteral("打开文件夹"), 60, QStringLiteral("openFolderBtn"));
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        row->addWidget(open);
        row->addWidget(folder);
        row->addItem(new QSpacerItem(20, 18, QSizePolicy::Expanding, QSizePolicy::Minimum));
        column->addWidget(m_textLabel);
        column->addLayout(row);
        connect(open, &QPushButton::clicked, this, &SuspensionWindow::onOpenBtnClicked);
        connect(folder, &QPushButton::clicked, this, &SuspensionWindow::onOpenFolderBtnClicked);
    } else {
        // The sentences below are longer than the success text, so the label grows from 60 to 130
        // pixels.
        m_textLabel->setFixedSize(130, 18);
        if (status == 1) {
            m_textLabel->setText(QStringLiteral("没有可导出的数据。"));
        } else if (status == 4 || status == CommodityExport::DiskFullStatus
                   || status == CommodityExport::FetchFailedStatus
                   || status == CommodityExport::TooLargeStatus) {
            const QString name = QFileInfo(m_filePath).fileName();
            // The name is cut with an ellipsis at 70 pixels, not at a number of characters, which
            // leaves room for the reason after it.
            const QString shortName = QFontMetrics(font()).elidedText(name, Qt::ElideRight, 70);
            const QString why = status == CommodityExport::DiskFullStatus
                ? CommodityExport::diskFullText()
                : status == CommodityExport::FetchFailedStatus ? CommodityExport::fetchFailedText()
                : status == CommodityExport::TooLargeStatus    ? CommodityExport::tooLargeText()
                                                               : QStringLiteral("导出失败。");
            m_textLabel->setText(QLatin1Char('"') + shortName + QLatin1Char('"') + why);
            // The desktop's font may draw the sentence wider than its row: it goes on in
            // further lines instead of being cut.
            m_textLabel->setWordWrap(true);
            // Applies the style sheet's font to the label now; otherwise the next line could
            // measure with a different one.
            m_textLabel->ensurePolished();
            // One line keeps the usual 18 pixels; a wrapped text gets the height it needs at the
            // label's width of 130.
            m_textLabel->setFixedHeight(qMax(18, m_textLabel->heightForWidth(130)));
        }
        QPushButton *check = link(QStringLiteral("点击查看"), 50, QStringLiteral("checkBtn"));
        column->addWidget(m_textLabel);
        column->addWidget(check);
        connect(check, &QPushButton::clicked, this, &SuspensionWindow::onExportCheckBtnClicked);
    }
    m_bodyLayout->addLayout(column);
    m_bodyLayout->addStretch();
    // A sentence of several lines makes the notice taller: its link stays inside the body,
    // above the shadow.
    const int needed = 8 + 32 + column->sizeHint().height() + kBodyBottom;
    setFixedSize(175, qMax(135, needed));
}

void SuspensionWindow::setWindowType(bool isImport, int status)
{
    // Must come first: it fixes the window's size, from which the slide computes its positions.
    initControl(isImport, status);
    initWindowPosAnimation();
    // The countdown starts together with the slide, so the 30 seconds include the 800 ms of
    // sliding in.
    m_closeTimer->start(CloseAfterMs);
}

// Slides from below the usable screen area up to its lower edge. On an area of 1920 x 1040 at the
// origin, a window of 175 x 135 moves at x = 1745 from y = 1175 to y = 905.
void SuspensionWindow::initWindowPosAnimation()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int x = area.x() + area.width() - width();
    auto *slide = new QPropertyAnimation(this, "pos", this);
    slide->setDuration(SlideMs);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    slide->setStartValue(QPoint(x, area.y() + area.height() + height()));
    slide->setEndValue(QPoint(x, area.y() + area.height() - height()));
    // The animation deletes itself when it ends, so no pointer to it is kept.
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

// The slide-in reversed. It only moves the window out of view; onCloseTimeOut() does the closing.
void SuspensionWindow::closeWindowAnimation()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int x = area.x() + area.width() - width();
    auto *slide = new QPropertyAnimation(this, "pos", this);
    slide->setDuration(SlideMs);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    slide->setStartValue(QPoint(x, area.y() + area.height() - height()));
    slide->setEndValue(QPoint(x, area.y() + area.height() + height()));
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void SuspensionWindow::enterEvent(QEvent *event)
{
    // Keeps what is left of the countdown: entering after 12 seconds stores 18000 ms. Once the
    // timer has fired there is nothing to keep, and the closing slide goes on.
    if (m_closeTimer->isActive()) {
        m_remainTime = m_closeTimer->remainingTime();
        m_closeTimer->stop();
    }
    BasicWindow::enterEvent(event);
}

void SuspensionWindow::leaveEvent(QEvent *event)
{
    // Resumes with the stored rest instead of the full 30 seconds. The rest is then cleared, so a
    // later leave without a stopped countdown starts nothing.
    if (m_remainTime > 0) {
        m_closeTimer->start(m_remainTime);
        m_remainTime = 0;
    }
    BasicWindow::leaveEvent(event);
}

void SuspensionWindow::onCloseTimeOut()
{
    closeWindowAnimation();
    // The window may be deleted while it slides out; the QPointer is then null and the delayed
    // close is skipped.
    QPointer<SuspensionWindow> self(this);
    QTimer::singleShot(SlideMs, [self] {
        if (self)
            self->close();
    });
}

void SuspensionWindow::on_sysClose_clicked()
{
    close();
}

void SuspensionWindow::report(const QString &element)
{
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("XXXFC"),
                                                        QStringLiteral("XFC"),
                                                        element,
                                                        QStringLiteral("消息悬浮窗"),
                                                        QJsonObject());
}

void SuspensionWindow::onImportCheckBtnClicked()
{
    report(QStringLiteral("FC01010001"));
    CommonMethod::getInstance()->addNewTabPage(PageImportRecord, QStringLiteral("导入历史记录"));
    close();
}

void SuspensionWindow::onOpenBtnClicked()
{
    report(QStringLiteral("FC01020001"));
    // The path is read at the click, so the last one given to setFilePath() counts.
    FileRevealer::open(m_filePath);
    close();
}

void SuspensionWindow::onOpenFolderBtnClicked()
{
    report(QStringLiteral("FC01020002"));
    FileRevealer::reveal(m_filePath);
    close();
}

void SuspensionWindow::onExportCheckBtnClicked()
{
    report(QStringLiteral("FC01020003"));
    CommonMethod::getInstance()->addNewTabPage(PageExportRecord, QStringLiteral("导出历史记录"));
    close();
}
