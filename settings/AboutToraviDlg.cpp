/*
 * Lays out a frameless, fixed-size dialog and paints its background itself. The constructor leaves
 * the upgrade button disabled; setVersionInfo compares the given version with the running one and
 * then either hides that button or enables it. Both button slots close the dialog and report the
 * choice through closeWindow.
 */
#include "AboutToraviDlg.h"

#include "app/CommonData.h"
#include "services/FrameResources.h"
#include "telemetry/DataCollection.h"
#include "widgets/dialogs/TitleBarWidget.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

AboutToraviDlg::AboutToraviDlg(QWidget *parent)
    : QDialog(parent)
{
    // Resources are registered before the first picture path is used, because a pixmap loaded from
    // an unregistered path comes out null.
    FrameResources::ensureLoaded();
    Q_INIT_RESOURCE(settingswindows);
    setObjectName(QStringLiteral("AboutToraviDlg"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowIcon(QIcon(QStringLiteral(":/1.ico")));
    setWindowTitle(QStringLiteral("关于Toravi"));
    setFixedSize(400, 250);
    m_background.setImage(QStringLiteral(":Resource/Common/y_back.png"), QPoint(50, 50));

    auto *title = new TitleBarWidget(this);
    title->setObjectName(QStringLiteral("titleWidget"));
    title->setGeometry(8, 8, 384, 40);
    auto *titleText = new QLabel(QStringLiteral("关于Toravi"), title);
    titleText->setObjectName(QStringLiteral("label_title"));
    titleText->setStyleSheet(QStringLiteral("color:white;font-weight:bold;font-size:13px;"));
    titleText->setGeometry(12, 10, 200, 20);
    auto *close = new QPushButton(title);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(354, 10, 20, 20);
    close->setStyleSheet(QStringLiteral(
        "QPushButton{border-image:url(:/Resource/Common/b_close.png);}"
        "QPushButton:hover{border-image:url(:/Resource/Common/b_close_hover.png);}"));

    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("label_logo"));
    logo->setGeometry(170, 64, 56, 56);
    logo->setPixmap(QPixmap(QStringLiteral(":/res_main/f_07.png")));
    logo->setScaledContents(true);
    auto *name = new QLabel(QStringLiteral("Toravi助手"), this);
    name->setObjectName(QStringLiteral("label"));
    name->setStyleSheet(QStringLiteral("font-size:18px;"));
    name->setAlignment(Qt::AlignCenter);
    name->setGeometry(132, 120, 131, 31);
    m_version = new QLabel(QStringLiteral("版本：1.0.0"), this);
    m_version->setObjectName(QStringLiteral("label_cur_ver_num"));
    m_version->setTextFormat(Qt::PlainText);
    m_version->setStyleSheet(QStringLiteral("font-size:12px;"));
    m_version->setAlignment(Qt::AlignCenter);
    m_version->setGeometry(150, 150, 91, 20);
    m_hint = new QWidget(this);
    m_hint->setObjectName(QStringLiteral("widget_hint"));
    m_hint->setGeometry(89, 170, 151, 26);
    m_status = new QLabel(m_hint);
    m_status->setObjectName(QStringLiteral("label_status"));
    m_status->setGeometry(0, 5, 16, 16);
    m_status->setScaledContents(true);
    m_statusText = new QLabel(QStringLiteral("当前不是最新版本，"), m_hint);
    m_statusText->setObjectName(QStringLiteral("label_version_hint"));
    m_statusText->setStyleSheet(QStringLiteral("font-size:12px;color:#666666;"));
    m_statusText->setGeometry(20, 0, 131, 26);
    m_update = new QPushButton(QStringLiteral("点击升级"), this);
    m_update->setObjectName(QStringLiteral("pushButton"));
    // The hint spans x 89 to 240 and the button starts at 240, so the two read as one sentence.
    m_update->setGeometry(240, 170, 51, 26);
    m_update->setStyleSheet(QStringLiteral(
        "QPushButton{background:transparent;border:0px;color:#0066FF;font-size:12px;}"));
    m_update->setEnabled(false);
    auto *owner = new QLabel(QStringLiteral("Toravi 版权所有"), this);
    owner->setObjectName(QStringLiteral("label_4"));
    owner->setStyleSheet(QStringLiteral("font-size:12px;color:#bbbbbb;"));
    owner->setAlignment(Qt::AlignCenter);
    owner->setGeometry(20, 205, 361, 20);
    // setVersionInfo measures from this fixed point, so repeated calls do not add up their shifts.
    m_hintPos = m_hint->pos();

    // The slots are connected by hand although their names fit Qt's on_name_clicked pattern;
    // adding connectSlotsByName would make each click run its slot twice.
    connect(m_update, &QPushButton::clicked, this, &AboutToraviDlg::on_pushButton_clicked);
    connect(close, &QPushButton::clicked, this, &AboutToraviDlg::on_pushButton_close_clicked);
}

void AboutToraviDlg::setVersionInfo(const QString &v_num, const QString &url)
{
    m_url = url;
    const QString running = CommonData::getInstance()->getSystermInfo();
    m_version->setText(QStringLiteral("版本：") + running);
    // Exact text equality with no ordering of versions, so any difference between the two strings
    // leads to the upgrade branch.
    if (v_num == running) {
        m_status->setPixmap(QPixmap(QStringLiteral(":/res_main/d_01.png")));
        m_statusText->setText(QStringLiteral("已是最新版本"));
        // Without the button the hint moves towards the middle: (400 - 151 - 175) / 2 = 37, so x
        // goes from 89 to 126.
        m_hint->move(m_hintPos.x() + (width() - m_hint->width() - 175) / 2, m_hintPos.y());
        m_update->hide();
        return;
    }
    m_status->setPixmap(QPixmap(QStringLiteral(":/res_main/t_08.png")));
    m_statusText->setText(QStringLiteral("当前不是最新版本，"));
    // Undoes the shift left by an earlier call that found the versions equal.
    m_hint->move(m_hintPos);
    m_update->show();
    m_update->setEnabled(true);
}

void AboutToraviDlg::on_pushButton_clicked()
{
    DataCollection::getInstance()->collectData(QStringLiteral("GY01010001"), QByteArray());
    // The dialog is already closed when receivers of closeWindow(true) run; the close button's
    // slot uses the opposite order.
    close();
    emit closeWindow(true);
}

void AboutToraviDlg::on_pushButton_close_clicked()
{
    emit closeWindow(false);
    close();
}

void AboutToraviDlg::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Without a usable background picture, a white body is drawn 8 pixels in from each edge, in
    // line with the title bar.
    if (m_background.valid())
        m_background.draw(&painter, rect());
    else
        painter.fillRect(rect().adjusted(8, 8, -8, -8), Qt::white);
    // Ended before the base handler runs, since a widget allows one active painter at a time.
    painter.end();
    QDialog::paintEvent(event);
}

// Left empty so that the base class does not handle presses on the dialog's body.
void AboutToraviDlg::mousePressEvent(QMouseEvent *) { }
