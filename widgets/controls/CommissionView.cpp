/*
 * Shows a title and a number in one label and emits openurl() on a mouse press. setTitle() puts
 * the plain title into the label, and setNum() then rebuilds the label's text as markup holding
 * both. The label is the only place the title is kept, so the order of these calls matters.
 */
#include "CommissionView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

CommissionView::CommissionView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CommissionView"));
    setWindowTitle(QStringLiteral("Form"));
    resize(170, 30);
    setMinimumHeight(30);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    QFont f(QStringLiteral("微软雅黑"));
    f.setPointSize(9);
    m_name = new QLabel(QStringLiteral("TextLabel"), this);
    m_name->setObjectName(QStringLiteral("label_name"));
    m_name->setFont(f);
    m_name->setCursor(Qt::PointingHandCursor);
    m_num = new QLabel(QStringLiteral("0"), this);
    m_num->setObjectName(QStringLiteral("label_num"));
    m_num->setMaximumSize(30, 30);
    m_num->setFont(f);
    m_num->setCursor(Qt::PointingHandCursor);
    m_num->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_name);
    layout->addWidget(m_num);
    const QString look = QStringLiteral(
        "QLabel{font:12px \"微软雅黑\";color:#333333;}QLabel:hover{color:#ff7700;}");
    m_name->setStyleSheet(look);
    m_num->setStyleSheet(look);
    // Stays hidden: setNum() writes the number into the name label instead.
    m_num->hide();
}

CommissionView::~CommissionView() = default;

QString CommissionView::nameText() const
{
    return m_name->text();
}

void CommissionView::setTitle(const QString &title)
{
    // Undoes the RichText format left by setNum(), so that a plain title is shown as plain text
    // again.
    m_name->setTextFormat(Qt::AutoText);
    m_name->setText(title);
}

// Reads the title back from the label, so setTitle() must run before each call; after an earlier
// setNum() the label holds markup, which would be escaped and shown as text. Title "A" with "3"
// gives "A: 3" with an orange number, while "0" turns both grey. Only the exact string "0" counts
// as zero, not "0.00" or an empty one.
void CommissionView::setNum(const QString &num)
{
    // Title and number may come from the server: both are shown as escaped text.
    const QString title = m_name->text().toHtmlEscaped();
    const bool zero = num == QLatin1String("0");
    const QString titleColour = zero ? QStringLiteral("#aaaaaa") : QStringLiteral("#333333");
    const QString numColour = zero ? QStringLiteral("#aaaaaa") : QStringLiteral("#ff7700");
    m_name->setTextFormat(Qt::RichText);
    m_name->setText(
        QStringLiteral("<a style='color:%1;font:12px;font-family:Microsoft YaHei'>%2:</a>"
                       "<a style='color:%3;font:12px;font-weight:bold;font-family:Microsoft "
                       "YaHei'> %4</a>")
            .arg(titleColour, title, numColour, num.toHtmlEscaped()));
}

// Keeps the required order: the plain title first, then the number.
void CommissionView::setTitleNum(const QString &title, const QString &num)
{
    setTitle(title);
    setNum(num);
}

// Appends only while the label holds exactly this title: "A" with "5" becomes "A5", and a repeat
// with "A" no longer matches.
void CommissionView::set_Num(QString title, QString num)
{
    if (m_name->text() == title)
        m_name->setText(m_name->text() + num);
}

void CommissionView::showurl()
{
    emit openurl(m_name->text(), m_url);
}

// Reacts to the press, not the release, and to whichever mouse button it was.
void CommissionView::mousePressEvent(QMouseEvent *)
{
    showurl();
}

bool CommissionView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter) {
        m_hover = true;
        update();
    } else if (event->type() == QEvent::Leave) {
        m_hover = false;
        update();
    }
    // Enter and Leave are only observed here; the watched object still gets them.
    return QWidget::eventFilter(watched, event);
}

void CommissionView::paintEvent(QPaintEvent *)
{
    if (!m_hover)
        return;
    QPainter painter(this);
    painter.setPen(QPen(QColor(255, 119, 0), 1, Qt::SolidLine));
    painter.drawLine(0, 30, 120, 30);
}
