/*
 * Builds a fixed-size about window with the running version, a website button and a licence
 * button. The licence is no second window but a child panel over the whole body, built hidden in
 * the constructor and then only shown and hidden. Its close button returns to the about page,
 * while the strip's close button goes to the base class and the website button closes the window
 * itself.
 */
#include "AboutToraviWindow.h"

#include "app/CommonData.h"
#include "platform/DesktopMask.h"
#include "services/FrameResources.h"
#include "widgets/ShadowFrame.h"
#include "widgets/mac_FunctionBtn.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

AboutToraviWindow::AboutToraviWindow(QWidget *parent)
    : BasicWindow(QStringLiteral("ABOUTTORAVIWINDOW"), parent)
{
    // Registration comes before the icon, the logo and the licence text are read, since all of
    // them are looked up by resource path.
    FrameResources::ensureLoaded();
    Q_INIT_RESOURCE(settingswindows);
    setObjectName(QStringLiteral("AboutToraviWindow"));
    setWindowTitle(QStringLiteral("关于Toravi助手"));
    setWindowIcon(QIcon(QStringLiteral(":/res_main/f_07.png")));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setShadowFramePainted(true);
    setFixedSize(596, 396);
    setStyleSheet(QStringLiteral(
        "QWidget#textbrowWidget{background:#FFFFFF;border-radius:4px;}"
        "QLabel#versionlabel{font-size:24px;color:#333333;}"
        "QLabel#label_2{font-size:14px;color:#333333;}"
        "QPushButton#websiteBtn,QPushButton#licenseBtn{border:1px solid #0A0012;font-size:14px;"
        "color:#333333;border-radius:4px;}"
        "QTextBrowser#textBrowser{background:white;border:1px solid #C5C5C5;}"
        "QPushButton#closeBtn{background:white;border:1px solid #B0B0B0;border-radius:4px;}"
        "QScrollBar:vertical{width:6px;background:white;}"
        "QScrollBar:horizontal{height:6px;background:white;}"
        "QScrollBar::handle{background:#cccccc;}"));

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("iconLabel"));
    icon->setGeometry(240, 90, 116, 116);
    icon->setPixmap(QPixmap(QStringLiteral(":/Resource/NewFrameImg/img/default_header.png")));
    icon->setScaledContents(true);
    auto *version = new QLabel(this);
    version->setObjectName(QStringLiteral("versionlabel"));
    version->setGeometry(8, 220, 580, 31);
    version->setAlignment(Qt::AlignCenter);
    // The version is inserted as literal text, so no character in it can be taken for markup.
    version->setTextFormat(Qt::PlainText);
    version->setText(QStringLiteral("Toravi助手 for Linux V%1")
                         .arg(CommonData::getInstance()->getSystermInfo()));
    auto *owner = new QLabel(QStringLiteral("Toravi 版权所有"), this);
    owner->setObjectName(QStringLiteral("label_2"));
    owner->setGeometry(8, 262, 580, 20);
    owner->setAlignment(Qt::AlignCenter);
    auto *website = new QPushButton(QStringLiteral("官网"), this);
    website->setObjectName(QStringLiteral("websiteBtn"));
    website->setGeometry(213, 328, 80, 30);
    auto *licence = new QPushButton(QStringLiteral("许可"), this);
    licence->setObjectName(QStringLiteral("licenseBtn"));
    licence->setGeometry(305, 328, 80, 30);

    m_licencePanel = new QWidget(this);
    m_licencePanel->setObjectName(QStringLiteral("textbrowWidget"));
    m_licencePanel->setAttribute(Qt::WA_StyledBackground);
    // The window's whole body inside the shadow the window paints, opaque, so that none of the
    // window's own buttons shows through and no second frame lies inside the first.
    const int margin = ShadowFrame::Margin;
    m_licencePanel->setGeometry(rect().adjusted(margin, margin, -margin, -margin));
    auto *text = new QTextBrowser(m_licencePanel);
    text->setObjectName(QStringLiteral("textBrowser"));
    // Children are placed relative to the panel, whose origin is already at (margin, margin).
    // Subtracting the margin puts the text at (26, 38) in the window, whatever the margin is; it
    // ends at x 570, 26 pixels short of the right edge.
    text->setGeometry(26 - margin, 38 - margin, 544, 260);
    // A clicked link neither replaces the licence text nor opens elsewhere; the browser would only
    // emit anchorClicked, which is not connected here.
    text->setOpenLinks(false);
    QFile agreement(QStringLiteral(":/settings/licence.html"));
    // If the resource cannot be opened, the panel still works but its text stays empty.
    if (agreement.open(QIODevice::ReadOnly))
        text->setHtml(QString::fromUtf8(agreement.readAll()));
    auto *closeBtn = new QPushButton(QStringLiteral("关闭"), m_licencePanel);
    closeBtn->setObjectName(QStringLiteral("closeBtn"));
    // Ends at x 570 in the window, flush with the right edge of the text above.
    closeBtn->setGeometry(500 - margin, 310 - margin, 70, 20);
    // Hidden explicitly, because a child that is not would appear together with the window.
    m_licencePanel->hide();

    auto *strip = new mac_FunctionBtn(this);
    // The flags are combined to hide two buttons in one call, which leaves the close button.
    strip->hideBtn(mac_FunctionBtn::Zoom_Btn | mac_FunctionBtn::Min_Btn);
    strip->setGeometry(26, 26, 14, 12);
    connect(strip, &mac_FunctionBtn::sig_close, this, &BasicWindow::onShowClose);
    connect(website, &QPushButton::clicked, this, &AboutToraviWindow::onWebsiteBtnClicked);
    connect(licence, &QPushButton::clicked, this, &AboutToraviWindow::onLicenseBtnClicked);
    connect(closeBtn, &QPushButton::clicked, this, &AboutToraviWindow::onCloseBtnClicked);
}

QString AboutToraviWindow::websiteUrl()
{
    return QStringLiteral("https://merchant.toravi.example/");
}

void AboutToraviWindow::onWebsiteBtnClicked()
{
    // The address is handed over first, then the window closes without looking at any result.
    DesktopMask::openUrl(QUrl(websiteUrl()));
    close();
}

void AboutToraviWindow::onLicenseBtnClicked()
{
    // The strip is created after the panel and so lies above it; without raising the panel, the
    // strip would show over the licence.
    m_licencePanel->raise();
    m_licencePanel->show();
}

void AboutToraviWindow::onCloseBtnClicked()
{
    // The panel is kept with its loaded text, so the licence button can show it again without
    // reading the resource.
    m_licencePanel->hide();
}
