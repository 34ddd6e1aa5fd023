#include "crashInfoUpload.h"

#include "ui_crashInfoUpload.h"
#include "widgets/Rt9GridImage.h"

#include <QLineEdit>
#include <QPainter>
#include <QRegExpValidator>

namespace {

const int kMaxDigits = 11;

const char kStyle[] = R"(
#label_version, #label_title, #label_title_2, #label_title_3, #label_title_4, #label_title_5 {
    font-family: "Microsoft YaHei"; font-size: 14px; color: #333333;
}
#label_version, #label_title { color: #ffffff; }
#widget_2 { background-color: #ffffff; border-radius: 4px; }
#widget {
    border-image: url(:/Resource/Common/uninstallGuide.png);
    border-top-left-radius: 4px; border-top-right-radius: 4px;
}
#pushButton_close { border-image: url(:/Resource/Common/close.png); }
#pushButton_close:hover, #pushButton_close:pressed {
    border-image: url(:/Resource/Common/close_hover.png);
}
QLineEdit#lineEdit_qq, QLineEdit#lineEdit_phone {
    border: 1px solid #dddddd; border-radius: 4px; padding-left: 10px; color: #666666;
}
#pushButton_submit {
    font-family: "Microsoft YaHei"; font-size: 12px; color: #ffffff; text-align: center;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #009AFF, stop:1 #0066FF);
    border: none; border-radius: 4px;
}
)";

void limitLength(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString &text) {
        if (text.size() > kMaxDigits)
            edit->setText(text.left(kMaxDigits));
    });
}

} // namespace

crashInfoUpload::crashInfoUpload(QWidget *parent, const QString &version)
    : QDialog(parent)
    , ui(new Ui::crashInfoUpload)
    , m_shadow(new Rt9GridImage)
{
    Q_INIT_RESOURCE(crash);
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    m_shadow->setImage(QStringLiteral(":/res_main/shadow/tray_shadow.png"), QPoint(45, 45));

    ui->label_img->setPixmap(QPixmap(QStringLiteral(":/res_main/f_07.png")));
    setStyleSheet(QString::fromUtf8(kStyle));
    ui->pushButton_submit->setCursor(Qt::PointingHandCursor);

    auto *digits = new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), this);
    ui->lineEdit_qq->setValidator(digits);
    ui->lineEdit_phone->setValidator(digits);
    limitLength(ui->lineEdit_qq);
    limitLength(ui->lineEdit_phone);

    // Return submits; it never goes to the close button in the banner.
    ui->pushButton_close->setAutoDefault(false);
    ui->pushButton_submit->setDefault(true);

    ui->label_version->setText(QStringLiteral("当前版本:v") + version);
}

crashInfoUpload::~crashInfoUpload()
{
    delete m_shadow;
    delete ui;
}

void crashInfoUpload::getCrashInfo(UpLoadInfoStr &info) const
{
    info.qq = ui->lineEdit_qq->text();
    info.phone = ui->lineEdit_phone->text();
}

void crashInfoUpload::on_pushButton_close_clicked()
{
    accept();
}

void crashInfoUpload::on_pushButton_submit_clicked()
{
    accept();
}

void crashInfoUpload::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    m_shadow->draw(&painter, rect());
}
