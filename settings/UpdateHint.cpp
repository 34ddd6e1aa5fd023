#include "UpdateHint.h"

#include "UpdateTipWindow.h"

#include "app/LogMask.h"
#include "platform/DesktopMask.h"
#include "services/FrameResources.h"
#include "telemetry/DataCollection.h"

#include <QCloseEvent>
#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>

namespace {
const char kPlain[]
    = "<a style='color:#ffffff;font:16px;'>检测到新版本：%1<br /></a><br />"
      "<a style='color:#ffffff;font:14px;'>如果您的Toravi助手不能升级，请到<br /></a>"
      "<a style='color:#ffffff;font:14px;'>%2下载覆盖安装<br /></a>";
const char kForced[]
    = "<a style='color:#ffffff;font:16px;'>检测到新版本：%1<br /></a><br />"
      "<a style='color:#ffffff;font:14px;'>当前版本过低，为了不影响使用，需要强制升级，如果您的"
      "Toravi助手不能升级，请到<br /></a>"
      "<a style='color:#ffffff;font:14px;font-weight:bold'>%2下载覆盖安装<br /></a>";
const char kSaveFirst[]
    = "<a style='color:#ffffff;font:14px;'>若您有操作数据需要保存，请点击取消关闭"
      "当前窗口后，保存操作数据，点击“一键升级”，将关闭当前应用<br /></a>";
const char kLink[] = "<style>a:link {text-decoration: none;}</style><a href=\"%1\">%1</a>";
} // namespace

UpdateHint::UpdateHint(QWidget *parent)
    : QWidget(parent)
{
    FrameResources::ensureLoaded();
    Q_INIT_RESOURCE(settingswindows);
    setObjectName(QStringLiteral("UpdateHint"));
    setWindowTitle(QStringLiteral("软件升级"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_StyledBackground);
    setFixedSize(580, 380);
    setStyleSheet(QStringLiteral("QWidget#UpdateHint{border-image:url(:/res_main/update_hint.png)}"
                                 "QPushButton#pushButton_close{background:transparent;border:0px;}"
                                 "QPushButton#pushButton_close:hover{background:red;}"
                                 "QPushButton#pushButton_update_enter{border-image:url(:/res_main/"
                                 "update_button_enter.png);color:#333333;font-size:14px;}"
                                 "QPushButton#pushButton_cancel{border-image:url(:/res_main/"
                                 "update_button_cancel.png);color:white;font-size:14px;}"));

    m_update = new QPushButton(this);
    m_update->setObjectName(QStringLiteral("pushButton_update_enter"));
    m_update->setToolTip(QStringLiteral("一键升级"));
    m_update->setGeometry(154, 316, 140, 38);
    m_update->setText(QStringLiteral("一键升级"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    m_cancel->setToolTip(QStringLiteral("暂不升级"));
    m_cancel->setGeometry(314, 316, 140, 38);
    m_cancel->setText(QStringLiteral("暂不升级"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButton_close"));
    m_close->setGeometry(540, 10, 27, 27);
    m_close->setIcon(QIcon(QStringLiteral(":/res_login/close.png")));

    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("textBrowser"));
    m_text->setGeometry(162, 55, 354, 170);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setOpenLinks(false);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setStyleSheet(
        QStringLiteral("QTextBrowser{background:transparent;color:white;font-size:12px;}"));
    m_text->viewport()->setAutoFillBackground(false);

    m_track = new QLabel(this);
    m_track->setObjectName(QStringLiteral("scrollbar"));
    m_track->setGeometry(548, 51, 16, 200);
    m_track->setPixmap(QPixmap(QStringLiteral(":/res_main/scroll_bar.png")));
    m_track->setScaledContents(true);
    m_slider = new QLabel(m_track);
    m_slider->setObjectName(QStringLiteral("scroll_slider"));
    m_slider->setGeometry(1, 1, 14, 32);
    m_slider->setPixmap(QPixmap(QStringLiteral(":/res_main/scroll_slider.png")));
    m_slider->setScaledContents(true);

    connect(m_update, &QPushButton::clicked, this, &UpdateHint::onUpdateBtnClicked);
    connect(m_cancel, &QPushButton::clicked, this, &UpdateHint::onStopUpdateBtnClicked);
    connect(m_close, &QPushButton::clicked, this, &UpdateHint::onCloseBtnClicked);
    connect(m_text, &QTextBrowser::anchorClicked, this, &UpdateHint::onAnchorClicked);
    connect(m_text->verticalScrollBar(), &QScrollBar::valueChanged, this, &UpdateHint::onScrolled);

    QMap<QString, QString> page;
    page.insert(QStringLiteral("pageName"),
                QStringLiteral("pgid=%1;pgtitle=%2")
                    .arg(QStringLiteral("QXGX"), QStringLiteral("Toravi更新")));
    page.insert(QStringLiteral("pageUrl"), QStringLiteral("ToraviAssist://QXGX"));
    page.insert(QStringLiteral("expJson"), QString());
    DataCollection::getInstance()->collectData(page, 0);
}

void UpdateHint::setUpdateHint(const updateParamStr &offer, int forced, bool afterLogin)
{
    m_afterLogin = afterLogin;
    m_forced = forced;
    const bool aloneAtLogin = forced == 1 && !afterLogin;
    m_cancel->setVisible(!aloneAtLogin);
    m_close->setVisible(!aloneAtLogin);
    if (aloneAtLogin)
        m_update->move(220, 316);
    formatHintText(offer, QString());
}

QString UpdateHint::numberedNotes(const QString &notes)
{
    // Numbered on the merchant's text, escaped part by part: the entities of the escaping
    // carry semicolons of their own.
    if (notes.startsWith(QLatin1Char(';')))
        return notes.toHtmlEscaped();
    const QStringList items = notes.split(QLatin1Char(';'));
    QString text = items.first().toHtmlEscaped();
    for (int i = 1; i < items.size(); ++i)
        text += QStringLiteral(";%1、").arg(i + 1) + items.at(i).toHtmlEscaped();
    return text;
}

QString UpdateHint::formatHintText(const updateParamStr &offer, const QString &url)
{
    Q_UNUSED(url)
    QString tmpl = QString::fromUtf8(m_forced == 1 ? kForced : kPlain);
    if (m_forced == 1 && m_afterLogin)
        tmpl += QString::fromUtf8(kSaveFirst);
    const QString link = QString::fromUtf8(kLink).arg(UpdateTipWindow::downloadSite());
    const QString text = tmpl.arg(offer.version.toHtmlEscaped(), link);
    m_text->setHtml(text);
    m_text->append(QStringLiteral("<a style='color:#ffffff;font:14px;'>%1</a>")
                       .arg(numberedNotes(offer.notes)));
    m_track->setVisible(offer.notes.count(QLatin1Char(';')) > 7);
    m_text->setMouseTracking(true);
    return text;
}

void UpdateHint::onScrolled(int value)
{
    const int maximum = m_text->verticalScrollBar()->maximum();
    if (maximum <= 0)
        return;
    m_slider->move(m_slider->x(), 1 + value * 160 / maximum);
}

void UpdateHint::onUpdateBtnClicked()
{
    DataCollection::getInstance()->collectData(QStringLiteral("GX01010001"), QByteArray());
    QPointer<UpdateHint> guard(this);
    emit customOperation(1);
    if (!guard)
        return;
    m_leaving = true;
    close();
}

void UpdateHint::onStopUpdateBtnClicked()
{
    QPointer<UpdateHint> guard(this);
    if (m_afterLogin)
        emit customOperation(0);
    DataCollection::getInstance()->collectData(QStringLiteral("GX01010002"), QByteArray());
    if (!guard)
        return;
    m_leaving = true;
    close();
}

void UpdateHint::onCloseBtnClicked()
{
    QPointer<UpdateHint> guard(this);
    if (m_afterLogin)
        emit customOperation(0);
    if (!guard)
        return;
    m_leaving = true;
    close();
}

void UpdateHint::onAnchorClicked(const QUrl &url)
{
    qDebug().noquote() << "url: " << LogMask::maskUrl(url);
    const QString scheme = url.scheme().toLower();
    // Only web addresses leave the program.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    DesktopMask::openUrl(url);
    DataCollection::getInstance()->collectData(QStringLiteral("GX01010003"), QByteArray());
}

bool UpdateHint::refusesClose() const
{
    return m_forced == 1 && !m_afterLogin && !m_leaving;
}

void UpdateHint::closeEvent(QCloseEvent *event)
{
    // A forced update at login cannot be closed by the system: only "一键升级" leaves.
    if (refusesClose()) {
        event->ignore();
        return;
    }
    event->accept();
}
