#include "HintDlg.h"

#include "LegacyLoginResources.h"
#include "widgets/QuestionLook.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace {
const char *const successIcon = "border-radius:14px;image: url(:/res_login/success.png);";
const char *const failureIcon = "border-radius:14px;image: url(:/res_login/cannot_connect.png);";
const char *const blueButton
    = "QPushButton{color:#ffffff;font-size:12px;border-radius:4px;border:none;"
      "background:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #009AFF, "
      "stop:1 #0066FF);}";
const char *const radioStyle
    = "QRadioButton{font-size:12px;color:#666666;}"
      "QRadioButton::indicator:unchecked{image:url(:/Resource/NewLogon/check-hover.png);}"
      "QRadioButton::indicator:checked{image:url(:/Resource/NewLogon/checked.png);}";

QFrame *line(QWidget *parent, const QString &name, int y)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(0, y, 350, 1);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setStyleSheet(QStringLiteral("background-color: rgb(238, 238, 238);"));
    return frame;
}
} // namespace

HintDlg::HintDlg(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    LegacyLoginResources::ensureLoaded();
    buildForm();
    setAttribute(Qt::WA_TranslucentBackground);
    init();
}

HintDlg::~HintDlg() = default;

void HintDlg::buildForm()
{
    setObjectName(QStringLiteral("HintDlg"));
    setWindowTitle(QStringLiteral("提示"));
    resize(366, 253);
    setStyleSheet(QStringLiteral("*{font-family: Microsoft YaHei;}"));

    title_widget = new QWidget(this);
    title_widget->setObjectName(QStringLiteral("title_widget"));
    title_widget->setGeometry(8, 8, 350, 36);
    title_widget->setFixedSize(350, 36);
    title_widget->setAttribute(Qt::WA_StyledBackground);
    title_widget->setStyleSheet(
        QStringLiteral("QWidget#title_widget{background-color: rgb(248, 248, 248);}"));

    title_lbl = new QLabel(QStringLiteral("提示"), title_widget);
    title_lbl->setObjectName(QStringLiteral("title_lbl"));
    title_lbl->setGeometry(15, 0, 261, 36);
    title_lbl->setStyleSheet(QStringLiteral("font-weight:bold;font-size:12px;color:#333333;"));

    min_pb = new QPushButton(title_widget);
    min_pb->setObjectName(QStringLiteral("min_pb"));
    min_pb->setGeometry(290, 8, 20, 20);
    min_pb->setFlat(true);
    min_pb->setStyleSheet(
        QStringLiteral("QPushButton{border-image:url(:/Resource/NewLogon/delete_normal_min.png);}"
                       "QPushButton:hover{border-image:url(:/Resource/NewLogon/"
                       "delete_movein_min.png);}"));

    close_pb = new QPushButton(title_widget);
    close_pb->setObjectName(QStringLiteral("pushButton"));
    close_pb->setGeometry(320, 8, 20, 20);
    close_pb->setFlat(true);
    close_pb->setStyleSheet(
        QStringLiteral("QPushButton{border-image:url(:/Resource/NewLogon/dlg_normal_close.png);}"
                       "QPushButton:hover{border-image:url(:/Resource/NewLogon/"
                       "dlg_movein_close.png);}"));

    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setGeometry(8, 44, 350, 200);
    stackedWidget->setStyleSheet(QStringLiteral(
        "QStackedWidget#stackedWidget{border-bottom:1px solid rgb(238, 238, 238);}"));

    test_agent_page = new QWidget;
    test_agent_page->setObjectName(QStringLiteral("test_agent_page"));
    test_agent_page->setFixedHeight(164);
    test_agent_page->setAttribute(Qt::WA_StyledBackground);
    test_agent_page->setStyleSheet(QStringLiteral("QWidget#test_agent_page{background:#ffffff;}"));
    hint_icn_lbl = new QLabel(test_agent_page);
    hint_icn_lbl->setObjectName(QStringLiteral("hint_icn_lbl"));
    hint_icn_lbl->setGeometry(78, 28, 28, 28);
    hint_icn_lbl->setAlignment(Qt::AlignCenter);
    hint_icn_lbl->setStyleSheet(QLatin1String(successIcon));
    hint_text_lbl = new QLabel(QStringLiteral("成功连接到代理服务器！"), test_agent_page);
    hint_text_lbl->setObjectName(QStringLiteral("hint_text_lbl"));
    hint_text_lbl->setGeometry(113, 28, 201, 28);
    hint_text_lbl->setTextFormat(Qt::PlainText);
    hint_text_lbl->setStyleSheet(QStringLiteral("font-weight:bold;font-size:14px;color:#333333;"));
    line(test_agent_page, QStringLiteral("line"), 113);
    hint_enter_pb = new QPushButton(QStringLiteral("确定"), test_agent_page);
    hint_enter_pb->setObjectName(QStringLiteral("hint_enter_pb"));
    hint_enter_pb->setGeometry(260, 124, 80, 31);
    hint_enter_pb->setFlat(true);
    hint_enter_pb->setStyleSheet(QLatin1String(blueButton));
    stackedWidget->addWidget(test_agent_page);

    delete_accunt = new QWidget;
    delete_accunt->setObjectName(QStringLiteral("delete_accunt"));
    delete_accunt->setFixedHeight(236);
    delete_accunt->setAttribute(Qt::WA_StyledBackground);
    delete_accunt->setStyleSheet(QStringLiteral("QWidget#delete_accunt{background:#ffffff;}"));
    auto *deleteHint = new QLabel(QStringLiteral("选择删除账号类型："), delete_accunt);
    deleteHint->setObjectName(QStringLiteral("delete_hint_lbl"));
    deleteHint->setGeometry(30, 24, 290, 30);
    QuestionLook::dressMessage(deleteHint);
    only_delete_acc_rdb = new QRadioButton(QStringLiteral("删除当前账号"), delete_accunt);
    only_delete_acc_rdb->setObjectName(QStringLiteral("only_delete_acc_rdb"));
    only_delete_acc_rdb->setGeometry(30, 60, 100, 15);
    only_delete_acc_rdb->setStyleSheet(QLatin1String(radioStyle));
    delete_accinfo_rdb = new QRadioButton(QStringLiteral("删除当前账号所有记录"), delete_accunt);
    delete_accinfo_rdb->setObjectName(QStringLiteral("delete_accinfo_rdb"));
    delete_accinfo_rdb->setGeometry(30, 90, 161, 18);
    delete_accinfo_rdb->setStyleSheet(QLatin1String(radioStyle));
    auto *hint = new QLabel(
        QStringLiteral("此操作会删除该账号所有操作文件（包括备份商品详情等），请谨慎操作。"),
        delete_accunt);
    hint->setObjectName(QStringLiteral("hint_lbl"));
    hint->setGeometry(50, 110, 249, 30);
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("font-size:12px;color:#bbbbbb;"));
    line(delete_accunt, QStringLiteral("line_2"), 149);
    line(delete_accunt, QStringLiteral("line_3"), 150);
    delete_enter_pb = new QPushButton(QStringLiteral("确定"), delete_accunt);
    delete_enter_pb->setObjectName(QStringLiteral("delete_enter_pb"));
    delete_enter_pb->setGeometry(170, 160, 80, 30);
    delete_enter_pb->setStyleSheet(QLatin1String(blueButton));
    delete_cancel_pb = new QPushButton(QStringLiteral("取消"), delete_accunt);
    delete_cancel_pb->setObjectName(QStringLiteral("delete_cancel_pb"));
    delete_cancel_pb->setGeometry(260, 160, 80, 30);
    delete_cancel_pb->setStyleSheet(
        QStringLiteral("QPushButton{border:1px solid #DDDDDD;border-radius:4px;font-size:12px;"
                       "color:#333333;background:#ffffff;}"));
    stackedWidget->addWidget(delete_accunt);
    stackedWidget->setCurrentIndex(0);
    for (QPushButton *button : {min_pb, close_pb})
        button->setAutoDefault(false);
    QuestionLook::dress(this, delete_enter_pb, delete_cancel_pb, {hint_enter_pb});
    QuestionLook::setDefaultAnswer(this, hint_enter_pb);

    connect(min_pb, &QPushButton::clicked, this, &HintDlg::on_min_pb_clicked);
    connect(close_pb, &QPushButton::clicked, this, &HintDlg::on_pushButton_clicked);
    connect(hint_enter_pb, &QPushButton::clicked, this, &HintDlg::on_hint_enter_pb_clicked);
    connect(delete_enter_pb, &QPushButton::clicked, this, &HintDlg::on_delete_enter_pb_clicked);
    connect(delete_cancel_pb, &QPushButton::clicked, this, &HintDlg::on_delete_cancel_pb_clicked);
    connect(stackedWidget,
            &QStackedWidget::currentChanged,
            this,
            &HintDlg::on_stackedWidget_currentChanged);
}

void HintDlg::init()
{
    m_grid.setImage(QStringLiteral(":/Resource/NewLogon/log_bg.png"), QPoint(30, 30));
}

void HintDlg::setHintType(HintDlg::hintType type)
{
    stackedWidget->setCurrentIndex(int(type));
    on_stackedWidget_currentChanged(int(type));
}

void HintDlg::setProcResult(const int &result)
{
    stackedWidget->setCurrentIndex(0);
    if (result == 1) {
        hint_icn_lbl->setStyleSheet(QLatin1String(successIcon));
        hint_text_lbl->setText(QStringLiteral("成功连接到代理服务器！"));
    } else if (result == 0) {
        hint_icn_lbl->setStyleSheet(QLatin1String(failureIcon));
        hint_text_lbl->setText(QStringLiteral("无法连接到代理服务器！"));
    }
    on_stackedWidget_currentChanged(0);
}

void HintDlg::on_min_pb_clicked()
{
    showMinimized();
}

void HintDlg::on_pushButton_clicked()
{
    // Hiding ends a running exec() with the result set so far, which is 0.
    hide();
}

void HintDlg::on_hint_enter_pb_clicked()
{
    close();
}

void HintDlg::on_delete_enter_pb_clicked()
{
    if (only_delete_acc_rdb->isChecked())
        done(1);
    else if (delete_accinfo_rdb->isChecked())
        done(2);
}

void HintDlg::on_delete_cancel_pb_clicked()
{
    done(0);
}

void HintDlg::on_stackedWidget_currentChanged(int index)
{
    QWidget *page = index == 0 ? test_agent_page : delete_accunt;
    // Return takes the page's own first answer.
    QuestionLook::setDefaultAnswer(this, index == 0 ? hint_enter_pb : delete_enter_pb);
    const int pageHeight = page->maximumHeight();
    stackedWidget->setFixedHeight(pageHeight);
    setFixedHeight(pageHeight + title_widget->height() + 16);
}

void HintDlg::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    m_grid.draw(&painter, rect());
}

void HintDlg::mousePressEvent(QMouseEvent *event)
{
    m_windowPos = pos();
    m_mousePos = event->globalPos();
}

void HintDlg::mouseMoveEvent(QMouseEvent *event)
{
    move(m_windowPos + (event->globalPos() - m_mousePos));
    m_windowPos = pos();
    m_mousePos = event->globalPos();
}

bool HintDlg::event(QEvent *event)
{
    return QDialog::event(event);
}
