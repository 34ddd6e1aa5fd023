/*
 * Builds a fixed-size frameless message box with an icon, one line of text and OK, cancel and
 * close buttons. The constructor creates the widgets and calls initSettings, which gives them
 * their looks; after that the event filter changes the looks of OK and cancel as hover and press
 * events arrive. The caller sets the message through setResult or setHint, and the three buttons
 * end the dialog as accepted or rejected.
 */
#include "ConnectResultDlg.h"

#include "services/FrameResources.h"

#include <QBitmap>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {
// The dialog's corners cut to a rounded rectangle.
QBitmap roundedMask(const QSize &size, int radius)
{
    // In a mask the color1 pixels stay visible and the color0 pixels are cut away. A new bitmap
    // has undefined content, so it is filled with color0 before the rounded rectangle is drawn.
    QBitmap mask(size);
    mask.fill(Qt::color0);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::color1);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRect(QPoint(0, 0), size), radius, radius);
    return mask;
}

// The order is a contract with the style lists in initEnterPb and initCancelPb, which are paired
// with it by position: idle, pointer inside, pressed. A release is not in the list, so it asks for
// no change of look.
const QVector<QEvent::Type> kLookEvents
    = {QEvent::HoverLeave, QEvent::HoverEnter, QEvent::MouseButtonPress};
} // namespace

ConnectResultDlg::ConnectResultDlg(QWidget *parent)
    : QDialog(parent)
{
    FrameResources::ensureLoaded();
    // Registers the resources by name, which is needed when they come from a static library;
    // repeating the call does no harm.
    Q_INIT_RESOURCE(settingswindows);
    setObjectName(QStringLiteral("ConnectResultDlg"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(400, 234);

    auto *title = new QLabel(QStringLiteral("提示"), this);
    title->setObjectName(QStringLiteral("label"));
    title->setStyleSheet(QStringLiteral("font-size:16px;font-family:\"微软雅黑\";color:#333333;"));
    title->setGeometry(20, 16, 200, 22);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("label_ico"));
    m_icon->setGeometry(60, 88, 32, 32);
    m_result = new QLabel(QStringLiteral("成功连接到代理服务器"), this);
    m_result->setObjectName(QStringLiteral("label_result"));
    // A text given to setHint is shown literally, even if it contains markup.
    m_result->setTextFormat(Qt::PlainText);
    m_result->setStyleSheet(
        QStringLiteral("font-size:16px;font-weight:bold;font-family:\"微软雅黑\";color:#666666;"));
    m_result->setGeometry(104, 92, 280, 24);
    auto *line = new QWidget(this);
    line->setObjectName(QStringLiteral("line"));
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background-color:rgb(245, 245, 245);"));
    line->setGeometry(0, 168, 400, 1);
    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_ok->setObjectName(QStringLiteral("pushButton_ok"));
    m_ok->setGeometry(186, 186, 90, 30);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    m_cancel->setGeometry(290, 186, 90, 30);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButton_close"));
    m_close->setIcon(QIcon(QStringLiteral(":/res_login/close.png")));
    m_close->setGeometry(368, 12, 20, 20);
    // Push buttons inside a QDialog are auto-default; with that switched off, Enter does not click
    // one of them.
    for (QPushButton *button : {m_ok, m_cancel, m_close})
        button->setAutoDefault(false);

    initSettings();
    connect(m_ok, &QPushButton::clicked, this, &ConnectResultDlg::on_pushButton_ok_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &ConnectResultDlg::on_pushButton_cancel_clicked);
    connect(m_close, &QPushButton::clicked, this, &ConnectResultDlg::on_pushButton_close_clicked);
}

void ConnectResultDlg::initSettings()
{
    for (QPushButton *button : {m_ok, m_cancel}) {
        // Asks Qt for the HoverEnter and HoverLeave events that eventFilter waits for.
        button->setAttribute(Qt::WA_Hover);
        button->installEventFilter(this);
    }
    setStyleSheet(QStringLiteral("QDialog{background-color:#ffffff;}"));
    m_close->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:0px;}"
                                          "QPushButton:hover{background:red;}"));
    // The mask is cut for the current size, so setFixedSize has to run before this; a later resize
    // would need a new mask.
    setMask(roundedMask(size(), 10));
    initEnterPb();
    initCancelPb();
}

void ConnectResultDlg::initEnterPb()
{
    const QString look = QStringLiteral(
        "QPushButton{border-image:url(:%1);font-size:14px;font-family:\"微软雅黑\";"
        "border-radius:2px;color:#ffffff;}");
    initStyle(m_ok,
              kLookEvents,
              {look.arg(QStringLiteral("/res_login/small_enter_intial.png")),
               look.arg(QStringLiteral("/res_login/small_enter_in.png")),
               look.arg(QStringLiteral("/res_login/small_enter_clicked.png"))});
}

void ConnectResultDlg::initCancelPb()
{
    const QString look = QStringLiteral(
        "QPushButton{border-image:url(:%1);font-size:14px;font-family:\"微软雅黑\";"
        "border-radius:2px;color:#666666;}");
    initStyle(m_cancel,
              kLookEvents,
              {look.arg(QStringLiteral("/res_login/small_cancel_intial.png")),
               look.arg(QStringLiteral("/res_login/small_cancel_in.png")),
               look.arg(QStringLiteral("/res_login/small_cancel_clicked.png"))});
}

void ConnectResultDlg::initStyle(QWidget *widget,
                                 const QVector<QEvent::Type> &types,
                                 const QStringList &styles)
{
    QMap<QEvent::Type, QString> looks;
    // Pairs type and style index by index and stops at the shorter list, so a surplus entry on
    // either side is ignored.
    for (int i = 0; i < types.size() && i < styles.size(); ++i)
        looks.insert(types.at(i), styles.at(i));
    m_looks.initWdgets(widget, looks);
}

// Only watches: the event always goes on to the base class, so changing a look does not swallow
// the press and the buttons still click.
bool ConnectResultDlg::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_ok || watched == m_cancel) && kLookEvents.contains(event->type()))
        m_looks.setCurStyle(static_cast<QWidget *>(watched), event->type());
    return QDialog::eventFilter(watched, event);
}

// Hides the non-virtual QDialog::setResult. Called on this type it changes the icon and the text
// and leaves the dialog's result code alone.
void ConnectResultDlg::setResult(int result)
{
    if (result == 1) {
        m_icon->setStyleSheet(
            QStringLiteral("QLabel#label_ico{border-image:url(:/res_login/success.png)}"));
        m_result->setText(QStringLiteral("成功连接到代理服务器!"));
    } else {
        m_icon->setStyleSheet(
            QStringLiteral("QLabel#label_ico{border-image:url(:/res_login/cannot_connect.png)}"));
        m_result->setText(QStringLiteral("无法连接到代理服务器!"));
    }
}

// Replaces the text and leaves the icon as it is. To show an own text with a result icon, call
// setResult first, since it overwrites the text.
void ConnectResultDlg::setHint(const QString &hint)
{
    m_result->setText(hint);
}

void ConnectResultDlg::on_pushButton_ok_clicked()
{
    accept();
}

void ConnectResultDlg::on_pushButton_cancel_clicked()
{
    reject();
}

// QDialog answers the close event of a visible dialog with reject(), so this ends exec() with the
// same result as the cancel button.
void ConnectResultDlg::on_pushButton_close_clicked()
{
    close();
}
