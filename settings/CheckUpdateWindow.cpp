/*
 * Asks the shared update service for the newest version as soon as the window is built, and shows
 * the outcome as a line of text and a progress bar. The service answers through signals:
 * onVersionInfo compares the reported version with the running one, and onCheckFailed shows the
 * failure. The bar knows two states, 0 while waiting or after a failure and 100 once an answer is
 * there.
 */
#include "CheckUpdateWindow.h"

#include "UpdateVersion.h"

#include "app/CommonData.h"
#include "services/FrameResources.h"
#include "widgets/mac_FunctionBtn.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

CheckUpdateWindow::CheckUpdateWindow(QWidget *parent)
    : BasicWindow(QStringLiteral("CHECKUPDATEWINDOW"), parent)
{
    FrameResources::ensureLoaded();
    setObjectName(QStringLiteral("CheckUpdateWindow"));
    setWindowTitle(QStringLiteral("检查更新"));
    setWindowIcon(QIcon(QStringLiteral(":/res_main/f_07.png")));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Lets the area around the painted frame stay see-through, so that the shadow can blend with
    // what lies behind the window.
    setAttribute(Qt::WA_TranslucentBackground);
    setShadowFramePainted(true);
    setFixedSize(416, 216);
    setStyleSheet(
        QStringLiteral("QLabel#titlelabel{font-size:12px;color:#999999;}"
                       "QLabel#textlabel{font-size:14px;color:#333333;}"
                       "QProgressBar{background:#EEEEEE;border:none;border-radius:3px;}"
                       "QProgressBar::chunk{border-radius:3px;background:qlineargradient(x1:0,y1:0,"
                       "x2:1,y2:0,stop:0 #FFDD00,stop:1 #FF6C00);}"
                       "QPushButton#btn{border:1px solid #B0B0B0;border-radius:4px;}"));

    auto *title = new QLabel(QStringLiteral("检查更新"), this);
    title->setObjectName(QStringLiteral("titlelabel"));
    title->setGeometry(8, 20, 400, 21);
    title->setAlignment(Qt::AlignCenter);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("iconLabel"));
    icon->setGeometry(40, 80, 76, 76);
    icon->setPixmap(QPixmap(QStringLiteral(":/Resource/NewFrameImg/img/default_header.png")));
    icon->setScaledContents(true);
    m_text = new QLabel(QStringLiteral("检测中…"), this);
    m_text->setObjectName(QStringLiteral("textlabel"));
    m_text->setGeometry(134, 84, 252, 16);
    // The version text comes from the service; as plain text, any markup in it is shown literally.
    m_text->setTextFormat(Qt::PlainText);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setGeometry(134, 112, 232, 6);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    auto *button = new QPushButton(QStringLiteral("关闭"), this);
    button->setObjectName(QStringLiteral("btn"));
    button->setGeometry(306, 156, 80, 30);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, &CheckUpdateWindow::onCloseBtnClicked);
    auto *strip = new mac_FunctionBtn(this);
    // Only the close button of the strip remains, since the window has a fixed size.
    strip->hideBtn(mac_FunctionBtn::Zoom_Btn | mac_FunctionBtn::Min_Btn);
    strip->setGeometry(26, 26, 14, 12);
    connect(strip, &mac_FunctionBtn::sig_close, this, &BasicWindow::onShowClose);

    UpdateVersion *service = UpdateVersion::instance();
    // Both signals are connected before the query starts, so that even an immediate answer is
    // received. The service is shared, so an answer it announces for another caller arrives here
    // too.
    connect(service, &UpdateVersion::versionInfo, this, &CheckUpdateWindow::onVersionInfo);
    connect(service, &UpdateVersion::checkFailed, this, &CheckUpdateWindow::onCheckFailed);
    service->queryVersion(true, true, true);
}

void CheckUpdateWindow::onVersionInfo(QString v_num, QString url)
{
    Q_UNUSED(url)
    m_progress->setValue(100);
    // Tests for equality only, not for which is newer: any differing text counts as a new version,
    // for example "1.3" against a running "1.2". In that case the window closes itself, while on a
    // match it stays open with its message.
    if (v_num == CommonData::getInstance()->getSystermInfo()) {
        m_text->setText(QStringLiteral("已是最新版本"));
        return;
    }
    m_text->setText(QStringLiteral("检测到新版本：%1").arg(v_num));
    close();
}

// Leaves the window open so that the message can be read; closing it is up to the user.
void CheckUpdateWindow::onCheckFailed()
{
    m_progress->setValue(0);
    m_text->setText(QStringLiteral("检查更新失败，请稍后重试"));
}

void CheckUpdateWindow::onCloseBtnClicked()
{
    close();
}
