/*
 * Builds a frameless prompt at fixed positions and reports how it ended through a flag. The
 * buttons lead to endWith(), which stores the flag and closes; callers read it with getOpFlag()
 * afterwards. initBox() sets the message and chooses between a question and a notice. With no
 * system frame, the box paints its own background and follows the mouse itself while the left
 * button is held.
 */
#include "ToraviHintBox.h"

#include "QuestionLook.h"
#include "WidgetResources.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

ToraviHintBox::ToraviHintBox(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint)
{
    WidgetResources::ensureLoaded();
    setObjectName(QStringLiteral("ToraviHintBox"));
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("label_title"));
    m_contentLabel = new QLabel(this);
    m_contentLabel->setObjectName(QStringLiteral("label_content_hint"));
    m_closeButton = new QPushButton(this);
    m_closeButton->setObjectName(QStringLiteral("pushButton_close"));
    m_enterButton = new QPushButton(QStringLiteral("确定"), this);
    m_enterButton->setObjectName(QStringLiteral("pushButton_enter"));
    m_cancelButton = new QPushButton(QStringLiteral("取消"), this);
    m_cancelButton->setObjectName(QStringLiteral("pushButton_cancel"));
    m_divider = new QFrame(this);
    m_divider->setObjectName(QStringLiteral("line"));

    setWindowIcon(QIcon(QStringLiteral(":/res_main/f_07.png")));
    setWindowTitle(QStringLiteral("提示"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Corners of 45 split the 400 x 237 box into columns of 45, 310 and 45 and rows of 45, 147 and
    // 45. The picture itself must be at least 92 pixels each way, or it is refused and nothing is
    // painted.
    m_frame.setImage(QImage(QStringLiteral(":res_main/shadow/about_shadow.png")), QPoint(45, 45));

    connect(m_closeButton, &QPushButton::clicked, this, &ToraviHintBox::on_pushButton_close_cliked);
    // Only a whole click counts: a press that is dragged off the button must not end the box.
    connect(m_enterButton, &QPushButton::clicked, this, [this] { endWith(1); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { endWith(0); });

    resize(400, 237);
    setStyleSheet(QStringLiteral("QWidget#ToraviHintBox{background-color: white}"));

    m_titleLabel->setGeometry(20, 7, 200, 36);
    m_titleLabel->setStyleSheet(QStringLiteral(
        "QLabel{background-color: rgba(255,255,255,0);color:#333333;font-weight:bold;"
        "font-size: 14px;font-family: Microsoft YaHei;}"));

    m_contentLabel->setGeometry(40, 60, 320, 100);

    m_closeButton->setGeometry(362, 14, 20, 20);
    m_closeButton->setFlat(true);
    // Push buttons in a dialog are auto-default unless told otherwise; without this, Return could
    // close the box through this button when it has the focus.
    m_closeButton->setAutoDefault(false);
    m_closeButton->setStyleSheet(
        QStringLiteral("QPushButton{border-image: url(:/Resource/Common/close.png); }"
                       "QPushButton:hover{border-image: url(:/Resource/Common/close_hover.png);}"));

    m_divider->setGeometry(7, 180, 384, 1);
    m_divider->setFrameShape(QFrame::HLine);
    m_divider->setFrameShadow(QFrame::Plain);
    m_divider->setLineWidth(1);
    m_divider->setStyleSheet(QStringLiteral("color:#eeeeee;background-color:#eeeeee"));

    m_enterButton->setGeometry(195, 190, 90, 30);
    m_cancelButton->setGeometry(295, 190, 90, 30);
    // Needs both buttons built. It also replaces their style sheets, so a style set on them
    // earlier would be lost.
    QuestionLook::dress(this, m_enterButton, m_cancelButton);
    // The icon is drawn at the label's top left, so the text has to start at the top to stand
    // beside it.
    m_contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QuestionLook::dressMessage(m_contentLabel);
}

// The delegated constructor has built the label by the time the title is set.
ToraviHintBox::ToraviHintBox(QString title, QWidget *parent)
    : ToraviHintBox(parent)
{
    m_titleLabel->setText(title);
}

void ToraviHintBox::setHeaderTitle(const QString &title)
{
    m_titleLabel->setText(title);
}

void ToraviHintBox::initBox(int type, QString text)
{
    m_contentLabel->setText(text);
    m_contentLabel->setWordWrap(true);
    // Another type changes the text but leaves the divider and buttons as they were; a new box
    // shows them.
    if (type != 0 && type != 1)
        return;
    const bool question = type == 1;
    m_divider->setVisible(question);
    m_enterButton->setVisible(question);
    m_cancelButton->setVisible(question);
}

// Starts at 0, so a new box ended by Escape, which does not pass through endWith(), also reads as
// not confirmed.
int ToraviHintBox::getOpFlag()
{
    return m_opFlag;
}

void ToraviHintBox::on_pushButton_close_cliked()
{
    endWith(0);
}

void ToraviHintBox::endWith(int flag)
{
    // Stored before close(), which rejects the dialog and runs handlers of its finished signal at
    // once. exec() returns Rejected for both answers, so the result code cannot stand in for this
    // flag.
    m_opFlag = flag;
    close();
}

void ToraviHintBox::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    // The drawing covers the whole window, whatever region the event names; the child widgets are
    // painted over it.
    m_frame.draw(&painter, rect(), 255);
}

void ToraviHintBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The grab point relative to the window's top left. A press at (500, 300) on a window at (450,
    // 280) gives (50, 20); moving to (520, 310) then puts the window at (470, 290).
    m_dragOffset = event->globalPos() - pos();
    m_pressed = true;
    event->accept();
}

void ToraviHintBox::mouseMoveEvent(QMouseEvent *event)
{
    // Moves also arrive while another button is held; without a left press there is no valid
    // offset to follow.
    if (!m_pressed)
        return;
    move(event->globalPos() - m_dragOffset);
    event->accept();
}

// The release of whichever button ends the drag, and the next one needs a new left press.
void ToraviHintBox::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    m_pressed = false;
}
