#include "mac_LogInTipsWidget.h"

#include "LoginResources.h"
#include "ui_mac_LogInTipsWidget.h"
#include "widgets/mac_FunctionBtn.h"

#include <QDebug>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace {
const int kCountdownStart = 60;
// Between a hint's last line and the buttons below it.
const int kHintGap = 8;

const char kStyleSheet[]
    = "QWidget#widget{background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #009DFF, stop:1 "
      "#0068FF);border-top-left-radius: 4px;border-top-right-radius: 4px;}"
      "QWidget#widget_2{background: #F8F8F8;border-radius: 4px;}"
      "QWidget#widget_2{background: #F8F8F8;border-bottom-left-radius: 4px;"
      "border-bottom-right-radius: 4px;}"
      "QLabel#label{font-family: Microsoft YaHei;font-size: 12px;color: #FFFFFF;}"
      "QLabel#label_2{font-family: Microsoft YaHei;font-size: 12px;color: #222222;}"
      "QLabel#label_5{font-family: Microsoft YaHei;font-size: 16px;color: #222222;"
      "font-weight: bold;}"
      "QLabel#label_7{font-family: Microsoft YaHei;font-size: 12px;color: #222222;}"
      "QPushButton#pushButton_2{background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 "
      "#009DFF, stop:1 #0068FF);color: #ffffff;font-family: Microsoft YaHei;font-size: 14px;}"
      "QPushButton#pushButton_4{background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 "
      "#009DFF, stop:1 #0068FF);color: #ffffff;font-family: Microsoft YaHei;font-size: 14px;}"
      "QPushButton#pushButton_6{background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 "
      "#009DFF, stop:1 #0068FF);color: #ffffff;font-family: Microsoft YaHei;font-size: 14px;}"
      "QPushButton#pushButton_3{border: 1px solid #B4B4B4;color: #333333;font-family: "
      "MicrosoftYaHei;font-size: 14px;}"
      "QPushButton#pushButton_5{border: 1px solid #B4B4B4;color: #333333;font-family: "
      "MicrosoftYaHei;font-size: 14px;}"
      "QPushButton#pushButton{background: #E1EDFF;color: #222222;font-family: Microsoft "
      "YaHei;font-size: 12px;}"
      "QPushButton{border-radius: 4px;}"
      "QLineEdit{background: #FFFFFF;border: 1px solid #DDDDDD;border-radius: 4px;font-family: "
      "Microsoft YaHei;font-size: 14px;padding-left: 5px;}";
} // namespace

mac_LogInTipsWidget::mac_LogInTipsWidget(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::mac_LogInTipsWidget)
{
    LoginResources::ensureLoaded();
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    m_resendTimer = new QTimer(this);
    m_resendTimer->setInterval(1000);
    connect(m_resendTimer, &QTimer::timeout, this, &mac_LogInTipsWidget::countdownStep);

    auto *buttons = new mac_FunctionBtn(ui->widget);
    buttons->setObjectName(QStringLiteral("tips_title_btns"));
    buttons->hideBtn(mac_FunctionBtn::Zoom_Btn | mac_FunctionBtn::Min_Btn);
    buttons->move(12, 12);
    connect(buttons, &mac_FunctionBtn::sig_close, this, &QDialog::close);

    setStyleSheet(QLatin1String(kStyleSheet));
    m_shadow.setImage(QStringLiteral(":/res_main/shadow/tray_shadow.png"), QPoint(45, 45));
    ui->label_3->installEventFilter(this);

    // A hint wraps onto more lines and the dialog grows by what they need: the proxy hint says
    // where to mend it in its last words.
    m_formHeight = height();
    m_bodyHeight = ui->widget_3->height();
    for (QLabel *label : {ui->label_2, ui->label_4, ui->label_7}) {
        label->setWordWrap(true);
        m_formPlaces.insert(label, label->geometry());
        const auto buttons = label->parentWidget()->findChildren<QPushButton *>(
            QString(), Qt::FindDirectChildrenOnly);
        for (QPushButton *button : buttons) {
            if (button->y() > label->y()) {
                m_formPlaces.insert(button, button->geometry());
                m_below[label].append(button);
            }
        }
    }
}

mac_LogInTipsWidget::~mac_LogInTipsWidget()
{
    delete ui;
}

void mac_LogInTipsWidget::setWholeText(QLabel *label, const QString &text)
{
    label->setText(text);
    // The style sheet's font, not the default one, decides where the lines break.
    label->ensurePolished();
    const QRect place = m_formPlaces.value(label);
    const int needed = qMax(place.height(), label->heightForWidth(place.width()));
    label->setGeometry(place.x(), place.y(), place.width(), needed);
    int extra = 0;
    const QList<QWidget *> below = m_below.value(label);
    for (QWidget *button : below) {
        extra = qMax(extra, place.y() + needed + kHintGap - m_formPlaces.value(button).y());
    }
    for (QWidget *button : below)
        button->move(m_formPlaces.value(button).topLeft() + QPoint(0, extra));
    ui->widget_3->resize(ui->widget_3->width(), m_bodyHeight + extra);
    resize(width(), m_formHeight + extra);
}

void mac_LogInTipsWidget::showImgVerifyDlg(const QByteArray &data)
{
    ui->stackedWidget->setCurrentWidget(ui->page);
    const QImage image = QImage::fromData(data);
    ui->label_3->setPixmap(
        QPixmap::fromImage(image).scaled(100, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ui->lineEdit->clear();
    setWholeText(ui->label_2, QStringLiteral("请输入图片验证码"));
}

void mac_LogInTipsWidget::setImgVerifyErrorMsg(const QString &text)
{
    ui->stackedWidget->setCurrentWidget(ui->page);
    setWholeText(ui->label_2, text);
}

void mac_LogInTipsWidget::showPhoneVerifyDLg(const QString &text)
{
    ui->stackedWidget->setCurrentWidget(ui->page_2);
    setWholeText(ui->label_4, text);
}

void mac_LogInTipsWidget::setPhoneVerifyErrorMsg(const QString &text)
{
    ui->stackedWidget->setCurrentWidget(ui->page_2);
    setWholeText(ui->label_4, text);
}

void mac_LogInTipsWidget::showErrorMsgDlg(const QString &text, const QString &heading)
{
    ui->stackedWidget->setCurrentWidget(ui->page_3);
    ui->label_5->setText(heading);
    setWholeText(ui->label_7, text);
}

void mac_LogInTipsWidget::on_pushButton_2_clicked()
{
    const QString code = ui->lineEdit->text();
    if (code.isEmpty()) {
        setWholeText(ui->label_2, QStringLiteral("请输入正确的图片验证码"));
        return;
    }
    // Closed before the signal: the login window may show a new notice while it handles it.
    close();
    emit sig_Img_Verify(code);
}

void mac_LogInTipsWidget::on_pushButton_3_clicked()
{
    close();
}

void mac_LogInTipsWidget::on_pushButton_5_clicked()
{
    close();
}

void mac_LogInTipsWidget::on_pushButton_6_clicked()
{
    close();
}

void mac_LogInTipsWidget::on_pushButton_clicked()
{
    if (m_resendTimer->isActive())
        return;
    m_resendTimer->start();
    m_codeRequested = true;
    emit sig_getPhoneVerifyCode();
}

void mac_LogInTipsWidget::on_pushButton_4_clicked()
{
    const QString code = ui->lineEdit_2->text();
    if (code.isEmpty()) {
        setWholeText(ui->label_4, QStringLiteral("请输入正确的手机验证码"));
        return;
    }
    ui->label_4->clear();
    if (!m_codeRequested) {
        setWholeText(ui->label_4, QStringLiteral("请获取手机验证码"));
        return;
    }
    close();
    emit sig_Phone_Verify(code);
}

void mac_LogInTipsWidget::countdownStep()
{
    --m_countdown;
    if (m_countdown > 0) {
        ui->pushButton->setText(QStringLiteral("重新发送")
                                + QStringLiteral("(%1)").arg(m_countdown));
        return;
    }
    ui->pushButton->setText(QStringLiteral("发送验证码"));
    m_countdown = kCountdownStart;
    m_resendTimer->stop();
    m_codeRequested = false;
}

bool mac_LogInTipsWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->label_3 && event->type() == QEvent::MouseButtonRelease) {
        qDebug() << "fresh img";
        emit sig_freshImgVerify();
    }
    return QDialog::eventFilter(watched, event);
}

void mac_LogInTipsWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragPosition = event->globalPos();
    QDialog::mousePressEvent(event);
}

void mac_LogInTipsWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        move(pos() + event->globalPos() - m_dragPosition);
        m_dragPosition = event->globalPos();
    }
    QDialog::mouseMoveEvent(event);
}

void mac_LogInTipsWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    m_shadow.draw(&painter, rect());
    painter.end();
    QDialog::paintEvent(event);
}
