/*
 * Builds a frameless notice with its own title bar, a fixed message and a link button. The
 * constructor creates the widgets and layouts and connects the three buttons to their slots. The
 * minimise and close buttons act on the window alone, while the link emits addPage with a page
 * address and then closes. The dialog opens nothing itself: without a receiver for addPage, the
 * link just closes it. paintEvent() draws the frame picture behind the widgets.
 */
#include "ToraviHintDialog.h"

#include "WidgetResources.h"
#include "app/CommonData.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

ToraviHintDialog::ToraviHintDialog(QWidget *parent)
    : QDialog(parent)
{
    WidgetResources::ensureLoaded();
    setObjectName(QStringLiteral("ToraviHintDialog"));
    setWindowTitle(QStringLiteral("提示"));
    // Adds to the flags QDialog has set rather than replacing them, so the window stays a dialog.
    // Changing flags hides a visible window, which does no harm before the first show.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(416, 237);
    // Corners of 8 match the layout margins below: the 416 x 237 window splits into columns of 8,
    // 400 and 8 and rows of 8, 221 and 8. A change to one of these numbers calls for a look at the
    // other.
    m_frame.setImage(QImage(QStringLiteral(":res_main/shadow/about_shadow.png")), QPoint(8, 8));

    auto *layout = new QVBoxLayout(this);
    // Keeps the title bar and body off the outer ring, where the frame picture stays visible.
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);

    auto *titleWidget = new QWidget(this);
    titleWidget->setObjectName(QStringLiteral("titleWidget"));
    titleWidget->setFixedHeight(30);
    // The selector by object name keeps this background off the label and buttons inside the bar.
    titleWidget->setStyleSheet(
        QStringLiteral("QWidget#titleWidget{background:#0066FF;border-top-left-radius:4px;"
                       "border-top-right-radius:4px;}"));
    auto *titleLayout = new QHBoxLayout(titleWidget);
    // No right margin, so the close button reaches the corner of the bar.
    titleLayout->setContentsMargins(10, 0, 0, 0);
    titleLayout->setSpacing(0);
    auto *titleLabel = new QLabel(QStringLiteral("提示"), titleWidget);
    titleLabel->setObjectName(QStringLiteral("label_title"));
    titleLabel->setStyleSheet(QStringLiteral("QLabel{color:white;font-size:12px;}"));
    auto *minButton = new QPushButton(titleWidget);
    minButton->setObjectName(QStringLiteral("pushButton_min"));
    minButton->setFixedSize(30, 30);
    minButton->setStyleSheet(
        QStringLiteral("QPushButton{border:none;image:url(:/res_login/min.png);}"
                       "QPushButton:hover{background-color:rgb(238,238,238);}"));
    auto *closeButton = new QPushButton(titleWidget);
    closeButton->setObjectName(QStringLiteral("pushButton_close"));
    closeButton->setFixedSize(30, 30);
    // The hover colour is rounded like the bar; a square one would stick out of its top-right
    // corner.
    closeButton->setStyleSheet(
        QStringLiteral("QPushButton{border:none;image:url(:/res_login/close.png);}"
                       "QPushButton:hover{background-color:red;border-top-right-radius:4px;}"));
    titleLayout->addWidget(titleLabel);
    // Takes up the spare width, which pushes the two buttons to the right edge.
    titleLayout->addStretch();
    titleLayout->addWidget(minButton);
    titleLayout->addWidget(closeButton);

    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("bodyWidget"));
    body->setStyleSheet(
        QStringLiteral("QWidget#bodyWidget{background:white;border-bottom-left-radius:4px;"
                       "border-bottom-right-radius:4px;}"));
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(20, 20, 20, 20);
    bodyLayout->setSpacing(12);
    // Created without a parent; addLayout() below hands it to the body's layout, which then owns
    // it.
    auto *messageRow = new QHBoxLayout;
    messageRow->setSpacing(10);
    auto *icon = new QLabel(body);
    icon->setObjectName(QStringLiteral("label_icon"));
    icon->setPixmap(QPixmap(QStringLiteral(":/res_main/t_08.png")));
    auto *message = new QLabel(QStringLiteral("尊敬的用户您好，此模块暂不支持该用户类型。"), body);
    message->setObjectName(QStringLiteral("label_text"));
    message->setWordWrap(true);
    message->setStyleSheet(QStringLiteral("QLabel{font-size:12px;color:#333333;}"));
    // This stretch and the one after the message share the spare width, so icon and text stay
    // centred together.
    messageRow->addStretch();
    messageRow->addWidget(icon);
    messageRow->addWidget(message);
    messageRow->addStretch();
    auto *linkButton = new QPushButton(QStringLiteral("我知道了，打开网页版查看>"), body);
    linkButton->setObjectName(QStringLiteral("pushButton_link"));
    linkButton->setFlat(true);
    linkButton->setCursor(Qt::PointingHandCursor);
    linkButton->setStyleSheet(
        QStringLiteral("QPushButton{border:none;font-size:12px;color:#00a1ff;}"));
    // Paired with the stretch at the end, this centres the message and link vertically as one
    // block.
    bodyLayout->addStretch();
    bodyLayout->addLayout(messageRow);
    bodyLayout->addWidget(linkButton, 0, Qt::AlignHCenter);
    bodyLayout->addStretch();

    layout->addWidget(titleWidget);
    // The title bar has a fixed height of 30, so the body takes the rest: 237 less 16 of margins
    // less 30 leaves 191 at the initial size.
    layout->addWidget(body);

    connect(minButton, &QPushButton::clicked, this, &ToraviHintDialog::on_pushButton_min_clicked);
    connect(
        closeButton, &QPushButton::clicked, this, &ToraviHintDialog::on_pushButton_close_clicked);
    connect(linkButton, &QPushButton::clicked, this, &ToraviHintDialog::on_pushButton_link_clicked);
}

void ToraviHintDialog::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    m_frame.draw(&painter, rect(), 255);
}

void ToraviHintDialog::on_pushButton_min_clicked()
{
    showMinimized();
}

void ToraviHintDialog::on_pushButton_close_clicked()
{
    // For a visible dialog this goes through QDialog's reject, so exec() returns Rejected; the
    // link ends the dialog the same way.
    close();
}

// Emits before closing, so directly connected receivers have finished while the dialog is still
// open. The path is appended without a leading slash because the root brings its own.
void ToraviHintDialog::on_pushButton_link_clicked()
{
    // The site root ends with "/".
    emit addPage(QStringLiteral("VesmorToravi"),
                 CommonData::getInstance()->getBasepath(true)
                     + QStringLiteral("sel/tradeCenter/showMainTradeCenter.action"));
    close();
}
