/*
 * Puts a message form into the framed tip dialog and turns the answer into exec()'s result.
 * Setting the text, setting the icon and showing the box each measure the message again, so these
 * calls may come in any order.
 */
#include "MessageBoxTipsWindow.h"
#include "ui_MessageBoxTipsWindow.h"

#include "QuestionLook.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

MessageBoxTipsWindow::MessageBoxTipsWindow()
    : BasicTipsWidget(QStringLiteral("MessageBoxTipsWindow"), nullptr)
    , ui(new Ui::MessageBoxTipsWindow)
{
    setSupportMoveWindow(false);
    auto *body = new QWidget(this);
    ui->setupUi(body);
    addBodyWidget(body);

    // Read before the first fitHeightToMessage, which raises this maximum; later fits still need
    // the form's own width.
    m_textWidth = ui->messageLabel->maximumWidth();
    setTitleName(QStringLiteral("提示"));
    getSaveBtnPointer()->setText(QStringLiteral("是"));
    getCancelBtnPointer()->setText(QStringLiteral("否"));
    QuestionLook::dress(this, getSaveBtnPointer(), getCancelBtnPointer());
    QuestionLook::dressMessage(ui->messageLabel);
}

MessageBoxTipsWindow::~MessageBoxTipsWindow()
{
    delete ui;
}

void MessageBoxTipsWindow::setMessageBoxContent(const QString &text)
{
    ui->messageLabel->setText(text);
    fitHeightToMessage();
}

void MessageBoxTipsWindow::setIconPixmap(const QString &path)
{
    const QPixmap picture(path);
    ui->messageLabel->setMinimumHeight(picture.height());
    // The padding keeps the text clear of the icon: a picture 24 wide gives 30px. A path that does
    // not load gives a width of 0, so 6px.
    ui->messageLabel->setStyleSheet(
        QStringLiteral("QLabel{background-color:transparent;background-image:url(%1);"
                       "background-position:left top;background-repeat:no-repeat;"
                       "padding-left:%2px;}")
            .arg(path)
            .arg(picture.width() + 6));
    fitHeightToMessage();
}

void MessageBoxTipsWindow::setMinBtnVisibleStatus(bool visible)
{
    setMinBtnVisible(visible);
}

void MessageBoxTipsWindow::setMove(bool move)
{
    setSupportMoveWindow(move);
}

QObject *MessageBoxTipsWindow::getSaveBtn()
{
    return getCancelBtnPointer();
}

QObject *MessageBoxTipsWindow::getCancelBtn()
{
    return getSaveBtnPointer();
}

void MessageBoxTipsWindow::onCancelWindow()
{
    done(-1);
}

void MessageBoxTipsWindow::onSaveWindow()
{
    done(0);
}

// QDialog's own reject() would end with QDialog::Rejected, which is 0 and here means "是". Closing
// a visible dialog also comes through here, so both give -1.
void MessageBoxTipsWindow::reject()
{
    onCancelWindow();
}

void MessageBoxTipsWindow::mousePressEvent(QMouseEvent *event)
{
    BasicWindow::mousePressEvent(event);
}

void MessageBoxTipsWindow::showEvent(QShowEvent *event)
{
    // Fonts or style sheets may have changed since the text was set.
    fitHeightToMessage();
    BasicTipsWidget::showEvent(event);
}

void MessageBoxTipsWindow::fitHeightToMessage()
{
    // Polishing applies the style sheet's font, without which the metrics below would measure
    // another one.
    ensurePolished();
    QLabel *message = ui->messageLabel;
    message->ensurePolished();
    // The question icon takes its room at the message's left: the box widens by as much, so
    // that the text keeps the width it has without the icon; beyond that it wraps.
    const QFontMetrics metrics(message->font());
    int widest = 0;
    for (const QString &line : message->text().split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    const int wanted = qMin(widest + QuestionLook::messageIndent() + 8,
                            m_textWidth + QuestionLook::messageIndent());
    // With a text width of 300, an indent of 30 and a widest line of 320, wanted is min(358, 330)
    // = 330, so a maximum of 300 grows by 30. A second call finds 330 and adds nothing. A shorter
    // message never narrows the box.
    const int extra = wanted - message->maximumWidth();
    if (extra > 0) {
        message->setMaximumWidth(wanted);
        QWidget *body = message->parentWidget();
        // The body's own maximum would otherwise hold the label at its old width.
        body->setMaximumWidth(body->maximumWidth() + extra);
        resize(width() + extra, height());
    }
    // The form's fixed size would cut a long message off; wrapped lines make the box taller.
    const int needed = heightForWidth(width());
    if (needed > height())
        resize(width(), needed);
}
